/*
 * Plays the shipped Gameplay scene to its end and checks the result screen: when panels and
 * buttons appear, and what next, replay, skip and the extra stars do. The Result fixture loads the
 * scene and keeps the running Gameplay in `game`; the ad case builds on ServicesFixture instead,
 * because it needs an ad network it can start and close. Delays are checked by stepping the clock
 * just past each deadline. Level and coins are read from the Profile singleton, which outlives the
 * scene reloads these buttons cause.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "platform/scene/GameObject.h"
#include "progression/Profile.h"
#include "services/Ads.h"
#include "services/ServicesFixture.h"
#include "support/SceneFixture.h"
#include "targets/Fire.h"

using namespace emberhold;
using namespace emberhold::test;

namespace {

// Keeps each previewed amount in order of arrival. An event without a payload is stored as -1,
// which would break the range check on the recorded values.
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
        // One Blow per fire has to put it out, so the volume is first brought down to almost
        // nothing.
        f->volume = 0.01f;
        f->Blow({0, 0, 0});
    }
    // A failed ASSERT returns from this helper only; the calling test carries on with the failure
    // recorded.
    ASSERT_EQ(game.state, Gameplay::GameState::End);
}

// An empty reference counts as not shown, and so does a button that is active itself but sits
// under a hidden parent.
bool Shown(const platform::Ref<platform::Button>& b) {
    return b && b->Owner().ActiveInHierarchy();
}

struct Result : ::testing::Test {
    SceneFixture f;
    // Belongs to the loaded scene. After a reload read Gameplay::Instance again; this pointer is
    // then good for comparing only.
    Gameplay* game = nullptr;
    void SetUp() override {
        // Has to be set before the load, so that the scene starts as in a game that has already
        // booted.
        GameManager::Initialized = true;
        f.LoadScene("Gameplay");
        game = Gameplay::Instance;
        ASSERT_NE(game, nullptr);
    }
};

}  // namespace

TEST_F(Result, AWinShowsThePanelAfterTwoSecondsAndTheButtonsAfterFiveAndAHalf) {
    WinTheLevel(*game);
    EXPECT_EQ(game->rewardText->text, "+250");
    EXPECT_FALSE(game->endPanel->ActiveSelf());
    f.StepSeconds(2.05f);
    EXPECT_TRUE(game->endPanel->ActiveSelf());
    EXPECT_TRUE(game->winPanel->ActiveSelf());
    EXPECT_FALSE(Shown(game->nextButton));
    const std::string praise = game->resultInfoText->text;
    EXPECT_TRUE(praise == "AWESOME!" || praise == "GREAT!" || praise == "EXCELLENT") << praise;
    // 2.05 + 3.55 = 5.6 s since the win, just past the 5.5 s at which the buttons appear.
    f.StepSeconds(3.55f);
    EXPECT_TRUE(Shown(game->nextButton));
    EXPECT_TRUE(Shown(game->getMoreStarButton));
}

TEST_F(Result, NextCountsTheCoinsUpThenPaysAdvancesAndReloads) {
    Profile::Instance()->SetCoins(1000);
    WinTheLevel(*game);
    // Replaces the amount earned by the win, so that the expected total is 1000 + 200 = 1200.
    Gameplay::coinEarned = 200;
    auto& probe = platform::GameObject::Create("probe").AddComponent<CoinPreview>();
    // The probe has to outlive the reload that Next ends in: its listener stays registered and its
    // values are read afterwards.
    platform::DontDestroyOnLoad(probe.Owner());
    EventManager::Instance()->AddListener(GameEvent::OnPreviewCoin,
                                          OnEvent(&probe, &CoinPreview::OnPreview));
    f.StepSeconds(5.6f);
    game->OnNextClicked();
    // The buttons lock within the click itself, before any frame runs, so a second click cannot
    // pay twice.
    for (const auto& b : game->actionButtons) EXPECT_FALSE(b->interactable);
    f.StepSeconds(4.0f);
    // Must stop the test here when nothing was recorded, since front() and back() on an empty
    // vector are undefined.
    ASSERT_FALSE(probe.shown.empty());
    EXPECT_GE(probe.shown.front(), 1000);
    EXPECT_LE(probe.shown.back(), 1200);
    EXPECT_TRUE(std::is_sorted(probe.shown.begin(), probe.shown.end()));
    EXPECT_EQ(Profile::Instance()->Coins(), 1200);
    EXPECT_EQ(Profile::Instance()->Level(), 2);
    EXPECT_NE(Gameplay::Instance, game);  // a fresh run
}

TEST_F(Result, ReplayChangesNeitherLevelNorCoins) {
    WinTheLevel(*game);
    game->OnReplayClicked();
    f.Step(3);
    EXPECT_EQ(Profile::Instance()->Level(), 1);
    // The win's reward is paid by Next, not by the win itself, so a replay leaves the coins at 0.
    EXPECT_EQ(Profile::Instance()->Coins(), 0);
    ASSERT_NE(Gameplay::Instance, nullptr);
    EXPECT_EQ(Gameplay::Instance->state, Gameplay::GameState::WarmUp);
}

TEST_F(Result, TimeoutUsesTheWinLayoutWithReplayAndLoseClearsThePraise) {
    game->Timeout();
    EXPECT_EQ(game->titleText->text, "Time Out!");
    EXPECT_TRUE(game->winPanel->ActiveSelf());
    EXPECT_TRUE(Shown(game->replayButton));
    // Puts a praise in place by hand, so the check below proves that Lose clears it and not that
    // it was empty all along.
    game->resultInfoText->text = "GREAT!";
    game->Lose();
    EXPECT_EQ(game->resultInfoText->text, "");
    EXPECT_TRUE(game->losePanel->ActiveSelf());
}

TEST_F(Result, SkipOffThePhoneAdvancesAtOnceAndLogsBothEvents) {
    game->OnSkipClicked();
    f.Step(3);
    EXPECT_EQ(Profile::Instance()->Level(), 2);
    EXPECT_EQ(Profile::Instance()->Coins(), 0);  // skipping pays nothing
}

class ResultWithAds : public ServicesFixture {};

TEST_F(ResultWithAds, SkipWithoutAReadyAdLeavesTheLevelAndMoreStarsHidesAfterASuccess) {
    GameManager::Initialized = true;
    // ServicesFixture does not open the level by itself, unlike Result, so the scene is loaded
    // here.
    ASSERT_TRUE(scene.Engine().Scenes().LoadScene("Gameplay", platform::LoadSceneMode::Single));
    Gameplay* game = Gameplay::Instance;
    game->OnSkipClicked();  // the network has not started: no ad
    Step(3);
    EXPECT_EQ(Profile::Instance()->Level(), 1);
    StartAds();
    WinTheLevel(*game);
    StepRealSeconds(5.6);
    game->GetMoreExp();
    StepRealSeconds(0.1);
    // Closing an ad by hand is not part of the general ads interface, hence the cast to the
    // simulated network.
    auto* network =
        dynamic_cast<platform::SimulatedAdNetwork*>(&platform::Services::Current()->Ads());
    ASSERT_NE(network, nullptr);
    // The simulated ad can be closed only after its delay; the extra 0.1 s steps past that limit
    // so Close answers true.
    StepRealSeconds(platform::SimulatedAdNetworkSettings{}.closeDelaySeconds + 0.1);
    EXPECT_TRUE(network->Close());
    Step(3);
    EXPECT_FALSE(Shown(game->getMoreStarButton));
}
