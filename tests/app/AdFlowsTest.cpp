// Ten levels played on a simulated phone by the bot taking the rewarded paths, while the
// simulated network loads and shows with its latency and fails every few loads and shows.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>

#include "app/AutoplayBot.h"
#include "app/Game.h"
#include "platform/sdk/DesktopServices.h"
#include "platform/time/Time.h"
#include "support/StoredProfile.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

using namespace emberhold;
using namespace emberhold::test;
using nlohmann::json;

namespace {

constexpr int LEVELS = 10;
// In seconds. It goes into the remote config and is also the gap the interstitial test expects, so
// the two cannot drift apart.
constexpr int FS_TIME = 20;
constexpr unsigned SEED = 2;

bool IsAd(const json& line, const char* event, const char* format) {
    return line["type"] == "ad" && line["event"] == event && line["format"] == format;
}

// Counts one backend's lines, so a request reported to several would still open a single window.
// value() supplies a default for lines without these keys, which operator[] on a const object
// cannot do.
bool IsRewardedRequest(const json& line) {
    return line["type"] == "analytics" && line["backend"] == "metrics" &&
           line.value("action", "") == "Request" && line.value("ad_type", "") == "RewardedVideo";
}

// One long run in SetUpTestSuite serves all the tests. They just read its trace and stored data,
// so their order does not matter.
class AdFlows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir;
        std::filesystem::create_directories(dir->Path() / "data");
        // Written before the game is created; the temporary stream closes at the end of the
        // statement, so the file is complete by then.
        std::ofstream(dir->File("data/remote_config.json")) << R"({"fs_time": )" << FS_TIME << "}";
        CommandLine options;
        options.headless = options.autoplay = options.autoplayRewards = options.mobileSim = true;
        options.seed = SEED;
        options.dataDir = dir->File("data");
        options.trace = dir->File("trace.jsonl");
        Play(options);
        trace = new TraceReader(options.trace);
    }
    // A function of its own, so the game is destroyed on return, before the trace is read.
    static void Play(const CommandLine& options) {
        Game game(options);
        ASSERT_TRUE(game.Ok());
        ASSERT_NE(game.Services().SimulatedAds(), nullptr);
        // Set ahead of Boot so that ads requested during start-up fall under the failure pattern
        // too.
        game.Services().SimulatedAds()->SetRepeatingFailures(4, 3);
        ASSERT_TRUE(game.Boot());
        AutoplayBot bot(game.GetEngine(), AutoplayBot::Settings::From(options));
        // The frame limit ends a run in which the bot gets stuck; the count of outcomes then shows
        // that levels are missing.
        for (long frame = 0; frame < 400000 && game.FinishedLevels() < LEVELS; ++frame)
            game.Frame(platform::Time::FIXED_CLOCK_FRAME);
        game.Shutdown();
    }
    static void TearDownTestSuite() {
        delete trace;
        delete dir;
    }

    static TempDir* dir;
    static TraceReader* trace;
};

TempDir* AdFlows::dir = nullptr;
TraceReader* AdFlows::trace = nullptr;

TEST_F(AdFlows, TenLevelsAreWonWithEveryRewardedPathTaken) {
    const auto outcomes = trace->OfType("outcome");
    ASSERT_EQ(static_cast<int>(outcomes.size()), LEVELS);
    for (const auto& o : outcomes) EXPECT_EQ(o["result"], "Win") << o.dump();
    for (const auto& l : trace->OfType("log")) EXPECT_NE(l["level"], "error") << l.dump();
    // A set, as each kind of reward has to turn up at least once, however often it is paid.
    std::set<std::string> paid;
    for (const auto& r : trace->OfType("reward")) paid.insert(r["what"].get<std::string>());
    for (const char* what : {"coins", "skip", "more_stars"})
        EXPECT_TRUE(paid.contains(what)) << "no " << what << " reward in the run";
    EXPECT_FALSE(trace->OfType("toast").empty()) << "no request failed";
    // Without a failed show in the run, the failure path would pass untested.
    bool failedShow = false;
    for (const auto& l : trace->OfType("ad")) failedShow |= IsAd(l, "failed_to_show", "rewarded");
    EXPECT_TRUE(failedShow) << "no rewarded ad failed to show";
}

