/*
 * Turns a finished run into the end panel with its sounds and rewards, then leads on to the next
 * run. OnLevelEnd fills in the count and picks Win, Lose or Timeout from the stored result. A win
 * is staged through real-time delays, from Win to ShowWinPanel to ShowButtonsAfterWin. The button
 * handlers then pay, replay or skip, and restart the run. Delayed calls have the screen as their
 * tween target, and the coin and ad callbacks hold a Ref to it, since either may fire after the
 * screen is gone.
 */
#include "screens/ResultScreen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/EventManager.h"
#include "core/GameConst.h"
#include "core/Gameplay.h"
#include "core/SceneMaster.h"
#include "infra/SoundManager.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Trace.h"
#include "platform/time/Random.h"
#include "platform/tween/TweenRunner.h"
#include "progression/Profile.h"
#include "screens/CollectAnimation.h"
#include "screens/Leaderboard.h"
#include "screens/RankItemView.h"
#include "screens/TickingNumber.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "services/RewardTrace.h"

using namespace platform;

namespace emberhold {

namespace {

constexpr float RESULT_SOUND_VOLUME = 0.6f;
constexpr float LANDING_VOLUME = 0.35f;

void SetActive(const Ref<GameObject>& obj, bool active) {
    if (GameObject* o = obj.Get()) o->SetActive(active);
}

void ShowButton(const Ref<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->Owner().SetActive(shown);
}

void RestartRun() {
    if (Ref<Gameplay> game = Gameplay::Instance()) game->Restart();
}

}  // namespace

// The screen is looked up on the object that carries Gameplay, so the two must sit together;
// without a running game the result is null.
ResultScreen* ResultScreen::Current() {
    Ref<Gameplay> game = Gameplay::Instance();
    return game ? game->Owner().GetComponent<ResultScreen>() : nullptr;
}

void ResultScreen::Awake() {
    SetActive(endPanel, false);  // the run's warm-up may have been posted before this listened
}

void ResultScreen::OnEnable() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->AddListener(GameEvent::OnLevelWarmup, OnEvent(this, &ResultScreen::OnLevelWarmup));
    bus->AddListener(GameEvent::OnLevelEnd, OnEvent(this, &ResultScreen::OnLevelEnd));
}

void ResultScreen::OnDisable() {
    // Comes before Instance() so that the bus is left alone during shutdown.
    if (EventManager::IsShuttingDown()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->RemoveEvent(GameEvent::OnLevelWarmup, OnEvent(this, &ResultScreen::OnLevelWarmup));
    bus->RemoveEvent(GameEvent::OnLevelEnd, OnEvent(this, &ResultScreen::OnLevelEnd));
}

void ResultScreen::OnLevelWarmup(GameEvent, Component*, std::optional<int>) {
    SetActive(endPanel, false);
}

void ResultScreen::OnLevelEnd(GameEvent, Component*, std::optional<int>) {
    // The caption and the shop button would show faintly through the dim beside the title; the
    // next warm-up shows the caption again and the reload brings the button back.
    if (Gameplay* game = Gameplay::Instance().Get())
        if (Text* caption = game->levelText.Get()) caption->Owner().SetActive(false);
    SetActive(shopButton, false);
    // The outcome is read from here and not from the event's arguments, so the run's result has to
    // be stored before the event is posted.
    const RunResult& result = Gameplay::LastRun();
    // Runs ahead of the switch, so the count is refreshed for every outcome, even None, which
    // opens no panel.
    ShowCount(result);
    switch (result.outcome) {
        case RunOutcome::Win:
            Win();
            break;
        case RunOutcome::Lose:
            Lose();
            break;
        case RunOutcome::Timeout:
            Timeout();
            break;
        case RunOutcome::None:
            break;
    }
}

// Finished targets of all registered ones, so a win reads "4/4" and fills the bar.
void ResultScreen::ShowCount(const RunResult& result) {
    const int k = result.kills;
    const int t = result.targets;
    // Leaves before the division below; the bar keeps whatever fill it had.
    if (t < 1) {
        if (Text* label = knockOutInfoText.Get()) label->text = "0/0";
        return;
    }
    if (Text* label = knockOutInfoText.Get()) {
        // With a ticker, 3 of 4 counts up from 0 with "/4" as the suffix; a plain label gets the
        // final "3/4" straight away.
        if (auto* ticker = label->Owner().GetComponent<TickingNumber>()) {
            ticker->suffix = fmt::format("/{}", t);
            ticker->Snap(0);
            ticker->TickTo(k);
        } else {
            label->text = fmt::format("{}/{}", k, t);
        }
    }
    Image* bar = starProgress.Get();
    if (!bar) return;
    const GameConst& rules = GameConst::Data();
    bar->fillAmount = 0.0f;
    // The cast avoids integer division, which would turn 3 of 4 into 0 instead of 0.75. With no
    // kills the bar still fills to starBarMinFill.
    const float to = std::max(static_cast<float>(k) / static_cast<float>(t), rules.starBarMinFill);
    Engine::Current()
        .Tweens()
        .Float(0.0f, to, rules.starBarTime,
               [bar](float v) { bar->fillAmount = std::clamp(v, 0.0f, 1.0f); })
        ->SetDelay(rules.starBarDelay)
        .SetTarget(*bar);
}

// Called for each step of the star and coin flights, at a lower volume than the win and lose
// sounds.
void ResultScreen::PlayLanding(const char* key) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFX(key, LANDING_VOLUME);
}

