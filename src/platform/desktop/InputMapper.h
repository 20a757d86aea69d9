#pragma once
// Turns window events into the engine's input: the mouse and the first finger down drive the
// primary touch, WASD, the arrow keys and a game pad's left stick or d-pad drive the joystick.
// Window points (top-left origin, y down, window units) become screen pixels of the drawable
// (bottom-left origin, y up), so high-DPI windows map one to one onto what is drawn. A press
// the overlay filter claims, and everything of that press until it lifts, stays away from the
// game.
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

union SDL_Event;

namespace platform {

class Input;

class InputMapper {
public:
    /// Stick deflection below which a pad reads as centred (fraction of full travel).
    static constexpr float STICK_DEAD_ZONE = 0.2f;

    /// A window point in screen pixels of the drawable.
    static glm::vec2 ToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize,
                              glm::ivec2 drawableSize);
    /// A finger's normalised position (0..1 from the top left) in screen pixels.
    static glm::vec2 FingerToScreen(glm::vec2 normalised, glm::ivec2 drawableSize);
    /// Direction of held keys; opposite keys cancel; diagonals have length 1.
    static glm::vec2 KeyDirection(bool left, bool right, bool up, bool down);
    /// A pad stick's raw axes (y down) as a direction (y up) with the dead zone removed.
    static glm::vec2 StickDirection(int16_t x, int16_t y);

    /// Claims presses at a screen point before the game sees them (an overlay's buttons).
    void SetPressFilter(std::function<bool(glm::vec2)> filter) { filter_ = std::move(filter); }
    /// Applies one event to `input`; true when it was a pointer, touch or direction key event.
    bool Handle(const SDL_Event& event, Input& input, glm::ivec2 windowSize,
                glm::ivec2 drawableSize);
    /// Queues this frame's joystick direction: the keys when any is held, else `padDirection`.
    void InjectJoystick(Input& input, glm::vec2 padDirection);
    /// Lifts a touch that is down (the window lost focus mid-drag).
    void Release(Input& input);

private:
    void Press(Input& input, glm::vec2 p);
    void Move(Input& input, glm::vec2 p);
    void Lift(Input& input, glm::vec2 p);
    bool Key(int scancode, bool down);

    std::function<bool(glm::vec2)> filter_;
    bool down_ = false;
    bool claimed_ = false;
    bool fingerActive_ = false;
    int64_t finger_ = 0;
    glm::vec2 last_{0.0f};
    bool left_ = false, right_ = false, up_ = false, downKey_ = false;
};

}  // namespace platform
