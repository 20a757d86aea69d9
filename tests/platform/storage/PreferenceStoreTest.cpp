/*
 * Covers the typed key-value store in normal use: defaults, change tracking, the file format,
 * failed writes and the process-wide current store. A default-constructed store lives in memory,
 * while one given a folder loads prefs.json when constructed and writes it in Flush if something
 * has changed. Persistence tests therefore flush inside an inner scope and then open a second
 * store on the same folder, so the values they read come from disk. Broken text is repaired when
 * it is set, not when it is written.
 */
#include "platform/storage/PreferenceStore.h"

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using emberhold::test::LogCapture;
using emberhold::test::TempDir;
using platform::PreferenceStore;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PreferenceStore, AbsentKeysReadAsTheGivenDefaults) {
    PreferenceStore store;
    EXPECT_FALSE(store.HasKey("SoundOn"));
    EXPECT_EQ(store.GetString("user.dat"), "");
    EXPECT_EQ(store.GetString("user.dat", "none"), "none");
    EXPECT_EQ(store.GetInt("SoundOn"), 0);
    EXPECT_EQ(store.GetInt("SoundOn", 1), 1);
    EXPECT_EQ(store.GetFloat("LevelListPosition"), 0.f);
    EXPECT_EQ(store.GetFloat("LevelListPosition", 1.f), 1.f);
    // Reading with a default neither creates the key nor marks the store as changed.
    EXPECT_FALSE(store.IsDirty());
}

TEST(PreferenceStore, StoresEachTypeAndReadsOtherTypesAsDefault) {
    PreferenceStore store;
    store.SetString("s", "text");
    store.SetInt("i", -7);
    store.SetFloat("f", 2.5f);

    EXPECT_TRUE(store.HasKey("s") && store.HasKey("i") && store.HasKey("f"));
    EXPECT_EQ(store.GetString("s"), "text");
    EXPECT_EQ(store.GetInt("i"), -7);
    EXPECT_EQ(store.GetFloat("f"), 2.5f);

    // No conversion takes place between types: the integer -7 read as a float gives the caller's
    // default 4, not -7.
    EXPECT_EQ(store.GetInt("s", 3), 3);
    EXPECT_EQ(store.GetFloat("s", 3.f), 3.f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetFloat("i", 4.f), 4.f);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("f", 5), 5);
}

TEST(PreferenceStore, SettingAnotherTypeReplacesTheEntry) {
    PreferenceStore store;
    store.SetInt("k", 1);
    store.SetString("k", "now text");
    // A key has one entry whatever its type, so the old integer is gone and the default comes
    // back.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "now text");
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"k"});
}

TEST(PreferenceStore, DirtyOnlyWhenSomethingChanged) {
    PreferenceStore store;
    // Deleting what is not there changes nothing, so it must not cause a write later.
    store.DeleteKey("missing");
    store.DeleteAll();
    EXPECT_FALSE(store.IsDirty());

    store.SetInt("k", 1);
    EXPECT_TRUE(store.IsDirty());
    // A store without a folder still flushes successfully and clears its changed state.
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());

    store.SetInt("k", 1);
    EXPECT_FALSE(store.IsDirty()) << "same value again";
    store.SetFloat("f", 0.f);
    ASSERT_TRUE(store.Flush());
    // 0.f == -0.f is true in C++, so a plain comparison of old and new value would miss this
    // change and the sign would never be saved.
    store.SetFloat("f", -0.f);
    EXPECT_TRUE(store.IsDirty()) << "-0 is another value than 0";
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("k");
    EXPECT_TRUE(store.IsDirty());
}

TEST(PreferenceStore, DeleteKeyAndDeleteAll) {
    PreferenceStore store;
    store.SetInt("a", 1);
    store.SetString("b", "2");
    store.SetFloat("c", 3.f);
    store.DeleteKey("b");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
}

TEST(PreferenceStore, KeysAreSorted) {
    PreferenceStore store;
    // The order is by character code, so upper case sorts before lower case and "user.dat" comes
    // after "VibrateOn".
    for (const char* key : {"VibrateOn", "user.dat", "SoundOn", "MusicOn", "COUNTRY_CODE_KEY"}) {
        store.SetInt(key, 1);
    }
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"COUNTRY_CODE_KEY", "MusicOn", "SoundOn",
                                                      "VibrateOn", "user.dat"}));
}

