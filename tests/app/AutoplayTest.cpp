#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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
    // The count is found by position: the scene's first object must have levelCount in its first
    // component, so reordering the asset breaks this lookup.
    const auto scene = nlohmann::json::parse(in);
    return scene["objects"][0]["components"][0]["levelCount"].get<int>();
}

int SoundsOf(const TraceReader& t, const std::string& key) {
    int n = 0;
    for (const auto& s : t.OfType("sound")) n += s["key"] == key;
    return n;
}

// A good player has room: the bot wins each level with at least a quarter of its time left.
void ExpectEveryLevelLeftTime(const TraceReader& t) {
    const auto starts = t.OfType("timer");
    const auto outcomes = t.OfType("outcome");
    ASSERT_EQ(starts.size(), outcomes.size());
    for (size_t i = 0; i < starts.size(); ++i) {
        const double allowance = starts[i]["seconds"].get<double>();
        const double used = outcomes[i]["t"].get<double>() - starts[i]["t"].get<double>();
        EXPECT_LE(used, 0.75 * allowance) << "level " << i + 1;
    }
}

// Every click and every fire out is heard; water on fire, landing stars and coins and the rank
// climb have their own sounds.
void ExpectSoundsForClicksAndFires(const TraceReader& t) {
    EXPECT_EQ(SoundsOf(t, "click"), static_cast<int>(t.OfType("click").size()));
    EXPECT_EQ(SoundsOf(t, "fire-out"), static_cast<int>(t.OfType("fire_out").size()));
    for (const char* key : {"sizzle", "star", "coin"}) EXPECT_GT(SoundsOf(t, key), 0) << key;
    EXPECT_EQ(SoundsOf(t, "rank"), static_cast<int>(t.OfType("rank").size()));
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
    ExpectEveryLevelLeftTime(t);
    ExpectSoundsForClicksAndFires(t);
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
    std::ifstream in(d.File("data/prefs.json"));
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const auto store = platform::PreferenceStore::Parse(text, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->entries.at(Leaderboard::PLAYER_RANK_KEY),
              platform::PreferenceStore::Value(ranks.back()["to"].get<int32_t>()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayRun, ::testing::Values(1, 2));

// A player who never drags loses the level to its timer; with the remote switch off, the
// level waits for ever.
TEST(IdleRun, TimesOutWithinTheLevelsAllowanceUnlessTheTimerIsSwitchedOff) {
    TempDir d;
    const std::string trace = d.File("trace.jsonl");
    ASSERT_EQ(Process::Run({"--headless", "--autoplay", "idle", "--levels", "1", "--frames", "8000",
                            "--data-dir", d.File("data"), "--trace", trace}),
              0);
    TraceReader t(trace);
    const auto starts = t.OfType("timer");
    const auto outcomes = t.OfType("outcome");
    ASSERT_FALSE(starts.empty());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0]["result"], "Timeout");
    EXPECT_TRUE(t.OfType("fire_out").empty());
    const double used = outcomes[0]["t"].get<double>() - starts[0]["t"].get<double>();
    EXPECT_NEAR(used, starts[0]["seconds"].get<double>(), 0.05);

    TempDir off;
    std::filesystem::create_directories(off.File("data"));
    std::ofstream(off.File("data/remote_config.json")) << R"({"use_timer": "false"})";
    const std::string offTrace = off.File("trace.jsonl");
    ASSERT_EQ(Process::Run({"--headless", "--autoplay", "idle", "--frames", "6000", "--data-dir",
                            off.File("data"), "--trace", offTrace}),
              0);
    TraceReader o(offTrace);
    EXPECT_TRUE(o.OfType("timer").empty());
    EXPECT_TRUE(o.OfType("outcome").empty());
}