// The sound, the effect and the reward text come at once, while the panel waits for winPanelDelay.
// The button for more stars is hidden here and returns in ShowButtonsAfterWin.
void ResultScreen::Win() {
    if (Ref<Gameplay> game = Gameplay::Instance())
        if (Player* p = game->GetPlayer()) p->Stop();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFX("win", RESULT_SOUND_VOLUME);
    SetActive(winFX, true);
    if (Text* t = rewardText.Get()) t->text = fmt::format("+{}", Gameplay::coinEarned());
    ShowButton(getMoreStarButton, false);
    AfterRealDelay(GameConst::Data().winPanelDelay, &ResultScreen::ShowWinPanel);
}

// Taking a member function lets each stage of the win name the next one. Real time keeps a slow
// motion from stretching the wait.
void ResultScreen::AfterRealDelay(float delay, void (ResultScreen::*then)()) {
    // The target drops the call if the screen is gone by then.
    Engine::Current()
        .Tweens()
        .DelayedCall(delay, [this, then] { (this->*then)(); })
        ->SetRealTime()
        .SetTarget(*this);
}

void ResultScreen::ShowWinPanel() {
    // An empty list leaves the text as it is. The index relies on the integer Range leaving out
    // its upper bound: three texts must give 0 to 2.
    if (Text* t = resultInfoText.Get(); t && !winTexts.empty())
        t->text =
            winTexts[static_cast<size_t>(Random::Range(0, static_cast<int>(winTexts.size())))];
    SetActive(endPanel, true);
    SetActive(winPanel, true);
    SetActive(losePanel, false);
    ShowButton(replayButton, false);
    if (CollectAnimation* stars = collectStarAnimation.Get()) {
        // The flight's callbacks capture a Ref to the board and a copy of the points, so they need
        // nothing from the screen itself and cope with a board that has gone.
        Ref<Leaderboard> board = leaderboard;
        const int exp = Gameplay::expEarned();
        // The first callback runs when the flight is complete and moves the player up the board;
        // the second runs as stars land and raises the score shown.
        stars->Collect(
            [board] {
                if (Leaderboard* l = board.Get()) l->GoUp(false);
            },
            [board, exp](float p) {
                PlayLanding("star");
                Leaderboard* l = board.Get();
                // The board, its player row and that row's score label may each be missing, in
                // which case the landing is heard but no score changes. At p = 0.5, 30 points show
                // as 15.
                if (Text* score =
                        l && l->playerRankItem ? l->playerRankItem->scoreText.Get() : nullptr)
                    TickingNumber::Show(*score, static_cast<int>(std::lround(exp * p)), true);
            },
            GameConst::Data().starFlightSpeed);
    }
    // Hidden until resultButtonsDelay has passed. That delay counts from the opening of the panel,
    // not from the end of the star flight.
    ShowButton(nextButton, false);
    AfterRealDelay(GameConst::Data().resultButtonsDelay, &ResultScreen::ShowButtonsAfterWin);
}

