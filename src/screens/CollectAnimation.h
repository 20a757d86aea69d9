#pragma once
// A fly-to-target burst of icons (coins, stars). The widget's first child is the icon template;
// copies of it burst out of the widget's centre, then fly one after the other to the target,
// reporting progress as each lands; a timer of its own calls the completion, which may come
// before the last icons land (callers set their final values there). Runs on real time, so a
// slow motion does not stretch it. Positions are screen-space (RectTransform) in canvas units.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

class CollectAnimation : public platform::Component {
public:
    /// Length of the burst and the base delay before the icons fly (s).
    static constexpr float EXPLODE_TIME = 0.6f;
    /// Gap between the departures of consecutive icons (s).
    static constexpr float FLY_STAGGER = 0.08f;
    /// Share of each icon in the completion timer (s per icon).
    static constexpr float COMPLETE_STAGGER = 0.05f;

    /// Where the icons fly to.
    platform::Ref<platform::RectTransform> target;
    /// Number of icons.
    int32_t amount = 10;
    /// Radius of the burst (canvas units).
    float radius = 10.0f;
    /// The icon copies, made when the widget is created.
    std::vector<platform::Ref<platform::GameObject>> icons;

    /// Bursts the icons and flies them to `target` at `moveSpeed` canvas units per second.
    /// `onStep` (may be empty) gets k / N as icon k lands; `onComplete` (may be empty) runs after
    /// flight + EXPLODE_TIME + COMPLETE_STAGGER × N seconds. A second call reuses the icons
    /// while the first one's tweens still run.
    void Collect(std::function<void()> onComplete, std::function<void(float)> onStep,
                 float moveSpeed);
    /// Seconds the fly stage takes at `moveSpeed` for the current distance to the target.
    float FlightTime(float moveSpeed) const;

    /// Declares the configured fields.
    static void Reflect(platform::TypeBuilder<CollectAnimation>& t);

protected:
    void Awake() override;

private:
    void Launch(platform::GameObject& icon, size_t k, size_t count, float flight,
                const std::function<void(float)>& onStep);
};
