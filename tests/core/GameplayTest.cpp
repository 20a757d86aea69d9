/*
 * Plays a small test level through warm-up, play and end, and checks the state, rewards, targets,
 * timer, aim and labels along the way. The fixture loads the level in warm-up with two burning
 * fires and a crate that counts as finished from the start. Tests then call Play, put fires out or
 * let the timer lapse, and step frames so that timers, tweens and the cursor advance. Progress and
 * time scale are shared state outside the level object, so some tests set them directly. Level
 * numbering and time formatting are checked without a scene.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "core/LevelSelection.h"
#include "core/LevelTimer.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "player/AimCursor.h"
#include "progression/Profile.h"
#include "screens/LevelHud.h"
#include "screens/OffscreenIndicator.h"
#include "screens/ResultScreen.h"
#include "screens/TickingNumber.h"
#include "support/FakeTargets.h"
#include "support/LevelScene.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using emberhold::Gameplay;
using emberhold::LevelSelection;
using emberhold::ResultScreen;
using namespace emberhold::test;
using State = Gameplay::GameState;

namespace {

// Records the events it hears in order, so a test can count how often one was raised.
class Listener : public platform::Component {
public:
    std::vector<GameEvent> heard;
    void OnBus(GameEvent e, platform::Component*, std::optional<int>) { heard.push_back(e); }
};

// Each test gets a freshly loaded level; the raw pointers are borrowed from the scene and hold
// only as long as that scene is loaded.
struct LevelRun : ::testing::Test {
    SceneFixture f;
    Gameplay* game = nullptr;
    FakeFire* fireA = nullptr;
    FakeFire* fireB = nullptr;

    void SetUp() override {
        game = LoadLevel(f, "LevelRun");
        ASSERT_NE(game, nullptr);
        fireA = FindFire(*game, "level/FireA");
        fireB = FindFire(*game, "level/FireB");
    }
    ResultScreen& Result() const { return *game->Owner().GetComponent<ResultScreen>(); }
};

}  // namespace

TEST(LevelSelection, MapsEndlessLevelNumbersOntoResources) {
    struct Case {
        int level, count, resource;
    };
    // Up to the count a level maps to itself; beyond it the table follows level % count + 1, so 31
    // of 30 gives 31 % 30 + 1 = 2 and 60 of 30 gives 1. Levels below 1 and an empty set fall back
    // to 1.
    for (const Case c : {Case{1, 30, 1},
                         {30, 30, 30},
                         {31, 30, 2},
                         {60, 30, 1},
                         {51, 50, 2},
                         {99, 50, 50},
                         {100, 50, 1},
                         {101, 50, 2},
                         {0, 30, 1},
                         {-4, 30, 1},
                         {5, 0, 1}}) {
        EXPECT_EQ(LevelSelection::ResourceNumber(c.level, c.count), c.resource)
            << c.level << "/" << c.count;
    }
    // Padded to at least three digits; a longer number is not cut.
    EXPECT_EQ(LevelSelection::ResourcePath(7), "Levels/level007");
    EXPECT_EQ(LevelSelection::ResourcePath(1234), "Levels/level1234");
}

TEST_F(LevelRun, SetUpRegistersActiveTargetsInOrderAndEntersWarmUp) {
    EXPECT_EQ(game->state, State::WarmUp);
    ASSERT_EQ(game->Targets.size(), 3u);  // the inactive fire is left out
    EXPECT_EQ(game->Targets[0].Get(), fireA);
    EXPECT_EQ(game->Targets[2].Get(), fireB);
    EXPECT_EQ(game->GetPlayer()->Owner().Name(), "Player");
    EXPECT_EQ(static_cast<FakePlayer*>(game->GetPlayer())->inits, 1);
    auto* indicator = platform::FindObjectOfType<OffscreenIndicator>();
    EXPECT_EQ(indicator->Targets().size(), 2u);  // only the burning ones are marked
    EXPECT_EQ(game->levelText->text, "Level 1");
}

TEST_F(LevelRun, LastFireOutEndsTheRunOnceWithRewards) {
    auto& listener = platform::GameObject::Create("listener").AddComponent<Listener>();
    EventManager::Instance()->AddListener(GameEvent::OnLevelEnd,
                                          OnEvent(&listener, &Listener::OnBus));
    game->Play();
    fireA->PutOut();
    EXPECT_EQ(game->state, State::Play);
    fireB->PutOut();
    EXPECT_EQ(game->state, State::End);
    fireB->PutOut();  // a second raise after the end changes nothing
    EXPECT_EQ(listener.heard.size(), 1u);
    // Two fires were put out, and the crate makes the third.
    EXPECT_EQ(game->KillCount(), 3);
    EXPECT_EQ(Gameplay::coinEarned(), 50 * 3 + 50);
    EXPECT_EQ(Gameplay::expEarned(), 10 * 3 + 20);
    EXPECT_EQ(Result().knockOutInfoText->text, "3/3");
    EXPECT_EQ(fireA->stops, 1);
    EXPECT_EQ(static_cast<FakePlayer*>(game->GetPlayer())->stops,
              2);  // the end state, then the win
    EXPECT_TRUE(platform::FindObjectOfType<OffscreenIndicator>()->Targets().empty());
}

TEST_F(LevelRun, EveryFifthLevelPaysTheBonus) {
    // Set after the level was loaded, so the reward has to use the level the profile holds from
    // here on.
    Profile::Instance()->SetLevel(5);
    game->Play();
    fireA->PutOut();
    fireB->PutOut();
    // A normal level would pay 50 * 3 + 50 = 200 coins and 50 experience for the same three.
    EXPECT_EQ(Gameplay::coinEarned(), 500);
    EXPECT_EQ(Gameplay::expEarned(), 70);
}

// The count climbs on real time, so a barrel's slow motion at the end does not drag it.
TEST_F(LevelRun, ATickingCountClimbsToTheResultOnRealTime) {
    Result().knockOutInfoText->Owner().AddComponent<TickingNumber>().duration = 0.5f;
    game->Play();
    fireA->PutOut();
    fireB->PutOut();
    EXPECT_EQ(Result().knockOutInfoText->text, "0/3");
    platform::Time::SetTimeScale(0.1f);
    // 1 - 0.6 * 0.6 = 0.64, and 0.64 * 3 = 1.92 is rounded to 2, not cut to 1. On game time just
    // 0.02 s would have passed.
    f.Step(12);  // 0.2 s of real time: 0.4 of the way, eased out to 0.64 of the count
    EXPECT_EQ(Result().knockOutInfoText->text, "2/3");
    f.Step(24);
    EXPECT_EQ(Result().knockOutInfoText->text, "3/3");
    // The time scale is global, so it is put back for whatever runs next.
    platform::Time::SetTimeScale(1.0f);
}

TEST_F(LevelRun, StarBarTweensAfterADelay) {
    game->Play();
    fireA->PutOut();
    fireB->PutOut();
    EXPECT_EQ(Result().starProgress->fillAmount, 0.0f);
    // The bar must still be empty at 2.9 s and full at 4.1 s, which leaves 1.2 s for the tween.
    f.StepSeconds(2.9f);
    EXPECT_EQ(Result().starProgress->fillAmount, 0.0f);
    f.StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(Result().starProgress->fillAmount, 1.0f);  // a win fills the bar
}

TEST_F(LevelRun, NearestTargetKeepsTheFirstOfEqualDistancesAndHonoursTheLimit) {
    EXPECT_EQ(game->GetNearestTarget(100.0f), fireA);  // both at 5 m: the first registered wins
    EXPECT_EQ(game->GetNearestTarget(4.9f), nullptr);
    // A fire at zero volume counts as done and drops out of the search without being unregistered.
    fireA->volume = 0.0f;
    EXPECT_EQ(game->GetNearestTarget(100.0f), fireB);
    fireB->volume = 0.0f;
    EXPECT_EQ(game->GetNearestTarget(100.0f), nullptr);
}

TEST_F(LevelRun, AimFollowsTheDragOnlyInPlay) {
    platform::Input& input = f.Engine().GetInput();
    auto* aim = game->Aim()->aim->Owner().GetComponent<platform::RectTransform>();
    const glm::vec2 start = aim->Position();
    input.InjectTouchDown({100, 100});
    f.Step();
    EXPECT_EQ(aim->Position(), start);  // warm-up: the cursor does not move
    input.InjectTouchUp({100, 100});
    f.Step();
    game->Play();
    input.InjectTouchDown({200, 300});
    f.Step();
    // The cursor moves by the drag's difference, (+30, -40), not to the finger's position.
    input.InjectTouchMove({230, 260});
    f.Step();
    EXPECT_NEAR(aim->Position().x, start.x + 30, 1e-3);
    EXPECT_NEAR(aim->Position().y, start.y - 40, 1e-3);
    input.InjectTouchUp({230, 260});
    f.Step();
    EXPECT_NEAR(aim->Position().x, start.x + 30, 1e-3);  // lifting keeps the cursor
    EXPECT_NEAR(game->TouchPosition().y, start.y - 40, 1e-3);
}

TEST_F(LevelRun, TouchAlreadyDownWhenPlayStartsJumpsByTheStoredOffset) {
    platform::Input& input = f.Engine().GetInput();
    // The press falls in warm-up, so play begins without seeing one; the cursor then lands on the
    // touch's own coordinates.
    input.InjectTouchDown({120, 340});
    f.Step();
    game->Play();
    f.Step();
    auto* aim = game->Aim()->aim->Owner().GetComponent<platform::RectTransform>();
    EXPECT_EQ(aim->Position(), glm::vec2(120, 340));
}

TEST_F(LevelRun, AimStaysOnTheScreenAndComesBackAtOnce) {
    platform::Input& input = f.Engine().GetInput();
    auto* aim = game->Aim()->aim->Owner().GetComponent<platform::RectTransform>();
    game->Play();
    input.InjectTouchDown({270, 480});
    f.Step();
    input.InjectTouchMove({-400, 1500});  // far past the lower-left... and upper edges
    f.Step();
    EXPECT_EQ(aim->Position(), glm::vec2(0, 960));
    // The overshoot must not be remembered: from the clamped (0, 960) a drag of (+10, -10) gives
    // (10, 950) at once.
    input.InjectTouchMove({-390, 1490});
    f.Step();
    EXPECT_EQ(aim->Position(), glm::vec2(10, 950));  // dragging back moves it without a dead zone
}

TEST_F(LevelRun, TimerRunsOutOnGameTimeIntoATimeOutWithTheFullCount) {
    auto* timer = game->Owner().GetComponent<emberhold::LevelTimer>();
    // Longer than the level's 3 s allowance, so a timer running in warm-up would have lapsed here.
    f.StepSeconds(5.0f);
    EXPECT_FALSE(timer->Started());  // warm-up does not count
    game->Play();
    fireA->PutOut();
    f.Step();
    EXPECT_TRUE(timer->Running());
    EXPECT_NEAR(timer->Remaining(), 3.0f - 1.0f / 60.0f, 1e-3f);
    platform::Time::SetTimeScale(0.5f);
    f.Step(120);  // two seconds of real time, one of game time
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(game->state, State::Play);
    EXPECT_NEAR(timer->Remaining(), 2.0f, 0.05f);
    // About 1.98 s are left, so 2.1 s runs the timer out with fireB still burning.
    f.StepSeconds(2.1f);
    EXPECT_EQ(game->state, State::End);
    EXPECT_FALSE(timer->Running());
    EXPECT_EQ(Gameplay::LastRun().outcome, emberhold::RunOutcome::Timeout);
    EXPECT_EQ(Result().knockOutInfoText->text, "2/3");  // the crate and one fire of three
}

TEST_F(LevelRun, NoTimerWhenTheAllowanceIsNotPositive) {
    auto* timer = game->Owner().GetComponent<emberhold::LevelTimer>();
    game->level->time60 = 0;
    LogCapture logs;
    game->Play();
    // 4 s would outlast the level's usual 3 s, so the run stays open because no timer started.
    f.StepSeconds(4.0f);
    EXPECT_TRUE(logs.HasWarning({"time allowance 0 s is not positive"}));
    EXPECT_FALSE(timer->Started());
    EXPECT_EQ(game->state, State::Play);
}

TEST(LevelHudText, TimeRoundsUpToWholeSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // A started second counts in full: 59.01 becomes 60 and shows 1:00, 9.5 becomes 10. Negative
    // time is held at zero.
    for (const Case c : {Case{60.0f, "1:00"},
                         {59.01f, "1:00"},
                         {9.5f, "0:10"},
                         {0.2f, "0:01"},
                         {0.0f, "0:00"},
                         {-3.0f, "0:00"},
                         {125.0f, "2:05"}})
        EXPECT_EQ(emberhold::LevelHud::FormatTime(c.seconds), c.shown) << c.seconds;
}

TEST_F(LevelRun, HudShowsTheRunAndFormatsALabelOnlyWhenItsValueChanges) {
    const auto label = [](const char* name) -> platform::Text& {
        return platform::GameObject::Create(name).AddComponent<platform::Text>();
    };
    platform::Text& level = label("Level");
    platform::Text& fires = label("Fires");
    platform::Text& time = label("Timer");
    auto& hud = platform::GameObject::Create("Hud").AddComponent<emberhold::LevelHud>();
    hud.levelLabel = &level;
    hud.firesLabel = &fires;
    hud.timerLabel = &time;
    game->Play();
    f.Step();
    EXPECT_EQ(level.text, "LEVEL 1");
    EXPECT_EQ(fires.text, "2");
    EXPECT_EQ(time.text, "0:03");
    // A marker text the HUD would overwrite if it formatted again; the remaining time still rounds
    // up to 3 s in the next frame, so none of the three values changes.
    level.text = fires.text = time.text = "kept";
    f.Step();
    EXPECT_EQ(level.text, "kept");
    EXPECT_EQ(fires.text, "kept");
    EXPECT_EQ(time.text, "kept");
    fireA->PutOut();
    // About 1.97 s are left, which rounds up to 0:02.
    f.StepSeconds(1.0f);
    EXPECT_EQ(level.text, "kept");
    EXPECT_EQ(fires.text, "1");
    EXPECT_EQ(time.text, "0:02");
}

TEST_F(LevelRun, SecondSlowMotionRestartsTheTimer) {
    auto& target = platform::GameObject::Create("barrel");
    game->SlowMotion(target, 1.0f);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.6f);
    f.Step(30);  // half a second of real time
    game->SlowMotion(target, 1.0f);
    // 70 frames since the first call are 1.17 s, past its end; 40 since the second are 0.67 s. The
    // 25 that follow bring the second to 1.08 s.
    f.Step(40);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.6f);  // the first would have ended by now
    EXPECT_TRUE(game->IsSlowing());
    f.Step(25);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(game->IsSlowing());
}

TEST_F(LevelRun, OnlyLooseObjectsNeverEnd) {
    fireA->Owner().SetActive(false);
    fireB->Owner().SetActive(false);
    game->Targets.clear();
    game->Targets.emplace_back(game->Owner().Find("level/Crate")->GetComponent<FakeProp>());
    game->Play();
    f.Step(10);
    EXPECT_EQ(game->state, State::Play);
    // The win condition already holds, yet stepping alone does not end the run.
    EXPECT_TRUE(game->IsWin());
}

TEST(GameplayBoot, OpensMainOnceAcrossReloads) {
    SceneFixture f;
    f.LoadScene("Gameplay");
    f.Step(3);
    EXPECT_TRUE(GameManager::Initialized());
    EXPECT_NE(f.Engine().Scenes().FindScene("Main"), nullptr);
    // The initialised flag outlives the reload, so the new run does not open Main a second time.
    Gameplay::Instance()->Restart();
    f.Step(3);
    ASSERT_NE(Gameplay::Instance().Get(), nullptr);
    EXPECT_EQ(f.Engine().Scenes().FindScene("Main"), nullptr);
    EXPECT_EQ(f.Engine().Scenes().LoadedScenes().size(), 1u);
    EXPECT_EQ(Gameplay::Instance()->state, State::WarmUp);
}
