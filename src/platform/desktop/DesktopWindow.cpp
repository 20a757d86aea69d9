/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into input and a few
 * per-call flags. Poll offers each event to the mapper first and handles only what the mapper
 * leaves. It also opens and closes game pads as they come and go, and PadDirection reads only
 * opened pads, so pad steering depends on Poll being called.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/diagnostics/Log.h"

namespace platform {
namespace {

constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

// SDL falls back to drivers that show nothing when no display answers; those only count when
// chosen on purpose.
bool DriverShowsNothing() {
    // Example: driver "offscreen" with SDL_VIDEODRIVER unset gives true, with
    // SDL_VIDEODRIVER=offscreen false. The match is exact, so a list of several drivers does not
    // count as choosing one.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return !wanted || std::strcmp(wanted, driver) != 0;
}

// Must run before SDL_CreateWindow, because SDL picks the window's pixel format from these
// attributes.
void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(glm::ivec2 size, const std::string& title,
                                                   std::string& error) {
    // Touch and mouse each drive the primary touch themselves; no synthetic copies.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keeps SDL from turning SIGINT and SIGTERM into quit events. SDL reads this hint while
    // starting up, so it has to be set before the init call.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    if (DriverShowsNothing()) {
        error = "no display to open a window on";
        // No DesktopWindow exists yet, so the subsystems are released by hand. Once `w` is created
        // its destructor does this on each early return, and doing it here too would release them
        // twice.
        SDL_QuitSubSystem(SUBSYSTEMS);
        return nullptr;
    }
    RequestContext();
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    // `size` is in window units. With high DPI allowed the drawable can be larger, for example
    // 2560x1440 pixels for a 1280x720 window, hence the two size getters.
    w->window_ = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    return w;
}

// Also runs on a half-built window when Open fails, hence the null checks. The context goes before
// the window it draws to, and the subsystems last.
DesktopWindow::~DesktopWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SUBSYSTEMS);
}

glm::ivec2 DesktopWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 DesktopWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void DesktopWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void DesktopWindow::SetVsync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

// Both sizes are read once before the loop, so all events of one call are mapped against the same
// sizes.
WindowEvents DesktopWindow::Poll(Input& input) {
    WindowEvents out;
    const glm::ivec2 windowSize = WindowSize();
    const glm::ivec2 drawable = DrawableSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (mapper_.Handle(e, input, windowSize, drawable)) continue;
        if (e.type == SDL_QUIT) out.quit = true;
        // Key repeats are skipped, otherwise a held key would keep flipping its toggle. Two
        // presses within one call still set the flag just once.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                out.togglePause = true;
            if (e.key.keysym.scancode == SDL_SCANCODE_F1) out.toggleDevOverlay = true;
            if (e.key.keysym.scancode == SDL_SCANCODE_Q) out.toggleQuality = true;
        }
        // Here `which` is a device index, while in the removal event below it is an instance id.
        // SDL also sends this event for pads connected before the start, so no separate scan is
        // needed.
        if (e.type == SDL_CONTROLLERDEVICEADDED && !SDL_GameControllerOpen(e.cdevice.which))
            Log::Warn("cannot open game pad {}: {}", e.cdevice.which, SDL_GetError());
        if (e.type == SDL_CONTROLLERDEVICEREMOVED)
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
                SDL_GameControllerClose(pad);
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                mapper_.Release(input);
                out.focusLost = true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.focusGained = true;
        }
    }
    return out;
}

// The first pad in device order with a non-zero direction wins, and its stick goes before its
// d-pad. With pad 0 at rest and the d-pad held on pad 1, the result comes from pad 1.
glm::vec2 DesktopWindow::PadDirection() const {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        // Null for a pad that is connected but not opened.
        if (!pad) continue;
        const glm::vec2 stick =
            InputMapper::StickDirection(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                                        SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
        if (glm::length(stick) > 0.0f) return stick;
        const auto held = [&](SDL_GameControllerButton b) {
            return SDL_GameControllerGetButton(pad, b) != 0;
        };
        const glm::vec2 dpad = InputMapper::KeyDirection(
            held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
            held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
        if (glm::length(dpad) > 0.0f) return dpad;
    }
    return glm::vec2(0.0f);
}

// A zero direction is passed on too, so the mapper also gets the pad's return to rest.
void DesktopWindow::InjectJoystick(Input& input) {
    mapper_.InjectJoystick(input, PadDirection());
}

}  // namespace platform