// The gap restarts when an interstitial opens and when a rewarded ad is put on screen.
TEST_F(AdFlows, InterstitialsNeverComeSoonerThanTheConfiguredGap) {
    // Empty until the ads initialize, so an interstitial shown before that fails the test.
    std::optional<double> gapFrom;
    int shown = 0;
    for (const auto& l : trace->OfType("ad")) {
        const double rt = l["rt"].get<double>();
        if (l["event"] == "initialize") gapFrom = rt;
        if (IsAd(l, "show", "interstitial")) {
            ASSERT_TRUE(gapFrom) << l.dump();
            // After a start at 100 s the next show may come at 120 s at the earliest; the small
            // tolerance absorbs rounding.
            EXPECT_GE(rt - *gapFrom, FS_TIME - 1e-3) << l.dump();
            ++shown;
        }
        // Follows the check, so a show is measured against the previous start of the gap and not
        // against itself.
        if (IsAd(l, "opening", "interstitial") || IsAd(l, "show", "rewarded")) gapFrom = rt;
    }
    // Guards against a run with too few interstitials to say anything about the gap between them.
    EXPECT_GE(shown, 2);
}

// Between one rewarded request and the next exactly one thing happens: the reward is paid
// once, or nothing is paid and the no-ad notice shows. A paid skip moves exactly one level.
TEST_F(AdFlows, EachRewardedRequestPaysOnceOrShowsTheNotice) {
    struct Window {
        int rewards = 0;
        int notices = 0;
        std::string first;
    };
    std::vector<Window> windows;
    int level = 0;
    std::optional<int> skippedFrom;
    for (const auto& l : trace->Lines()) {
        // Opens a window that takes in the lines up to the next request; the request's text is
        // kept for the failure message.
        if (IsRewardedRequest(l)) windows.push_back({.first = l.dump()});
        if (l["type"] == "level") {
            // A skip paid on level 3 must be followed by a level line with number 4. The reset
            // below frees later levels from this check.
            if (skippedFrom) {
                EXPECT_EQ(l["number"], *skippedFrom + 1) << l.dump();
            }
            skippedFrom.reset();
            level = l["number"].get<int>();
        }
        // Rewards and notices before the first request belong to no window. The level is tracked
        // above this line, so it is already known when the first skip is paid.
        if (windows.empty()) continue;
        if (l["type"] == "reward") {
            ++windows.back().rewards;
            if (l["what"] == "skip") skippedFrom = level;
        }
        if (l["type"] == "toast" && l["message"] == "No AD available") ++windows.back().notices;
    }
    // Too few requests would let the loop below pass while proving little.
    ASSERT_GE(windows.size(), 4u);
    for (const Window& w : windows)
        EXPECT_TRUE((w.rewards == 1 && w.notices == 0) || (w.rewards == 0 && w.notices == 1))
            << w.rewards << " rewards, " << w.notices << " notices after " << w.first;
}

// The bot buys nothing, so the stored coins are what the levels earned plus the coin rewards.
TEST_F(AdFlows, StoredCoinsAreEarningsPlusRewards) {
    // The expected total comes from the trace and is compared with the profile on disk, so saving
    // is tested as well: levels earning 30 and 40 plus a coin reward of 20 must leave 90.
    long coins = 0;
    for (const auto& o : trace->OfType("outcome")) coins += o["coinEarned"].get<int>();
    for (const auto& r : trace->OfType("reward"))
        if (r["what"] == "coins") coins += r["amount"].get<int>();
    std::string error;
    const auto profile = StoredProfile(dir->File("data"), error);
    ASSERT_TRUE(profile.is_object()) << error;
    EXPECT_EQ(profile["coins"], coins);
}

}  // namespace
