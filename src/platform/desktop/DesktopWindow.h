#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, resizable and high-DPI aware
// (drawing happens in drawable pixels, which may outnumber window units). Opening fails with a
// message when there is no display to show it on; SDL's offscreen driver counts as a display
// only when asked for by name (SDL_VIDEODRIVER=offscreen), for tests and benchmarks. Game pads
// are opened as they are plugged in.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/desktop/InputMapper.h"

struct SDL_Window;

namespace platform {

class Input;

/// What the window asks of the loop after one Poll.
struct WindowEvents {
    /// The window was closed (or the process asked to quit).
    bool quit = false;
    /// Escape: pause or resume.
    bool togglePause = false;
    /// Q: switch the drawing quality.
    bool toggleQuality = false;
    /// F1: show or hide the developer overlay.
    bool toggleDevOverlay = false;
    /// The window lost or regained the keyboard focus.
    bool focusLost = false;
    bool focusGained = false;
};

class DesktopWindow {
public:
    /// Opens a `size` window titled `title`; null with `error` set when there is no display
    /// or no OpenGL 3.3 context.
    static std::unique_ptr<DesktopWindow> Open(glm::ivec2 size, const std::string& title,
                                               std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Handles every waiting event: pointer, touch and keys go to `input`.
    WindowEvents Poll(Input& input);
    /// Queues the joystick direction of the keys and pads for the next frame.
    void InjectJoystick(Input& input);
    /// Size of the framebuffer (pixels) and of the window (window units).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    /// Shows the frame drawn.
    void Swap();
    /// Waits for the display's refresh on Swap (true) or not.
    void SetVsync(bool on);
    /// The event mapping (to set the overlay's press filter).
    InputMapper& Mapper() { return mapper_; }

private:
    DesktopWindow() = default;
    glm::vec2 PadDirection() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    InputMapper mapper_;
};

}  // namespace platform
