#pragma once
// The follow-camera rig: after every frame it eases toward its target object, keeping an
// offset and looking at the target.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

class CameraController : public platform::Component {
public:
    /// The object followed, or none (the rig then stays put).
    platform::Ref<platform::GameObject> target;
    /// Camera position relative to the target (m, world axes).
    glm::vec3 offset{0.0f, 6.0f, -8.0f};
    /// How fast the rig closes the gap (1/s).
    float followSpeed = 5.0f;

    /// Follows `newTarget`; with `snap` the rig jumps there at once.
    void SetTarget(platform::GameObject* newTarget, bool snap = false);
    void LateUpdate() override;

    static void Reflect(platform::TypeBuilder<CameraController>& t);
};

}  // namespace emberhold
