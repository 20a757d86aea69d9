#pragma once
// Where a skin's figure lands in the picture of the camera that draws it into a texture.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace emberhold::test {

// Fails unless `figure` stands upright inside `camera`'s picture, its head in the upper half
// and its shins in the lower one, filling a good share of the height.
inline void ExpectStandingInPicture(const platform::Camera& camera,
                                    const platform::GameObject& figure) {
    ASSERT_TRUE(camera.DrawsIntoTexture());
    const auto share = [&](const char* path) {
        const platform::GameObject* part = figure.Find(path);
        EXPECT_NE(part, nullptr) << path;
        if (!part) return glm::vec3(-1.0f);
        const glm::vec3 p = camera.WorldToScreenPoint(part->GetTransform().Position());
        return glm::vec3(glm::vec2(p) / glm::vec2(camera.TargetSize()), p.z);
    };
    const glm::vec3 head = share("Character/StickFigureBody/Hips/Spine/Head");
    const glm::vec3 shin = share("Character/StickFigureBody/Hips/LeftUpperLeg/LeftLowerLeg");
    for (const glm::vec3 p : {head, shin}) {
        EXPECT_GT(p.z, 0.0f) << figure.Name() << ": in front of the camera";
        EXPECT_GT(p.x, 0.1f) << figure.Name();
        EXPECT_LT(p.x, 0.9f) << figure.Name();
    }
    EXPECT_GT(head.y, 0.5f) << figure.Name();
    EXPECT_LT(head.y, 0.95f) << figure.Name();
    EXPECT_GT(shin.y, 0.05f) << figure.Name();
    EXPECT_LT(shin.y, 0.5f) << figure.Name();
}

}  // namespace emberhold::test
