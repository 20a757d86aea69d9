/*
 * Bakes navigation meshes from colliders or plain triangles, asks them for points and paths, and
 * walks agents over them in fixed steps. Many tests share one yard whose wall leaves a gap at one
 * end, so a path from side to side has to bend round that end. An agent either moves its own
 * object or, with updatePosition off, only offers a desired velocity, and the code driving the
 * object reports the real position and velocity back to it. The last test covers Steering, which
 * turns a wanted velocity away from obstacles without using a mesh.
 */
#include <cmath>

#include "platform/character/CharacterMovement.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Steering.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/Lifetime.h"
#include "support/LogCapture.h"

using namespace platform;
using emberhold::test::PhysicsTest;

namespace {

class NavigationTest : public PhysicsTest {
protected:
    // The cache outlives a single test. Cleared here, it cannot hand a test a mesh that an earlier
    // one baked from the same triangles.
    NavigationTest() { NavMesh::ClearCache(); }

    // A 20 x 20 m yard with a wall across the middle (gap at x > 6), under one surface.
    NavMeshSurface& Yard() {
        GameObject& level = Object("Yard", {0, 0, 0});
        // The floor is 1 m thick and centred at y = -0.5, so its top lies at y = 0. The wall is 16
        // m long and centred at x = -2, so it runs from x = -10, the yard's edge, to x = 6.
        Child(level, "Floor", {0, -0.5f, 0}).AddComponent<BoxCollider>().size = {20, 1, 20};
        Child(level, "Wall", {-2, 1, 0}).AddComponent<BoxCollider>().size = {16, 2, 0.5f};
        return level.AddComponent<NavMeshSurface>();
    }

    GameObject& Child(GameObject& parent, const std::string& name, const glm::vec3& at) {
        GameObject& o = GameObject::Create(name, &parent);
        o.GetTransform().SetPosition(at);
        return o;
    }

    NavMeshAgent& Agent(NavMeshSurface& surface, const glm::vec3& at) {
        return Child(surface.Owner(), "Walker", at).AddComponent<NavMeshAgent>();
    }

    // Steps until the agent is within `distance` of the end of its path or `seconds` pass.
    void WalkUntil(NavMeshAgent& agent, float distance, float seconds) {
        // Running out of time is not reported, so callers check the distance afterwards. The
        // distance counts only once the path is no longer pending.
        for (int i = 0; i < seconds / Time::FIXED_STEP; ++i) {
            Steps(1);
            if (!agent.PathPending() && agent.RemainingDistance() <= distance) return;
        }
    }
};

TEST_F(NavigationTest, BakesSamplesTriangulatesAndPlansAroundWalls) {
    NavMeshSurface& surface = Yard();
    NavMesh* mesh = surface.Mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->PolygonCount(), 0);

    glm::vec3 p;
    ASSERT_TRUE(mesh->SamplePosition({3, 1, 5}, 1.5f, p));
    EXPECT_NEAR(p.y, 0.0f, 0.2f);
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    EXPECT_FALSE(mesh->SamplePosition({3, 5, 5}, 1.0f, p)) << "too far above";
    // The wall fills z from -0.25 to 0.25, so from its middle the nearest floor is further off
    // than the 0.2 m reach.
    EXPECT_FALSE(mesh->SamplePosition({-2, 0, 0}, 0.2f, p)) << "inside the wall";

    NavMeshTriangulation tri;
    mesh->Triangulate(tri);
    ASSERT_FALSE(tri.indices.empty());
    // There is one area for each triangle and three indices for each area.
    EXPECT_EQ(tri.indices.size(), tri.areas.size() * 3);
    for (int i : tri.indices) ASSERT_LT(i, static_cast<int>(tri.vertices.size()));
    for (int a : tri.areas) EXPECT_EQ(a, 0);

    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-4, 0, -4}, {-4, 0, 4}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // Start and end share x = -4, so a straight path would have two corners. The way round has to
    // pass the wall's end at x = 6.
    ASSERT_GE(path.corners.size(), 3u) << "goes round the wall's end";
    float furthestX = -100.0f;
    for (const glm::vec3& c : path.corners) furthestX = std::max(furthestX, c.x);
    EXPECT_GT(furthestX, 6.0f);

    EXPECT_EQ(surface.Mesh(), mesh) << "baked once";
    surface.Bake();
    // Comparing pointers shows that baking unchanged geometry again returns the same mesh object,
    // so pointers held to it stay good.
    EXPECT_EQ(surface.Mesh(), mesh) << "the same triangles come from the cache";
}

