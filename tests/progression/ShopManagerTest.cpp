/*
 * Tests the shop's record of owned skins and the chosen one, the order in which skins are offered,
 * and the models and icons behind the names. ShopManager loads its record at the first Instance()
 * call, so stored text is set before it; later changes are written at once, with no Step needed.
 * Owned skins live in two places, the shop's record and the Profile, and the random reward looks
 * at the Profile.
 */
#include <gtest/gtest.h>

#include <set>

#include "characters/SkinTint.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Attachment.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/SetAside.h"
#include "player/PlayerTPV.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;

namespace {

std::string Stored(SceneFixture& f) {
    return f.Prefs().GetString(ShopManager::SAVE_NAME);
}

// Unlocks the given skins in order on top of the starting one. Each unlock also selects its skin,
// so the last one given ends up current.
ShopManager& ShopWithOwned(std::initializer_list<PlayerSkin> owned) {
    ShopManager& shop = *ShopManager::Instance();
    for (PlayerSkin s : owned) shop.Unlock(SkinName(s));
    return shop;
}

}  // namespace

TEST(ShopManager, FirstStartOwnsAndSelectsTheStartingSkinAndStoresIt) {
    SceneFixture f;
    LogCapture logs;
    ShopManager& shop = *ShopManager::Instance();
    EXPECT_TRUE(shop.Initialized);
    EXPECT_TRUE(shop.Owned("Default"));
    EXPECT_EQ(shop.CurrentSkin(), "Default");
    EXPECT_EQ(shop.Data().skinList.size(), 9u);
    EXPECT_EQ(Stored(f), R"({"owned":["Default"],"currentSkin":"Default"})");
    EXPECT_EQ(logs.warnings, std::vector<std::string>{"Init shop data!"});
    EXPECT_TRUE(logs.errors.empty());
}

TEST(ShopManager, StoredRecordIsReadBackAndEveryChangeIsWrittenAtOnce) {
    SceneFixture f;
    f.Prefs().SetString(ShopManager::SAVE_NAME,
                        R"({"owned":["Default","Nurse","Nurse"],"currentSkin":"Nurse"})");
    LogCapture logs;
    ShopManager& shop = *ShopManager::Instance();
    EXPECT_EQ(shop.data.owned, (std::vector<std::string>{"Default", "Nurse", "Nurse"}));
    EXPECT_EQ(shop.CurrentSkin(), "Nurse");
    EXPECT_TRUE(logs.warnings.empty());
    EXPECT_TRUE(logs.errors.empty());
    shop.SetCurrentSkin("Lee");  // not owned: nothing checks it
    EXPECT_EQ(shop.CurrentSkin(), "Lee");
    EXPECT_FALSE(shop.Owned("Lee"));
    EXPECT_EQ(Stored(f), R"({"owned":["Default","Nurse","Nurse"],"currentSkin":"Lee"})");
    shop.Unlock("DJ");
    EXPECT_EQ(Stored(f), R"({"owned":["Default","Nurse","Nurse","DJ"],"currentSkin":"DJ"})");
}

TEST(ShopManager, DuplicateUnlocksCountTowardAFullShop) {
    SceneFixture f;
    ShopManager& shop = *ShopManager::Instance();
    // IsFullSkin compares the number of entries with the size of the catalogue, not the distinct
    // names. The starting skin and seven DJs make 8 of 9; one more DJ makes 9, though Lee is still
    // missing.
    for (int i = 0; i < 7; ++i) shop.Unlock("DJ");
    EXPECT_FALSE(shop.IsFullSkin());  // 8 entries, 9 skins
    shop.Unlock("DJ");
    EXPECT_TRUE(shop.IsFullSkin());
    EXPECT_FALSE(shop.Owned("Lee"));
}

