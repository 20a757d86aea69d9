/*
 * Wets one mark where the hose lands, then dries every wet mark a little each frame. Start makes
 * the decals hidden; Wet picks one through NearestWet and fills it; Update drains it; Show turns
 * its wetness into visibility and opacity. `marks_`, `wetness_` and `places_` share one index.
 */
#include "player/WetMarks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "infra/GroundDecal.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "player/WaterThrower.h"

using namespace platform;

namespace emberhold {
namespace {

// Surfaces whose normal leans further from straight up than this get no mark.
constexpr float MIN_UP = 0.7f;

}  // namespace

void WetMarks::Start() {
    for (int i = 0; i < COUNT; ++i) {
        MeshRenderer& r = GroundDecal::Create("Wet " + std::to_string(i), Owner());
        r.Owner().SetActive(false);
        marks_[i] = &r;
    }
}

void WetMarks::Update() {
    if (const WaterThrower* hose = thrower.Get(); hose && hose->hit.distance > 0.0f)
        Wet(hose->hit.point, hose->hit.normal);
    // The share lost this frame: 0.018 s of 9 s is 0.002. A dry time of zero or less dries a mark
    // within one frame instead of dividing by zero.
    const float dry = dryTime > 0.0f ? Time::DeltaTime() / dryTime : 1.0f;
    for (size_t i = 0; i < wetness_.size(); ++i) {
        if (wetness_[i] <= 0.0f) continue;
        wetness_[i] = std::max(wetness_[i] - dry, 0.0f);
        Show(i);
    }
}

void WetMarks::Wet(const glm::vec3& point, const glm::vec3& normal) {
    if (normal.y < MIN_UP) return;
    const std::optional<size_t> near = NearestWet(point);
    const size_t pick =
        near ? *near
             : static_cast<size_t>(std::min_element(wetness_.begin(), wetness_.end()) -
                                   wetness_.begin());
    if (!marks_[pick].Get()) return;
    // A re-wet mark keeps its place, so a moving stream leaves a trail; the 0.02 lift keeps a new
    // one clear of the surface.
    if (!near) places_[pick] = point + normal * 0.02f;
    wetness_[pick] = 1.0f;
    Show(pick);
}

std::optional<size_t> WetMarks::NearestWet(const glm::vec3& point) const {
    std::optional<size_t> pick;
    float nearest = size * 0.5f;
    for (size_t i = 0; i < wetness_.size(); ++i) {
        // Dry marks still hold old places, which must not attract a hit.
        if (!marks_[i].Get() || wetness_[i] <= 0.0f) continue;
        if (const float d = glm::distance(places_[i], point); d < nearest) {
            nearest = d;
            pick = i;
        }
    }
    return pick;
}

void WetMarks::Show(size_t i) {
    MeshRenderer* r = marks_[i].Get();
    if (!r) return;
    r->Owner().SetActive(wetness_[i] > 0.0f);
    GroundDecal::Place(*r, places_[i], size, {glm::vec3(wetColor), wetColor.w * wetness_[i]});
}

void WetMarks::Reflect(TypeBuilder<WetMarks>& t) {
    t.Field("thrower", &WetMarks::thrower)
        .Field("dryTime", &WetMarks::dryTime)
        .Field("size", &WetMarks::size)
        .Field("wetColor", &WetMarks::wetColor);
}

}  // namespace emberhold
