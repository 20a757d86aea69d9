/*
 * Puts the shop button prefab on the canvas of the Gameplay scene and follows one round trip:
 * coins switch its notice, a tap brings the Shop scene in beside Gameplay, and closing the shop
 * leaves a freshly loaded Gameplay alone. Taps are injected as touches at the button's centre, so
 * layout and input take part. The coin balance and the current skin live in singletons and outlast
 * the reload, which is how the new skin is checked afterwards.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "core/LoadingPanel.h"
#include "core/SceneMaster.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerFPV.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"
#include "screens/ShopButton.h"
#include "screens/ShopScene.h"
#include "support/SceneFixture.h"

using emberhold::Gameplay;
using namespace emberhold::test;

namespace {

// The gameplay scene with the shop button on its canvas, as the level screen has it.
struct ShopButtonOnLevel : ::testing::Test {
    SceneFixture f;
    ShopButton* button = nullptr;

    void SetUp() override {
        GameManager::SetInitialized(true);
        f.LoadScene("Gameplay");
        platform::GameObject* canvas = nullptr;
        for (platform::GameObject* root : platform::AllRoots())
            if (root->Name() == "Canvas") canvas = root;
        ASSERT_NE(canvas, nullptr);
        const platform::GameObject* tmpl = platform::Resources::LoadPrefab("Prefabs/ShopButton");
        ASSERT_NE(tmpl, nullptr);
        // Created as a child of the canvas so that it is laid out in the window; Tap() takes its
        // touch point from that rectangle.
        button = platform::Instantiate(*tmpl, canvas).GetComponent<ShopButton>();
        ASSERT_NE(button, nullptr);
    }

    void Tap(const platform::GameObject& obj) {
        const glm::vec2 at = obj.GetComponent<platform::RectTransform>()->Rect().Center();
        f.Engine().GetInput().InjectTouchDown(at);
        // Press and lift each get a frame of their own, so the UI sees a touch begin before it
        // sees it end.
        f.Step();
        f.Engine().GetInput().InjectTouchUp(at);
        f.Step();
    }
    std::vector<std::string> LoadedScenes() {
        std::vector<std::string> names;
        for (const platform::Scene* s : f.Engine().Scenes().LoadedScenes())
            names.push_back(s->Name());
        return names;
    }
};

}  // namespace

TEST_F(ShopButtonOnLevel, NoticeShowsExactlyWhileAnUnlockIsAffordable) {
    EXPECT_FALSE(button->noticeAnimation->ActiveSelf());  // a fresh profile has no coins
    // One coin short, exactly enough, then short again. No frame runs between setting the coins
    // and the check, so the notice has to react to the change itself, in both directions.
    for (const auto& [coins, shown] : {std::pair{1499, false}, {1500, true}, {1499, false}}) {
        Profile::Instance()->SetCoins(coins);
        EXPECT_EQ(button->noticeAnimation->ActiveSelf(), shown) << coins;
    }
}

TEST_F(ShopButtonOnLevel, OpensTheShopBehindTheShieldAndClosingReloadsTheLevelInTheNewSkin) {
    // Kept for comparing addresses after the reload; the object is gone by then and must not be
    // dereferenced.
    Gameplay* before = Gameplay::Instance().Get();
    Tap(button->Owner());
    const LoadingPanel* panel = SceneMaster::Instance()->loadingPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    EXPECT_TRUE(panel->shieldObject->ActiveSelf());
    // The shield blocks input while the loading picture stays hidden.
    EXPECT_FALSE(panel->loadingObject->ActiveSelf());
    f.Step();
    // Both scenes are loaded at once: the shop lies over the level and does not replace it.
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Gameplay", "Shop"}));

    // Exactly the price of one unlock, so the shop has one new skin to select before it closes.
    Profile::Instance()->SetCoins(1500);
    ShopScene* shop = platform::FindObjectOfType<ShopScene>();
    shop->UnlockRandom();
    const std::string skin = ShopManager::Instance()->CurrentSkin();
    shop->Close();
    f.Step(2);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Gameplay"});
    ASSERT_NE(Gameplay::Instance().Get(), nullptr);
    EXPECT_NE(Gameplay::Instance().Get(), before);
    // The first level is a first-person ride: the rider stays, the new skin walks elsewhere.
    EXPECT_EQ(ShopManager::Instance()->CurrentSkin(), skin);
    EXPECT_NE(dynamic_cast<emberhold::PlayerFPV*>(Gameplay::Instance()->GetPlayer()), nullptr);
    EXPECT_EQ(Gameplay::Instance()->Owner().Find(skin), nullptr);
}
