/*
 * Checks what a preference store does when the file it loads is damaged, wholly or in part. An
 * unreadable file is moved aside under a new name and the store starts empty, while a single bad
 * entry is dropped alone and a copy of the whole original is kept. Both parameterised tests follow
 * one cycle: write the text, open a store under a log capture, check log, contents and copy, then
 * change a value, flush and reopen to show that the recovery lasts. The parse tests skip the disk
 * and call the parser directly.
 */
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/storage/PreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using emberhold::test::LogCapture;
using emberhold::test::TempDir;
using platform::PreferenceStore;

// A file that cannot be opened reads as an empty string, so tests that expect empty content must
// prove by other means that the file exists.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Holds one entry of each type, and serves as the valid base that the cut and trailing-garbage
// cases damage.
std::string GoodFileText() {
    PreferenceStore::Entries entries;
    entries["user.dat"] = std::string(R"({"coins":120,"level":4})");
    entries["SoundOn"] = int32_t{1};
    entries["LevelListPosition"] = 0.75f;
    return PreferenceStore::Serialize(entries);
}

struct UnreadableFile {
    // Becomes the suffix of the test name, so it must be unique among the cases and made of
    // characters that GoogleTest allows in names.
    const char* name;
    std::string content;
    const char* reason;  // part of the reported error
};

class PreferenceStoreUnreadableFile : public testing::TestWithParam<UnreadableFile> {};

TEST_P(PreferenceStoreUnreadableFile, IsKeptAsideReportedAndReplacedByDefaults) {
    const UnreadableFile& c = GetParam();
    TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    // Has no dot after "bad", so the search for "prefs.json.bad." below skips it and counts just
    // the copy made by this load.
    const auto older = dir.Path() / "prefs.json.bad";
    WriteFile(file, c.content);
    WriteFile(older, "an older bad file");
    std::filesystem::path bad;
    {
        // Must be created before the store, because the constructor loads the file and reports the
        // damage.
        LogCapture log;
        PreferenceStore store(dir.Path());
        const auto copies = dir.Named("prefs.json.bad.");
        ASSERT_EQ(copies.size(), 1u);
        bad = dir.Path() / copies.front();
        EXPECT_TRUE(log.HasError({file.string(), c.reason, bad.string()}))
            << (log.errors.empty() ? "no error" : log.errors.front());
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(store.GetInt("SoundOn", 1), 1);
        // The bad file is moved, not copied, so its old name stays free until the next flush.
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(ReadFile(bad), c.content);
        EXPECT_EQ(ReadFile(older), "an older bad file") << "an older copy is never replaced";

        store.SetInt("SoundOn", 0);
        EXPECT_TRUE(store.Flush());
    }
    LogCapture log;
    PreferenceStore again(dir.Path());
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(again.GetInt("SoundOn", 1), 0);
    EXPECT_EQ(ReadFile(bad), c.content);
}

// The garbage case needs its length of 11 because its first byte is zero: three bytes, the seven
// letters and a final 01. Version 2 and the text "1" are both refused, since the version has to be
// the number 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreUnreadableFile,
    testing::Values(
        UnreadableFile{"CutInHalf", GoodFileText().substr(0, GoodFileText().size() / 2),
                       "syntax error"},
        UnreadableFile{"Garbage", std::string("\x00\xFF\xFEgarbage\x01", 11), "syntax error"},
        UnreadableFile{"Empty", "", "line 1, column 1"},
        UnreadableFile{"OnlySpaces", "  \n", "unexpected end of input"},
        UnreadableFile{"TopLevelArray", "[1, 2, 3]", "top level is not an object"},
        UnreadableFile{"NoVersion", R"({"entries": {}})", "\"version\""},
        UnreadableFile{"NewerVersion", R"({"version": 2, "entries": {}})", "\"version\""},
        UnreadableFile{"VersionAsText", R"({"version": "1", "entries": {}})", "\"version\""},
        UnreadableFile{"NoEntries", R"({"version": 1})", "\"entries\""},
        UnreadableFile{"EntriesAsArray", R"({"version": 1, "entries": [{"i": 1}]})", "\"entries\""},
        UnreadableFile{"TrailingGarbage", GoodFileText() + "}", "syntax error"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct BadEntry {
    const char* name;
    const char* json;
    const char* reason;
};

class PreferenceStoreBadEntry : public testing::TestWithParam<BadEntry> {};

TEST_P(PreferenceStoreBadEntry, IsReportedAndDroppedAlone) {
    const BadEntry& c = GetParam();
    TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    // The case's fragment is spliced in as the value of "bad", between two good entries. It must
    // be valid JSON by itself, or the whole file would count as unreadable instead of one entry.
    const std::string text =
        std::string(R"({"version": 1, "entries": {"good": {"i": 7}, "bad": )") + c.json +
        R"(, "also good": {"s": "x"}}})";
    WriteFile(file, text);
    {
        LogCapture log;
        PreferenceStore store(dir.Path());
        EXPECT_TRUE(log.HasError({file.string(), "\"bad\"", c.reason}))
            << (log.errors.empty() ? "no error" : log.errors.front());
        // Keys come back sorted, not in file order, so "also good" precedes "good".
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"also good", "good"}));
        EXPECT_EQ(store.GetInt("good"), 7);
        // Dropping an entry does not count as a change, so loading alone gives Flush nothing to
        // write.
        EXPECT_FALSE(store.IsDirty());
        const auto copies = dir.Named("prefs.json.bad.");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(dir.Path() / copies.front()), text) << "the dropped entry is kept";

        store.SetInt("good", 8);
        EXPECT_TRUE(store.Flush());
    }
    LogCapture log;
    PreferenceStore again(dir.Path());
    // The flush rewrote the file without the bad entry, so reopening has nothing left to report.
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"also good", "good"}));
    EXPECT_EQ(again.GetInt("good"), 8);
}