TEST(PreferenceStore, ReopenedStoreHoldsWhatWasFlushed) {
    TempDir dir;
    const std::string record =
        R"({"vip":false,"firstOpen":true,"coins":120,"ownedSkins":[0,3,3],"skinProgress":0.35})";
    {
        PreferenceStore store(dir.Path());
        store.SetString("user.dat", record);
        store.SetInt("SoundOn", 0);
        store.SetInt("min", std::numeric_limits<int32_t>::min());
        store.SetInt("max", std::numeric_limits<int32_t>::max());
        store.SetFloat("LevelListPosition", 0.1f);
        // The empty string is an ordinary key and must survive the file like the others.
        store.SetString("", "empty key");
        store.SetString("../../etc/passwd", "a key is never a path");
        store.SetString("unicode", "Grüße 🔥 \"quoted\"\n\ttabbed \\ \x01");
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore again(dir.Path());
    EXPECT_EQ(again.GetString("user.dat"), record);
    EXPECT_EQ(again.GetInt("SoundOn", 1), 0);
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(again.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(again.GetFloat("LevelListPosition"), 0.1f);
    EXPECT_EQ(again.GetString(""), "empty key");
    EXPECT_EQ(again.GetString("../../etc/passwd"), "a key is never a path");
    EXPECT_EQ(again.GetString("unicode"), "Grüße 🔥 \"quoted\"\n\ttabbed \\ \x01");
    EXPECT_FALSE(again.IsDirty());
    EXPECT_EQ(std::filesystem::directory_iterator(dir.Path())->path().filename(), "prefs.json");
}

TEST(PreferenceStore, FloatsRoundTripBitExact) {
    // Picks values that a short decimal form or a detour through another type could damage:
    // negative zero, the smallest subnormal, both extremes and the infinities. The literal
    // 16777217 is 2^24 + 1, which a float cannot hold, so it is already rounded to 16777216 here.
    const float values[] = {0.f,
                            -0.f,
                            0.1f,
                            1.f / 3.f,
                            -123456.789f,
                            16777217.f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::epsilon(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    TempDir dir;
    {
        PreferenceStore store(dir.Path());
        for (std::size_t i = 0; i < std::size(values); ++i) {
            store.SetFloat(fmt::format("f{}", i), values[i]);
        }
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore again(dir.Path());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // Bits are compared because == treats 0 and -0 as equal. The default of 42 matters as
        // well: the first value is 0, so a default of 0 would hide a lost entry.
        EXPECT_EQ(std::bit_cast<uint32_t>(again.GetFloat(fmt::format("f{}", i), 42.f)),
                  std::bit_cast<uint32_t>(values[i]))
            << "value " << values[i];
    }
    // Just being NaN is required; the exact bit pattern is not part of the promise.
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
}

TEST(PreferenceStore, FileIsVersionedReadableJsonKeepingTypes) {
    TempDir dir;
    PreferenceStore store(dir.Path());
    store.SetInt("SoundOn", 1);
    store.SetString("user.dat", "{}");
    store.SetFloat("LevelListPosition", 1.5f);
    ASSERT_TRUE(store.Flush());
    // Parsed with the JSON library and not through the store, so a matching change to both its
    // writer and its reader cannot slip through. Files already on disk depend on the names
    // "version" and "entries" and on the tags "i", "s" and "f", which carry the type of each
    // value.
    const auto json = nlohmann::json::parse(ReadFile(store.FilePath()));
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["entries"]["SoundOn"], nlohmann::json({{"i", 1}}));
    EXPECT_EQ(json["entries"]["user.dat"], nlohmann::json({{"s", "{}"}}));
    EXPECT_EQ(json["entries"]["LevelListPosition"], nlohmann::json({{"f", 1.5}}));
}

TEST(PreferenceStore, BrokenUtf8IsStoredWithReplacementAndReported) {
    TempDir dir;
    LogCapture log;
    {
        PreferenceStore store(dir.Path());
        store.SetString("bad\xFFkey", "caf\xC3");
        // The key was repaired as it was set, so the lookup uses U+FFFD in place of the FF byte.
        EXPECT_EQ(store.GetString("bad\xEF\xBF\xBDkey"), "caf\xEF\xBF\xBD");
        ASSERT_TRUE(store.Flush());
    }
    // One warning is for the key and one for the value; flushing the repaired text adds none.
    EXPECT_EQ(log.warnings.size(), 2u);
    PreferenceStore again(dir.Path());
    EXPECT_EQ(again.GetString("bad\xEF\xBF\xBDkey"), "caf\xEF\xBF\xBD");
}

TEST(PreferenceStore, FlushOfACleanStoreWritesNothing) {
    TempDir dir;
    PreferenceStore store(dir.Path());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));

    store.SetInt("k", 1);
    ASSERT_TRUE(store.Flush());
    // Removing the file behind the store's back makes a needless write visible, as the file would
    // reappear. It also shows that Flush goes by the store's own changed state and does not look
    // at the disk.
    std::filesystem::remove(store.FilePath());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()))
        << "nothing changed since the last flush";
}

