/*
 * Turns a drag, or the input axis when there is none, into a knob offset and direction each frame.
 */
#include "platform/ui/Joystick.h"

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Joystick::Update() {
    const Input& input = Engine::Current().GetInput();
    const Touch& touch = input.PrimaryTouch();
    const RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (touch.began && rect && rect->Rect().Contains(touch.position)) {
        dragging_ = true;
        // The drag is measured from where the touch began, not from the rectangle's centre.
        origin_ = touch.position;
    }
    if (!touch.down) dragging_ = false;
    const float range = handleRange * (rect ? rect->Scale() : 1.0f);
    // A range of zero falls through to the axis, which avoids dividing by it.
    if (dragging_ && range > 0.0f) {
        glm::vec2 d = touch.position - origin_;
        // With range 90, a drag of 180 to the right gives knob (90, 0) and direction (1, 0).
        if (glm::length(d) > range) d = glm::normalize(d) * range;
        knob_ = d;
        direction_ = d / range;
        return;
    }
    // Each component is clamped by itself, so a diagonal may be longer than 1, unlike a drag.
    direction_ = glm::clamp(input.JoystickAxis(), glm::vec2(-1.0f), glm::vec2(1.0f));
    knob_ = direction_ * range;
}

void Joystick::OnDisable() {
    dragging_ = false;
    direction_ = knob_ = glm::vec2(0.0f);
}

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
    t.Field("handleRange", &Joystick::handleRange);
}

}  // namespace platform
