/*
 * Runs the game in a desktop window: builds the game and its renderer, then repeats frames until a
 * quit, a frame or level limit, or a screenshot moment ends the loop. Each turn polls the window,
 * applies its events, advances the game and swaps the drawn image into view. Drawing is done by
 * Present, which the engine reaches through OnPresent and which Loop calls itself while the runner
 * is paused. Screenshots depend on that order, as they are read after drawing and before the swap.
 */
#include "app/DesktopRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>

#include "core/Gameplay.h"
#include "core/SceneID.h"
#include "core/SceneMaster.h"
#include "platform/audio/AudioOutput.h"
#include "platform/desktop/FontLocator.h"
#include "platform/desktop/NoticeOverlay.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/input/Input.h"
#include "platform/scene/Lifetime.h"
#include "platform/sdk/DesktopServices.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "player/AimCursor.h"
#include "progression/Profile.h"
#include "screens/PauseMenu.h"
#include "screens/ResultScreen.h"
#include "screens/RewardSkin.h"
#include "screens/ShopScene.h"

using namespace platform;

namespace emberhold {
namespace {

// Set from the signal handler and read once per turn of the loop, so an interrupted run still gets
// its closing screenshot and Shutdown.
std::atomic<bool> quitRequested{false};

extern "C" void OnDesktopSignal(int) {
    quitRequested = true;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// At 60 frames a second this is one and a half seconds.
constexpr int SCREENSHOT_SETTLE_FRAMES = 90;

}  // namespace

// Returns NO_DISPLAY_EXIT when no window can be opened, 1 when the start fails and 0 after a
// finished loop, so a caller can tell a lack of display from other failures.
int DesktopRunner::Run(const CommandLine& options) {
    std::string error;
    auto window =
        DesktopWindow::Open({options.windowWidth, options.windowHeight}, "Emberhold", error);
    if (!window) {
        std::fprintf(stderr, "emberhold: %s. Run with --headless to play without a window.\n",
                     error.c_str());
        return NO_DISPLAY_EXIT;
    }
    std::signal(SIGINT, OnDesktopSignal);
    std::signal(SIGTERM, OnDesktopSignal);
    DesktopRunner runner(options, std::move(window));
    if (!runner.Start()) return 1;
    return runner.Loop();
}

DesktopRunner::DesktopRunner(const CommandLine& options, std::unique_ptr<DesktopWindow> window)
    : options_(options),
      window_(std::move(window)),
      dev_([this](int delta) { StepLevel(delta); }) {}

// The order matters: the observer is removed while the engine still exists, and the bot goes
// before the game because it holds a reference to the game's engine. The window is a member and
// outlives this body, so the renderer is released while the window is still open. The audio output
// and URL launcher are unhooked last, before the members they point to are destroyed.
DesktopRunner::~DesktopRunner() {
    if (game_) game_->GetEngine().RemoveObserver(*this);
    bot_.reset();
    game_.reset();
    renderer_.reset();
    AudioOutput::SetCurrent(nullptr);
    UrlLauncher::Install(nullptr);
}

bool DesktopRunner::Start() {
    if (audio_.Ok()) AudioOutput::SetCurrent(&audio_);
    UrlLauncher::Install(&urlLauncher_);
    game_ = std::make_unique<Game>(options_);
    if (!game_->Ok()) return false;
    std::vector<unsigned char> font;
    // A font that is not found leaves its bytes empty, and the start goes on.
    if (const auto path = FontLocator::Find()) font = FontLocator::ReadFont(*path);
    std::vector<unsigned char> display;
    if (const auto path = FontLocator::FindDisplay()) display = FontLocator::ReadFont(*path);
    renderer_ = std::make_unique<GlRenderer>(std::move(font), std::move(display));
    if (!renderer_->Ok()) {
        Log::Error("the drawing back end could not start (see the shader errors above)");
        return false;
    }
    renderer_->SetQuality(options_.quality);
    window_->Mapper().SetPressFilter([this](glm::vec2 p) { return dev_.Press(p); });
    Engine& engine = game_->GetEngine();
    const glm::ivec2 size = window_->DrawableSize();
    engine.SetScreenSize(size.x, size.y);
    engine.AddObserver(*this);
    // Boot runs with the screen size already set and this runner already observing. The target
    // frame rate is read only afterwards, since the boot may set it.
    if (!game_->Boot()) return false;
    // Paced to the boot's frame rate; without one, to the display; on the fixed clock, not at all.
    window_->SetVsync(!options_.UsesFixedClock() && Time::TargetFrameRate() <= 0);
    if (options_.autoplay) bot_.emplace(engine, AutoplayBot::Settings::From(options_));
    return true;
}

int DesktopRunner::Loop() {
    Engine& engine = game_->GetEngine();
    bool saved = false;
    for (long frame = 0; !quitRequested; ++frame) {
        // With --frames 3 the frames 0, 1 and 2 run, and the loop ends here when the counter
        // reaches 3. Paused turns count too.
        if (options_.frames && frame >= *options_.frames) break;
        if (options_.levels && game_->FinishedLevels() >= *options_.levels) break;
        const bool fixed = options_.UsesFixedClock();
        const float delta = fixed ? Time::FIXED_CLOCK_FRAME : pacer_.BeginFrame();
        const WindowEvents events = window_->Poll(engine.GetInput());
        if (events.quit) break;
        HandleWindow(events);
        // The bot's stick holds from one frame's end to the next; the keys would zero it.
        if (!bot_) window_->InjectJoystick(engine.GetInput());
        const glm::ivec2 size = window_->DrawableSize();
        engine.SetScreenSize(size.x, size.y);
        FollowSoundSwitch();
        sinceAim_ += delta;
        const auto start = std::chrono::steady_clock::now();
        if (paused_)
            Present();
        else
            game_->Frame(delta);
        // Drawing falls inside the measured span, so it is taken out and recorded apart: 9 ms in
        // all with 4 ms of drawing is recorded as 5 and 4. While paused no physics runs, so its
        // last time is not repeated.
        dev_.Record({delta * 1000.0, MillisecondsSince(start) - drawMs_,
                     paused_ ? 0.0 : engine.LastPhysicsMilliseconds(), drawMs_},
                    renderer_->Stats());
        // The last frame of a counted run is read back before it is shown.
        const bool last = options_.frames && frame + 1 == *options_.frames;
        if (!options_.screenshot.empty() && (last || ScreenshotMoment())) {
            TraceAim();
            SaveScreenshot();
            saved = true;
            // A screenshot moment ends the run at once. The last counted frame is still shown, and
            // the frame limit then ends the loop.
            if (!last) break;
        }
        window_->Swap();
        if (!fixed) pacer_.WaitForNextFrame(Time::TargetFrameRate());
    }
    // The run ended some other way, such as by a level limit or a closed window. The back buffer
    // is not dependable after a swap, so the picture is drawn again before it is read.
    if (!options_.screenshot.empty() && !saved) {
        Present();
        TraceAim();
        SaveScreenshot();
    }
    game_->Shutdown();
    return 0;
}

void DesktopRunner::HandleWindow(const WindowEvents& events) {
    if (events.toggleDevOverlay) dev_.Toggle();
    // Switched in a pause screen only, so a stray key in play changes nothing.
    const PauseMenu* menu = FindObjectOfType<PauseMenu>();
    if (events.toggleQuality && (paused_ || (menu && menu->Paused())))
        renderer_->SetQuality(renderer_->Quality() == RenderQuality::High ? RenderQuality::Low
                                                                          : RenderQuality::High);
    if (events.togglePause) OnBackKey();
    // The bot plays on whatever the window's focus does.
    if (options_.autoplay) return;
    // Only a pause made by losing the focus is undone by regaining it. If the player had already
    // paused, pausedByFocus_ stays false and the game remains paused on return.
    if (events.focusLost && !paused_) {
        pausedByFocus_ = true;
        SetPaused(true);
    }
    if (events.focusGained && pausedByFocus_) {
        pausedByFocus_ = false;
        SetPaused(false);
    }
}

// Counts the turns in a row in which the wanted screen is showing; one turn without it starts the
// count again. With no moment asked for, the count stays at 0 and this returns false. For the
// result screen, either button is enough.
bool DesktopRunner::ScreenshotMoment() {
    bool showing = false;
    if (options_.screenshotOn == "shop") showing = FindObjectOfType<ShopScene>() != nullptr;
    if (options_.screenshotOn == "reward") showing = FindObjectOfType<RewardSkin>() != nullptr;
    if (options_.screenshotOn == "result") {
        const Gameplay* game = Gameplay::Instance().Get();
        const ResultScreen* result = game ? game->Owner().GetComponent<ResultScreen>() : nullptr;
        for (const Button* b : {result ? result->nextButton.Get() : nullptr,
                                result ? result->replayButton.Get() : nullptr})
            showing = showing || (b && b->IsActiveAndEnabled());
    }
    momentFrames_ = showing ? momentFrames_ + 1 : 0;
    // The shop is given time to settle; the result is taken as its buttons appear, before the
    // bot presses one.
    return momentFrames_ >= (options_.screenshotOn == "result" ? 1 : SCREENSHOT_SETTLE_FRAMES);
}

void DesktopRunner::OnBackKey() {
    // The key backs out of the topmost thing first: the shop, then the game's own pause.
    if (ShopScene* shop = FindObjectOfType<ShopScene>(); shop && !paused_) {
        shop->Close();
        return;
    }
    if (PauseMenu* menu = FindObjectOfType<PauseMenu>(); menu && !paused_) {
        menu->Toggle();
        return;
    }
    // The key takes over from the focus, so a later return of the focus does not change what the
    // player chose.
    pausedByFocus_ = false;
    SetPaused(!paused_);
}

void DesktopRunner::SetPaused(bool paused) {
    // The engine is told of changes only, not of a repeated request for the same state.
    if (paused == paused_) return;
    paused_ = paused;
    game_->GetEngine().Pause(paused);
}

// Read on every turn, paused or not, so a changed setting is heard without any notification. A
// missing setting counts as on; zero or less mutes.
void DesktopRunner::FollowSoundSwitch() {
    audio_.SetMuted(PreferenceStore::Current().GetInt("SoundOn", 1) <= 0);
}

// Called by the developer overlay. The level stops at 1: a step of -1 from level 1 gives 0, is
// raised to 1 and reloads the same level. Without a profile or a scene master nothing happens.
void DesktopRunner::StepLevel(int delta) {
    Profile* profile = Profile::Instance();
    SceneMaster* scenes = SceneMaster::Instance();
    if (!profile || !scenes) return;
    profile->SetLevel(std::max(1, profile->Level() + delta));
    scenes->ReloadScene(SceneID::Gameplay);
}

// Emits the centre and size of the aim image, and nothing when there is no game, no cursor or no
// visible image. Calling it just before a screenshot puts the aim's place in that picture into the
// trace.
void DesktopRunner::TraceAim() {
    const Ref<Gameplay> game = Gameplay::Instance();
    const AimCursor* cursor = game ? game->Aim() : nullptr;
    const Image* aim = cursor ? cursor->aim.Get() : nullptr;
    if (!aim || !aim->IsActiveAndEnabled()) return;
    const RectTransform* rect = aim->Owner().GetComponent<RectTransform>();
    if (!rect) return;
    const ScreenRect r = rect->Rect();
    const glm::vec2 p = r.Center();
    Trace::Emit("aim", {{"x", p.x}, {"y", p.y}, {"w", r.size.x}, {"h", r.size.y}});
}

void DesktopRunner::OnPresent() {
    // Loop adds each frame's time to sinceAim_, so the aim is traced about once a second: roughly
    // every 60 frames on the fixed clock.
    if (sinceAim_ >= 1.0f) {
        sinceAim_ = 0.0f;
        TraceAim();
    }
    Present();
}

// Draws the scene first, then the notices, then the developer overlay, so each lies over the one
// before. The time taken is left in drawMs_ for Loop to record.
void DesktopRunner::Present() {
    const auto start = std::chrono::steady_clock::now();
    const glm::ivec2 size = window_->DrawableSize();
    renderer_->DrawFrame(size);
    GlDrawStats& stats = renderer_->Stats();
    const auto& notices = game_->Services().DesktopAndroid().ActiveNotices();
    NoticeOverlay::Draw(renderer_->Painter(), size, notices, paused_, renderer_->Quality(), stats);
    if (const Profile* profile = Profile::Instance()) dev_.SetLevel(profile->Level());
    dev_.Draw(renderer_->Painter(), size, stats);
    drawMs_ = MillisecondsSince(start);
}

// Reads back what was just drawn, so it has to follow Present and come before the swap. A failed
// write is logged and does not change the exit code.
void DesktopRunner::SaveScreenshot() {
    const RgbaImage image = GlRenderer::ReadPixels(window_->DrawableSize());
    std::string error;
    if (image.SavePng(options_.screenshot, error))
        Log::Info("screenshot written to {}", options_.screenshot);
    else
        Log::Error("screenshot {}: {}", options_.screenshot, error);
}

}  // namespace emberhold
