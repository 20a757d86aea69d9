#pragma once
// Small scalar helpers with the game's conventions.
#include <algorithm>

#include <glm/glm.hpp>

namespace platform {

class Mathf {
public:
    /// a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
    static glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
        return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
    }
};

}  // namespace platform
