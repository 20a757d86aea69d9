/*
 * Checks that a camera-facing renderer replaces the rotation of its object with the camera axes
 * while position and scale survive, and that the default mode returns the object's own matrix.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/SceneFixture.h"

using namespace platform;

TEST(MeshRendererFacing, ACameraFacingRendererTakesTheCameraAxesAndKeepsPositionAndScale) {
    emberhold::test::SceneFixture fixture;
    GameObject& sign = GameObject::Create("Sign");
    sign.GetTransform().SetPosition({1, 2, 3});
    sign.GetTransform().SetLocalScale({2, 2, 2});
    sign.GetTransform().SetRotation(Transform::Euler({30, 40, 0}));
    auto& r = sign.AddComponent<MeshRenderer>();
    const glm::vec3 right(0, 0, -1), up(0, 1, 0);
    EXPECT_EQ(r.DrawMatrix(right, up), sign.GetTransform().LocalToWorldMatrix());
    r.facing = MeshRenderer::Facing::Camera;
    const glm::mat4 m = r.DrawMatrix(right, up);
    EXPECT_EQ(glm::vec3(m[0]), right * 2.0f);
    EXPECT_EQ(glm::vec3(m[1]), up * 2.0f);
    // The third axis is right x up: (0, 0, -1) x (0, 1, 0) = (1, 0, 0), scaled to (2, 0, 0).
    EXPECT_EQ(glm::vec3(m[2]), glm::cross(right, up) * 2.0f);
    EXPECT_EQ(glm::vec3(m[3]), glm::vec3(1, 2, 3));
}
