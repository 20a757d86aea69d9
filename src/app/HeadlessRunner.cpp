/*
 * Plays a run as a plain loop that feeds the engine the same time step each frame. The limits and
 * the quit flag are tested between frames, so a frame under way finishes before Shutdown.
 */
#include "app/HeadlessRunner.h"

#include <atomic>
#include <csignal>
#include <optional>

#include "app/AutoplayBot.h"
#include "app/Game.h"
#include "platform/time/Time.h"

namespace emberhold {
namespace {

// Atomic because a signal can arrive in the middle of a frame.
std::atomic<bool> quitRequested{false};

extern "C" void OnSignal(int) {
    quitRequested = true;
}

}  // namespace

void HeadlessRunner::RequestQuit() {
    quitRequested = true;
}

int HeadlessRunner::Run(const CommandLine& options) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    Game game(options);
    if (!game.Ok()) return 1;
    if (!game.Boot()) return 1;
    std::optional<AutoplayBot> bot;
    if (options.autoplay) bot.emplace(game.GetEngine(), AutoplayBot::Settings::From(options));
    for (long frame = 0; !quitRequested; ++frame) {
        // A limit of 3 plays frames 0, 1 and 2.
        if (options.frames && frame >= *options.frames) break;
        if (options.levels && game.FinishedLevels() >= *options.levels) break;
        game.Frame(platform::Time::FIXED_CLOCK_FRAME);
    }
    game.Shutdown();
    return 0;
}

}  // namespace emberhold
