/*
 * Loads the shop scene on its own and checks tiles, preview models, price and unlock button
 * against the skins and coins held by ShopManager and Profile. Actions enter either as injected
 * touches on a tile or as direct calls of the screen's handlers, and results are read from both
 * the singletons and the view, which have to agree. Many checks follow an action without stepping
 * a frame, so the view has to update within the call. The last test reads the same coin movements
 * back from the trace file.
 */
#include <algorithm>
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Trace.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Lifetime.h"
#include "platform/ui/RectTransform.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"
#include "screens/FigureInPicture.h"
#include "screens/ShopScene.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

using namespace emberhold::test;

namespace {

// The order counts: the tiles are compared with this list index by index.
constexpr std::array<const char*, 9> CATALOGUE{"Default",  "DJ",          "Lee",
                                               "Police",   "FireFighter", "FootballPlayer",
                                               "Gardener", "Nurse",       "Worker"};

// The shipped shop scene on its own.
struct Shop : ::testing::Test {
    SceneFixture f;
    // A member, so it is already capturing when SetUp() loads the scene and sees errors logged
    // during the load.
    LogCapture log;
    ShopScene* shop = nullptr;

    void SetUp() override {
        GameManager::SetInitialized(true);
        f.LoadScene("Shop");
        shop = platform::FindObjectOfType<ShopScene>();
        ASSERT_NE(shop, nullptr);
    }

    ShopItemView& Tile(const std::string& id) {
        // The id must belong to an existing tile, as the search result is dereferenced directly.
        auto found = std::find_if(shop->itemViews.begin(), shop->itemViews.end(),
                                  [&](const auto& v) { return v->Id == id; });
        return **found;
    }
    static bool Shown(const platform::Ref<platform::GameObject>& o) {
        // Looks at the whole chain of parents, so a marker that is on inside a hidden parent
        // counts as hidden. An unset reference counts as hidden too.
        return o && o->ActiveInHierarchy();
    }
    // The skins whose preview model is shown.
    std::vector<std::string> Previewed() const {
        std::vector<std::string> shown;
        // Tests compare the complete list with a single id, which proves the wanted model is on
        // and the others are off.
        for (const auto& [id, model] : shop->previewModels)
            if (model->ActiveSelf()) shown.push_back(id);
        return shown;
    }
    // A finger pressed and lifted on the tile.
    void Tap(const ShopItemView& tile) {
        const glm::vec2 at = tile.Owner().GetComponent<platform::RectTransform>()->Rect().Center();
        f.Engine().GetInput().InjectTouchDown(at);
        f.Step();
        f.Engine().GetInput().InjectTouchUp(at);
        f.Step();
    }
    // Default is owned from the start and counts, so a fresh profile gives 1 and one purchase
    // gives 2.
    static int OwnedCount() {
        return static_cast<int>(
            std::count_if(CATALOGUE.begin(), CATALOGUE.end(),
                          [](const char* id) { return ShopManager::Instance()->Owned(id); }));
    }
};

}  // namespace

TEST_F(Shop, OpensWithATilePerSkinAndThePreviewOfTheCurrentOne) {
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // An assert, because the loop below indexes the tiles by the catalogue's size.
    ASSERT_EQ(shop->itemViews.size(), CATALOGUE.size());
    for (size_t i = 0; i < CATALOGUE.size(); ++i) {
        EXPECT_EQ(shop->itemViews[i]->Id, CATALOGUE[i]);
        EXPECT_EQ(shop->itemViews[i]->icon->sprite, std::string("Sprites/") + CATALOGUE[i]);
    }
    EXPECT_TRUE(Shown(Tile("Default").ownedObject));
    EXPECT_TRUE(Shown(Tile("Default").selectedObject));
    EXPECT_TRUE(Shown(Tile("DJ").lockedObject));
    EXPECT_FALSE(Shown(Tile("DJ").selectedObject));
    EXPECT_EQ(Previewed(), std::vector<std::string>{"Default"});
    EXPECT_EQ(shop->priceText->text, "1500");
}

TEST_F(Shop, TheCurrentSkinStandsTurningInThePreviewPicture) {
    const auto* camera = platform::FindObjectOfType<platform::Camera>();
    ASSERT_NE(camera, nullptr);
    platform::Transform& stand = shop->previewTransform->GetTransform();
    for (const char* id : {"Default", "DJ"}) {
        // Default is current from the start, so the first round checks the scene as it opened; DJ
        // has to be unlocked and selected first.
        if (ShopManager::Instance()->CurrentSkin() != id) {
            ShopManager::Instance()->Unlock(id);
            shop->OnItemSelected(id);
        }
        ASSERT_EQ(Previewed(), std::vector<std::string>{id});
        const glm::vec3 facing = stand.Forward();
        f.StepSeconds(2.0f);  // long enough for a figure without ground to fall out of view
        ExpectStandingInPicture(*camera, *shop->previewModels.at(id));
        // The dot product of two unit directions is the cosine of the angle between them, so a
        // value below cos 45°, about 0.71, means the stand has turned by more than 45 degrees in
        // the two seconds.
        EXPECT_LT(glm::dot(facing, stand.Forward()), std::cos(glm::radians(45.0f))) << "turning";
    }
}

