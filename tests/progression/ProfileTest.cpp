/*
 * Tests the player's saved record from load to store. Profile reads the record at its first
 * Instance() call, so a test puts the stored text in place, and starts its LogCapture, before that
 * call. Setters change memory and the next frame writes the record, while SaveData, pause and quit
 * write without a Step. A record that can't be read is copied to another key, and single bad
 * values are replaced or dropped, with errors in the log.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/EventManager.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/SetAside.h"
#include "progression/Profile.h"
#include "progression/UserSettings.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;

namespace {

// Counts the notifications it gets, since the test cares how often the event is posted and not
// what it carries.
class CoinProbe : public platform::Component {
public:
    int heard = 0;
    void OnCoin(GameEvent, platform::Component*, std::optional<int>) { ++heard; }
};

std::string Stored(SceneFixture& f) {
    return f.Prefs().GetString(Profile::SAVE_NAME);
}

// The one set-aside copy of the record; fails the test when there is not exactly one.
std::string CopyOfRecord(SceneFixture& f) {
    std::vector<std::string> copies;
    for (const auto& key : f.Prefs().Keys())
        if (platform::SetAside::IsCopyOf(key, Profile::SAVE_NAME)) copies.push_back(key);
    EXPECT_EQ(copies.size(), 1u);
    return copies.empty() ? "" : copies.front();
}

}  // namespace

TEST(Profile, FirstLaunchStartsFreshWithOneWarningAndWritesNothingYet) {
    SceneFixture f;
    LogCapture logs;
    Profile* p = Profile::Instance();
    EXPECT_EQ(p->Level(), 1);
    EXPECT_EQ(p->Coins(), 0);
    EXPECT_TRUE(p->FirstOpen());
    EXPECT_EQ(logs.warnings, std::vector<std::string>{"Init game data!"});
    f.Step(3);
    EXPECT_FALSE(f.Prefs().HasKey(Profile::SAVE_NAME));
}

TEST(Profile, ChangesInOneFrameAreWrittenOnceAndCoinsPostEachTime) {
    SceneFixture f;
    Profile* p = Profile::Instance();
    auto& probe = platform::GameObject::Create("probe").AddComponent<CoinProbe>();
    EventManager::Instance()->AddListener(GameEvent::OnCoinChange,
                                          OnEvent(&probe, &CoinProbe::OnCoin));
    p->SetCoins(10);
    // Two changes give two events but a single write: the record appears with the next frame and
    // holds the last value, 20.
    p->SetCoins(20);
    EXPECT_EQ(probe.heard, 2);
    EXPECT_FALSE(f.Prefs().HasKey(Profile::SAVE_NAME));
    f.Step();
    EXPECT_NE(Stored(f).find("\"coins\":20"), std::string::npos);
    EXPECT_FALSE(p->needSave);
}

TEST(Profile, StoredFormHasTheTenKeysInOrder) {
    SceneFixture f;
    Profile* p = Profile::Instance();
    p->UnlockSkin(PlayerSkin::DJ);
    // DJ is stored as 1. The second unlock is appended, not merged, hence [1,1] in the text below.
    p->UnlockSkin(PlayerSkin::DJ);
    EXPECT_TRUE(p->OwnedSkin(PlayerSkin::DJ));
    p->SaveData();
    EXPECT_EQ(Stored(f),
              "{\"vip\":false,\"firstOpen\":true,\"rateShowed\":false,\"coins\":0,\"level\":1,"
              "\"currentSkin\":1,"
              "\"ownedSkins\":[1,1],\"skinProgress\":0.0,\"unlockSkinIndex\":0,\"keyAmount\":0}");
}

TEST(Profile, PauseWritesAtOnceAndQuitClearsFirstOpen) {
    SceneFixture f;
    Profile* p = Profile::Instance();
    // No setter has run, so this shows that a pause writes even an unchanged record.
    f.Engine().Pause(true);
    EXPECT_NE(Stored(f).find("\"firstOpen\":true"), std::string::npos);
    f.Engine().Quit();
    EXPECT_NE(Stored(f).find("\"firstOpen\":false"), std::string::npos);
    EXPECT_FALSE(p->data.firstOpen);
}

TEST(Profile, ReadsStoredRecordsKeepingDefaultsForWhatIsMissingOrWrong) {
    struct Case {
        const char* stored;
        int level, coins, keyAmount;
        bool firstOpen;
        size_t errors;
    };
    // Each value is judged alone: "lots" costs only the coins, while level 9 is kept. Text that
    // isn't a complete JSON object loses everything, so the cut-off record gives 0 coins and not
    // 5. Numbers outside their range go to the nearest limit, so coins -1 becomes 0 and level -5
    // becomes 1, with one error each. In the last row the four errors are currentSkin, the entries
    // -1 and 42, and skinProgress.
    for (const Case c : {
             Case{R"({"vip":false,"firstOpen":false,"coins":70,"level":4,"ownedSkins":[2]})", 4, 70,
                  0, false, 0},
             Case{R"({"coins":"lots","level":9})", 9, 0, 0, true, 1},
             Case{R"({"level":3.5,"keyAmount":2})", 1, 0, 2, true, 1},
             Case{R"([1,2,3])", 1, 0, 0, true, 1},
             Case{"{\"coins\":5,", 1, 0, 0, true, 1},
             Case{R"({"coins":2147483647,"level":2147483647,"keyAmount":3})", 1'000'000,
                  1'000'000'000, 3, true, 2},
             Case{R"({"coins":-1,"level":-5,"keyAmount":2000000,"unlockSkinIndex":-3})", 1, 0,
                  1'000'000, true, 4},
             Case{R"({"level":2,"currentSkin":99,"ownedSkins":[1,-1,42],"skinProgress":1e308})", 2,
                  0, 0, true, 4},
         }) {
        SceneFixture f;
        f.Prefs().SetString(Profile::SAVE_NAME, c.stored);
        LogCapture logs;
        Profile* p = Profile::Instance();
        EXPECT_EQ(p->Level(), c.level) << c.stored;
        EXPECT_EQ(p->Coins(), c.coins) << c.stored;
        EXPECT_EQ(p->KeyAmount(), c.keyAmount) << c.stored;
        EXPECT_EQ(p->FirstOpen(), c.firstOpen) << c.stored;
        EXPECT_EQ(logs.errors.size(), c.errors) << c.stored;
        // The warning belongs to a first launch. A damaged record still counts as a record, so it
        // brings errors and not the warning.
        EXPECT_TRUE(logs.warnings.empty()) << c.stored;
    }
}

TEST(Profile, UnreadableRecordIsKeptAsideBeforeItIsOverwritten) {
    SceneFixture f;
    f.Prefs().SetString(Profile::SAVE_NAME, "garbage{");
    Profile* p = Profile::Instance();
    p->SetCoins(3);
    f.Step();
    const std::string copy = CopyOfRecord(f);
    EXPECT_EQ(f.Prefs().GetString(copy), "garbage{");
    EXPECT_NE(Stored(f).find("\"coins\":3"), std::string::npos);
}

TEST(Profile, ARecordStoredAsABareNumberKeepsItsValueInItsCopy) {
    SceneFixture f;
    // The entry is a number, not text. Its copy must keep that type, since GetInt with the
    // fallback -1 has to return 42.
    f.Prefs().SetInt(Profile::SAVE_NAME, 42);
    LogCapture logs;
    EXPECT_EQ(Profile::Instance()->Level(), 1);
    EXPECT_TRUE(logs.HasError({"user.dat", "not a JSON object", "user.dat.bad."}));
    EXPECT_EQ(f.Prefs().GetInt(CopyOfRecord(f), -1), 42);
}

TEST(Profile, OutOfRangeValuesAreHeldToTheirRangeAndTheRestOfTheRecordKept) {
    SceneFixture f;
    f.Prefs().SetString(Profile::SAVE_NAME,
                        R"({"vip":true,"coins":2147483647,"currentSkin":-1,"ownedSkins":[2,9,3]})");
    LogCapture logs;
    Profile* p = Profile::Instance();
    EXPECT_TRUE(p->VIP());
    EXPECT_EQ(p->Coins(), UserData::MAX_COINS);
    EXPECT_EQ(p->CurrentSkin(), PlayerSkin::Default);
    EXPECT_EQ(p->data.ownedSkins, (std::vector<PlayerSkin>{PlayerSkin::Lee, PlayerSkin::Police}));
    EXPECT_TRUE(logs.HasError({"user.dat", "coins", "2147483647", "1000000000"}));
    EXPECT_TRUE(logs.HasError({"user.dat", "ownedSkins", "9", "dropped"}));

    p->SetLevel(std::numeric_limits<int>::max());
    EXPECT_EQ(p->Level(), UserData::MAX_LEVEL);
    // Level() is at its limit, far below the int maximum, so adding one can't overflow and
    // SetLevel holds it again.
    p->SetLevel(p->Level() + 1);
    EXPECT_EQ(p->Level(), UserData::MAX_LEVEL);
    p->SetCoins(-5);
    EXPECT_EQ(p->Coins(), 0);
    // NaN compares false with everything, so a plain range check would let it pass.
    p->SetSkinProgress(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(p->SkinProgress(), 0.0f);
}

TEST(Profile, ClearUserDataEmptiesTheStoreButKeepsTheRecordInMemory) {
    SceneFixture f;
    Profile* p = Profile::Instance();
    p->SetCoins(40);
    f.Step();
    // Puts a key of another class in the store, so the empty check covers more than the profile's
    // record.
    UserSettings::Instance()->SetSoundOn(false);
    p->ClearUserData();
    EXPECT_TRUE(f.Prefs().Keys().empty());
    EXPECT_EQ(p->Coins(), 40);
    // The next change writes the whole record from memory, which brings the 40 coins back into the
    // emptied store.
    p->SetLevel(2);
    f.Step();
    EXPECT_NE(Stored(f).find("\"coins\":40"), std::string::npos);
}

TEST(UserSettings, SwitchesDefaultOnAndStoreOneOrZero) {
    SceneFixture f;
    UserSettings* s = UserSettings::Instance();
    EXPECT_TRUE(s->SoundOn());
    EXPECT_TRUE(s->MusicOn());
    EXPECT_FLOAT_EQ(s->LevelListPosition(), 1.0f);
    s->SetSoundOn(false);
    // The fallback -1 tells a stored 0 from a missing key.
    EXPECT_EQ(f.Prefs().GetInt("SoundOn", -1), 0);
    EXPECT_FALSE(s->SoundOn());
    f.Prefs().SetInt("VibrateOn", 7);
    EXPECT_TRUE(s->VibrateOn());
}
