#include "platform/tween/Tween.h"

#include <algorithm>

namespace platform {
namespace {
// Frame times are float sums: sixty steps of 1/60 s fall a hair short of one second. A
// remainder this small counts as reached, so a tween takes the frames its time names.
constexpr float TIME_EPSILON = 1e-4f;
}  // namespace

Tween::Tween(float duration, std::function<void(float)> apply, float from, float to)
    : duration_(duration), from_(from), to_(to), apply_(std::move(apply)) {}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds;
    delayLeft_ = seconds;
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
    realTime_ = realTime;
    return *this;
}
Tween& Tween::SetTarget(Object& target) {
    target_ = Ref<Object>(&target);
    hasTarget_ = true;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!playing_) return;
    if (hasTarget_ && !target_.Get()) complete = false;  // a dead target is never touched
    if (complete) {
        if (!started_ && onStart_) onStart_();
        started_ = true;
        Finish();
        return;
    }
    playing_ = false;
}

void Tween::Rewind(float from, float to) {
    from_ = from;
    to_ = to;
    delayLeft_ = delay_;
    elapsed_ = 0.0f;
    playing_ = true;
    started_ = false;
}

bool Tween::Advance(float gameDelta, float realDelta) {
    if (!playing_) return false;
    if (hasTarget_ && !target_.Get()) {
        playing_ = false;  // the target is gone: stop without a word
        return false;
    }
    float dt = realTime_ ? realDelta : gameDelta;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > TIME_EPSILON) return true;
        dt = std::max(0.0f, -delayLeft_);
        delayLeft_ = 0.0f;
    }
    if (!started_) {
        started_ = true;
        if (onStart_) onStart_();
    }
    elapsed_ += dt;
    if (elapsed_ >= duration_ - TIME_EPSILON) {
        Finish();
        return false;
    }
    Apply(Evaluate(ease_, elapsed_ / duration_));
    if (onUpdate_) onUpdate_();
    return playing_;
}

void Tween::Apply(float progress) {
    if (apply_) apply_(from_ + (to_ - from_) * progress);
}

void Tween::Finish() {
    playing_ = false;
    Apply(Evaluate(ease_, 1.0f));
    if (onUpdate_) onUpdate_();
    if (onComplete_) onComplete_();
}

}  // namespace platform