TEST_F(NavigationTest, ASampleWithAHintAnswersAsTheSearchDoes) {
    NavMesh* mesh = Yard().Mesh();
    ASSERT_NE(mesh, nullptr);
    // One walker's samples in a row: across polygons, up out of reach, into the wall, off the
    // yard and back, each against a search without a hint.
    const glm::vec3 walk[] = {{3, 0, 5},     {3.2f, 0, 5},   {8, 0, 2},     {8, 0, -7},
                              {-7, 0, -7},   {-7, 0.8f, -7}, {-7, 3, -7},   {-2, 0, 0},
                              {-2, 1.5f, 0}, {30, 0, 0},     {-7, 0.1f, 7}, {-7, 0, 7}};
    // Declared outside the loop on purpose: each sample starts from what the one before left in
    // the hint. A hint may speed up the search but must not change its answer, even after a jump
    // across the yard or a miss.
    NavMesh::SampleHint hint;
    for (const glm::vec3& at : walk) {
        glm::vec3 searched(-1.0f), hinted(-1.0f);
        const bool found = mesh->SamplePosition(at, 1.0f, searched);
        ASSERT_EQ(mesh->SamplePosition(at, 1.0f, hinted, hint), found)
            << at.x << ", " << at.y << ", " << at.z;
        if (found) {
            EXPECT_LT(glm::length(hinted - searched), 1e-3f) << at.x << ", " << at.z;
        }
    }
}