// The range cases sit outside the limits: 3000000000 is above 2147483647, -2147483649 is one below
// the smallest 32-bit integer, and 1e39 exceeds the largest float, about 3.4e38. An entry must be
// an object with exactly one type tag, so none, two and a bare number share one reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreBadEntry,
    testing::Values(BadEntry{"IntAsText", R"({"i": "3"})", "does not hold an integer"},
                    BadEntry{"IntWithFraction", R"({"i": 1.5})", "does not hold an integer"},
                    BadEntry{"IntTooBig", R"({"i": 3000000000})", "32-bit"},
                    BadEntry{"IntTooSmall", R"({"i": -2147483649})", "32-bit"},
                    BadEntry{"FloatTooBig", R"({"f": 1e39})", "float range"},
                    BadEntry{"FloatAsWord", R"({"f": "one"})", "does not hold a number"},
                    BadEntry{"StringAsNumber", R"({"s": 1})", "does not hold a string"},
                    BadEntry{"StringAsNull", R"({"s": null})", "does not hold a string"},
                    BadEntry{"UnknownType", R"({"b": true})", "unknown type \"b\""},
                    BadEntry{"TwoTypes", R"({"s": "a", "i": 1})", "exactly one"},
                    BadEntry{"NoType", R"({})", "exactly one"},
                    BadEntry{"BareNumber", "5", "exactly one"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PreferenceStoreParse, AcceptsWhatAPersonMightWriteByHand) {
    std::string error;
    // JSON has no literal for NaN or infinity, so those floats are written as strings. A whole
    // number such as 2 is accepted under "f", and unknown top-level members are ignored.
    const auto parsed = PreferenceStore::Parse(
        R"({"version": 1, "comment": "ignored", "entries": {
              "whole float": {"f": 2}, "nan": {"f": "nan"}, "inf": {"f": "-inf"},
              "unsigned": {"i": 2147483647}, "min": {"i": -2147483648}}})",
        error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(parsed->dropped.empty());
    EXPECT_EQ(std::get<float>(parsed->entries.at("whole float")), 2.f);
    EXPECT_TRUE(std::isnan(std::get<float>(parsed->entries.at("nan"))));
    EXPECT_EQ(std::get<float>(parsed->entries.at("inf")), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(std::get<int32_t>(parsed->entries.at("unsigned")), 2147483647);
    EXPECT_EQ(std::get<int32_t>(parsed->entries.at("min")), -2147483648);
}

TEST(PreferenceStoreParse, SerializedEntriesParseBackTheSame) {
    PreferenceStore::Entries entries;
    entries["a"] = std::string("x\0y", 3);
    entries["b"] = int32_t{-1};
    // Lies below the smallest normal float, about 1.2e-38, so it shows that subnormal values
    // survive the text form. NaN would not fit here, because it never equals itself and the map
    // comparison would fail.
    entries["c"] = 1e-40f;
    std::string error;
    const auto parsed = PreferenceStore::Parse(PreferenceStore::Serialize(entries), error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->entries, entries);
}

TEST(PreferenceStoreCorruptFile, AFolderInPlaceOfTheFileIsReportedAndTheStoreStillWorks) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "prefs.json");
    LogCapture log;
    PreferenceStore store(dir.Path());
    EXPECT_TRUE(log.HasError({"prefs.json", "is a folder, not a file"}));
    store.SetInt("k", 1);
    EXPECT_EQ(store.GetInt("k"), 1);
    // A file cannot be renamed over a folder, so this succeeds only if the folder no longer holds
    // the name prefs.json.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("k"), 1);
}

}  // namespace
