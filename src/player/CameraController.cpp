/*
 * Drives the rig in one of two modes, chosen in LateUpdate by whether `view_` is set. Without it
 * the rig follows `target`. With it a glance runs: StartGlance places the rig in the player's
 * view, CloseIn approaches the stickman, EndSlowMotion sets `returning_`, and EaseBack finishes in
 * HandBack. The player's camera is disabled while `view_` holds it, so every way out of a glance
 * must both enable that camera and clear `view_`. Movement uses unscaled time, so slow motion does
 * not slow the rig.
 */
#include "player/CameraController.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace emberhold {

namespace {

// A glance looks at this height above the stickman's feet (m).
constexpr float GLANCE_LOOK_HEIGHT = 1.0f;

// A lens setting left out here would make the picture change when the rig takes over from the
// player's view.
void MatchLens(platform::Camera& to, const platform::Camera& from) {
    to.fieldOfView = from.fieldOfView;
    to.nearClip = from.nearClip;
    to.farClip = from.farClip;
    to.clearFlags = from.clearFlags;
    to.backgroundColor = from.backgroundColor;
    to.depthTextureMode = from.depthTextureMode;
}

// Normalizing keeps rounding errors from building up, since CloseIn feeds each result into the
// next frame's turn.
glm::quat Turn(const glm::quat& from, const glm::quat& to, float k) {
    return glm::normalize(glm::slerp(from, to, std::clamp(k, 0.0f, 1.0f)));
}

}  // namespace

void CameraController::SetTarget(platform::GameObject* newTarget, bool snap) {
    target = newTarget;
    if (snap && newTarget) {
        GetTransform().SetPosition(newTarget->GetTransform().Position() + offset);
        GetTransform().LookAt(newTarget->GetTransform().Position());
    }
}

// A glance needs a rig whose object is inactive, whose component is enabled, and a view that sits
// on another object; otherwise the rig just follows. During a glance the `view` argument is
// ignored and the held camera stays in use, because that is the one to be enabled again.
void CameraController::ShowSlowMotion(platform::GameObject& subject, platform::Camera* view) {
    const bool firstPerson = Glancing() || (!Owner().ActiveInHierarchy() && view &&
                                            &view->Owner() != &Owner() && Enabled());
    if (firstPerson)
        StartGlance(subject, *(Glancing() ? view_.Get() : view));
    else
        SetTarget(&subject);
}

void CameraController::StartGlance(platform::GameObject& subject, platform::Camera& view) {
    target = &subject;
    // A glance that was already easing back turns round here and closes in again from wherever the
    // rig stands.
    returning_ = false;
    if (Glancing()) return;  // a second slow motion only turns toward its own stickman
    view_ = &view;
    if (auto* lens = Owner().GetComponent<platform::Camera>()) MatchLens(*lens, view);
    // Lens and pose are matched before the rig is activated and the view disabled, so the change
    // of camera starts from the same picture.
    GetTransform().SetPositionAndRotation(view.GetTransform().Position(),
                                          view.GetTransform().Rotation());
    Owner().SetActive(true);
    view.SetEnabled(false);
}

void CameraController::EndSlowMotion() {
    // A second call during the return would restart the easing from the current pose and make it
    // last longer.
    if (!Glancing() || returning_) return;
    returning_ = true;
    returnElapsed_ = 0.0f;
    returnFrom_ = GetTransform().Position();
    returnFromRotation_ = GetTransform().Rotation();
}

void CameraController::LateUpdate() {
    const float dt = platform::Time::UnscaledDeltaTime();
    if (Glancing()) {
        const platform::Camera* view = view_.Get();
        const platform::GameObject* subject = target.Get();
        if (returning_)
            EaseBack(view->GetTransform(), dt);
        else if (subject)
            CloseIn(subject->GetTransform(), dt);
        return;
    }
    platform::GameObject* t = target.Get();
    if (!t) return;
    const glm::vec3 goal = t->GetTransform().Position() + offset;
    // At followSpeed 5 and a frame of 0.02 s the rig covers a tenth of the gap. The clamp makes a
    // frame longer than 0.2 s land on the goal instead of passing it.
    const float k = std::clamp(followSpeed * dt, 0.0f, 1.0f);
    GetTransform().SetPosition(GetTransform().Position() + (goal - GetTransform().Position()) * k);
    GetTransform().LookAt(t->GetTransform().Position());
}

// Toward a point glanceDistance from the stickman on the line from the player's eye, turning
// to face it; a stickman nearer than that is watched from the eye.
void CameraController::CloseIn(const platform::Transform& subject, float dt) {
    const glm::vec3 focus = subject.Position() + glm::vec3(0.0f, GLANCE_LOOK_HEIGHT, 0.0f);
    const glm::vec3 eye = view_->GetTransform().Position();
    const glm::vec3 away = eye - focus;
    const float distance = glm::length(away);
    // With the eye 21 m from the focus and glanceDistance 7, the goal lies a third of the way out
    // from the focus. The comparison also keeps a zero distance away from the division.
    const glm::vec3 goal =
        distance > glanceDistance ? focus + away * (glanceDistance / distance) : eye;
    const float k = std::clamp(followSpeed * dt, 0.0f, 1.0f);
    platform::Transform& rig = GetTransform();
    rig.SetPosition(rig.Position() + (goal - rig.Position()) * k);
    const glm::vec3 look = focus - rig.Position();
    // A rig standing on the focus has no direction to look in, so it keeps its rotation.
    if (glm::dot(look, look) > 1e-8f)
        rig.SetRotation(Turn(rig.Rotation(), platform::Transform::LookRotation(look), k));
}

void CameraController::EaseBack(const platform::Transform& view, float dt) {
    returnElapsed_ += dt;
    // A return time of zero or less finishes in a single frame.
    const float t =
        glanceReturnTime > 0.0f ? std::min(returnElapsed_ / glanceReturnTime, 1.0f) : 1.0f;
    // Smooth start and stop: t = 0.25 gives about 0.16 and t = 0.5 gives 0.5. The end pose is read
    // live, so the rig lands on the view even if it turned meanwhile.
    const float eased = t * t * (3.0f - 2.0f * t);
    GetTransform().SetPositionAndRotation(glm::mix(returnFrom_, view.Position(), eased),
                                          Turn(returnFromRotation_, view.Rotation(), eased));
    if (t >= 1.0f) HandBack();
}

void CameraController::HandBack() {
    platform::Camera* view = view_.Get();
    // The state is cleared before the object is deactivated, so OnDisable finds no view left to
    // restore.
    view_ = nullptr;
    returning_ = false;
    target = nullptr;
    if (view) view->SetEnabled(true);
    Owner().SetActive(false);
}

void CameraController::OnDisable() {
    // Switched off mid-glance (the player's stickman died, the level closes): the player's view
    // takes the screen back at once.
    if (platform::Camera* view = view_.Get()) view->SetEnabled(true);
    view_ = nullptr;
    returning_ = false;
}

void CameraController::Reflect(platform::TypeBuilder<CameraController>& t) {
    t.Field("target", &CameraController::target)
        .Field("offset", &CameraController::offset)
        .Field("followSpeed", &CameraController::followSpeed)
        .Field("glanceDistance", &CameraController::glanceDistance)
        .Field("glanceReturnTime", &CameraController::glanceReturnTime);
}

}  // namespace emberhold