TEST_F(NavigationTest, APathToAnIslandEndsAtTheNearestReachablePoint) {
    // Two 6 x 6 m floors 4 m apart, wound to face up.
    const std::vector<glm::vec3> v = {{0, 0, 0},  {0, 0, 6},  {6, 0, 6},  {6, 0, 0},
                                      {10, 0, 0}, {10, 0, 6}, {16, 0, 6}, {16, 0, 0}};
    std::string problem;
    auto mesh = NavMesh::Bake(v, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, NavMeshSettings{}, problem);
    ASSERT_TRUE(mesh) << problem;
    NavMeshPath path;
    // An unreachable target on the mesh still counts as success with a Partial status, so callers
    // that need to arrive must look at the status and not only at the result.
    ASSERT_TRUE(mesh->CalculatePath({1, 0, 3}, {13, 0, 3}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    // The first floor ends at x = 6 and the mesh stops a little short of it, so the last corner
    // falls between 5 and 6.
    EXPECT_LT(path.corners.back().x, 6.0f) << "stops at the first floor's edge";
    EXPECT_GT(path.corners.back().x, 5.0f);
    // x = 8 is 2 m from either floor, so the target has no point on the mesh. That is a failure,
    // and it also overwrites the path left by the call before.
    EXPECT_FALSE(mesh->CalculatePath({1, 0, 3}, {8, 0, 3}, path)) << "the gap is off the mesh";
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
}

TEST_F(NavigationTest, UnusableSettingsAreRefusedWithTheReason) {
    struct Case {
        NavMeshSettings settings;
        const char* reason;
    };
    // Starts from the defaults and changes one field, so the reason can only come from that field.
    auto with = [](auto edit) {
        NavMeshSettings s;
        edit(s);
        return s;
    };
    const Case cases[] = {
        {with([](NavMeshSettings& s) { s.cellSize = 0; }), "cellSize 0"},
        {with([](NavMeshSettings& s) { s.cellHeight = NAN; }), "cellHeight nan"},
        {with([](NavMeshSettings& s) { s.cellSize = 0.001f; }), "below 0.01"},
        {with([](NavMeshSettings& s) { s.agentRadius = -1; }), "agentRadius -1"},
        {with([](NavMeshSettings& s) { s.agentMaxClimb = -0.5f; }), "agentMaxClimb -0.5"},
        {with([](NavMeshSettings& s) { s.agentMaxSlope = 90; }), "agentMaxSlope 90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_NE(c.settings.Problem().find(c.reason), std::string::npos) << c.settings.Problem();
        std::string problem;
        EXPECT_EQ(NavMesh::Bake({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}, c.settings, problem),
                  nullptr);
        // Bake passes on the settings' own message, which shows that the settings and not the
        // small triangle caused the refusal.
        EXPECT_EQ(problem, c.settings.Problem());
    }
    EXPECT_EQ(NavMeshSettings{}.Problem(), "");

    emberhold::test::LogCapture log;
    NavMeshSurface& surface = Yard();
    // Has to be set before the first call to Mesh(), because that call does the bake.
    surface.cellSize = -1;
    EXPECT_EQ(surface.Mesh(), nullptr);
    EXPECT_TRUE(log.HasError({"'Yard'", "settings refused", "cellSize -1"}));
}

TEST_F(NavigationTest, AgentWalksRoundTheWallAndStopsWithinStoppingDistance) {
    NavMeshSurface& surface = Yard();
    NavMeshAgent& agent = Agent(surface, {-4, 0, -4});
    agent.stoppingDistance = 0.5f;
    ASSERT_TRUE(agent.SetDestination({-4, 0, 4}));
    EXPECT_TRUE(agent.HasPath());
    Steps(2);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.PathComplete());
    // From (-4, -4) to the wall's end at (6, 0) is about 10.8 m, and the same again on the other
    // side makes about 21.5 m. Straight through the wall it would be 8 m.
    EXPECT_GT(agent.RemainingDistance(), 20.0f) << "round the wall, not through it";
    EXPECT_GE(agent.PathCorners().size(), 3u);
    WalkUntil(agent, agent.stoppingDistance, 20.0f);
    EXPECT_LE(agent.RemainingDistance(), 0.5f);
    EXPECT_EQ(agent.DesiredVelocity(), glm::vec3(0.0f)) << "within stopping distance";
    const glm::vec3 at = agent.GetTransform().Position();
    // Height is left out, as only the place on the floor matters. The limit is the stopping
    // distance of 0.5 plus a little slack.
    EXPECT_LT(glm::distance(glm::vec3(at.x, 0, at.z), glm::vec3(-4, 0, 4)), 0.6f);

    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    // Without a path the remaining distance is also 0, so a small distance alone does not mean
    // that an agent has arrived; HasPath() tells the two apart.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_FALSE(agent.SetDestination({40, 0, 40})) << "nothing of the mesh near it";
}

TEST_F(NavigationTest, AutoBrakingSlowsTheDesiredVelocityNearTheEndOnly) {
    for (bool braking : {true, false}) {
        SCOPED_TRACE(braking);
        NavMeshSurface& surface = Yard();
        // Start and end lie on the same side of the wall, so the path is straight and only braking
        // can slow the agent.
        NavMeshAgent& agent = Agent(surface, {0, 0, 3});
        agent.autoBraking = braking;
        ASSERT_TRUE(agent.SetDestination({8, 0, 3}));
        WalkUntil(agent, 0.3f, 10.0f);
        // The agent has to be short of the end still, because a finished path would give no speed
        // to compare.
        ASSERT_GT(agent.RemainingDistance(), 0.0f);
        const float speed = glm::length(agent.DesiredVelocity());
        if (braking)
            EXPECT_LT(speed, agent.speed * 0.5f);
        else
            EXPECT_NEAR(speed, agent.speed, 1e-3f);
        // The next pass builds another yard in the same place, so this one is destroyed and a step
        // run before that.
        Destroy(surface.Owner());
        Steps(1);
    }
}

TEST_F(NavigationTest, CharacterDrivenAgentFollowsItsObjectAndIsNeverMovedByTheCrowd) {
    NavMeshSurface& surface = Yard();
    NavMeshAgent& agent = Agent(surface, {4, 0, 4});
    agent.updatePosition = false;
    agent.updateRotation = false;
    ASSERT_TRUE(agent.SetDestination({4, 0, -4}));
    Steps(30);
    // Exact equality is meant: with updatePosition off, thirty steps may change the desired
    // velocity but not the object.
    EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(4, 0, 4));
    EXPECT_GT(glm::length(agent.DesiredVelocity()), 1.0f);
    // SetNextPosition tells the agent where its object has got to and keeps the path, while Warp
    // places it anew and gives the path up. Code that corrects the position in each step therefore
    // has to use the former.
    agent.SetNextPosition({7, 0, 4});
    EXPECT_NEAR(agent.NextPosition().x, 7.0f, 1e-3f);
    EXPECT_TRUE(agent.HasPath()) << "moving the agent keeps its path";
    EXPECT_TRUE(agent.Warp({-5, 0, -5}));
    EXPECT_FALSE(agent.HasPath()) << "a warp drops it";
    EXPECT_NEAR(agent.NextPosition().x, -5.0f, 1e-3f);
}

TEST_F(NavigationTest, WalkersStillGoRoundAFigureStandingWithoutAPath) {
    NavMeshSurface& surface = Yard();
    NavMeshAgent& walker = Agent(surface, {-6, 0, 4});
    // Stands exactly on the straight line from the walker's start to its goal, so the walker
    // cannot arrive without leaving z = 4.
    NavMeshAgent& standing = Agent(surface, {-1, 0, 4});
    standing.updatePosition = standing.updateRotation = false;
    ASSERT_TRUE(walker.SetDestination({4, 0, 4}));
    float closest = 1e9f, sideways = 0.0f;
    // The limit of 300 steps ends the loop if the walker gets stuck, and the distance check after
    // it then fails.
    for (int i = 0; i < 300 && walker.RemainingDistance() > 0.5f; ++i) {
        Steps(1);
        standing.SetNextPosition({-1, 0, 4});  // held in place, as its motor would
        standing.SetVelocity(glm::vec3(0.0f));
        const glm::vec3 at = walker.GetTransform().Position();
        closest = std::min(closest, glm::distance(at, glm::vec3(-1, 0, 4)));
        sideways = std::max(sideways, std::abs(at.z - 4.0f));
    }
    EXPECT_LE(walker.RemainingDistance(), 0.5f);
    EXPECT_GT(closest, 0.9f) << "never through the standing figure";
    EXPECT_GT(sideways, 0.5f) << "stepped round it";
    EXPECT_EQ(standing.DesiredVelocity(), glm::vec3(0.0f));
}

TEST_F(NavigationTest, WalkersMeetingHeadOnStepAsideAndBothArrive) {
    NavMeshSurface& surface = Yard();
    NavMeshAgent& east = Agent(surface, {-6, 0, 5});
    // The 5 cm offset keeps the meeting from being perfectly symmetrical.
    NavMeshAgent& west = Agent(surface, {6, 0, 5.05f});
    ASSERT_TRUE(east.SetDestination({6, 0, 5}));
    ASSERT_TRUE(west.SetDestination({-6, 0, 5}));
    float closest = 1e9f;
    for (int i = 0; i < 600; ++i) {
        Steps(1);
        // Measured in every step, because the closest moment comes in the middle of the walk and
        // would not show at the end.
        closest = std::min(
            closest, glm::distance(east.GetTransform().Position(), west.GetTransform().Position()));
        if (east.RemainingDistance() <= 0.5f && west.RemainingDistance() <= 0.5f) break;
    }
    EXPECT_LE(east.RemainingDistance(), 0.5f);
    EXPECT_LE(west.RemainingDistance(), 0.5f);
    // The two radii together are the distance at which the figures touch; the factor asks for a
    // fifth more than that.
    EXPECT_GT(closest, 1.2f * (east.radius + west.radius)) << "stepped aside before touching";
}

TEST_F(NavigationTest, AMovementBaseFollowsItsAgentRoundTheWall) {
    NavMeshSurface& surface = Yard();
    GameObject& figure = Child(surface.Owner(), "Figure", {-4, 0.02f, -4});
    auto& motor = figure.AddComponent<CharacterMovement>();
    auto& agent = figure.AddComponent<NavMeshAgent>();
    agent.updatePosition = agent.updateRotation = false;
    agent.stoppingDistance = 0.5f;
    ASSERT_TRUE(agent.SetDestination({-4, 0, 4}));
    // A pending path keeps the loop going, so a distance read before the path is ready cannot end
    // it early.
    for (int i = 0; i < 1000 && (agent.PathPending() || agent.RemainingDistance() > 0.5f); ++i) {
        // The order matters: the agent's wish drives the motor, the step moves the figure, and
        // then the agent hears where the figure really is and how fast it goes. Without that
        // report it would steer from a place the figure may not have reached. Dividing by MaxSpeed
        // turns the velocity into the share of full speed that the motor takes.
        motor.SetMovementDirection(agent.DesiredVelocity() / motor.MaxSpeed());
        Steps(1);
        agent.SetNextPosition(motor.Position());
        agent.SetVelocity(motor.Velocity());
    }
    const glm::vec3 at = motor.Position();
    EXPECT_LT(glm::distance(glm::vec3(at.x, 0, at.z), glm::vec3(-4, 0, 4)), 0.8f);
    EXPECT_NEAR(at.y, 0.0f, 0.05f);
}

TEST_F(NavigationTest, NothingWalkableGivesOneWarningAndAgentsWithoutPaths) {
    emberhold::test::LogCapture log;
    GameObject& level = Object("Level 7", {0, 0, 0});
    // A trigger is the only collider here, and it gives the bake nothing to walk on.
    Child(level, "Zone", {0, 0, 0}).AddComponent<BoxCollider>().isTrigger = true;
    NavMeshSurface& surface = level.AddComponent<NavMeshSurface>();
    NavMeshAgent& a = Agent(surface, {0, 0, 0});
    NavMeshAgent& b = Agent(surface, {1, 0, 0});
    EXPECT_FALSE(a.SetDestination({5, 0, 5}));
    EXPECT_FALSE(b.SetDestination({5, 0, 5}));
    Steps(10);
    EXPECT_FALSE(a.HasPath());
    EXPECT_EQ(a.RemainingDistance(), 0.0f);
    EXPECT_EQ(a.DesiredVelocity(), glm::vec3(0.0f));
    // A false result means that no mesh was found at the place, not that the object stayed where
    // it was.
    EXPECT_FALSE(a.Warp({1, 0, 1}));
    EXPECT_EQ(a.GetTransform().Position(), glm::vec3(1, 0, 1)) << "a warp still places it";
    // Two agents and several failed calls share one surface, and the warning still appears once.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("Level 'Level 7' has no navigation mesh"), std::string::npos);
}

TEST_F(NavigationTest, SteeringTurnsAwayFromObstaclesAndOtherFigures) {
    Ground();
    // The pillar's near face is at z = 1, so a walk of 2 m along z would run into it, while the
    // way along x stays open.
    Box("Pillar", {0, 1, 1.5f}, {1, 2, 1});
    GameObject& walker = Object("Walker", {0, 0, 0});
    Steering& steering = walker.AddComponent<Steering>();
    Steps(1);
    const glm::vec3 turned = steering.Steer({0, 0, 2});
    // Steering changes the direction only, so the figure keeps its speed while it turns away.
    EXPECT_NEAR(glm::length(turned), 2.0f, 1e-4f) << "keeps the length";
    EXPECT_GT(std::abs(turned.x), 0.5f) << "turned off the pillar";
    EXPECT_EQ(steering.Steer({2, 0, 0}), glm::vec3(2, 0, 0)) << "the way sideways is free";

    GameObject& other = Object("Other", {-6, 0, 0});
    other.AddComponent<Steering>();
    other.GetTransform().SetPosition({-1.2f, 0, 0});
    // No step runs between moving the other figure and this call, so Steer has to see it where it
    // stands now, 1.2 m ahead.
    const glm::vec3 avoid = steering.Steer({-1, 0, 0});
    EXPECT_GT(std::abs(avoid.z), 0.3f) << "does not walk into the other figure";
}

}  // namespace
