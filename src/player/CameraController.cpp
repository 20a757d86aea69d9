/*
 * Eases the rig toward its target plus an offset in each LateUpdate and turns it to face the
 * target. SetTarget just stores the new target unless it snaps.
 */
#include "player/CameraController.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace emberhold {

void CameraController::SetTarget(platform::GameObject* newTarget, bool snap) {
    target = newTarget;
    if (snap && newTarget) {
        GetTransform().SetPosition(newTarget->GetTransform().Position() + offset);
        GetTransform().LookAt(newTarget->GetTransform().Position());
    }
}

void CameraController::LateUpdate() {
    platform::GameObject* t = target.Get();
    if (!t) return;
    const glm::vec3 goal = t->GetTransform().Position() + offset;
    // The clamp keeps a long frame from overshooting the goal. At followSpeed 5 and a 0.02 s
    // frame, k is 0.1, so a tenth of the gap closes.
    const float k = std::clamp(followSpeed * platform::Time::UnscaledDeltaTime(), 0.0f, 1.0f);
    GetTransform().SetPosition(GetTransform().Position() + (goal - GetTransform().Position()) * k);
    GetTransform().LookAt(t->GetTransform().Position());
}

void CameraController::Reflect(platform::TypeBuilder<CameraController>& t) {
    t.Field("target", &CameraController::target)
        .Field("offset", &CameraController::offset)
        .Field("followSpeed", &CameraController::followSpeed);
}

}  // namespace emberhold
