#pragma once
// One running tween or delayed call. Created by TweenRunner; configured by chaining:
//   runner.Float(0, 1, 0.5f, set)->SetDelay(3).SetEase(Ease::Linear).OnComplete(done);
#include <functional>
#include <memory>

#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {

class Tween {
public:
    /// `apply` receives `from` + (`to` - `from`) x the eased progress 0..1 (beyond for
    /// overshooting curves); by default the progress itself.
    Tween(float duration, std::function<void(float)> apply, float from = 0.0f, float to = 1.0f);

    /// Seconds to wait before the tween starts; it counts as playing meanwhile.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    /// Runs on real time, unaffected by the time scale.
    Tween& SetRealTime(bool realTime = true);
    /// Stops silently once `target` is destroyed; also the key of TweenRunner::Kill(target).
    Tween& SetTarget(Object& target);
    /// Called after every step with the eased progress.
    Tween& OnUpdate(std::function<void()> fn);
    /// Called once when the tween reaches its end (not when killed).
    Tween& OnComplete(std::function<void()> fn);
    /// Runs once when the delay has passed, before the first step.
    Tween& OnStart(std::function<void()> fn);

    /// True from creation (delay included) until completion or kill.
    bool IsPlaying() const { return playing_; }
    /// Stops the tween; with `complete` it jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    /// Advances by the game and real frame times; false once finished.
    bool Advance(float gameDelta, float realDelta);
    /// The target object set with SetTarget, or null.
    Object* Target() const { return target_.Target(); }
    bool HasTarget() const { return hasTarget_; }

private:
    friend class TweenRunner;

    /// Back to the start of its delay and playing, now from `from` to `to`.
    void Rewind(float from, float to);
    void Apply(float progress);
    void Finish();

    float duration_;
    float from_;
    float to_;
    float delay_ = 0.0f;
    float delayLeft_ = 0.0f;
    float elapsed_ = 0.0f;
    Ease ease_ = DEFAULT_EASE;
    bool realTime_ = false;
    bool playing_ = true;
    bool started_ = false;
    bool hasTarget_ = false;
    Ref<Object> target_;
    std::function<void(float)> apply_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    std::function<void()> onStart_;
};

using TweenHandle = std::shared_ptr<Tween>;

}  // namespace platform