TEST(ShopManager, SkinInProgressWalksTheUnlockOrder) {
    struct Case {
        std::initializer_list<PlayerSkin> owned;
        int32_t index;
        PlayerSkin expected;
    };
    using S = PlayerSkin;
    const std::initializer_list<S> all{
        S::DJ,       S::Lee,   S::Police, S::FireFighter, S::FootballPlayer,
        S::Gardener, S::Nurse, S::Worker};
    // The index wraps around the eight skins of the unlock order: 9 lands on 1, Lee, and -1 on 7,
    // Worker. C++ gives -1 % 8 as -1, so negatives need their own care; INT32_MIN divides evenly
    // and lands on 0. When the skin at the index is owned, the search begins at the head of the
    // order, so owning Police at index 2 gives DJ and not the skin after Police. With all eight
    // owned the answer is Default.
    for (const Case& c : {
             Case{{}, 0, S::DJ},
             Case{{}, 9, S::Lee},
             Case{{S::Police}, 2, S::DJ},
             Case{{S::DJ, S::Police}, 2, S::Lee},
             Case{{S::DJ}, 0, S::Lee},
             Case{{}, 7, S::Worker},
             Case{all, 3, S::Default},
             Case{{}, -1, S::Worker},  // a level below 1 from a damaged profile
             Case{{}, INT32_MIN, S::DJ},
         }) {
        SceneFixture f;
        ShopManager& shop = ShopWithOwned(c.owned);
        EXPECT_EQ(shop.SkinInProgress(c.index), c.expected) << c.index;
    }
}

TEST(ShopManager, RandomRewardSkinPicksAmongTheSkinsTheProfileLacks) {
    SceneFixture f;
    ShopManager& shop = *ShopManager::Instance();
    Profile& profile = *Profile::Instance();
    std::set<PlayerSkin> seen;
    // If the eight skins are equally likely, the chance that 200 draws miss one of them is about 8
    // * (7/8)^200, or 2e-11, so the test doesn't fail by bad luck.
    for (int i = 0; i < 200; ++i) seen.insert(shop.RandomRewardSkin());
    EXPECT_EQ(seen.size(), ShopManager::UNLOCK_SKIN_LIST.size());
    EXPECT_FALSE(seen.count(PlayerSkin::Default));

    for (PlayerSkin s : ShopManager::UNLOCK_SKIN_LIST)
        if (s != PlayerSkin::Gardener) profile.UnlockSkin(s);
    shop.Unlock("Gardener");  // the shop's record does not count here
    for (int i = 0; i < 20; ++i) EXPECT_EQ(shop.RandomRewardSkin(), PlayerSkin::Gardener);
    profile.UnlockSkin(PlayerSkin::Gardener);
    // With nothing left to give, the draw falls back to Default, which it never returned above.
    EXPECT_EQ(shop.RandomRewardSkin(), PlayerSkin::Default);
}

TEST(ShopManager, StoredNamesOutsideTheCatalogueNeverReachAResourcePath) {
    struct Case {
        const char* stored;
        std::vector<std::string> owned;
        const char* current;
        size_t errors;
    };
    for (const Case& c : {
             Case{R"({"owned":["Default","../../x","DJ"],"currentSkin":"../../x"})",
                  {"Default", "Default", "DJ"},
                  "Default",
                  2},
             Case{R"({"owned":["DJ"],"currentSkin":"/etc/passwd"})", {"DJ"}, "Default", 1},
             Case{R"({"owned":["Players/DJ"],"currentSkin":"DJ"})", {"Default"}, "DJ", 1},
             Case{R"({"owned":["DJ"],"currentSkin":""})", {"DJ"}, "Default", 1},
             Case{R"({"owned":["DJ"]})", {"DJ"}, "Default", 1},
             Case{R"({"owned":["DJ"],"currentSkin":7})", {"DJ"}, "Default", 2},
             Case{R"({"owned":["dj","DJ\u0000"],"currentSkin":"Lee"})",
                  {"Default", "Default"},
                  "Lee",
                  2},
             Case{R"({"owned":[1,"Lee",null],"currentSkin":"Lee"})", {"Lee"}, "Lee", 2},
         }) {
        // A new fixture for each row gives a new ShopManager, which then reads this row's record
        // at its first use.
        SceneFixture f;
        f.Prefs().SetString(ShopManager::SAVE_NAME, c.stored);
        LogCapture logs;
        ShopManager& shop = *ShopManager::Instance();
        EXPECT_EQ(shop.data.owned, c.owned) << c.stored;
        EXPECT_EQ(shop.CurrentSkin(), c.current) << c.stored;
        EXPECT_EQ(logs.errors.size(), c.errors) << c.stored;
        for (const auto& name : shop.data.owned) EXPECT_TRUE(shop.IsKnownSkin(name));
    }
}

