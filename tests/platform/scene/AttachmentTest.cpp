/*
 * Checks that an attached object takes its carrier's pose combined with a local offset when a
 * frame runs, and keeps its last pose once the carrier is destroyed.
 */
#include "platform/scene/Attachment.h"

#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"
#include "support/SceneFixture.h"

using namespace platform;

TEST(Attachment, FollowsItsCarrierAtItsOffsetAfterEveryFrameAndStaysWhenItIsGone) {
    emberhold::test::SceneFixture f;
    GameObject& bone = GameObject::Create("Head");
    GameObject& hat = GameObject::Create("Hat");
    Attachment& a = hat.AddComponent<Attachment>();
    a.target = &bone;
    a.position = {0, 0.3f, 0};
    a.rotation = {0, 90, 0};
    bone.GetTransform().SetPositionAndRotation({1, 2, 3}, Transform::Euler({0, 0, 90}));
    f.Step();
    // The bone lies on its side: its up points along -x.
    EXPECT_NEAR(glm::distance(hat.GetTransform().Position(), glm::vec3(0.7f, 2, 3)), 0.0f, 1e-5f);
    const glm::quat want = Transform::Euler({0, 0, 90}) * Transform::Euler({0, 90, 0});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(glm::abs(glm::dot(hat.GetTransform().Rotation(), want)), 1.0f, 1e-5f);

    Destroy(bone);
    f.Step();
    // The pose is read after the carrier has gone, and one more frame must leave it exactly equal.
    const glm::vec3 left = hat.GetTransform().Position();
    f.Step();
    EXPECT_EQ(hat.GetTransform().Position(), left);
}
