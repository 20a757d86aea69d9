#pragma once
// Runs the game in a desktop window: real frame times paced to the target frame rate, OpenGL
// drawing of the scene and the UI, sound through the sound device, mouse, touch, keys and pads
// as input. Escape pauses and resumes, losing the window's focus pauses until it comes back,
// F1 shows the developer overlay, closing the window quits cleanly. With --screenshot the last
// frame is written as a PNG when the run ends. Once a second (and on the screenshot frame) the
// aim cursor's screen rectangle goes to the trace as an "aim" line: centre x, y and size w, h
// in pixels from the bottom left. On the fixed clock every frame is exactly 1/60 s of game and
// real time and nothing waits, so a scripted run shows the same frames on any machine.
#include <memory>
#include <optional>

#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DevOverlay.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/SdlAudioOutput.h"
#include "platform/desktop/SpawnUrlLauncher.h"
#include "platform/render/gl/GlRenderer.h"

namespace emberhold {

class DesktopRunner : public platform::FrameObserver {
public:
    /// Exit code when no window can be opened.
    static constexpr int NO_DISPLAY_EXIT = 2;

    /// Plays a whole run; the exit code (0, 1 when the game cannot start, NO_DISPLAY_EXIT).
    static int Run(const CommandLine& options);
    /// Leaves the observer list, then ends the game before the drawing and the sound.
    ~DesktopRunner() override;
    /// Draws the frame the engine just produced, with the overlays.
    void OnPresent() override;

private:
    DesktopRunner(const CommandLine& options, std::unique_ptr<platform::DesktopWindow> window);
    bool Start();
    int Loop();
    void HandleWindow(const platform::WindowEvents& events);
    /// True once the --screenshot-on screen has shown long enough.
    bool ScreenshotMoment();
    /// Escape or the phone's back key: closes the shop, else toggles the pause panel.
    void OnBackKey();
    void SetPaused(bool paused);
    void FollowSoundSwitch();
    void StepLevel(int delta);
    void TraceAim();
    void Present();
    void SaveScreenshot();

    CommandLine options_;
    std::unique_ptr<platform::DesktopWindow> window_;
    platform::SdlAudioOutput audio_;
    platform::SpawnUrlLauncher urlLauncher_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<platform::GlRenderer> renderer_;
    std::optional<AutoplayBot> bot_;
    platform::DevOverlay dev_;
    platform::FramePacer pacer_;
    bool paused_ = false;
    bool pausedByFocus_ = false;
    int momentFrames_ = 0;
    double drawMs_ = 0.0;
    float sinceAim_ = 0.0f;
};

}  // namespace emberhold
