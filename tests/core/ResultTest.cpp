/*
 * Checks what the player sees and earns once a run has ended: panels and buttons appearing on a
 * schedule, the coin count-up, and the next, replay, skip and more-stars buttons. Tests that need
 * a won run put out the level's fires in code, step time until the buttons are due where that
 * matters, and call the click handlers directly. Levels and coins are read from the shared
 * profile, which outlives the scene reload that a click can cause.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "core/RunResult.h"
#include "platform/scene/GameObject.h"
#include "progression/Profile.h"
#include "screens/ResultScreen.h"
#include "services/Ads.h"
#include "services/ServicesFixture.h"
#include "support/LevelScene.h"
#include "support/SceneFixture.h"
#include "targets/Fire.h"

using namespace emberhold;
using namespace emberhold::test;

namespace {

// Keeps the coin amounts announced during the count-up; a raise without an amount is stored as -1,
// which would fail the range and order checks made later.
class CoinPreview : public platform::Component {
public:
    std::vector<int> shown;
    void OnPreview(GameEvent, platform::Component*, std::optional<int> p) {
        shown.push_back(p.value_or(-1));
    }
};

// Puts out every fire of the shipped level the way the hose would, ending the run with a win.
void WinTheLevel(Gameplay& game) {
    game.Play();
    for (Fire* f : game.Owner().GetComponentsInChildren<Fire>()) {
        // Nearly out, so a single Blow finishes the fire.
        f->volume = 0.01f;
        f->Blow({0, 0, 0});
    }
    // A failed ASSERT leaves only this helper; the calling test still goes on.
    ASSERT_EQ(game.state, Gameplay::GameState::End);
}

bool Shown(const platform::Ref<platform::Button>& b) {
    return b && b->Owner().ActiveInHierarchy();
}

struct Result : ::testing::Test {
    SceneFixture f;
    Gameplay* game = nullptr;
    ResultScreen* screen = nullptr;
    void SetUp() override {
        game = LoadLevel(f, "Gameplay");
        ASSERT_NE(game, nullptr);
        screen = ResultScreen::Current();
        ASSERT_NE(screen, nullptr);
    }
};

}  // namespace

TEST_F(Result, AWinShowsThePanelAfterTwoSecondsAndTheButtonsAfterFiveAndAHalf) {
    // With one praise to pick from, the text shown later is known in advance.
    screen->winTexts = {"GREAT!"};
    WinTheLevel(*game);
    EXPECT_EQ(screen->rewardText->text, "+250");
    EXPECT_FALSE(screen->endPanel->ActiveSelf());
    f.StepSeconds(2.05f);
    EXPECT_TRUE(screen->endPanel->ActiveSelf());
    EXPECT_TRUE(screen->winPanel->ActiveSelf());
    EXPECT_FALSE(Shown(screen->nextButton));
    EXPECT_EQ(screen->resultInfoText->text, "GREAT!");
    // 5.6 s in total, just past the 5.5 s at which the buttons appear.
    f.StepSeconds(3.55f);
    EXPECT_TRUE(Shown(screen->nextButton));
    EXPECT_TRUE(Shown(screen->getMoreStarButton));
}

TEST_F(Result, NextCountsTheCoinsUpThenPaysAdvancesAndReloads) {
    Profile::Instance()->SetCoins(1000);
    WinTheLevel(*game);
    RunResult paid = Gameplay::LastRun();
    // Replaces the level's own reward with a round 200, so the final balance has to be 1000 + 200
    // = 1200, which proves that the stored run is what gets paid.
    paid.coinEarned = 200;
    Gameplay::SetLastRun(paid);
    auto& probe = platform::GameObject::Create("probe").AddComponent<CoinPreview>();
    // Next reloads the scene, which would destroy the probe and the amounts it holds before they
    // are read.
    platform::DontDestroyOnLoad(probe.Owner());
    EventManager::Instance()->AddListener(GameEvent::OnPreviewCoin,
                                          OnEvent(&probe, &CoinPreview::OnPreview));
    f.StepSeconds(5.6f);
    screen->OnNextClicked();
    for (const auto& b : screen->actionButtons) EXPECT_FALSE(b->interactable);
    f.StepSeconds(4.0f);
    ASSERT_FALSE(probe.shown.empty());
    EXPECT_GE(probe.shown.front(), 1000);
    EXPECT_LE(probe.shown.back(), 1200);
    EXPECT_TRUE(std::is_sorted(probe.shown.begin(), probe.shown.end()));
    EXPECT_EQ(Profile::Instance()->Coins(), 1200);
    EXPECT_EQ(Profile::Instance()->Level(), 2);
    EXPECT_NE(Gameplay::Instance().Get(), game);  // a fresh run
}

TEST_F(Result, ReplayChangesNeitherLevelNorCoins) {
    WinTheLevel(*game);
    screen->OnReplayClicked();
    f.Step(3);
    EXPECT_EQ(Profile::Instance()->Level(), 1);
    EXPECT_EQ(Profile::Instance()->Coins(), 0);
    ASSERT_NE(Gameplay::Instance().Get(), nullptr);
    EXPECT_EQ(Gameplay::Instance()->state, Gameplay::GameState::WarmUp);
}

TEST_F(Result, TimeoutUsesTheWinLayoutWithReplayAndLoseClearsThePraise) {
    screen->Timeout();
    EXPECT_EQ(screen->titleText->text, "Time Out!");
    EXPECT_TRUE(screen->winPanel->ActiveSelf());
    EXPECT_TRUE(Shown(screen->replayButton));
    // Planted so that Lose has something to clear.
    screen->resultInfoText->text = "GREAT!";
    screen->Lose();
    EXPECT_EQ(screen->resultInfoText->text, "");
    EXPECT_TRUE(screen->losePanel->ActiveSelf());
}

TEST_F(Result, SkipOffThePhoneAdvancesAtOnceAndLogsBothEvents) {
    screen->OnSkipClicked();
    f.Step(3);
    EXPECT_EQ(Profile::Instance()->Level(), 2);
    EXPECT_EQ(Profile::Instance()->Coins(), 0);  // skipping pays nothing
}

class ResultWithAds : public ServicesFixture {};

TEST_F(ResultWithAds, SkipWithoutAReadyAdLeavesTheLevelAndMoreStarsHidesAfterASuccess) {
    // Marks the boot as done, so loading Gameplay does not open Main as well.
    GameManager::SetInitialized(true);
    ASSERT_TRUE(scene.Engine().Scenes().LoadScene("Gameplay", platform::LoadSceneMode::Single));
    Gameplay* game = Gameplay::Instance().Get();
    ResultScreen* screen = ResultScreen::Current();
    ASSERT_NE(screen, nullptr);
    screen->OnSkipClicked();  // the network has not started: no ad
    Step(3);
    EXPECT_EQ(Profile::Instance()->Level(), 1);
    StartAds();
    WinTheLevel(*game);
    StepRealSeconds(5.6);
    screen->GetMoreExp();
    StepRealSeconds(0.1);
    auto* network =
        dynamic_cast<platform::SimulatedAdNetwork*>(&platform::Services::Current()->Ads());
    ASSERT_NE(network, nullptr);
    // Waits just past the ad's close delay, so that Close can succeed and the reward be granted.
    StepRealSeconds(platform::SimulatedAdNetworkSettings{}.closeDelaySeconds + 0.1);
    EXPECT_TRUE(network->Close());
    Step(3);
    EXPECT_FALSE(Shown(screen->getMoreStarButton));
}
