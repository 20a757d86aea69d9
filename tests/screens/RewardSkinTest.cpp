/*
 * Runs the shipped Gameplay scene and reads back what the unlock-progress panel and the skin
 * reward screen made of it: sprites, fill amounts, loaded scenes, owned skins and level. The panel
 * tests put a level into the profile, instantiate the panel prefab and let simulated time pass
 * until the fill is done and the RewardSkin scene has or has not appeared. The reward tests open
 * that scene directly through SceneMaster and call its claim and skip handlers, with the ad's
 * answer coming from the services fixture. Profile and ShopManager are the shared state, so they
 * are set before the object that reads them is created.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/CustomAgentCharacter.h"
#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "core/SceneMaster.h"
#include "platform/Engine.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/diagnostics/Trace.h"
#include "platform/render/Camera.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"
#include "screens/FigureInPicture.h"
#include "screens/RewardSkin.h"
#include "screens/UnlockSkinPanel.h"
#include "services/ServicesFixture.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

using emberhold::Gameplay;
using emberhold::RewardSkin;
using namespace emberhold::test;

namespace {

bool Loaded(platform::Engine& engine, const std::string& scene) {
    return engine.Scenes().FindScene(scene) != nullptr;
}

// The progress panel shown on the level screen at `level`.
UnlockSkinPanel& ShowPanel(int level) {
    // The level has to be in place before the prefab is instantiated: callers read the sprites and
    // the starting fill as soon as this returns, with no frame in between.
    Profile::Instance()->SetLevel(level);
    const platform::GameObject* tmpl = platform::Resources::LoadPrefab("Prefabs/UnlockSkinPanel");
    EXPECT_NE(tmpl, nullptr);
    return *platform::Instantiate(*tmpl).GetComponent<UnlockSkinPanel>();
}

void OwnEveryRewardSkin() {
    for (PlayerSkin skin : ShopManager::UNLOCK_SKIN_LIST)
        ShopManager::Instance()->Unlock(SkinName(skin));
    // Leaves Default as the current skin whatever the unlocks did to the selection, so the test
    // that follows starts from a known one.
    ShopManager::Instance()->SetCurrentSkin("Default");
}

}  // namespace

// A block is five levels and each level fills a fifth. Level 4 is the fourth step, 0.6 to 0.8;
// level 5 ends the block at 1.0 and opens the reward; level 7 is the second step of the next
// block, 0.2 to 0.4, and already shows the next skin, Lee.
TEST(UnlockSkinPanel, FillsOneStepPerLevelAndOpensTheRewardAtTheLastOfABlock) {
    struct Case {
        int level;
        float start, end;
        bool opens;
        const char* skin;
    };
    // The braced list takes its element type from the first entry, which is why that one alone
    // spells out Case.
    for (const Case c : {Case{1, 0.0f, 0.2f, false, "DJ"},
                         {4, 0.6f, 0.8f, false, "DJ"},
                         {5, 0.8f, 1.0f, true, "DJ"},
                         {7, 0.2f, 0.4f, false, "Lee"}}) {
        // Built anew for each case, so the RewardSkin scene opened at level 5 cannot be found
        // again by the level 7 case.
        SceneFixture f;
        GameManager::SetInitialized(true);
        f.LoadScene("Gameplay");
        UnlockSkinPanel& panel = ShowPanel(c.level);
        EXPECT_EQ(panel.skinImageSecret->sprite, std::string("SkinPreviewSecret/") + c.skin);
        EXPECT_EQ(panel.fillSkinImage->sprite, std::string("Sprites/") + c.skin);
        EXPECT_FLOAT_EQ(panel.fillSkinImage->fillAmount, c.start) << c.level;
        f.StepSeconds(0.45f);
        EXPECT_FLOAT_EQ(panel.fillSkinImage->fillAmount, c.start) << c.level;  // still waiting
        // The fill may begin no sooner than 0.45 s and has to be complete by 1.3 s in total.
        f.StepSeconds(0.85f);
        EXPECT_FLOAT_EQ(panel.fillSkinImage->fillAmount, c.end) << c.level;
        // Opening a scene takes effect in a later frame than the request.
        f.Step(2);
        EXPECT_EQ(Loaded(f.Engine(), "RewardSkin"), c.opens) << c.level;
    }
}

TEST(UnlockSkinPanel, WithEveryRewardSkinOwnedShowsTheSilhouetteAndNeverOpens) {
    SceneFixture f;
    GameManager::SetInitialized(true);
    f.LoadScene("Gameplay");
    OwnEveryRewardSkin();
    // Level 5 would open the reward if a skin were still to be won, so it is the level that proves
    // the screen stays away.
    UnlockSkinPanel& panel = ShowPanel(5);
    EXPECT_EQ(panel.skinImageSecret->sprite, "SkinPreviewSecret/Default");
    EXPECT_EQ(panel.fillSkinImage->sprite, "SkinPreviewSecret/Default");
    f.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(panel.fillSkinImage->fillAmount, 1.0f);
    EXPECT_FALSE(Loaded(f.Engine(), "RewardSkin"));
}

TEST(UnlockSkinPanel, ScreenOpenedAtLevelFiveOffersTheFirstSkinOfTheOrder) {
    SceneFixture f;
    GameManager::SetInitialized(true);
    f.LoadScene("Gameplay");
    ShowPanel(5);
    f.StepSeconds(1.4f);
    auto* screen = platform::FindObjectOfType<RewardSkin>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->skinInProgress, PlayerSkin::DJ);
    platform::GameObject* shown = screen->skinWraper->Find("DJ");
    ASSERT_NE(shown, nullptr);
    // The walking figure only stands on display: no movement, its physical copy put away.
    const glm::vec3 at = shown->GetTransform().Position();
    // A full second gives walking or falling time to show. The figure is then compared exactly
    // with the position its parent had before that second.
    f.StepSeconds(1.0f);
    auto* figure = shown->GetComponentInChildren<emberhold::CustomAgentCharacter>(true);
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(figure->Enabled());
    EXPECT_EQ(figure->GetTransform().Position(), at);
    // The search includes inactive children, since the ragdoll's object is expected to be switched
    // off.
    EXPECT_FALSE(
        shown->GetComponentInChildren<platform::ActiveRagdoll>(true)->Owner().ActiveSelf());
    const platform::Camera* preview = nullptr;
    // The figure is seen through a picture on the screen, so the camera to measure with is the one
    // that renders into a texture.
    for (const platform::Camera* c : platform::Camera::All())
        if (c->DrawsIntoTexture()) preview = c;
    ASSERT_NE(preview, nullptr);
    ExpectStandingInPicture(*preview, *shown);
}

namespace {

// The reward screen over a won level 5, with the phone-like ad services.
class RewardScreen : public ServicesFixture {
protected:
    // Set by Open(). Once a claim or skip has closed the scene, the tests ask by scene name and
    // leave this pointer alone.
    RewardSkin* screen = nullptr;

    void Open() {
        GameManager::SetInitialized(true);
        ASSERT_TRUE(scene.Engine().Scenes().LoadScene("Gameplay", platform::LoadSceneMode::Single));
        // Set before the reward screen opens: the tests count on DJ as the offered skin and on
        // level 6 coming next.
        Profile::Instance()->SetLevel(5);
        SceneMaster::Instance()->OpenScene(SceneID::RewardSkin);
        Step(2);
        screen = platform::FindObjectOfType<RewardSkin>();
        ASSERT_NE(screen, nullptr);
    }
    // Unlike Open() without arguments this changes nothing; it asks whether a scene of that name
    // is loaded.
    bool Open(const char* name) { return scene.Engine().Scenes().FindScene(name) != nullptr; }
};

}  // namespace

TEST_F(RewardScreen, ClaimWithoutAnAdStaysAndSkipMovesOn) {
    Open();
    screen->OnClaimClick();  // the ad network has not started: no ad
    Step(3);
    EXPECT_TRUE(Open("RewardSkin"));
    EXPECT_FALSE(ShopManager::Instance()->Owned("DJ"));
    EXPECT_EQ(services.android.toasts, std::vector<std::string>{Ads::NO_AD_NOTICE});
    screen->OnSkipClick();
    StepRealSeconds(4.0);  // the coin count-up, then the next level
    EXPECT_FALSE(Open("RewardSkin"));
    EXPECT_FALSE(ShopManager::Instance()->Owned("DJ"));
    EXPECT_EQ(Profile::Instance()->Level(), 6);
}

TEST_F(RewardScreen, ClaimAfterACompletedAdOwnsTheSkinClosesAndMovesOn) {
    TempDir d;
    StartAds();
    Open();
    // Opened after the set-up, so the trace holds what the claim itself causes.
    platform::Trace::Open(d.File("t.jsonl"));
    screen->OnClaimClick();
    StepRealSeconds(platform::SimulatedAdNetworkSettings{}.closeDelaySeconds);
    EXPECT_TRUE(Open("RewardSkin"));  // the ad is still on screen
    ASSERT_TRUE(services.ads.Close());
    // The ad's close is delivered in a following frame, and the screen's own closing comes after
    // it.
    Step(2);
    platform::Trace::Close();
    const auto rewards = TraceReader(d.File("t.jsonl")).OfType("reward");
    // Exactly one line: a reward granted twice would show up here even though owning DJ twice
    // looks the same.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]["what"], "skin");
    EXPECT_EQ(rewards[0]["skin"], "DJ");
    EXPECT_TRUE(ShopManager::Instance()->Owned("DJ"));
    EXPECT_EQ(ShopManager::Instance()->CurrentSkin(), "DJ");
    EXPECT_FALSE(Open("RewardSkin"));
    StepRealSeconds(4.0);
    EXPECT_EQ(Profile::Instance()->Level(), 6);
}
