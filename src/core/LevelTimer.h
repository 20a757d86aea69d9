#pragma once
// Counts the level's time allowance down in game time while the run plays, when the remote
// switch "use_timer" allows it; at zero the run ends, and with fires still burning that end is a
// time-out. A paused game or a slow motion slows the count with the game clock.
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace emberhold {

class Gameplay;

class LevelTimer : public platform::Component {
public:
    /// Seconds left of the level's allowance (game time).
    float Remaining() const { return remaining_; }
    /// True while the count runs (the run plays and has a timer).
    bool Running() const { return running_; }
    /// True once the count has started for this run (it may have run out since).
    bool Started() const { return started_; }

    void Update() override;

    static void Reflect(platform::TypeBuilder<LevelTimer>& t);

private:
    void Begin(const Gameplay& game);

    // The run on this object, looked up once rather than every frame.
    platform::Ref<Gameplay> game_;
    float remaining_ = 0.0f;
    bool running_ = false;
    bool started_ = false;
    bool decided_ = false;
};

}  // namespace emberhold
