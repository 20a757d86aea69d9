#pragma once
// Touch and pointer state for one frame. The window backend and injected input (the bot, tests)
// feed the same queue of events; BeginFrame folds them into this frame's primary touch.
// Screen points are pixels with the origin at the bottom-left corner, y up.
#include <vector>

#include <glm/glm.hpp>

namespace platform {

/// The primary touch as seen in the current frame.
struct Touch {
    /// Position in screen pixels (bottom-left origin).
    glm::vec2 position{0.0f};
    /// The touch went down this frame.
    bool began = false;
    /// The touch is down this frame.
    bool down = false;
    /// The touch was lifted this frame.
    bool ended = false;
};

class Input {
public:
    /// Queues a press or move of the primary touch at `position` (pixels) for the next frame.
    void InjectTouchDown(glm::vec2 position);
    /// Queues a move of a touch that is down.
    void InjectTouchMove(glm::vec2 position);
    /// Queues lifting the primary touch.
    void InjectTouchUp(glm::vec2 position);
    /// Queues the joystick direction (each axis -1..1) from keys or a pad.
    void InjectJoystick(glm::vec2 direction);

    /// The primary touch this frame.
    const Touch& PrimaryTouch() const { return touch_; }
    /// Keyboard or pad direction this frame (zero when none).
    glm::vec2 JoystickAxis() const { return joystick_; }

    /// Applies queued events; the engine calls it first in every frame.
    void BeginFrame();

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        glm::vec2 position;
    };

    std::vector<Event> queue_;
    Touch touch_;
    glm::vec2 joystick_{0.0f};
    glm::vec2 queuedJoystick_{0.0f};
};

}  // namespace platform
