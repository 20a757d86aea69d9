/*
 * Tests a walking figure that plans its route with a NavMeshAgent but moves through its own
 * movement component. Each test builds the yard and stores it in yard_, then spawns walkers under
 * it, gives them a destination or a direction, and reads back path, speed, braking ratio or log
 * output. The yard has to come first, because Figure takes its parent from yard_. Tables of cases
 * reuse one yard and replace the walker between cases, so that a path left from one case cannot
 * decide the next.
 */
#include "characters/CustomAgentCharacter.h"

#include <cmath>
#include <limits>

#include "characters/CharacterComponents.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Camera.h"
#include "platform/scene/Lifetime.h"
#include "support/LogCapture.h"

using namespace platform;
using emberhold::CustomAgentCharacter;
using emberhold::test::PhysicsTest;

namespace {

class CustomAgentCharacterTest : public PhysicsTest {
protected:
    CustomAgentCharacterTest() {
        // The test framework constructs a new fixture for each test, so every test starts with
        // this cache emptied.
        NavMesh::ClearCache();
        emberhold::RegisterCharacterComponents();
    }

    // A 20 x 20 m yard with a wall across the middle (gap at x > 6), under one surface.
    NavMeshSurface& Yard() {
        GameObject& level = Object("Yard", {0, 0, 0});
        Object("Floor", {0, -0.5f, 0}, 0, &level).AddComponent<BoxCollider>().size = {20, 1, 20};
        // The wall spans x from -10 to 6 (centre -2, width 16), which leaves x from 6 to 10 as the
        // only way between the two halves. The floor above is 1 m thick and centred at -0.5, so
        // its top lies at height 0.
        Object("Wall", {-2, 1, 0}, 0, &level).AddComponent<BoxCollider>().size = {16, 2, 0.5f};
        return level.AddComponent<NavMeshSurface>();
    }

    // A figure standing at `at`; `configure` sees the component before it wakes up.
    template <class Configure>
    CustomAgentCharacter& Figure(const glm::vec3& at, Configure configure, bool withAgent = true) {
        GameObject& o = Object("Walker", at, 0, yard_ ? &yard_->Owner() : nullptr);
        // Adding components to an inactive object holds back their waking until SetActive(true).
        // By then the agent, if wanted, is already beside the character and `configure` has set
        // its values.
        o.SetActive(false);
        if (withAgent) o.AddComponent<NavMeshAgent>();
        auto& c = o.AddComponent<CustomAgentCharacter>();
        configure(c);
        o.SetActive(true);
        return c;
    }
    CustomAgentCharacter& Figure(const glm::vec3& at) {
        return Figure(at, [](CustomAgentCharacter& c) { c.SetBrakingDistance(2.0f); });
    }

    static glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

