/*
 * Turns the frame's touch and joystick state into action values and press notifications. Position
 * and joystick bindings just copy a value; the press binding detects changes against pressed_ and
 * calls subscribers in the order they were added.
 */
#include "platform/input/InputAction.h"

#include "platform/input/Input.h"

namespace platform {

InputAction::InputAction(std::string name, InputBinding binding)
    : name_(std::move(name)), binding_(binding) {}

void InputAction::Disable() {
    // Sent before the state is cleared, so subscribers still see the action as pressed.
    if (pressed_) Notify(canceled_, InputActionPhase::Canceled);
    pressed_ = false;
    value_ = glm::vec2(0.0f);
    enabled_ = false;
}

void InputAction::Notify(const std::vector<Callback>& subscribers, InputActionPhase phase) {
    const InputActionContext context{this, phase};
    for (const Callback& fn : subscribers) fn(context);
}

void InputAction::Update(const Input& input) {
    if (!enabled_) return;
    const Touch& touch = input.PrimaryTouch();
    switch (binding_) {
        case InputBinding::PointerPosition:
            value_ = touch.position;
            return;
        case InputBinding::Joystick:
            value_ = input.JoystickAxis();
            return;
        case InputBinding::PointerPress:
            break;
    }
    // Counting began lets a tap that goes down and up within one frame start a press; a later
    // update cancels it.
    const bool down = touch.down || touch.began;
    if (down && !pressed_) {
        pressed_ = true;
        Notify(started_, InputActionPhase::Started);
        Notify(performed_, InputActionPhase::Performed);
    } else if (!down && pressed_) {
        pressed_ = false;
        Notify(canceled_, InputActionPhase::Canceled);
    }
    value_ = glm::vec2(pressed_ ? 1.0f : 0.0f);
}

}  // namespace platform
