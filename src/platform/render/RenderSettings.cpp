/*
 * Holds the one shared settings object and turns a distance into the share of surface colour that
 * fog leaves.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace platform {

RenderSettings& RenderSettings::Current() {
    static RenderSettings current;
    return current;
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 1.0f;
    distance = std::max(distance, 0.0f);
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // An empty or reversed range cannot be divided by, so fog becomes a hard step at the
            // start distance.
            if (span <= 0.0f) return distance < fogStartDistance ? 1.0f : 0.0f;
            // From 0 to 300, distance 75 gives 225 / 300 = 0.75.
            return std::clamp((fogEndDistance - distance) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential:
            return std::exp(-fogDensity * distance);
        case FogMode::ExponentialSquared: {
            const float x = fogDensity * distance;
            return std::exp(-x * x);
        }
    }
    return 1.0f;
}

}  // namespace platform
