/*
 * Exercises small helpers: named cooldowns, weighted random picks, layer changes over a subtree
 * and random points in a triangle. The random cases use a fixed seed, so their statistics repeat
 * from run to run.
 */
#include <gtest/gtest.h>

#include "infra/Cooldown.h"
#include "infra/RandomPercent.h"
#include "infra/Utils.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "support/SceneFixture.h"

using emberhold::Utils;
using emberhold::test::SceneFixture;

TEST(Cooldown, CountsRealTimeAndRestartsOnSet) {
    SceneFixture f;
    // A key that was never set counts as not ready, the same answer as one still running.
    EXPECT_FALSE(Cooldown::Get("never"));
    // Under this scale 1.1 s of real time is only 0.66 s of game time, so a cooldown counting game
    // time would still be running at the check below.
    platform::Time::SetTimeScale(0.6f);
    Cooldown::Set("k", 1.0f);
    EXPECT_FALSE(Cooldown::Get("k"));
    f.Step(66);  // 1.1 s of real time
    EXPECT_TRUE(Cooldown::Get("k"));
    Cooldown::Set("k", 1.0f);
    EXPECT_FALSE(Cooldown::Get("k"));
}

TEST(RandomPercent, PicksIndicesInProportionToTheirWeights) {
    platform::Random::Seed(3);
    RandomPercent pick({1, 0, 3});
    // Each index is repeated as often as its weight: 0 once, 1 not at all, 2 three times. An even
    // draw from the four entries then gives index 0 a share of 1/4.
    EXPECT_EQ(pick.data, (std::vector<int32_t>{0, 2, 2, 2}));
    int counts[3] = {};
    for (int i = 0; i < 4000; ++i) ++counts[pick.RandomValue()];
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0] / 4000.0, 0.25, 0.04);
    RandomPercent only({0, 1});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(only.RandomValue(), 1);
    // With no weight above zero there is nothing to draw from, and the answer falls back to 0.
    EXPECT_EQ(RandomPercent({0, -2}).RandomValue(), 0);
}

TEST(Utils, SetsLayersOnEveryLevelOfASubtree) {
    platform::GameObject root("root");
    auto& child = root.AdoptChild(std::make_unique<platform::GameObject>("child"));
    auto& grandchild = child.AdoptChild(std::make_unique<platform::GameObject>("grandchild"));
    Utils::SetLayerRecursively(&root, 11);
    EXPECT_EQ(root.Layer(), 11);
    EXPECT_EQ(grandchild.Layer(), 11);
    // A null root is accepted and does nothing.
    Utils::SetLayerRecursively(nullptr, 3);
    EXPECT_EQ(Utils::Vector3XZ({1, 2, 3}), glm::vec2(1, 3));
}

TEST(Utils, RandomWithinTriangleStaysInsideAndCoversTheArea) {
    platform::Random::Seed(5);
    const std::array<glm::vec2, 3> t{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1)};
    int nearOrigin = 0;
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 p = Utils::RandomWithinTriangle(t);
        EXPECT_GE(p.x, -1e-6f);
        EXPECT_GE(p.y, -1e-6f);
        // The slanted edge is x + y = 1; the small margins allow for float rounding.
        EXPECT_LE(p.x + p.y, 1.0f + 1e-5f);
        if (p.x + p.y < 0.5f) ++nearOrigin;
    }
    EXPECT_NEAR(nearOrigin / 2000.0, 0.25, 0.04);  // a quarter of the area lies below x + y = 0.5
}
