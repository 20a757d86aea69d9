// The shared random source: inclusive float ranges, exclusive integer tops, repeatable seeds.
#include <gtest/gtest.h>

#include <set>

#include "platform/time/Random.h"

namespace emberhold::test {
namespace {

using platform::Random;

constexpr int DRAWS = 20000;

TEST(RandomTest, FloatRangesStayWithinBothEnds) {
    Random::Seed(7);
    struct Case {
        float min, max;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{-5.0f, 5.0f}, Case{2.0f, 2.5f}, Case{3.0f, 3.0f},
                         Case{10.0f, -10.0f}}) {
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < DRAWS; ++i) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // Spread over the whole range, not bunched.
        EXPECT_LE(seenLo, lo + (hi - lo) * 0.01f);
        EXPECT_GE(seenHi, hi - (hi - lo) * 0.01f);
    }
    for (int i = 0; i < DRAWS; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, FloatRangeReachesBothEndsExactlyAndNeverPasses) {
    // Draws are 24-bit steps over [0, 1]. These seeds put a draw on the very top and the very
    // bottom step early; the ends of the range must come out exactly, even where the plain
    // min + (max - min) * 1 rounds past max (it does for this pair).
    const float lo = -82.9911575f, hi = 65.9206696f;
    auto nth = [](uint64_t seed, int skip) {
        Random::Seed(seed);
        for (int i = 0; i < skip; ++i) Random::Value();
    };
    nth(686, 7222);
    EXPECT_EQ(Random::Range(lo, hi), hi);
    nth(686, 7222);
    EXPECT_EQ(Random::Range(hi, lo), lo);
    nth(686, 7222);
    EXPECT_EQ(Random::Value(), 1.0f);
    nth(2238, 12697);
    EXPECT_EQ(Random::Range(lo, hi), lo);
    nth(2238, 12697);
    EXPECT_EQ(Random::Value(), 0.0f);
}

TEST(RandomTest, IntegerRangesExcludeTheTop) {
    Random::Seed(11);
    std::set<int> seen;
    for (int i = 0; i < DRAWS; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(4, 5), 4);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty range: the lower end
    EXPECT_EQ(Random::Range(9, 2), 9);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(RandomTest, SeedingRepeatsTheSequence) {
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::Range(0.0f, 100.0f));
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::InsideUnitSphere().x);
        }
        return out;
    };
    Random::Seed(1234);
    const auto a = draw();
    Random::Seed(1234);
    EXPECT_EQ(draw(), a);
    Random::Seed(1235);
    EXPECT_NE(draw(), a);
}

TEST(RandomTest, InsideUnitSphereFillsTheBall) {
    Random::Seed(3);
    glm::vec3 sum(0.0f);
    int outerShell = 0;
    for (int i = 0; i < DRAWS; ++i) {
        const glm::vec3 p = Random::InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        sum += p;
        outerShell += glm::length(p) > 0.5f;
    }
    EXPECT_LT(glm::length(sum / static_cast<float>(DRAWS)), 0.03f);
    // Uniform in volume: 7/8 of the points lie beyond half the radius.
    EXPECT_NEAR(outerShell / static_cast<double>(DRAWS), 0.875, 0.02);
}

}  // namespace
}  // namespace emberhold::test
