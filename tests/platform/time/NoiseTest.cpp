// Gradient noise in [0, 1] that changes smoothly, and the clamping lerp.
#include <gtest/gtest.h>

#include "platform/time/Mathf.h"
#include "platform/time/Noise.h"

namespace emberhold::test {
namespace {

using platform::Mathf;
using platform::Noise;

// Samples about -41 to 41 in x and -21 to 21 in y, so negative coordinates are covered too. The
// extremes start at the opposite ends, and the last two checks reject noise that stays near the
// middle.
TEST(NoiseTest, PerlinStaysInTheUnitRangeAndVaries) {
    float lo = 1.0f, hi = 0.0f;
    for (int i = -300; i < 300; ++i) {
        for (int j = -300; j < 300; j += 7) {
            const float v = Noise::Perlin(i * 0.137f, j * 0.071f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
}

TEST(NoiseTest, PerlinIsSmooth) {
    // A change below 5e-3 over a step of 1e-3 means a slope below 5 per unit.
    const float step = 1e-3f;
    float worst = 0.0f;
    for (float x = -20.0f; x < 20.0f; x += 0.0331f) {
        const float y = x * 0.7f + 3.0f;
        const float v = Noise::Perlin(x, y);
        worst = std::max(worst, std::abs(Noise::Perlin(x + step, y) - v));
        worst = std::max(worst, std::abs(Noise::Perlin(x, y + step) - v));
    }
    EXPECT_LT(worst, 5e-3f);  // the slope is bounded, also across lattice lines
    // The same point must give the same value again, with no state carried between calls.
    EXPECT_EQ(Noise::Perlin(1.5f, 2.25f), Noise::Perlin(1.5f, 2.25f));
    EXPECT_FLOAT_EQ(Noise::Perlin(3.0f, 4.0f), 0.5f);  // zero on the lattice
}

TEST(MathfTest, LerpClampsItsFraction) {
    struct Case {
        float a, b, t, expected;
    };
    // The cases include falling ranges: from 5 to -5, a fraction of 1.5 is clamped to 1 and gives
    // -5.
    for (const Case c : {Case{0, 10, 0.25f, 2.5f}, Case{0, 10, -1, 0}, Case{0, 10, 2, 10},
                         Case{5, -5, 0.5f, 0}, Case{5, -5, 1.5f, -5}, Case{3, 3, 0.7f, 3}}) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
    }
    EXPECT_EQ(Mathf::Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 0.5f), glm::vec3(1, 2, 3));
    // The vector form clamps alike, and lands exactly on its ends.
    EXPECT_EQ(Mathf::Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 9.0f), glm::vec3(2, 4, 6));
    EXPECT_EQ(Mathf::Lerp(glm::vec3(1), glm::vec3(2, 4, 6), -9.0f), glm::vec3(1));
}

}  // namespace
}  // namespace emberhold::test