TEST(ShopManager, UnreadableRecordStartsFreshAndIsKeptAside) {
    for (const char* stored : {"garbage{", "[1,2]", "\"DJ\"", ""}) {
        SceneFixture f;
        f.Prefs().SetString(ShopManager::SAVE_NAME, stored);
        LogCapture logs;
        ShopManager& shop = *ShopManager::Instance();
        EXPECT_EQ(shop.data.owned, std::vector<std::string>{"Default"}) << stored;
        EXPECT_EQ(shop.CurrentSkin(), "Default") << stored;
        EXPECT_TRUE(logs.HasError({"shop_save", "not a JSON object"})) << stored;
        std::vector<std::string> copies;
        for (const auto& key : f.Prefs().Keys())
            if (platform::SetAside::IsCopyOf(key, ShopManager::SAVE_NAME)) copies.push_back(key);
        ASSERT_EQ(copies.size(), 1u) << stored;
        EXPECT_EQ(f.Prefs().GetString(copies.front()), stored);
        // The fresh record takes the old key straight away, so by now the old text is found only
        // in the copy.
        EXPECT_EQ(Stored(f), R"({"owned":["Default"],"currentSkin":"Default"})");
    }
    SceneFixture f;
    f.Prefs().SetInt(ShopManager::SAVE_NAME, 5);  // an entry of the wrong type reads as ""
    EXPECT_EQ(ShopManager::Instance()->CurrentSkin(), "Default");
}

TEST(ShopManager, UnknownNamesAreRefusedByEveryCall) {
    SceneFixture f;
    ShopManager& shop = *ShopManager::Instance();
    LogCapture logs;
    for (const std::string bad : {"../../x", "", "Players/DJ", "Sprites/../DJ", "DJ "}) {
        shop.Unlock(bad);
        shop.SetCurrentSkin(bad);
        EXPECT_EQ(shop.GetSkinModel(bad), nullptr) << bad;
        EXPECT_FALSE(shop.LoadIcon(bad)) << bad;
    }
    EXPECT_EQ(shop.data.owned, std::vector<std::string>{"Default"});
    EXPECT_EQ(shop.CurrentSkin(), "Default");
    // Five names times four refusing calls, with one error from each.
    EXPECT_EQ(logs.errors.size(), 20u);
}

TEST(ShopManager, EverySkinIsAWalkingPlayerWithItsOwnColourAndAnIcon) {
    SceneFixture f;
    ShopManager& shop = *ShopManager::Instance();
    // Colours become text because std::set needs an ordering, which glm vectors lack. With three
    // decimals, two skins whose colours differ only beyond the third count as the same and fail
    // the size check at the end.
    std::set<std::string> bodyColours;
    for (const auto& [skin, name] : PLAYER_SKINS) {
        const platform::GameObject* model = shop.GetSkinModel(skin);
        ASSERT_NE(model, nullptr) << name;
        EXPECT_EQ(shop.LoadIcon(std::string(name)), "Sprites/" + std::string(name));
        EXPECT_NE(model->GetComponent<emberhold::PlayerTPV>(), nullptr) << name;
        const auto* tint = model->GetComponent<emberhold::SkinTint>();
        ASSERT_NE(tint, nullptr) << name;
        bodyColours.insert(fmt::format("{:.3f},{:.3f},{:.3f}", tint->bodyColor.x, tint->bodyColor.y,
                                       tint->bodyColor.z));
        // Eyes, and one or two accessories (none for the default), carried by the figure's bones.
        size_t accessories = 0;
        for (const auto& child : model->Children()) {
            const auto* carried = child->GetComponent<platform::Attachment>();
            if (!carried) continue;
            EXPECT_NE(carried->target.Get(), nullptr) << name << " " << child->Name();
            accessories += child->Name() != "Eyes";
        }
        // Compares two truths: the default skin must have no accessory, and each other skin must
        // have at least one.
        EXPECT_EQ(accessories == 0, skin == PlayerSkin::Default) << name;
        EXPECT_LE(accessories, 2u) << name;
    }
    EXPECT_EQ(bodyColours.size(), PLAYER_SKINS.size());
}
