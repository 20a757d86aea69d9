/*
 * Runs bodies through falls, pushes, moves and field edits and compares the result with values
 * from simple mechanics. A test sets fields straight on the Rigidbody or collider, which take
 * effect at a later push or step, then calls Steps and reads the pose from the transform and the
 * speed from the body. A step lasts 0.02 s, so 50 of them make one second. Several tests write a
 * transform between steps to check that the body follows its object, and others feed in unusable
 * values and expect a logged error and a working replacement.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/scene/Lifetime.h"
#include "support/LogCapture.h"

using namespace platform;
using emberhold::test::PhysicsTest;

namespace {

TEST_F(PhysicsTest, BoxFallsOntoGroundAndRests) {
    Ground();
    GameObject& crate = Box("Crate", {0, 3, 0}, {1, 1, 1}, 1.0f);
    // 0.4 s of free fall covers about 0.8 m, which takes the crate from 3 to about 2.2 and still
    // clear of the ground.
    Steps(20);
    EXPECT_LT(Y(crate), 2.5f) << "gravity pulls the body down";
    Steps(200);
    EXPECT_NEAR(Y(crate), 0.5f, 0.02f) << "it rests on the ground's top face";
    EXPECT_LT(glm::length(Body(crate).Velocity()), 0.05f);
    EXPECT_NEAR(crate.GetTransform().Position().x, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, ScaleAndCentreApplyToTheShape) {
    Ground();
    GameObject& big = Box("Big", {-3, 3, 0}, {1, 1, 1}, 1.0f);
    big.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& offset = Ball("Offset", {3, 3, 0}, 0.5f, 1.0f);
    offset.GetComponent<SphereCollider>()->center = {0, 1, 0};
    Steps(250);
    EXPECT_NEAR(Y(big), 1.0f, 0.03f) << "a unit box scaled by 2 is 2 high";
    // The sphere's centre rests at its radius, 0.5, and lies 1 above the object, so the object
    // itself ends at -0.5, below the ground's surface.
    EXPECT_NEAR(Y(offset), -0.5f, 0.03f) << "the ball sits one unit above its object";
}

TEST_F(PhysicsTest, ChildCollidersFormOneBody) {
    Ground();
    GameObject& root = Object("Dumbbell", {0, 2, 0});
    root.AddComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        // The ends carry colliders but no Rigidbody, so both shapes belong to the root's body. The
        // root has no collider of its own and would fall through the ground without them.
        GameObject& end = Object(x < 0 ? "Left" : "Right", {x, 2, 0}, 0, &root);
        end.AddComponent<SphereCollider>().radius = 0.5f;
    }
    Steps(250);
    EXPECT_NEAR(Y(root), 0.5f, 0.03f) << "both spheres rest on the ground, the root between them";
    EXPECT_NEAR(root.Child(0).GetTransform().Position().x, -1.0f, 0.05f);
    EXPECT_NEAR(root.Child(1).GetTransform().Position().x, 1.0f, 0.05f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        glm::vec3 push;
        float mass;
        glm::vec3 velocity;  // after one step without gravity
    };
    const float dt = Time::FIXED_STEP;
    // Force divides by mass and is spread over the step: 10 / 2 × 0.02 = 0.1. Acceleration leaves
    // the mass out: 10 × 0.02 = 0.2. Impulse divides by mass but not by time: 4 / 2 = 2.
    // VelocityChange uses neither, so the mass of 5 must make no difference.
    const Case cases[] = {
        {ForceMode::Force, {10, 0, 0}, 2.0f, {10 / 2.0f * dt, 0, 0}},
        {ForceMode::Acceleration, {10, 0, 0}, 2.0f, {10 * dt, 0, 0}},
        {ForceMode::Impulse, {0, 0, 4}, 2.0f, {0, 0, 2}},
        {ForceMode::VelocityChange, {0, 3, 0}, 5.0f, {0, 3, 0}},
    };
    for (const Case& c : cases) {
        GameObject& o = Ball("Ball", {0, 5, 0}, 0.5f, c.mass);
        Body(o).useGravity = false;
        Steps(1);
        Body(o).AddForce(c.push, c.mode);
        Steps(1);
        const glm::vec3 v = Body(o).Velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-4f) << static_cast<int>(c.mode);
        // The next case puts its ball in the same spot, so this one has to be gone first or the
        // two would push each other apart.
        Destroy(o);
        Steps(1);
    }
}

// The massless modes undo the body's inertia: a long box turned off every axis must still spin
// at exactly the asked rate, and its world inertia tensor must invert Bullet's inverse.
TEST_F(PhysicsTest, MasslessTorqueIgnoresATurnedBodysInertia) {
    GameObject& o = Box("Plank", {0, 5, 0}, {4, 0.2f, 1}, 3.0f);
    o.GetTransform().SetRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3))));
    Rigidbody& body = Body(o);
    body.useGravity = false;
    // Damping would take a little off the spin in each step and break the tight tolerances below.
    body.angularDrag = 0.0f;
    Steps(1);
    const glm::vec3 alpha(2, -1, 0.5f);
    body.AddTorque(alpha, ForceMode::VelocityChange);
    // Read before any step, so VelocityChange has to act at once; the Acceleration push further
    // down shows up after a step.
    const glm::vec3 spin = body.AngularVelocity();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(spin[i], alpha[i], 1e-4f) << i;
    // Spin left over from the first push would add to the next result.
    body.SetAngularVelocity(glm::vec3(0.0f));
    body.AddTorque(alpha, ForceMode::Acceleration);
    Steps(1);
    const glm::vec3 accelerated = body.AngularVelocity();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(accelerated[i], alpha[i] * Time::FIXED_STEP, 1e-5f) << i;
    const glm::mat3 inertia = body.WorldInertiaTensor();
    // Guards the test itself: with a diagonal tensor, mixing up world and body axes could go
    // unnoticed.
    EXPECT_GT(std::abs(inertia[0][1]), 0.01f) << "turned, the tensor is not diagonal";
    // A plain torque spins it by the inverse tensor; the tensor maps that spin back.
    body.SetAngularVelocity(glm::vec3(0.0f));
    body.AddTorque(alpha, ForceMode::Force);
    Steps(1);
    // The step gave a spin of inverse tensor × torque × dt, so multiplying by the tensor and
    // dividing by dt must return the torque that was put in.
    const glm::vec3 torque = inertia * body.AngularVelocity() / Time::FIXED_STEP;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(torque[i], alpha[i], 1e-3f) << i;
}

TEST_F(PhysicsTest, ForceAtAPointSpinsTheBody) {
    GameObject& o = Box("Plank", {0, 5, 0}, {4, 0.2f, 1}, 1.0f);
    Body(o).useGravity = false;
    Steps(1);
    for (int i = 0; i < 10; ++i) {
        // The point is offset in world space, so the lever arm stays 2 m while the plank turns.
        // Ten pushes of 5 on a mass of 1 add up to about 1 m/s upwards, twice what is asked for
        // below.
        Body(o).AddForceAtPosition({0, 5, 0}, o.GetTransform().Position() + glm::vec3(2, 0, 0));
        Steps(1);
    }
    EXPECT_GT(Body(o).AngularVelocity().z, 0.5f) << "an upward push at +x turns it about +z";
    EXPECT_GT(Body(o).Velocity().y, 0.5f);
    EXPECT_GT(glm::angle(o.GetTransform().Rotation()), 0.05f) << "the object turned";

    GameObject& centred = Box("Centred", {10, 5, 0}, {4, 0.2f, 1}, 1.0f);
    Body(centred).useGravity = false;
    Steps(1);
    // A push through the centre has no lever arm, so it must move the plank without turning it.
    Body(centred).AddForceAtPosition({0, 5, 0}, centred.GetTransform().Position());
    Steps(1);
    EXPECT_NEAR(glm::length(Body(centred).AngularVelocity()), 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, KinematicMovePositionSweepsAndPushes) {
    Ground();
    GameObject& pusher = Box("Pusher", {-3, 0.5f, 0}, {1, 1, 1}, 1.0f);
    Body(pusher).isKinematic = true;
    GameObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    Steps(5);
    for (int i = 1; i <= 100; ++i) {
        // Each target is 0.05 m further on, ending at -3 + 100 × 0.05 = 2, which makes a steady
        // 2.5 m/s. The body's reported velocity has to match that, although nothing sets it
        // directly.
        Body(pusher).MovePosition({-3 + i * 0.05f, 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 2.0f, 1e-4f) << "it reached its target";
    EXPECT_NEAR(Y(pusher), 0.5f, 1e-4f) << "gravity does not move a kinematic body";
    // Two boxes 1 wide in contact have centres 1 apart, so the crate should be near 3; the bound
    // leaves room for some overlap.
    EXPECT_GT(crate.GetTransform().Position().x, 2.5f) << "the crate was pushed ahead of it";
    EXPECT_NEAR(Body(pusher).Velocity().x, 0.05f / Time::FIXED_STEP, 0.01f);
}

TEST_F(PhysicsTest, MovingTheTransformOfAKinematicBodyMovesItsBody) {
    GameObject& platform = Box("Platform", {0, 0, 0}, {2, 0.2f, 2}, 1.0f);
    Body(platform).isKinematic = true;
    Steps(1);
    // Writes the transform instead of calling MovePosition. The ray at x = 5 would miss the old
    // place, which ends at x = 1, and the top is now at 1 + 0.1.
    platform.GetTransform().SetPosition({5, 1, 0});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({5, 5, 0}, {0, -1, 0}, 10, PhysicsWorld::ALL_LAYERS, hit));
    EXPECT_EQ(hit.collider.Get(), platform.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 1.1f, 1e-4f);
}

TEST_F(PhysicsTest, TeleportingADynamicBodyKeepsItThere) {
    Ground();
    GameObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    Steps(100);  // asleep by now
    // The body must take the new pose from the transform and wake up as well. If it stayed asleep,
    // it would hang at y = 3; if it ignored the write, the next step would put the crate back.
    crate.GetTransform().SetPosition({5, 3, 0});
    Steps(1);
    EXPECT_NEAR(crate.GetTransform().Position().x, 5.0f, 1e-3f);
    EXPECT_GT(Y(crate), 2.9f);
    Steps(200);
    EXPECT_NEAR(Y(crate), 0.5f, 0.02f) << "and it falls from the new place";
}

TEST_F(PhysicsTest, ADynamicBodyGoesWithItsParentMovedBetweenSteps) {
    GameObject& holder = Object("Holder", {0, 0, 0});
    GameObject& ball = Object("Ball", {0, 5, 0}, 0, &holder);
    ball.AddComponent<Rigidbody>().useGravity = false;
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    Steps(2);
    (void)ball.GetTransform().Position();
    // Moves the parent alone, so the ball's own transform is never written and its new world
    // position of x = 4 has to be noticed through the hierarchy.
    holder.GetTransform().SetPosition({4, 0, 0});
    Steps(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, 4.0f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({4, 10, 0}, {0, -1, 0}, 20, PhysicsWorld::ALL_LAYERS, hit));
    EXPECT_EQ(hit.collider.Get(), ball.GetComponent<SphereCollider>());
}

TEST_F(PhysicsTest, GravityCanBeSwitchedOffPerBodyAndChangedForTheWorld) {
    GameObject& floating = Ball("Floating", {0, 5, 0}, 0.5f, 1.0f);
    Body(floating).useGravity = false;
    GameObject& falling = Ball("Falling", {3, 5, 0}, 0.5f, 1.0f);
    Steps(50);
    EXPECT_NEAR(Y(floating), 5.0f, 1e-4f);
    EXPECT_NEAR(Body(falling).Velocity().y, -9.81f, 0.05f) << "one second of free fall";
    World().SetGravity({0, 9.81f, 0});
    // The ball still falls at 9.81, and one second of the reversed gravity would just bring it to
    // 0 instead of to +9.81.
    Body(falling).SetVelocity(glm::vec3(0));
    Steps(50);
    EXPECT_NEAR(Body(falling).Velocity().y, 9.81f, 0.05f);
}

TEST_F(PhysicsTest, TurningKinematicOffLetsTheSamePushCount) {
    GameObject& muscle = Ball("Muscle", {0, 5, 0}, 0.5f, 2.0f);
    Body(muscle).isKinematic = true;
    Body(muscle).useGravity = false;
    Steps(2);
    Body(muscle).isKinematic = false;
    // No step runs after the flag is cleared, so the push itself has to make the body dynamic
    // first. The check follows directly: an impulse of 4 on a mass of 2 gives 2.
    Body(muscle).AddForce({0, 0, 4}, ForceMode::Impulse);
    EXPECT_NEAR(Body(muscle).Velocity().z, 2.0f, 1e-4f) << "the switch happened before the push";
    Steps(1);
    // One step at 2 m/s covers 0.04 m.
    EXPECT_GT(muscle.GetTransform().Position().z, 0.03f);
}

TEST_F(PhysicsTest, AFieldEditAfterAPushIsTakenInAtTheStep) {
    GameObject& o = Ball("Pushed", {0, 5, 0}, 0.5f, 1.0f);
    Steps(1);
    Body(o).AddForce({0, 0, 0});  // hands the fields to the body as they are now
    Body(o).useGravity = false;
    // The first step already gave the ball some downward speed, which would carry it on even
    // without gravity.
    Body(o).SetVelocity(glm::vec3(0));
    const float y = Y(o);
    Steps(10);
    EXPECT_NEAR(Y(o), y, 1e-5f) << "the edit made after the push still counts";
}

TEST_F(PhysicsTest, FrozenRotationIgnoresOffCentrePushes) {
    GameObject& o = Box("Upright", {0, 5, 0}, {1, 2, 1}, 1.0f);
    Body(o).useGravity = false;
    Body(o).freezeRotation = true;
    Steps(1);
    // The impulse acts 1 m above the centre and would tip a free body over. The frozen one must
    // drop the turning part and keep the full linear part, 10 / 1 = 10.
    Body(o).AddForceAtPosition({10, 0, 0}, o.GetTransform().Position() + glm::vec3(0, 1, 0),
                               ForceMode::Impulse);
    Steps(5);
    EXPECT_NEAR(glm::angle(o.GetTransform().Rotation()), 0.0f, 1e-5f);
    EXPECT_NEAR(Body(o).Velocity().x, 10.0f, 1e-3f);
}

TEST_F(PhysicsTest, DragSlowsABody) {
    GameObject& draggy = Ball("Draggy", {0, 5, 0}, 0.5f, 1.0f);
    Body(draggy).useGravity = false;
    Body(draggy).drag = 1.0f;
    Steps(1);
    Body(draggy).SetVelocity({10, 0, 0});
    // With a drag of 1 and a step of 0.02 s, about 3.72 of the initial 10 is left after one
    // second.
    Steps(50);
    // Each step keeps 1 / (1 + drag × dt) of the velocity.
    EXPECT_NEAR(Body(draggy).Velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
}

TEST_F(PhysicsTest, SleepAndWakeUp) {
    GameObject& o = Ball("Ball", {0, 5, 0}, 0.5f, 1.0f);
    Steps(1);
    Body(o).Sleep();
    EXPECT_TRUE(Body(o).IsSleeping());
    Steps(10);
    // Awake, the ball would drop about 0.2 m in these ten steps, as it does after WakeUp below.
    EXPECT_NEAR(Y(o), 5.0f, 0.01f) << "a sleeping body does not fall";
    Body(o).WakeUp();
    Steps(10);
    EXPECT_FALSE(Body(o).IsSleeping());
    EXPECT_LT(Y(o), 4.9f);
}

TEST_F(PhysicsTest, UnusableFieldValuesAreReportedAndReplaced) {
    emberhold::test::LogCapture log;
    Ground();
    GameObject& o = Box("Bad", {0, 2, 0}, {-1, 1, 1}, 1.0f);
    // The bad mass is written afterwards because Box adds a Rigidbody just for a mass above 0;
    // given -3 directly, it would build a static box with no body to test.
    Body(o).mass = -3.0f;
    Body(o).drag = NAN;
    GameObject& endless = Box("Endless", {3, 2, 0}, {1, 1, 1}, 1.0f);
    Body(endless).mass = INFINITY;
    // The errors are looked up after the steps, once the fields have been taken in.
    Steps(200);
    EXPECT_TRUE(log.HasError({"Bad", "size.x"}));
    EXPECT_TRUE(log.HasError({"Bad", "mass -3 must be above 0"}));
    EXPECT_TRUE(log.HasError({"Bad", "drag"}));
    EXPECT_TRUE(log.HasError({"Endless", "mass inf must be a finite number"}));
    // Resting at 0.5 means the height of 1 was kept and the bad width did not cost the box its
    // shape.
    EXPECT_NEAR(Y(o), 0.5f, 0.03f) << "the body still works with the replacements";
    EXPECT_NEAR(Y(endless), 0.5f, 0.03f);
}

TEST_F(PhysicsTest, AShapeFieldThatIsNotANumberIsReportedOnceAndReplaced) {
    emberhold::test::LogCapture log;
    Ground();
    // NaN compares unequal to itself, so a plain comparison of the old and new radius would see an
    // edit at each step and log the error a hundred times.
    GameObject& o = Ball("Bad", {0, 2, 0}, NAN, 1.0f);
    Steps(100);
    EXPECT_EQ(std::count_if(log.errors.begin(), log.errors.end(),
                            [](const std::string& e) { return e.find("Bad") != e.npos; }),
              1)
        << "an unchanged field is not taken for an edit every step";
    // Stays loose about the height, because the resting place depends on the replacement radius.
    EXPECT_GT(Y(o), 0.0f) << "it rests on the ground with the replacement";
}

}  // namespace

TEST_F(PhysicsTest, WorldFrictionSlowsSlidingBodiesAndRejectsBadValues) {
    Ground();
    GameObject& slider = Box("Slider", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    GameObject& other = Box("Other", {0, 0.5f, 5}, {1, 1, 1}, 1.0f);
    World().SetFriction(0.0f);
    // Gives the boxes time to settle into contact before the slide begins.
    Steps(5);
    Body(slider).SetVelocity({4, 0, 0});
    Steps(25);
    EXPECT_NEAR(Body(slider).Velocity().x, 4.0f, 0.05f) << "no friction";
    World().SetFriction(1.0f);
    Body(other).SetVelocity({4, 0, 0});
    // At a friction of 1 the box slows by about 9.81 m/s each second, so 4 m/s is gone after
    // roughly 0.4 s of this one second.
    Steps(50);
    EXPECT_NEAR(Body(other).Velocity().x, 0.0f, 0.05f) << "stopped by friction";
    World().SetFriction(-1.0f);
    // The bad value is refused and the last good one stays, instead of being clamped or reset.
    EXPECT_EQ(World().Friction(), 1.0f);
}

TEST_F(PhysicsTest, AStaticColliderFollowsItsParentMovedTwiceBetweenSteps) {
    GameObject& holder = Object("Holder", {0, 0, 0});
    GameObject& wall = Object("Wall", {0, 0, 0}, 0, &holder);
    wall.AddComponent<BoxCollider>().size = {1, 1, 1};
    Steps(2);
    holder.GetTransform().SetPosition({3, 0, 0});
    // Two moves without a step between them must end at the last position, not at 3 and not at the
    // sum of both.
    holder.GetTransform().SetPosition({6, 0, 0});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({6, 5, 0}, {0, -1, 0}, 10, PhysicsWorld::ALL_LAYERS, hit));
    EXPECT_EQ(hit.collider.Get(), wall.GetComponent<BoxCollider>());
    holder.GetTransform().SetPosition({9, 0, 0});
    Steps(1);
    // After the earlier sync, a further move must be noticed too. The wall now spans x from 8.5 to
    // 9.5, so a hit at 6 would mean the collider was left behind.
    EXPECT_FALSE(World().Raycast({6, 5, 0}, {0, -1, 0}, 10, PhysicsWorld::ALL_LAYERS, hit));
}
