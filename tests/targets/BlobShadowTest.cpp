/*
 * Follows one blob shadow as its prop is raised above the ground: the disc must lie flat just over
 * the surface, fade with height and vanish beyond its reach. The prop is moved by hand, with two
 * frames after each move for the shadow to catch up.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/SceneFixture.h"
#include "targets/BlobShadow.h"

using namespace emberhold::test;
using platform::GameObject;

TEST(BlobShadow, LiesFlatOnTheGroundUnderThePropAndFadesAsItRises) {
    SceneFixture f;
    GameObject& ground = GameObject::Create("Ground");
    // The box is 1 m thick and centred at -0.5, which puts its top at y = 0; the disc is expected
    // 0.02 above that.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.GetTransform().SetLocalScale({20, 1, 20});
    ground.AddComponent<platform::BoxCollider>();
    GameObject& prop = GameObject::Create("Crate");
    prop.GetTransform().SetPosition({2, 0.4f, 3});
    prop.GetTransform().SetLocalScale(glm::vec3(0.8f));
    // The disc is a child of the prop and would tilt with it unless the shadow cancels this turn.
    prop.GetTransform().SetRotation(platform::Transform::Euler({30, 45, 10}));
    prop.AddComponent<platform::BoxCollider>();
    auto& blob = prop.AddComponent<BlobShadow>();
    f.Step(2);
    ASSERT_EQ(prop.Children().size(), 1u);
    const GameObject& disc = prop.Child(0);
    const auto& r = *disc.GetComponent<platform::MeshRenderer>();
    ASSERT_TRUE(disc.ActiveSelf());
    EXPECT_NEAR(disc.GetTransform().Position().y, 0.02f, 1e-3f);
    EXPECT_NEAR(disc.GetTransform().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(disc.GetTransform().Rotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)),
                1.0f, 1e-4f)
        << "flat whatever the prop's turn";
    const float nearAlpha = r.material.color.w;
    EXPECT_GT(nearAlpha, 0.5f * blob.darkness);

    prop.GetTransform().SetPosition({2, 2.0f, 3});
    f.Step(2);
    EXPECT_LT(r.material.color.w, nearAlpha) << "fainter higher up";
    // Derived from reach, so the prop stays out of range if that value is tuned.
    prop.GetTransform().SetPosition({2, blob.reach + 1.0f, 3});
    f.Step(2);
    EXPECT_FALSE(disc.ActiveSelf()) << "out of reach: no disc";
}