TEST_F(Shop, UnlockButtonNeedsTheWholePrice) {
    // The limit is inclusive: 1499 is refused and 1500 accepted. Going back to 1499 checks that
    // the button also switches off again.
    for (const auto& [coins, enabled] : {std::pair{1499, false}, {1500, true}, {1499, false}}) {
        Profile::Instance()->SetCoins(coins);
        EXPECT_EQ(shop->unlockButton->interactable, enabled) << coins;
    }
}

TEST_F(Shop, UnlockSpendsThePriceOnOneUnownedSkinAndSelectsIt) {
    Profile::Instance()->SetCoins(1500);
    shop->UnlockRandom();
    EXPECT_EQ(Profile::Instance()->Coins(), 0);
    EXPECT_EQ(OwnedCount(), 2);
    // The pick is random, so the test reads which skin it was and derives the remaining
    // expectations from it.
    const std::string picked = ShopManager::Instance()->CurrentSkin();
    EXPECT_NE(picked, "Default");
    EXPECT_TRUE(ShopManager::Instance()->Owned(picked));
    // The choice is held twice, by name in ShopManager and as an enum value in Profile, and both
    // have to change together.
    EXPECT_EQ(Profile::Instance()->CurrentSkin(), SkinFromName(picked));
    EXPECT_EQ(Previewed(), std::vector<std::string>{picked});
    EXPECT_TRUE(Shown(Tile(picked).ownedObject));
    EXPECT_TRUE(Shown(Tile(picked).selectedObject));
    EXPECT_FALSE(Shown(Tile("Default").selectedObject));
    // The purchase took the balance to 0, below the price.
    EXPECT_FALSE(shop->unlockButton->interactable);
    shop->UnlockRandom();  // no coins left: nothing
    EXPECT_EQ(OwnedCount(), 2);
}

TEST_F(Shop, WithEverySkinOwnedAnUnlockChargesNothing) {
    for (const char* id : CATALOGUE) ShopManager::Instance()->Unlock(id);
    // Selected after the unlocks, so a changed selection after the attempt would be noticed.
    ShopManager::Instance()->SetCurrentSkin("Lee");
    // Well above the price, so a lack of coins cannot be the reason that nothing happens.
    Profile::Instance()->SetCoins(5000);
    shop->UnlockRandom();
    EXPECT_EQ(Profile::Instance()->Coins(), 5000);
    EXPECT_EQ(ShopManager::Instance()->CurrentSkin(), "Lee");
}

TEST_F(Shop, TappingALockedTileDoesNothingAndAnOwnedOneSelectsIt) {
    Tap(Tile("DJ"));
    EXPECT_EQ(ShopManager::Instance()->CurrentSkin(), "Default");
    EXPECT_EQ(Previewed(), std::vector<std::string>{"Default"});

    ShopManager::Instance()->Unlock("DJ");
    // Default is made current again so that the tap has a selection to change.
    ShopManager::Instance()->SetCurrentSkin("Default");
    // The unlock went to ShopManager behind the screen's back, so the tile is told to read its
    // state again.
    Tile("DJ").Refresh();
    Tap(Tile("DJ"));
    EXPECT_EQ(ShopManager::Instance()->CurrentSkin(), "DJ");
    EXPECT_EQ(Profile::Instance()->CurrentSkin(), PlayerSkin::DJ);
    EXPECT_EQ(Previewed(), std::vector<std::string>{"DJ"});
    EXPECT_TRUE(Shown(Tile("DJ").selectedObject));
    EXPECT_FALSE(Shown(Tile("Default").selectedObject));
}

TEST_F(Shop, RewardedCoinsArriveThroughTheCoinEvent) {
    Profile::Instance()->SetCoins(1000);
    shop->GetCoin();  // off the phone the ad answers "completed" at once
    // 1000 plus the 500 of the reward is exactly the price, so the button check that follows also
    // shows it heard of the new balance.
    EXPECT_EQ(Profile::Instance()->Coins(), 1500);
    EXPECT_TRUE(shop->unlockButton->interactable);
}

TEST_F(Shop, EveryCoinSpentOrGrantedIsTraced) {
    TempDir d;
    platform::Trace::Open(d.File("t.jsonl"));
    Profile::Instance()->SetCoins(1000);
    shop->GetCoin();
    // The balance is 1500 here, enough for this unlock and leaving nothing for the next.
    shop->UnlockRandom();
    shop->UnlockRandom();  // not affordable: no line
    // Closed before reading, so that the lines are complete in the file.
    platform::Trace::Close();
    const TraceReader t(d.File("t.jsonl"));
    const auto rewards = t.OfType("reward");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]["what"], "coins");
    EXPECT_EQ(rewards[0]["amount"], 500);
    const auto purchases = t.OfType("purchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["skin"], ShopManager::Instance()->CurrentSkin());
    EXPECT_EQ(purchases[0]["price"], ShopManager::UNLOCK_RANDOM_PRICE);
    // The same sum that the two trace lines describe: one reward added, one price taken.
    EXPECT_EQ(Profile::Instance()->Coins(), 1000 + 500 - ShopManager::UNLOCK_RANDOM_PRICE);
}
