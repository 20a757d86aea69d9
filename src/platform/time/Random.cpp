#include "platform/time/Random.h"

#include <cmath>
#include <random>

namespace platform {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0x5eed);
    return engine;
}
// 24 random bits scaled so that 1.0 itself can come out.
float Unit() {
    return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

float Random::Value() {
    return Unit();
}

// std::lerp is exact at both ends and monotonic, so results never round past `max`.
float Random::Range(float min, float max) {
    return std::lerp(min, max, Unit());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Engine()() % span));
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace platform
