/*
 * Reduces mouse, touch and keyboard events to one primary touch and one joystick direction. Handle
 * converts positions to screen pixels and passes them through Press, Move and Lift, which share
 * down_ so that the game sees a down, then moves, then one up. Whichever of the mouse and a finger
 * presses first owns the touch until it lifts. Keys only update held flags, which InjectJoystick
 * turns into a direction when it is called.
 */
#include "platform/desktop/InputMapper.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace platform {

// For a 540 × 960 window with a 1080 × 1920 drawable, the point (100, 200) scales to (200, 400)
// and flips to (200, 1520). The lower bound of 1 avoids dividing by zero for a window without
// size.
glm::vec2 InputMapper::ToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize,
                                glm::ivec2 drawableSize) {
    const glm::vec2 w = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    const glm::vec2 d(drawableSize);
    const glm::vec2 p = windowPoint * (d / w);
    return {p.x, d.y - p.y};
}

glm::vec2 InputMapper::FingerToScreen(glm::vec2 normalised, glm::ivec2 drawableSize) {
    const glm::vec2 d(drawableSize);
    return {normalised.x * d.x, (1.0f - normalised.y) * d.y};
}

glm::vec2 InputMapper::KeyDirection(bool left, bool right, bool up, bool down) {
    const glm::vec2 d{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                      (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    const float len = glm::length(d);
    // No keys, or opposite ones, give a zero vector, which must not be normalised. Right with up
    // gives about (0.71, 0.71).
    return len > 0.0f ? d / len : d;
}

glm::vec2 InputMapper::StickDirection(int16_t x, int16_t y) {
    // The axis range is lopsided: -32768 / 32767 falls just below -1, so it is clamped.
    const glm::vec2 raw{std::max(-1.0f, x / 32767.0f), -std::max(-1.0f, y / 32767.0f)};
    const float len = glm::length(raw);
    if (len < STICK_DEAD_ZONE) return glm::vec2(0.0f);
    // Rescales what lies beyond the dead zone to start at 0, so movement does not jump at its
    // edge: a deflection of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The cap is for stick corners, where
    // the raw length can exceed 1.
    const float scaled = std::min(1.0f, (len - STICK_DEAD_ZONE) / (1.0f - STICK_DEAD_ZONE));
    return raw / len * scaled;
}

void InputMapper::Press(Input& input, glm::vec2 p) {
    if (down_) return;
    down_ = true;
    last_ = p;
    // The filter is asked once per press; its answer holds for the moves and the lift that follow,
    // so the game never gets a move or an up without its down.
    claimed_ = filter_ && filter_(p);
    if (!claimed_) input.InjectTouchDown(p);
}

void InputMapper::Move(Input& input, glm::vec2 p) {
    if (!down_) return;
    last_ = p;
    if (!claimed_) input.InjectTouchMove(p);
}

void InputMapper::Lift(Input& input, glm::vec2 p) {
    if (!down_) return;
    down_ = false;
    if (!claimed_) input.InjectTouchUp(p);
    claimed_ = false;
}

// Ends the touch at its last known point, since no event supplies one. Held keys are dropped too,
// because their key-up may never arrive once the focus is gone, and the player would keep running.
void InputMapper::Release(Input& input) {
    fingerActive_ = false;
    Lift(input, last_);
    left_ = right_ = up_ = downKey_ = false;
}

bool InputMapper::Key(int scancode, bool down) {
    // Scancodes name physical key positions, so the WASD block stays in place on other keyboard
    // layouts.
    switch (scancode) {
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
            left_ = down;
            return true;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
            right_ = down;
            return true;
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
            up_ = down;
            return true;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
            downKey_ = down;
            return true;
        default:
            return false;
    }
}

bool InputMapper::Handle(const SDL_Event& e, Input& input, glm::ivec2 windowSize,
                         glm::ivec2 drawableSize) {
    const auto mouse = [&](int x, int y) {
        return ToScreen({static_cast<float>(x), static_cast<float>(y)}, windowSize, drawableSize);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; they are skipped here
            // because the finger events below already cover them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            Press(input, mouse(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerActive_) return false;
            Move(input, mouse(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                fingerActive_)
                return false;
            Lift(input, mouse(e.button.x, e.button.y));
            return true;
        case SDL_FINGERDOWN:
            // Further fingers, or a finger during a mouse press, are consumed without effect.
            // Their id is not stored, so their later motion and lift are ignored too.
            if (fingerActive_ || down_) return true;
            fingerActive_ = true;
            finger_ = e.tfinger.fingerId;
            Press(input, FingerToScreen({e.tfinger.x, e.tfinger.y}, drawableSize));
            return true;
        case SDL_FINGERMOTION:
            if (fingerActive_ && e.tfinger.fingerId == finger_)
                Move(input, FingerToScreen({e.tfinger.x, e.tfinger.y}, drawableSize));
            return true;
        case SDL_FINGERUP:
            if (!fingerActive_ || e.tfinger.fingerId != finger_) return true;
            fingerActive_ = false;
            Lift(input, FingerToScreen({e.tfinger.x, e.tfinger.y}, drawableSize));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return Key(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        default:
            return false;
    }
}

void InputMapper::InjectJoystick(Input& input, glm::vec2 padDirection) {
    const glm::vec2 keys = KeyDirection(left_, right_, up_, downKey_);
    // Keys win over the pad, but keys that cancel out, such as left with right, have length 0 and
    // leave the pad's direction in use.
    input.InjectJoystick(glm::length(keys) > 0.0f ? keys : padDirection);
}

}  // namespace platform