void ResultScreen::ShowButtonsAfterWin() {
    ShowButton(getMoreStarButton, true);
    ShowButton(nextButton, true);
}

// Unlike a win, a loss opens its panel immediately. The info text is emptied so that no earlier
// message shows in it.
void ResultScreen::Lose() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFX("lose", RESULT_SOUND_VOLUME);
    SetActive(winPanel, false);
    SetActive(losePanel, true);
    SetActive(endPanel, true);
    if (Text* t = resultInfoText.Get()) t->text.clear();
}

// Borrows the win panel under another title and offers a replay. It goes through none of the win's
// stages, so there is no effect, star flight or reward text update.
void ResultScreen::Timeout() {
    SetActive(endPanel, true);
    SetActive(winPanel, true);
    SetActive(losePanel, false);
    if (Text* t = titleText.Get()) t->text = "Time Out!";
    if (Text* t = resultInfoText.Get()) t->text.clear();
    ShowButton(replayButton, true);
}

void ResultScreen::SetActionButtonsInteractable(bool interactable) {
    for (const auto& ref : actionButtons)
        if (Button* b = ref.Get()) b->interactable = interactable;
}

// Works in two parts: onStep only animates numbers, and onComplete makes the lasting change to the
// profile. The amount earned is read once at the click, so both use the same figure.
void ResultScreen::OnNextClicked() {
    Profile* profile = Profile::Instance();
    const int startCoin = profile ? profile->Coins() : 0;
    const int earned = Gameplay::coinEarned();
    const int endCoin = startCoin + earned;
    Ref<ResultScreen> self(this);
    auto onStep = [self, startCoin, endCoin, earned](float p) {
        ResultScreen* s = self.Get();
        if (!s) return;
        PlayLanding("coin");
        const float k = std::clamp(p, 0.0f, 1.0f);
        // The reward drains as the coin total rises: with 100 coins and 20 earned, a quarter of
        // the way through this label shows 15 and the preview notification carries 105.
        if (Text* t = s->rewardText.Get())
            t->text = std::to_string(static_cast<int>(std::floor(earned * (1.0f - k))));
        if (EventManager* bus = EventManager::Instance())
            bus->PostNotification(
                GameEvent::OnPreviewCoin, s,
                static_cast<int>(std::lround(startCoin + (endCoin - startCoin) * k)));
    };
    auto onComplete = [self, earned] {
        // If the screen is gone by the end of the flight, neither the payout nor the restart
        // happens.
        if (!self) return;
        if (Profile* p = Profile::Instance()) {
            // The profile is updated before the restart, so the new run starts with the raised
            // level already in place. Coins are added to the current balance, not set to endCoin,
            // which keeps a change made during the flight.
            p->SetLevel(p->Level() + 1);
            p->SetCoins(p->Coins() + earned);
        }
        RestartRun();
        if (Ads* ads = Ads::Instance()) ads->ShowInterstitial("next_level_click");
    };
    Trace::Emit("result", {{"action", "next"}});
    if (CollectAnimation* coins = collectAnimation.Get())
        coins->Collect(onComplete, onStep, GameConst::Data().coinFlightSpeed);
    else
        onComplete();  // a scene without the coin flight still pays
    // Without this, a second tap during the coin flight would start another payout and raise the
    // level twice.
    SetActionButtonsInteractable(false);
}

