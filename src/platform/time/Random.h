#pragma once
// The one shared random source of the game. Seedable (--seed) so runs repeat exactly.
// Float ranges include both ends; integer ranges exclude the upper end.
#include <cstdint>

#include <glm/glm.hpp>

namespace platform {

class Random {
public:
    /// Restarts the sequence from `seed`.
    static void Seed(uint64_t seed);
    /// Uniform float in [min, max].
    static float Range(float min, float max);
    /// Uniform integer in [min, max); `min` when the range is empty.
    static int Range(int min, int max);
    /// Uniform float in [0, 1].
    static float Value();
    /// Uniform point inside the unit sphere.
    static glm::vec3 InsideUnitSphere();
};

}  // namespace platform
