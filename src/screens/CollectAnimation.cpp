/*
 * Sends hidden copies of a template icon out in a random burst and on to a target, using real-time
 * tweens. Awake builds the pool of copies, Collect computes one flight time and passes it to
 * Launch for each icon still alive, and Launch sets up two tweens per icon: the burst, then a
 * delayed flight. Completion hangs on a separate delayed call, so it does not depend on an icon
 * having been launched.
 */
#include "screens/CollectAnimation.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Random.h"
#include "platform/tween/TweenRunner.h"

using platform::GameObject;
using platform::Log;
using platform::RectTransform;
using platform::Ref;

void CollectAnimation::Awake() {
    if (Owner().Children().empty()) {
        Log::Error("{}: CollectAnimation needs an icon template as its first child; no icons",
                   Owner().Path());
        return;
    }
    if (amount < 0) {
        Log::Error("{}: CollectAnimation.amount {} is negative; no icons", Owner().Path(), amount);
        return;
    }
    GameObject& icon = Owner().Child(0);
    icon.SetActive(false);
    for (int32_t i = 0; i < amount; ++i) {
        GameObject& copy = platform::Instantiate(icon, &Owner());
        copy.SetActive(false);
        icons.emplace_back(&copy);
    }
}

float CollectAnimation::FlightTime(float moveSpeed) const {
    const RectTransform* from = Owner().GetComponent<RectTransform>();
    const RectTransform* to = target.Get();
    if (!from || !to) return 0.0f;
    // Written as a negation so that NaN is refused along with zero and negative speeds.
    if (!(moveSpeed > 0.0f)) {
        Log::Error("{}: collect move speed {} is not positive; the icons jump", Owner().Path(),
                   moveSpeed);
        return 0.0f;
    }
    const float scale = from->Scale();
    const float pixels = glm::distance(from->Position(), to->Position());
    // Dividing by the scale turns screen pixels into canvas units: 600 pixels at scale 2 and speed
    // 300 take 600 / 2 / 300 = 1 s.
    return pixels / (scale > 0.0f ? scale : 1.0f) / moveSpeed;
}

void CollectAnimation::Collect(std::function<void()> onComplete, std::function<void(float)> onStep,
                               float moveSpeed) {
    if (!target) Log::Error("{}: CollectAnimation has no target; the icons stay", Owner().Path());
    const float flight = FlightTime(moveSpeed);
    const size_t count = icons.size();
    for (size_t k = 0; k < count; ++k)
        if (GameObject* icon = icons[k].Get()) Launch(*icon, k, count, flight, onStep);
    // With 10 icons and a 1 s flight this is 1 + 0.6 + 0.5 = 2.1 s, while the last icon lands at
    // 0.6 + 9 × 0.08 + 1 = 2.32 s.
    const float wait = flight + EXPLODE_TIME + COMPLETE_STAGGER * static_cast<float>(count);
    platform::Engine::Current()
        .Tweens()
        .DelayedCall(wait,
                     [done = std::move(onComplete)] {
                         if (done) done();
                     })
        ->SetRealTime()
        .SetTarget(Owner());
}

void CollectAnimation::Launch(GameObject& icon, size_t k, size_t count, float flight,
                              const std::function<void(float)>& onStep) {
    Ref<RectTransform> rect(icon.GetComponent<RectTransform>());
    if (!rect) {
        Log::Error("{}: a collect icon needs a RectTransform", icon.Path());
        return;
    }
    icon.SetActive(true);
    // An earlier run left the icon at the target, so it goes back to the middle first.
    rect->anchoredPosition = glm::vec2(0.0f);
    auto& tweens = platform::Engine::Current().Tweens();
    const glm::vec2 burst = glm::vec2(platform::Random::InsideUnitSphere()) * radius;
    tweens
        .Float(0.0f, 1.0f, EXPLODE_TIME,
               [rect, burst](float v) {
                   if (RectTransform* r = rect.Get()) r->anchoredPosition = burst * v;
               })
        ->SetRealTime()
        .SetTarget(icon);
    const RectTransform* goal = target.Get();
    // Read once here, so the flight does not follow a target that moves later. Without a target
    // the icon returns to where it burst from.
    const glm::vec2 end = goal ? goal->Position() : rect->Position();
    // The burst decides where the flight starts, so OnStart fills this point in later and shares
    // it with the step lambda, whose captures are copied now.
    auto start = std::make_shared<glm::vec2>(0.0f);
    // Runs from 0 to (count - 1) / count, so 10 icons end at 0.9 and onComplete has to supply the
    // final value.
    const float progress = static_cast<float>(k) / static_cast<float>(count);
    Ref<GameObject> iconRef(&icon);
    tweens
        .Float(0.0f, 1.0f, flight,
               [rect, start, end](float v) {
                   if (RectTransform* r = rect.Get()) r->SetPosition(*start + (end - *start) * v);
               })
        ->SetDelay(EXPLODE_TIME + FLY_STAGGER * static_cast<float>(k))
        .SetRealTime()
        .SetTarget(icon)
        .OnStart([rect, start] {
            if (RectTransform* r = rect.Get()) *start = r->Position();
        })
        .OnComplete([iconRef, onStep, progress] {
            if (onStep) onStep(progress);
            if (GameObject* i = iconRef.Get()) i->SetActive(false);
        });
}

void CollectAnimation::Reflect(platform::TypeBuilder<CollectAnimation>& t) {
    t.Field("target", &CollectAnimation::target)
        .Field("amount", &CollectAnimation::amount)
        .Field("radius", &CollectAnimation::radius);
}