// Restarts without touching the profile, so the level stays the same and the run's coins are not
// added.
void ResultScreen::OnReplayClicked() {
    Trace::Emit("result", {{"action", "replay"}});
    RestartRun();
    if (Ads* ads = Ads::Instance()) ads->ShowInterstitial("replay_level_click");
    SetActionButtonsInteractable(false);
}

void ResultScreen::OnSkipClicked() {
    Trace::Emit("result", {{"action", "skip"}});
    if (SceneMaster* sm = SceneMaster::Instance()) sm->ShowLoading(1.0f, true);
    if (Analytics* a = Analytics::Instance())
        a->LogEvent(fmt::format("level_{}_skip_clicked", Profile::CurrentLevel()));
    Ref<ResultScreen> self(this);
    if (Ads* ads = Ads::Instance())
        ads->ShowRewardedAd(
            [self](bool rewarded) {
                // An ad that was not watched to its reward, or a screen that has gone, changes
                // nothing.
                if (!rewarded || !self) return;
                TraceReward("skip", 1);
                // A skip raises the level by one but adds no coins; as with the next button, this
                // comes before the restart.
                if (Profile* p = Profile::Instance()) p->SetLevel(p->Level() + 1);
                RestartRun();
                if (Analytics* a = Analytics::Instance())
                    a->LogEvent(fmt::format("level_{}_skiped", Profile::CurrentLevel()));
            },
            "skip_level");
}

void ResultScreen::GetMoreExp() {
    Ref<ResultScreen> self(this);
    if (Ads* ads = Ads::Instance())
        ads->ShowRewardedAd(
            [self](bool rewarded) {
                ResultScreen* s = self.Get();
                if (!rewarded || !s) return;
                TraceReward("more_stars", 1);
                // The ad's climb passes true where the one after the star flight passes false.
                if (Leaderboard* l = s->leaderboard.Get()) l->GoUp(true);
                // Hidden once the reward is given, so it is not offered again on this panel; an
                // unrewarded ad leaves the button in place for another try.
                ShowButton(s->getMoreStarButton, false);
            },
            "more_stars");
}

// The four handlers are declared by name for scene bindings, so renaming a string here also means
// changing the scenes that use it.
void ResultScreen::Reflect(TypeBuilder<ResultScreen>& t) {
    t.Field("endPanel", &ResultScreen::endPanel)
        .Field("winPanel", &ResultScreen::winPanel)
        .Field("losePanel", &ResultScreen::losePanel)
        .Field("knockOutInfoText", &ResultScreen::knockOutInfoText)
        .Field("starProgress", &ResultScreen::starProgress)
        .Field("winFX", &ResultScreen::winFX)
        .Field("titleText", &ResultScreen::titleText)
        .Field("resultInfoText", &ResultScreen::resultInfoText)
        .Field("rewardText", &ResultScreen::rewardText)
        .Field("replayButton", &ResultScreen::replayButton)
        .Field("nextButton", &ResultScreen::nextButton)
        .Field("getMoreStarButton", &ResultScreen::getMoreStarButton)
        .Field("actionButtons", &ResultScreen::actionButtons)
        .Field("collectAnimation", &ResultScreen::collectAnimation)
        .Field("collectStarAnimation", &ResultScreen::collectStarAnimation)
        .Field("leaderboard", &ResultScreen::leaderboard)
        .Field("shopButton", &ResultScreen::shopButton)
        .Field("winTexts", &ResultScreen::winTexts)
        .Method("OnNextClicked", &ResultScreen::OnNextClicked)
        .Method("OnReplayClicked", &ResultScreen::OnReplayClicked)
        .Method("OnSkipClicked", &ResultScreen::OnSkipClicked)
        .Method("GetMoreExp", &ResultScreen::GetMoreExp);
}

}  // namespace emberhold
