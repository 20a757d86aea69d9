#pragma once
// Runs every tween and delayed call once a frame, after Update, on game or real time.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

namespace platform {

class Transform;

class TweenRunner {
public:
    /// Tweens a float from `from` to `to` over `duration` seconds, calling `set` each step.
    TweenHandle Float(float from, float to, float duration, std::function<void(float)> set);
    /// Moves `t` (world position) from where it is when the tween starts to `to`.
    TweenHandle Move(Transform& t, glm::vec3 to, float duration);
    /// Moves `t` in local space from where it is when the tween starts to `to`.
    TweenHandle MoveLocal(Transform& t, glm::vec3 to, float duration);
    /// Scales `t` from its scale when the tween starts to `to`.
    TweenHandle Scale(Transform& t, glm::vec3 to, float duration);
    /// Plays `t` again from its start, now from `from` to `to`, keeping its settings and
    /// callbacks (OnComplete runs again at the new end); a tween that is replayed often
    /// allocates nothing after its first run.
    void Replay(const TweenHandle& t, float from, float to);
    /// Calls `fn` after `delay` seconds (game time unless SetRealTime).
    TweenHandle DelayedCall(float delay, std::function<void()> fn);

    /// Kills every tween whose target is `target`; with `complete`, each jumps to its end.
    void Kill(const Object& target, bool complete = false);
    /// Number of tweens still playing.
    size_t Count() const { return tweens_.size(); }

    /// Advances all tweens (engine, once a frame).
    void Update(float gameDelta, float realDelta);
    /// Drops every tween without completing it.
    void Clear() { tweens_.clear(); }

private:
    TweenHandle Add(TweenHandle t);

    std::vector<TweenHandle> tweens_;
};

}  // namespace platform
