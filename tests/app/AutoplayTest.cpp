#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/storage/PreferenceStore.h"
#include "screens/Leaderboard.h"
#include "support/Process.h"
#include "support/StoredProfile.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

using namespace emberhold::test;

namespace {

int ShippedLevelCount() {
    std::ifstream in(std::string(EMBERHOLD_ASSETS_DIR) + "/Scenes/Gameplay.json");
    const auto scene = nlohmann::json::parse(in);
    return scene["objects"][0]["components"][0]["levelCount"].get<int>();
}

}  // namespace

// The bot must win every shipped level from a fresh profile whatever the seed.
class AutoplayRun : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayRun, WinsEveryShippedLevelWithoutErrors) {
    const int levels = ShippedLevelCount();
    TempDir d;
    const std::string trace = d.File("trace.jsonl");
    ASSERT_EQ(Process::Run({"--headless", "--autoplay", "--levels", std::to_string(levels),
                            "--seed", std::to_string(GetParam()), "--frames", "200000",
                            "--data-dir", d.File("data"), "--trace", trace}),
              0);
    TraceReader t(trace);
    for (const auto& l : t.OfType("log")) EXPECT_NE(l["level"], "error") << l.dump();
    const auto outcomes = t.OfType("outcome");
    ASSERT_EQ(static_cast<int>(outcomes.size()), levels);
    for (const auto& o : outcomes) {
        EXPECT_EQ(o["result"], "Win") << o.dump();
        EXPECT_EQ(o["kills"], o["targets"]) << o.dump();
    }
    const auto levelsPlayed = t.OfType("level");
    ASSERT_EQ(static_cast<int>(levelsPlayed.size()),
              levels + 1);  // the run after the last one has begun
    for (int i = 0; i <= levels; ++i) EXPECT_EQ(levelsPlayed[i]["number"], i + 1);
    EXPECT_FALSE(t.OfType("fire_out").empty());
    // Every win climbs the leaderboard once, each climb starting where the last one ended.
    const auto ranks = t.OfType("rank");
    ASSERT_EQ(ranks.size(), outcomes.size());
    for (size_t i = 1; i < ranks.size(); ++i) EXPECT_EQ(ranks[i]["from"], ranks[i - 1]["to"]);

    // The next button paid every level: the stored profile holds the next level and every coin.
    int coins = 0;
    for (const auto& o : outcomes) coins += o["coinEarned"].get<int>();
    for (const auto& r : t.OfType("reward"))
        if (r["what"] == "coins") coins += r["amount"].get<int>();
    for (const auto& p : t.OfType("purchase")) coins -= p["price"].get<int>();
    std::string error;
    const auto profile = StoredProfile(d.File("data"), error);
    ASSERT_TRUE(profile.is_object()) << error;
    EXPECT_EQ(profile["level"], levels + 1);
    EXPECT_EQ(profile["coins"], coins);
    EXPECT_EQ(store->entries.at(Leaderboard::PLAYER_RANK_KEY),
              platform::PreferenceStore::Value(ranks.back()["to"].get<int32_t>()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayRun, ::testing::Values(1, 2));