TEST(PreferenceStore, ChangesNotFlushedAreNotOnDisk) {
    TempDir dir;
    {
        PreferenceStore store(dir.Path());
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Flush());
        // Left unflushed on purpose: destroying the store does not save, so callers have to flush
        // what they want to keep.
        store.SetInt("lost", 2);
    }
    PreferenceStore again(dir.Path());
    EXPECT_TRUE(again.HasKey("kept"));
    EXPECT_FALSE(again.HasKey("lost"));
}

TEST(PreferenceStore, DeleteAllFlushedLeavesAnEmptyStore) {
    TempDir dir;
    {
        PreferenceStore store(dir.Path());
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Flush());
        store.DeleteAll();
        // Emptying the store is a change like any other and must replace the file, or the old
        // entry would return on the next load.
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_TRUE(PreferenceStore(dir.Path()).Keys().empty());
}

TEST(PreferenceStore, FailedWriteKeepsChangesAndRetries) {
    TempDir dir;
    // A regular file in the place of a parent folder makes the write fail for every user, even one
    // whom permission bits would not stop.
    const auto blocker = dir.Path() / "not-a-folder";
    std::ofstream(blocker) << "a regular file where the data folder's parent should be";
    LogCapture log;
    PreferenceStore store(blocker / "data");
    EXPECT_TRUE(log.errors.empty()) << "a store whose folder does not exist loads empty";

    store.SetInt("coins", 5);
    bool flushed = true;
    EXPECT_NO_THROW(flushed = store.Flush());
    EXPECT_FALSE(flushed);
    // A failed flush keeps the store marked as changed, which is what lets a later call try again.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(log.HasError({"cannot write", "prefs.json"}));
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.errors.size(), 1u) << "the same failure is reported once";

    std::filesystem::remove(blocker);
    std::filesystem::create_directories(blocker / "data");
    // No value is set again before this call; the pending change from the failed attempts is what
    // gets written.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(PreferenceStore(blocker / "data").GetInt("coins"), 5);
}

TEST(PreferenceStore, CurrentFallsBackToAStoreThatNeverWrites) {
    // Clears the current store, so that Current has to hand out its in-memory fallback,
    // recognisable by its empty file path.
    PreferenceStore::SetCurrent(nullptr);
    PreferenceStore& fallback = PreferenceStore::Current();
    EXPECT_TRUE(fallback.FilePath().empty());
    fallback.SetInt("k", 1);
    EXPECT_TRUE(fallback.Flush());
    EXPECT_EQ(fallback.GetInt("k"), 1);
    EXPECT_EQ(&PreferenceStore::Current(), &fallback);
    // The fallback is one object shared by the whole process, so its entry is removed to keep it
    // from leaking into other tests.
    fallback.DeleteAll();
    fallback.Flush();
}

TEST(PreferenceStore, CurrentIsTheStoreSetUntilItIsDestroyed) {
    // Relies on no store being set at this point; otherwise the reference would not be the
    // fallback.
    PreferenceStore& fallback = PreferenceStore::Current();
    {
        PreferenceStore store;
        PreferenceStore::SetCurrent(&store);
        EXPECT_EQ(&PreferenceStore::Current(), &store);
    }
    // The store withdraws itself when destroyed. Without that, Current would return a reference to
    // a dead object.
    EXPECT_EQ(&PreferenceStore::Current(), &fallback);
}

TEST(PreferenceStore, DeletesOnlyPlainNamesBesideItsFile) {
    TempDir dir;
    const auto data = dir.Path() / "data";
    std::filesystem::create_directories(data);
    for (const auto& path : {data / "user.dat", data / "shop_save", dir.Path() / "outside"})
        std::ofstream(path) << "x";
    PreferenceStore store(data);
    LogCapture logs;
    store.DeleteFilesBeside({"user.dat", "shop_save", "../outside", "..", ""});
    EXPECT_FALSE(std::filesystem::exists(data / "user.dat"));
    EXPECT_FALSE(std::filesystem::exists(data / "shop_save"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "outside"));
    // One error for each refused name: "../outside", ".." and the empty string. The refusals do
    // not stop the two plain names from being deleted.
    EXPECT_EQ(logs.errors.size(), 3u);
    EXPECT_TRUE(logs.HasError({"not deleting \"../outside\"", "not a plain file name"}));
    PreferenceStore().DeleteFilesBeside({"user.dat"});  // in memory: nothing to delete
}

}  // namespace
