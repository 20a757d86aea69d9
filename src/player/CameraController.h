#pragma once
// The follow-camera rig: after every frame it eases toward its target object, keeping an
// offset and looking at the target.
//
// First-person levels switch the rig off and draw through the player's own camera. A barrel's
// slow motion there is a glance: the rig takes over the screen from the player's view, turns
// toward the stickman and closes in on it, and when the slow motion ends eases back onto the
// player's view (which may have turned meanwhile) and hands the screen back. The player's camera
// is only hidden, never moved, so aiming through it is untouched.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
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
    /// How near a glance comes to its stickman (m).
    float glanceDistance = 7.0f;
    /// How long a glance takes to ease back onto the player's view (s of real time).
    float glanceReturnTime = 0.5f;

    /// Follows `newTarget`; with `snap` the rig jumps there at once.
    void SetTarget(platform::GameObject* newTarget, bool snap = false);
    /// Shows a slow motion's `subject`: a following rig follows it; a rig switched off for the
    /// first-person `view` glances at it from there.
    void ShowSlowMotion(platform::GameObject& subject, platform::Camera* view);
    /// Ends a glance: eases back onto the player's view, then hands the screen back to it.
    void EndSlowMotion();
    /// Whether a glance holds the screen (closing in or easing back).
    bool Glancing() const { return view_.Get() != nullptr; }

    void LateUpdate() override;
    void OnDisable() override;

    static void Reflect(platform::TypeBuilder<CameraController>& t);

private:
    void StartGlance(platform::GameObject& subject, platform::Camera& view);
    void CloseIn(const platform::Transform& subject, float dt);
    void EaseBack(const platform::Transform& view, float dt);
    /// Gives the screen back to the player's view and switches the rig off.
    void HandBack();

    platform::Ref<platform::Camera> view_;
    bool returning_ = false;
    float returnElapsed_ = 0.0f;
    glm::vec3 returnFrom_{0.0f};
    glm::quat returnFromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace emberhold
