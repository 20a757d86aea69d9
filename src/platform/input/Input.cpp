/*
 * Collects injected events and folds them in order into one touch state, which then stays the same
 * until the next BeginFrame.
 */
#include "platform/input/Input.h"

namespace platform {

void Input::InjectTouchDown(glm::vec2 position) {
    queue_.push_back({Kind::Down, position});
}
void Input::InjectTouchMove(glm::vec2 position) {
    queue_.push_back({Kind::Move, position});
}
void Input::InjectTouchUp(glm::vec2 position) {
    queue_.push_back({Kind::Up, position});
}
void Input::InjectJoystick(glm::vec2 direction) {
    queuedJoystick_ = direction;
}

void Input::BeginFrame() {
    // Only the two edge flags last a single frame; position and down carry over.
    touch_.began = false;
    touch_.ended = false;
    // A press and a release in one frame still count: began and ended both show, down does not.
    for (const Event& e : queue_) {
        touch_.position = e.position;
        switch (e.kind) {
            case Kind::Down:
                if (!touch_.down) touch_.began = true;
                touch_.down = true;
                break;
            case Kind::Move:
                break;
            case Kind::Up:
                // An Up without a press before it moves the position but does not report an end.
                if (touch_.down || touch_.began) touch_.ended = true;
                touch_.down = false;
                break;
        }
    }
    queue_.clear();
    // The direction is not cleared, so it holds until another one is injected.
    joystick_ = queuedJoystick_;
}

}  // namespace platform
