/*
 * Runs one countdown per run from the frame update. Update finds the Gameplay on its own object
 * and, on the first frame that is playing, lets Begin decide whether this run is timed. Later
 * frames subtract the frame's delta time, and reaching zero moves the run to its End state.
 */
#include "core/LevelTimer.h"

#include <algorithm>

#include "core/Gameplay.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/time/Time.h"
#include "services/Analytics.h"

using namespace platform;

namespace emberhold {

void LevelTimer::Update() {
    // A copied timer carries the original's reference; it only counts for its own object.
    if (!game_ || &game_->Owner() != &Owner()) game_ = Owner().GetComponent<Gameplay>();
    Gameplay* game = game_.Get();
    if (!game || !game->IsPlaying()) {
        running_ = false;
        return;
    }
    if (!decided_) Begin(*game);
    if (!running_) return;
    remaining_ = std::max(0.0f, remaining_ - Time::DeltaTime());
    if (remaining_ > 0.0f) return;
    // Cleared before the state change, so code reached through ChangeState already sees the timer
    // as stopped.
    running_ = false;
    Trace::Emit("timer", {{"event", "out"}});
    game->ChangeState(Gameplay::GameState::End);
}

void LevelTimer::Begin(const Gameplay& game) {
    // Set ahead of the checks, so a run refused a timer is not examined, or warned about, again
    // every frame.
    decided_ = true;
    const Analytics* analytics = Analytics::Instance();
    if (analytics && !analytics->UseTimer()) return;
    const Level* level = game.level.Get();
    const int allowance = level ? level->Time() : 0;
    if (allowance <= 0) {
        Log::Warn("{}: the level's time allowance {} s is not positive; the level has no timer",
                  level ? level->Owner().Path() : game.Owner().Path(), allowance);
        return;
    }
    remaining_ = static_cast<float>(allowance);
    running_ = started_ = true;
    Trace::Emit("timer", {{"event", "start"}, {"seconds", allowance}});
}

void LevelTimer::Reflect(TypeBuilder<LevelTimer>&) {}

}  // namespace emberhold
