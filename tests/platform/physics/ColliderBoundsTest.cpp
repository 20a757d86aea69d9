/*
 * Checks that the box a collider reports in world space follows its object's position, rotation
 * and scale together with its own size and centre. No simulation step is taken, so a changed field
 * must show in the next WorldBounds call.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace emberhold::test;
using platform::GameObject;

namespace {

// Compares axis by axis with a small tolerance, as the rotated case brings rounding; the text and
// the axis number tell which figure is off.
void ExpectBounds(const platform::Bounds& b, glm::vec3 min, glm::vec3 max, const char* what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min[i], min[i], 1e-4f) << what << " min " << i;
        EXPECT_NEAR(b.max[i], max[i], 1e-4f) << what << " max " << i;
    }
}

}  // namespace

TEST_F(PhysicsTest, WorldBoundsFollowPoseScaleAndCentreEnabledOrNot) {
    GameObject& box = Object("Box", {10, 0, 0});
    box.GetTransform().SetLocalScale({2, 1, 1});
    box.GetTransform().SetRotation(platform::Transform::Euler({0, 90, 0}));
    auto& boxCollider = box.AddComponent<platform::BoxCollider>();
    boxCollider.size = {9, 1, 5};
    boxCollider.center = {0, 1, 0};
    // Scaled to 18 x 1 x 5, then turned a quarter about y: 5 along x, 18 along z.
    ExpectBounds(boxCollider.WorldBounds(), {7.5f, 0.5f, -9}, {12.5f, 1.5f, 9}, "box");
    boxCollider.SetEnabled(false);
    ExpectBounds(boxCollider.WorldBounds(), {7.5f, 0.5f, -9}, {12.5f, 1.5f, 9}, "disabled box");

    GameObject& ball = Object("Ball", {0, 2, 0});
    // A sphere cannot stretch, so the largest scale counts on all axes: 0.5 x 3 = 1.5 around y =
    // 2.
    ball.GetTransform().SetLocalScale({1, 3, 1});
    auto& sphere = ball.AddComponent<platform::SphereCollider>();
    sphere.radius = 0.5f;
    ExpectBounds(sphere.WorldBounds(), {-1.5f, 0.5f, -1.5f}, {1.5f, 3.5f, 1.5f}, "sphere");

    auto& capsule = Object("Capsule", {0, 0, 0}).AddComponent<platform::CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 3.0f;
    // Direction 0 lays it along x. The height includes the round ends, so it reaches 3 / 2 = 1.5
    // that way and one radius to the other sides.
    capsule.direction = 0;
    ExpectBounds(capsule.WorldBounds(), {-1.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}, "capsule");
    capsule.direction = 7;  // out of range: upright, like its physics shape
    ExpectBounds(capsule.WorldBounds(), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, "bad axis");
}
