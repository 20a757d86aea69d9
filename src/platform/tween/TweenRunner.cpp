#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

TweenHandle TweenRunner::Add(TweenHandle t) {
    tweens_.push_back(t);
    return t;
}

TweenHandle TweenRunner::Float(float from, float to, float duration,
                               std::function<void(float)> set) {
    return Add(std::make_shared<Tween>(duration, std::move(set), from, to));
}

void TweenRunner::Replay(const TweenHandle& t, float from, float to) {
    t->Rewind(from, to);
    // A tween that ended or was killed this frame is still listed until the pass drops it.
    if (std::find(tweens_.begin(), tweens_.end(), t) == tweens_.end()) tweens_.push_back(t);
}

namespace {

// A vector tween that starts from the value it finds at its first step (after its delay).
// The start is taken inside the step, so the caller keeps OnStart for itself.
TweenHandle VectorTween(Transform& t, glm::vec3 to, float duration,
                        std::function<glm::vec3(const Transform&)> get,
                        std::function<void(Transform&, glm::vec3)> set) {
    // Held by pointer because the callback's captures are const; copies of the callback also share
    // the one start value.
    auto from = std::make_shared<std::optional<glm::vec3>>();
    Transform* tr = &t;
    auto tween = std::make_shared<Tween>(
        duration, [tr, from, to, get = std::move(get), set = std::move(set)](float k) {
            // Read once, then kept; reading it again each step would measure from the already
            // moved value.
            if (!*from) *from = get(*tr);
            set(*tr, **from + (to - **from) * k);
        });
    // Advance and Kill check the target before they run the callback, which uses the raw transform
    // pointer.
    tween->SetTarget(t.Owner());
    return tween;
}

}  // namespace

TweenHandle TweenRunner::Move(Transform& t, glm::vec3 to, float duration) {
    return Add(VectorTween(
        t, to, duration, [](const Transform& x) { return x.Position(); },
        [](Transform& x, glm::vec3 v) { x.SetPosition(v); }));
}

TweenHandle TweenRunner::MoveLocal(Transform& t, glm::vec3 to, float duration) {
    return Add(VectorTween(
        t, to, duration, [](const Transform& x) { return x.LocalPosition(); },
        [](Transform& x, glm::vec3 v) { x.SetLocalPosition(v); }));
}

TweenHandle TweenRunner::Scale(Transform& t, glm::vec3 to, float duration) {
    return Add(VectorTween(
        t, to, duration, [](const Transform& x) { return x.LocalScale(); },
        [](Transform& x, glm::vec3 v) { x.SetLocalScale(v); }));
}

TweenHandle TweenRunner::DelayedCall(float delay, std::function<void()> fn) {
    // With zero duration the tween finishes in the same Advance that uses up the delay; the null
    // callback is skipped.
    auto t = std::make_shared<Tween>(0.0f, nullptr);
    t->SetDelay(delay).OnComplete(std::move(fn));
    return Add(t);
}

void TweenRunner::Kill(const Object& target, bool complete) {
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The index and the copied handle stay valid when a callback appends to the list and it
        // reallocates.
        auto t = tweens_[i];  // a completion may start new tweens
        if (t->HasTarget() && t->Target() == &target) t->Kill(complete);
    }
}

void TweenRunner::Update(float gameDelta, float realDelta) {
    const size_t n = tweens_.size();  // tweens made during this pass start next frame
    for (size_t i = 0; i < n; ++i) {
        auto t = tweens_[i];
        t->Advance(gameDelta, realDelta);
    }
    // Erasing waits until the loop ends so that indices do not shift during the pass.
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->IsPlaying(); }),
        tweens_.end());
}

}  // namespace platform
