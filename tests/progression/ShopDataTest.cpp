/*
 * Checks the two JSON forms behind the shop: the catalogue of skin names and the player's shop
 * record. Both readers keep what is usable. ShopData logs its errors and falls back to the single
 * name Default, while ShopSave adds its problems to the caller's list and returns no record when
 * the text is not an object.
 */
#include <gtest/gtest.h>

#include "progression/PlayerSkin.h"
#include "progression/ShopData.h"
#include "progression/ShopSave.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;

TEST(ShopData, KeepsPlainNamesInOrderAndFallsBackToDefault) {
    struct Case {
        const char* text;
        std::vector<std::string> skins;
        size_t errors;
    };
    // Each refused entry costs one error, and a list left empty costs one more. The second row
    // refuses five entries and keeps Lee and Nurse in order; in the fourth, the refusal and the
    // empty list make two.
    for (const Case& c : {
             Case{R"({"skinList":["Lee","DJ"]})", {"Lee", "DJ"}, 0},
             Case{R"({"skinList":["Lee","../x",3,"a/b","",null,"Nurse"]})", {"Lee", "Nurse"}, 5},
             Case{R"({"skinList":[]})", {"Default"}, 1},
             Case{R"({"skinList":["../.."]})", {"Default"}, 2},
             Case{R"({"skins":["DJ"]})", {"Default"}, 1},
             Case{R"(["DJ"])", {"Default"}, 1},
             Case{"{", {"Default"}, 1},
         }) {
        LogCapture logs;
        const ShopData data = ShopData::FromJson("ShopData", c.text);
        EXPECT_EQ(data.skinList, c.skins) << c.text;
        EXPECT_EQ(logs.errors.size(), c.errors) << c.text;
    }
}

TEST(ShopData, ShippedCatalogueStartsWithDefaultAndOffersEverySkin) {
    SceneFixture f;
    LogCapture logs;
    const ShopData data = ShopData::Load();
    EXPECT_TRUE(logs.errors.empty());
    EXPECT_EQ(data.StartingSkin(), "Default");
    // Walking PLAYER_SKINS makes a skin that is missing from the catalogue fail by name.
    for (const auto& [skin, name] : PLAYER_SKINS) EXPECT_TRUE(data.Contains(name)) << name;
}

TEST(ShopSave, RoundTripsAndReportsWrongTypes) {
    ShopSave save;
    save.owned = {"Default", "DJ", "DJ"};
    save.currentSkin = "DJ";
    EXPECT_EQ(save.ToJson(), R"({"owned":["Default","DJ","DJ"],"currentSkin":"DJ"})");
    std::vector<std::string> problems;
    auto back = ShopSave::FromJson(save.ToJson(), problems);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->owned, save.owned);
    EXPECT_EQ(back->currentSkin, "DJ");
    EXPECT_TRUE(problems.empty());

    EXPECT_EQ(ShopSave{}.ToJson(), R"({"owned":[],"currentSkin":null})");
    back = ShopSave::FromJson(R"({"owned":{"a":1},"currentSkin":[1]})", problems);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->owned.empty());
    EXPECT_TRUE(back->currentSkin.empty());
    // The list was empty before this read, so these are one problem for each mistyped field.
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_FALSE(ShopSave::FromJson("null", problems));
}
