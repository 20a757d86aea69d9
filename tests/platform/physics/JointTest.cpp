/*
 * Pushes jointed rods steadily and checks where they stop, what holds them and when the joint
 * gives up. Each test builds its scene with the PhysicsTest builders, runs fixed steps, then reads
 * the pose back from the transform. Pendulum makes the hinge scenes and leaves its block in
 * anchorBlock, so that a test can destroy the partner later. Steps must run before a joint's tied
 * or broken state is read.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/scene/Lifetime.h"
#include "support/LogCapture.h"

using namespace platform;
using emberhold::test::PhysicsTest;

namespace {

class JointTest : public PhysicsTest {
protected:
    // A static anchor block and a 1 m rod hanging below it on a hinge about x at the block.
    GameObject& Pendulum(float lower, float upper) {
        // The mass makes Box add a Rigidbody, which the hinge connects to and without which Body
        // would dereference null. Being kinematic then keeps the block from falling.
        GameObject& block = Box("Block", {0, 3, 0}, {0.2f, 0.2f, 0.2f}, 1.0f);
        anchorBlock = &block;
        Body(block).isKinematic = true;
        GameObject& rod = Object("Rod", {0, 3, 0});
        rod.AddComponent<Rigidbody>().mass = 1.0f;
        auto& capsule = rod.AddComponent<CapsuleCollider>();
        capsule.radius = 0.05f;
        capsule.height = 1.0f;
        capsule.center = {0, -0.5f, 0};
        auto& hinge = rod.AddComponent<HingeJoint>();
        hinge.connectedBody = &Body(block);
        hinge.axis = {1, 0, 0};
        hinge.lowerLimit = lower;
        hinge.upperLimit = upper;
        return rod;
    }

    // Signed angle of the rod about +x from hanging straight down (degrees).
    static float RodAngle(const GameObject& rod) {
        const glm::vec3 down = rod.GetTransform().Rotation() * glm::vec3(0, -1, 0);
        // Turning by t about +x takes (0, -1, 0) to (0, -cos t, -sin t), so negating both parts
        // gives the cosine and sine of t. At 40 degrees, down is about (0, -0.77, -0.64) and the
        // result is +40.
        return glm::degrees(std::atan2(-down.z, -down.y));
    }

    GameObject* anchorBlock = nullptr;
};

TEST_F(JointTest, HingeLimitsHoldAgainstASteadyTorqueEitherWay) {
    GameObject& rod = Pendulum(-10.0f, 40.0f);
    // The second pass starts where the first left the rod, so it crosses the whole 50 degree
    // range. Gravity pulls back with about 3.2 at 40 degrees, far less than the torque of 30.
    for (float sign : {1.0f, -1.0f}) {
        for (int i = 0; i < 150; ++i) {
            Body(rod).AddTorque({sign * 30.0f, 0, 0});
            Steps(1);
        }
        const float angle = RodAngle(rod);
        if (sign > 0) {
            EXPECT_NEAR(angle, 40.0f, 4.0f) << "a push about +x stops at the upper limit";
        } else {
            EXPECT_NEAR(angle, -10.0f, 4.0f) << "a push about -x stops at the lower limit";
        }
        EXPECT_NEAR(glm::length(rod.GetTransform().Position() - glm::vec3(0, 3, 0)), 0.0f, 0.02f)
            << "the pivot stays at the block";
    }
}

TEST_F(JointTest, ConeLimitsTheSwingAndTiesToTheWorldWithoutAPartner) {
    GameObject& arm = Object("Arm", {0, 2, 0});
    arm.AddComponent<Rigidbody>();
    auto& capsule = arm.AddComponent<CapsuleCollider>();
    capsule.height = 1.0f;
    capsule.radius = 0.05f;
    capsule.center = {0, -0.5f, 0};
    auto& cone = arm.AddComponent<ConeTwistJoint>();
    cone.axis = {0, -1, 0};
    cone.swingLimit1 = 30.0f;
    cone.swingLimit2 = 30.0f;
    for (int i = 0; i < 150; ++i) {
        // The push point stays 1 m below the pivot in world space instead of turning with the arm,
        // so the leverage does not shrink as the arm swings.
        arm.GetComponent<Rigidbody>()->AddForceAtPosition(
            {0, 0, 20}, arm.GetTransform().Position() + glm::vec3(0, -1, 0));
        Steps(1);
    }
    const glm::vec3 down = arm.GetTransform().Rotation() * glm::vec3(0, -1, 0);
    EXPECT_NEAR(glm::degrees(std::acos(-down.y)), 30.0f, 4.0f) << "the swing stops at the cone";
    EXPECT_NEAR(arm.GetTransform().Position().y, 2.0f, 0.02f) << "held at its first pose";
    EXPECT_TRUE(cone.IsTied());
}

TEST_F(JointTest, RebuiltBodyKeepsItsRestPoseAndADestroyedPartnerNeverTiesToTheWorld) {
    GameObject& rod = Pendulum(-90.0f, 90.0f);
    Steps(5);
    auto& hinge = *rod.GetComponent<HingeJoint>();
    ASSERT_TRUE(hinge.IsTied());
    // A new collider rebuilds the rod's body: the joint is dropped and tied again from the
    // frames of its first build, not from wherever the rod hangs now.
    rod.GetTransform().SetPosition({0, 3, 0.3f});
    rod.AddComponent<SphereCollider>().radius = 0.05f;
    Steps(60);
    EXPECT_TRUE(hinge.IsTied());
    // Frames taken from the moved pose would let the rod settle near z = 0.3, well outside this
    // tolerance.
    EXPECT_NEAR(glm::length(rod.GetTransform().Position() - glm::vec3(0, 3, 0)), 0.0f, 0.05f);

    Destroy(*anchorBlock);
    Steps(60);
    EXPECT_FALSE(hinge.IsTied());
    EXPECT_TRUE(hinge.IsBroken());
    // 60 steps of 0.02 s make a fall of about 7 m, from y = 3 to about -4. A rod tied to the world
    // would have stayed near 3.
    EXPECT_LT(rod.GetTransform().Position().y, 0.0f) << "the rod falls free instead";

    emberhold::test::LogCapture log;
    GameObject& loose = Object("Loose", {0, 5, 0});
    auto& orphan = loose.AddComponent<ConeTwistJoint>();
    Steps(2);
    EXPECT_TRUE(orphan.IsBroken());
    EXPECT_TRUE(log.HasError({"Loose", "ConeTwistJoint needs a Rigidbody on its own object"}));
}

}  // namespace