    // Set by each test before it calls Figure; while null, a figure would be created without a
    // parent.
    NavMeshSurface* yard_ = nullptr;
};

TEST_F(CustomAgentCharacterTest, MoveToLocationIgnoresPointsWithinStoppingDistanceOnTheLevel) {
    struct Case {
        glm::vec3 offset;
        bool walks;
    };
    // The default stopping distance is expected to be 1 m with a strict comparison: 0.9 is ignored
    // while exactly 1.0 walks. Height does not count, so {0.5, -6, 0.5} is only about 0.71 m away
    // and is ignored, whereas {0, 1, 3} is 3 m away and walks.
    const Case cases[] = {
        {{0.9f, 0, 0}, false}, {{1.0f, 0, 0}, true},      {{0, 0, -0.6f}, false},
        {{0.5f, 6, 0}, false}, {{0.5f, -6, 0.5f}, false}, {{0, 1, 3}, true},
    };
    yard_ = &Yard();
    for (const Case& c : cases) {
        CustomAgentCharacter& walker = Figure({2, 0, -5});
        walker.MoveToLocation(walker.Position() + c.offset);
        EXPECT_EQ(walker.HasPath(), c.walks)
            << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        Destroy(walker.Owner());
        Steps(1);
    }
}

TEST_F(CustomAgentCharacterTest, BrakingRatioFollowsTheRemainingDistance) {
    struct Case {
        bool autoBraking;
        float brakingDistance;
        float remaining;  // < 0: no path
        float ratio;
    };
    // The ratio is remaining / brakingDistance held between 0.1 and 1: 2 / 4 gives 0.5, 6 / 4 is
    // cut to 1, and 0.3 / 4 = 0.075 is raised to 0.1. The tolerance of 0.02 is tight enough to
    // tell 0.075 from that lower bound. Without auto braking or without a path the ratio is 1.
    const Case cases[] = {
        {true, 4.0f, 2.0f, 0.5f},  {true, 4.0f, 0.3f, 0.1f},  {true, 4.0f, 6.0f, 1.0f},
        {false, 4.0f, 2.0f, 1.0f}, {false, 4.0f, 0.3f, 1.0f}, {true, 4.0f, -1.0f, 1.0f},
    };
    yard_ = &Yard();
    for (const Case& c : cases) {
        CustomAgentCharacter& walker = Figure({2, 0, -8}, [&](CustomAgentCharacter& w) {
            w.SetAutoBraking(c.autoBraking);
            w.SetBrakingDistance(c.brakingDistance);
            // With the default of 1 m the 0.3 m target would be ignored as already reached, and
            // that case would have no path.
            w.SetStoppingDistance(0.1f);
        });
        // The target lies straight ahead on the near side of the wall, at most at z = -2, so the
        // path length equals the straight distance.
        if (c.remaining >= 0.0f) walker.MoveToLocation({2, 0, -8 + c.remaining});
        ASSERT_EQ(walker.HasPath(), c.remaining >= 0.0f);
        if (c.remaining >= 0.0f) {
            ASSERT_NEAR(walker.GetNavMeshAgent()->RemainingDistance(), c.remaining, 0.05f);
        }
        EXPECT_NEAR(walker.BrakingRatio(), c.ratio, 0.02f)
            << "auto " << c.autoBraking << ", remaining " << c.remaining;
        Destroy(walker.Owner());
        Steps(1);
    }
}

TEST_F(CustomAgentCharacterTest, DistancesAreClampedAndPassedToTheAgent) {
    yard_ = &Yard();
    CustomAgentCharacter& walker = Figure({2, 0, -5});
    walker.SetStoppingDistance(-1.0f);
    EXPECT_EQ(walker.StoppingDistance(), 0.0f);
    EXPECT_EQ(walker.GetNavMeshAgent()->stoppingDistance, 0.0f);
    walker.SetStoppingDistance(1.5f);
    EXPECT_EQ(walker.GetNavMeshAgent()->stoppingDistance, 1.5f);
    // Zero, negative and NaN all have to end at 0.0001, which keeps the division by the braking
    // distance defined. NaN needs its own check because comparisons with it are false, so a clamp
    // with its operands the other way round would let it through.
    walker.SetBrakingDistance(0.0f);
    EXPECT_FLOAT_EQ(walker.BrakingDistance(), 0.0001f);
    walker.SetBrakingDistance(-3.0f);
    EXPECT_FLOAT_EQ(walker.BrakingDistance(), 0.0001f);
    walker.SetBrakingDistance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(walker.BrakingDistance(), 0.0001f);
    walker.SetAutoBraking(false);
    EXPECT_FALSE(walker.GetNavMeshAgent()->autoBraking);
    // The agent must not write the transform itself, or it would compete with the character's
    // movement for the same position and rotation.
    EXPECT_FALSE(walker.GetNavMeshAgent()->updatePosition);
    EXPECT_FALSE(walker.GetNavMeshAgent()->updateRotation);
}

TEST_F(CustomAgentCharacterTest, UnusableAuthoredBrakingDistanceMeansNoBrakingReportedOnce) {
    yard_ = &Yard();
    const TypeInfo* info = ComponentRegistry::Instance().Find("CustomAgentCharacter");
    ASSERT_NE(info, nullptr);
    // Writing through the registered field goes round the clamp in SetBrakingDistance, so the raw
    // 0 or -2 reaches the component as it would from authored data. A ratio of 0.5 / 0 or 0.5 / -2
    // would be useless, so full speed is expected instead.
    for (double authored : {0.0, -2.0}) {
        emberhold::test::LogCapture log;
        CustomAgentCharacter& walker = Figure({2, 0, -6}, [&](CustomAgentCharacter& w) {
            FieldReadContext ctx;
            // The loader refuses a value that is not finite, leaving the code's default 0.
            EXPECT_EQ(info->FindField("_brakingDistance")->read(info->instance(w), authored, ctx),
                      std::isfinite(authored));
            w.SetStoppingDistance(0.1f);
        });
        walker.MoveToLocation({2, 0, -5.5f});
        ASSERT_TRUE(walker.HasPath());
        EXPECT_EQ(walker.BrakingRatio(), 1.0f) << authored;
        // Twenty steps with a path under way would expose a warning that repeats each frame.
        Steps(20);
        ASSERT_EQ(log.warnings.size(), 1u) << authored;
        EXPECT_NE(log.warnings[0].find("'Walker': brakingDistance"), std::string::npos);
        Destroy(walker.Owner());
        Steps(1);
    }
}

TEST_F(CustomAgentCharacterTest, WalksRoundTheWallBrakesAndStopsWithinStoppingDistance) {
    yard_ = &Yard();
    CustomAgentCharacter& walker = Figure({-4, 0.02f, -4}, [](CustomAgentCharacter& w) {
        w.SetBrakingDistance(2.0f);
        w.SetStoppingDistance(0.5f);
    });
    walker.MoveToLocation({-4, 0, 4});
    ASSERT_TRUE(walker.IsPathFollowing());
    // The start value of 100 makes the last check fail if no sample is ever taken near the end.
    float fastest = 0.0f, slowestNearEnd = 100.0f;
    int steps = 0;
    for (; steps < 1500 && walker.HasPath(); ++steps) {
        Steps(1);
        // This is the straight distance, not the path length. It drops below 3 m only on the
        // target's side, since the near side of the wall is more than 4 m away from z = 4.
        const float left = glm::length(Flat(walker.Position() - glm::vec3(-4, 0, 4)));
        if (left > 3.0f) fastest = std::max(fastest, walker.Speed());
        // Between 1 m and the stopping distance of 0.5 m, a braking distance of 2 m gives ratios
        // from 0.5 down to 0.25, hence the limit of 0.6 of the top speed below.
        if (left < 1.0f && walker.HasPath())
            slowestNearEnd = std::min(slowestNearEnd, walker.Speed());
    }
    ASSERT_FALSE(walker.HasPath()) << "arrived";
    const glm::vec3 at = walker.Position();
    EXPECT_LT(glm::length(Flat(at - glm::vec3(-4, 0, 4))), 0.5f + 0.3f);
    EXPECT_NEAR(at.y, 0.0f, 0.05f);
    EXPECT_EQ(walker.MovementDirection(), glm::vec3(0.0f));
    EXPECT_GT(fastest, walker.maxWalkSpeed * 0.8f);
    EXPECT_LT(slowestNearEnd, fastest * 0.6f) << "braked before the end";
}

TEST_F(CustomAgentCharacterTest, DisablingTheMovementEndsThePath) {
    yard_ = &Yard();
    CustomAgentCharacter& walker = Figure({2, 0, -5});
    walker.MoveToLocation({2, 0, 5});
    Steps(5);
    ASSERT_TRUE(walker.IsPathFollowing());
    walker.SetMovementMode(MovementMode::None);
    // Checked without another step: changing the mode has to drop the path and the direction at
    // once.
    EXPECT_FALSE(walker.HasPath());
    EXPECT_EQ(walker.MovementDirection(), glm::vec3(0.0f));
}

TEST_F(CustomAgentCharacterTest, AFigureWithoutAnAgentIsReportedOnceAndWalksFreely) {
    emberhold::test::LogCapture log;
    yard_ = &Yard();
    CustomAgentCharacter& walker = Figure(
        {2, 0, -5}, [](CustomAgentCharacter&) {}, false);
    walker.MoveToLocation({2, 0, 5});
    EXPECT_FALSE(walker.HasPath());
    walker.SetMovementDirection({0, 0, 1});
    Steps(30);
    EXPECT_GT(walker.Position().z, -4.5f) << "the owner still steers it";
    int reports = 0;
    // Counts only the matching message, over the waking, the refused MoveToLocation and thirty
    // steps together.
    for (const auto& e : log.errors)
        reports += e.find("'Walker' has no NavMeshAgent") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(CustomAgentCharacterTest, AClickOnTheGroundWalksThereAndAClickAtTheSkyChangesNothing) {
    yard_ = &Yard();
    GameObject& eye = Object("Eye", {0, 10, 0});
    // The small z offset keeps the view direction from being exactly parallel to the world's up
    // axis, where a look-at rotation has no defined roll.
    eye.GetTransform().LookAt({0, 0, 0.01f});
    Camera& cam = eye.AddComponent<Camera>();
    CustomAgentCharacter& walker = Figure({2, 0, -5}, [&](CustomAgentCharacter& w) {
        w.SetBrakingDistance(2.0f);
        w.inputActions = "Input/PlayerControls";
        w.camera = &cam;
    });
    ASSERT_NE(walker.MouseClickInputAction(), nullptr);
    ASSERT_NE(walker.MousePositionInputAction(), nullptr);
    // Gives the sky click an existing destination to leave alone; without it, a click that cleared
    // the path could go unnoticed.
    walker.MoveToLocation({3, 0, 3});
    ASSERT_TRUE(walker.HasPath());

    // Press and release each get a step of their own, so the input is seen in both states.
    auto click = [&](glm::vec2 pixel) {
        engine->GetInput().InjectTouchDown(pixel);
        Steps(1);
        engine->GetInput().InjectTouchUp(pixel);
        Steps(1);
    };
    eye.GetTransform().LookAt({0, 20, 0.01f});  // the ray leaves the yard upward
    click({270, 480});
    EXPECT_NEAR(walker.GetNavMeshAgent()->Destination().x, 3.0f, 1e-4f);
    EXPECT_NEAR(walker.GetNavMeshAgent()->Destination().z, 3.0f, 1e-4f);

    eye.GetTransform().LookAt({0, 0, 0.01f});
    click({270, 480});
    EXPECT_NEAR(walker.GetNavMeshAgent()->Destination().x, 0.0f, 0.05f);
    EXPECT_NEAR(walker.GetNavMeshAgent()->Destination().z, 0.0f, 0.05f);
    EXPECT_TRUE(walker.HasPath());
}

}  // namespace
