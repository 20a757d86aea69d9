/*
 * Moves a walking figure through fixed physics steps and checks where it ends up, how fast it goes
 * and which movement mode it is in. A test builds its world from the fixture's ground, boxes and
 * objects, places a figure, gives it an input such as a direction, a launch or a force, and lets
 * Steps advance time before reading the result. A movement direction stays set until it is
 * replaced, so one call serves a whole run of steps. Positions are taken at the feet: a figure
 * standing on the ground reads a height near 0.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/character/CharacterMovement.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/Lifetime.h"
#include "support/LogCapture.h"

using namespace platform;
using emberhold::test::PhysicsTest;

namespace {

// Records what the overridable hooks are told.
class HookedMovement : public CharacterMovement {
public:
    std::vector<MovementMode> changes;
    int steps = 0;

protected:
    void OnMovementModeChanged(MovementMode previous) override {
        CharacterMovement::OnMovementModeChanged(previous);
        // Read after the base class has handled the change, so the list holds the mode entered,
        // not the one left.
        changes.push_back(GetMovementMode());
    }
    void MovementStep(float dt) override {
        ++steps;
        CharacterMovement::MovementStep(dt);
    }
};

class CharacterMovementTest : public PhysicsTest {
protected:
    CharacterMovement& Figure(const glm::vec3& at) {
        GameObject& o = Object("Walker", at);
        return o.AddComponent<CharacterMovement>();
    }

    // A ramp of `degrees` rising along +z from z = 2, as a two-sided mesh, in lane `x`.
    void Ramp(float x, float degrees, float length) {
        // Over a length of 6 m, 30 degrees rise to about 3.46 m and 60 degrees to about 10.39 m.
        const float rise = length * std::tan(glm::radians(degrees));
        GameObject& o = Object("Ramp", {x, 0, 0});
        o.AddComponent<MeshCollider>().SetMesh(
            {{-3, 0, 2}, {3, 0, 2}, {3, rise, 2 + length}, {-3, rise, 2 + length}},
            {0, 2, 1, 0, 3, 2});
    }

    void Walk(CharacterMovement& figure, float seconds) {
        figure.SetMovementDirection({0, 0, 1});
        // The cast drops a partial step, so the walk may end slightly short of `seconds`.
        Steps(static_cast<int>(seconds / Time::FIXED_STEP));
    }
};

TEST_F(CharacterMovementTest, ClimbsGentleSlopesAndStopsAtSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    Ground();
    float lane = -12.0f;
    for (Case c : {Case{30, true}, Case{60, false}}) {
        SCOPED_TRACE(c.degrees);
        // Lanes lie at x = -4 and 4. Ramps are 6 m wide, so 2 m stay free between them, and the
        // first figure, still walking during the second case, cannot get in the way.
        lane += 8.0f;
        Ramp(lane, c.degrees, 6.0f);
        CharacterMovement& figure = Figure({lane, 0.05f, 0});
        Walk(figure, 1.5f);
        const glm::vec3 p = figure.Position();
        if (c.climbs) {
            EXPECT_GT(p.z, 4.0f);
            // The ramp starts at z = 2, so at z = 4 a 30 degree slope puts the feet at about 1.15
            // m.
            EXPECT_NEAR(p.y, (p.z - 2.0f) * std::tan(glm::radians(c.degrees)), 0.15f);
            EXPECT_TRUE(figure.IsOnGround());
        } else {
            EXPECT_LT(p.z, 2.1f);
            EXPECT_LT(p.y, 0.3f);
        }
        EXPECT_NEAR(p.x, lane, 1e-3f);
    }
}

TEST_F(CharacterMovementTest, ClimbsLowStepsAndStopsAtHighOnes) {
    struct Case {
        float step;
        bool climbs;
    };
    Ground();
    float lane = -12.0f;
    for (Case c : {Case{0.25f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.step);
        lane += 8.0f;
        // Half the height as centre puts the top at `c.step` and the underside on the ground; a
        // depth of 6 around z = 5 puts the front edge at z = 2.
        Box("Step", {lane, c.step * 0.5f, 5}, {6, c.step, 6});
        CharacterMovement& figure = Figure({lane, 0.05f, 0});
        Walk(figure, 1.5f);
        const glm::vec3 p = figure.Position();
        if (c.climbs) {
            EXPECT_GT(p.z, 3.0f);
            EXPECT_NEAR(p.y, c.step, 0.05f);
        } else {
            EXPECT_LT(p.z, 2.0f);
            EXPECT_LT(p.y, 0.1f);
        }
    }
}

TEST_F(CharacterMovementTest, FallsLandsOnceAndWalksAtTheFractionOfFullSpeed) {
    Ground();
    CharacterMovement& figure = Figure({0, 2, 0});
    int landings = 0;
    glm::vec3 impact(0.0f);
    figure.AddLandedListener([&](const glm::vec3& v) {
        ++landings;
        impact = v;
    });
    Steps(60);
    EXPECT_EQ(landings, 1);
    EXPECT_LT(impact.y, -3.0f);
    EXPECT_TRUE(figure.IsOnGround());
    EXPECT_NEAR(figure.Position().y, 0.0f, 0.05f);

    figure.SetMovementDirection({0.5f, 0, 0});
    Steps(50);
    EXPECT_NEAR(figure.Speed(), figure.maxWalkSpeed * 0.5f, 1e-3f);
    EXPECT_GT(glm::dot(figure.GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.99f)
        << "turned toward the movement";
    // The input is so slight that its share of full speed lies below `minAnalogWalkSpeed`, which
    // then acts as the floor. Only a zero direction brakes to a halt.
    figure.SetMovementDirection({0, 0, 0.05f});
    Steps(50);
    EXPECT_NEAR(figure.Speed(), figure.minAnalogWalkSpeed, 1e-3f) << "a slight input still walks";
    figure.SetMovementDirection({0, 0, 0});
    Steps(30);
    EXPECT_NEAR(figure.Speed(), 0.0f, 1e-4f) << "braked to a halt";
    // Walking and braking on the ground must not count as further landings.
    EXPECT_EQ(landings, 1);
}

TEST_F(CharacterMovementTest, LaunchKeepsOrDropsTheCurrentVelocityByItsFlags) {
    struct Case {
        bool overrideVertical, overrideLateral;
        glm::vec3 expected;
    };
    // Without flags the two add up to (2, 4, 1). The vertical flag replaces y alone, giving 5; the
    // lateral flag replaces x and z, giving 0 and 1.
    const glm::vec3 current(2, -1, 0), launch(0, 5, 1);
    for (Case c : {Case{false, false, {2, 4, 1}}, Case{true, false, {2, 5, 1}},
                   Case{false, true, {0, 4, 1}}, Case{true, true, {0, 5, 1}}}) {
        CharacterMovement& figure = Figure({0, 50, 0});
        figure.SetVelocity(current);
        figure.Launch(launch, c.overrideVertical, c.overrideLateral);
        // Gravity and air control would both alter the velocity during the step, and the checks
        // allow only 1e-4.
        figure.gravityScale = 0.0f;
        figure.airControl = 0.0f;
        Steps(1);
        const glm::vec3 v = figure.Velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
        // The next case starts at the same spot, so this figure has to be gone by then.
        Destroy(figure.Owner());
    }
}

TEST_F(CharacterMovementTest, AForceLiftsOnlyWhileTheGroundConstraintIsPaused) {
    Ground();
    CharacterMovement& figure = Figure({0, 0.02f, 0});
    Steps(5);
    ASSERT_TRUE(figure.IsOnGround());
    // Points up and outweighs gravity by half, so nothing but the ground constraint can hold the
    // figure down.
    const glm::vec3 lift = figure.GetGravityVector() * -1.5f;
    for (int i = 0; i < 10; ++i) {
        figure.AddForce(lift);
        Steps(1);
    }
    EXPECT_NEAR(figure.Position().y, 0.0f, 0.03f) << "held to the ground";
    for (int i = 0; i < 10; ++i) {
        // Renewed before every step, so the pause cannot run out during the loop.
        figure.PauseGroundConstraint(0.1f);
        figure.AddForce(lift);
        Steps(1);
    }
    EXPECT_GT(figure.Position().y, 0.1f);
    EXPECT_FALSE(figure.IsOnGround());
}

TEST_F(CharacterMovementTest, DisabledMovementStaysPutAndTellsTheHook) {
    auto& figure = Object("Walker", {0, 5, 0}).AddComponent<HookedMovement>();
    figure.SetMovementMode(MovementMode::None);
    figure.SetMovementDirection({1, 0, 0});
    Steps(20);
    EXPECT_EQ(figure.Position(), glm::vec3(0, 5, 0));
    EXPECT_TRUE(figure.IsDisabled());
    EXPECT_EQ(figure.steps, 20) << "the step hook still runs";
    // There is no ground in this scene, so walking turns into falling by itself; that is the third
    // entry in `changes`.
    figure.SetMovementMode(MovementMode::Walking);
    Steps(5);
    EXPECT_LT(figure.Position().y, 5.0f) << "falls again";
    EXPECT_EQ(figure.changes, (std::vector<MovementMode>{MovementMode::None, MovementMode::Walking,
                                                         MovementMode::Falling}));
}

TEST_F(CharacterMovementTest, PushesLooseBodiesItWalksInto) {
    Ground();
    GameObject& crate = Box("Crate", {0, 0.5f, 2}, {1, 1, 1}, 1.0f);
    CharacterMovement& figure = Figure({0, 0.02f, 0});
    Walk(figure, 1.5f);
    // The crate's centre starts at z = 2, so it must have been pushed at least 0.3 m.
    EXPECT_GT(crate.GetTransform().Position().z, 2.3f);
}

TEST_F(CharacterMovementTest, CrouchingLowersTheCapsuleAndWaitsForHeadRoomToStand) {
    Ground();
    Box("Ceiling", {0, 1.6f, 0}, {4, 0.2f, 4});
    CharacterMovement& figure = Figure({0, 0.02f, 0});
    figure.SetCrouching(true);
    EXPECT_EQ(figure.CurrentHeight(), figure.crouchedHeight);
    EXPECT_EQ(figure.MaxSpeed(), figure.maxWalkSpeedCrouched);
    // The request is refused for now but remembered: the figure stands up later without a second
    // call.
    figure.SetCrouching(false);
    EXPECT_TRUE(figure.IsCrouching()) << "the ceiling is at 1.5 m";
    figure.SetMovementDirection({1, 0, 0});
    // The ceiling reaches 2 m from the start to either side; the higher crouched speed gets the
    // figure out from under it within the 60 steps.
    figure.maxWalkSpeedCrouched = 4.0f;
    Steps(60);
    EXPECT_FALSE(figure.IsCrouching()) << "stood up once clear of the ceiling";
}

TEST_F(CharacterMovementTest, UnusableSettingsAreRefusedWithTheReason) {
    emberhold::test::LogCapture log;
    GameObject& o = GameObject::Create("Bad", nullptr);
    CharacterMovement figure;
    figure.radius = -1.0f;
    figure.slopeLimit = 95.0f;
    figure.maxWalkSpeed = NAN;
    // The settings are spoiled on a loose component and copied into the object, so they are
    // already bad when the object receives it. Each refused value falls back to the default of a
    // fresh component.
    auto& live = static_cast<CharacterMovement&>(
        o.AddComponent(std::make_unique<CharacterMovement>(figure)));
    EXPECT_TRUE(log.HasError({"'Bad'", "radius", "must be above 0"}));
    EXPECT_TRUE(log.HasError({"'Bad'", "slopeLimit 95", "90 degrees"}));
    EXPECT_TRUE(log.HasError({"'Bad'", "maxWalkSpeed"}));
    EXPECT_EQ(live.radius, CharacterMovement().radius);
    EXPECT_EQ(live.slopeLimit, CharacterMovement().slopeLimit);
    EXPECT_EQ(live.maxWalkSpeed, CharacterMovement().maxWalkSpeed);
    EXPECT_EQ(log.errors.size(), 3u) << "good settings are kept quietly";
}

}  // namespace
