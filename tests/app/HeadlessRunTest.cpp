/*
 * Starts the game as a child process on a temporary data folder and judges it from outside, by its
 * exit code, its trace and the prefs.json it leaves. The profile is JSON inside a string entry of
 * that store, so reading it takes two parses. Runs given the same folder build on each other: a
 * later start reads what the earlier one stored, which the damage and kill tests depend on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/storage/JsonFile.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/UserData.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

using namespace emberhold::test;

namespace {

// Keeps whitespace and line ends as they are; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stored profile of a data folder, parsed; fails the test when unreadable.
nlohmann::ordered_json StoredProfile(const TempDir& d) {
    // ASSERT macros need a void function, so failures are recorded with EXPECT and a null value is
    // returned. Indexing that in a caller gives null again, which fails the comparison there
    // instead of crashing.
    std::string error;
    auto parsed = platform::PreferenceStore::Parse(ReadAll(d.File("prefs.json")), error);
    EXPECT_TRUE(parsed) << error;
    if (!parsed) return {};
    auto it = parsed->entries.find("user.dat");
    EXPECT_NE(it, parsed->entries.end());
    if (it == parsed->entries.end()) return {};
    return nlohmann::ordered_json::parse(std::get<std::string>(it->second));
}

}  // namespace

TEST(HeadlessRun, BootsFromAnEmptyFolderAndStoresAFullProfile) {
    TempDir d;
    const std::string trace = d.File("trace.jsonl");
    ASSERT_EQ(Process::Run({"--headless", "--frames", "600", "--data-dir", d.File("data"),
                            "--trace", trace}),
              0);
    TraceReader t(trace);
    int initWarnings = 0;
    for (const auto& l : t.OfType("log")) {
        EXPECT_NE(l["level"], "error") << l.dump();
        if (l["message"] == "Init game data!") ++initWarnings;
    }
    EXPECT_EQ(initWarnings, 1);
    const auto states = t.OfType("state");
    ASSERT_FALSE(states.empty());
    // No bot plays here, so after 600 frames the game still waits in its warm-up.
    EXPECT_EQ(states.back()["state"], "WarmUp");
    ASSERT_FALSE(t.OfType("prefs_flush").empty());

    std::string error;
    auto parsed = platform::PreferenceStore::Parse(ReadAll(d.File("data/prefs.json")), error);
    ASSERT_TRUE(parsed) << error;
    const auto profile =
        nlohmann::ordered_json::parse(std::get<std::string>(parsed->entries.at("user.dat")));
    // ordered_json keeps the stored order, so this compares the order of the keys as well as their
    // names; a field added to the profile must be added here in its place.
    std::vector<std::string> keys;
    for (auto it = profile.begin(); it != profile.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"vip", "firstOpen", "rateShowed", "coins", "level",
                                              "currentSkin", "ownedSkins", "skinProgress",
                                              "unlockSkinIndex", "keyAmount"}));
    EXPECT_EQ(profile["firstOpen"], false);
}

TEST(HeadlessRun, DamagedStoreIsReportedKeptAsideAndReplacedByAGoodOne) {
    for (const std::string damage : {"half", "garbage"}) {
        // A new folder for each kind of damage, so exactly one set-aside file can be expected
        // below.
        TempDir d;
        ASSERT_EQ(Process::Run({"--headless", "--frames", "5", "--data-dir", d.Path().string()}),
                  0);
        const std::string good = ReadAll(d.File("prefs.json"));
        // The temporary stream closes at the end of this statement, so the damaged bytes are in
        // the file before the next run starts.
        std::ofstream(d.File("prefs.json"), std::ios::trunc)
            << (damage == "half" ? good.substr(0, good.size() / 2)
                                 : std::string("\x01\xff not json"));
        const std::string trace = d.File("trace.jsonl");
        ASSERT_EQ(Process::Run({"--headless", "--frames", "5", "--data-dir", d.Path().string(),
                                "--trace", trace}),
                  0);
        TraceReader t(trace);
        bool reported = false;
        for (const auto& l : t.OfType("log")) reported |= l["level"] == "error";
        EXPECT_TRUE(reported) << damage;
        EXPECT_EQ(d.Named("prefs.json.bad.").size(), 1u) << damage;
        EXPECT_EQ(StoredProfile(d)["level"], 1) << damage;
    }
}

// All rounds share one folder, so each start also has to cope with what the previous kill left
// behind.
TEST(HeadlessRun, KillsAtRandomMomentsNeverLeaveAnUnreadableStore) {
    TempDir d;
    std::mt19937 rng(7);
    for (int round = 0; round < 12; ++round) {
        // Far more frames than fit into the longest wait of 250 ms, so it is the signal that ends
        // the run.
        Process p({"--headless", "--frames", "100000000", "--level", std::to_string(round + 1),
                   "--data-dir", d.Path().string()});
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 250)(rng)));
        // Rounds 2, 5, 8 and 11 ask the process to end; the other eight kill it with no chance to
        // tidy up.
        p.Signal(round % 3 == 2 ? SIGTERM : SIGKILL);
        p.Wait();
        // A kill can come before the first save; having no store yet is acceptable, a half-written
        // one is not.
        if (!std::filesystem::exists(d.File("prefs.json"))) continue;
        std::string error;
        EXPECT_TRUE(platform::PreferenceStore::Parse(ReadAll(d.File("prefs.json")), error))
            << round << ": " << error;
    }
    // A clean quit after all that leaves a complete profile.
    ASSERT_EQ(Process::Run({"--headless", "--frames", "3", "--data-dir", d.Path().string()}), 0);
    EXPECT_EQ(StoredProfile(d)["firstOpen"], false);
}

// Starts at the largest 32-bit int, where adding one for the next level would overflow; a wrapped
// number would be negative and fail the last check.
TEST(HeadlessRun, ALevelPastTheCeilingPlaysAndStoresASaneLevel) {
    TempDir d;
    const std::string trace = d.File("trace.jsonl");
    ASSERT_EQ(Process::Run({"--headless", "--autoplay", "--levels", "2", "--seed", "1", "--level",
                            "2147483647", "--data-dir", d.Path().string(), "--trace", trace}),
              0);
    EXPECT_EQ(StoredProfile(d)["level"], UserData::MAX_LEVEL);
    TraceReader t(trace);
    const auto levels = t.OfType("level");
    ASSERT_EQ(levels.size(), 3u) << "both levels played and the next one begun";
    for (const auto& l : levels) EXPECT_GE(l["number"].get<int>(), 1);
}
