#include "core/Gameplay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LevelSelection.h"
#include "core/SceneMaster.h"
#include "infra/SoundManager.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Trace.h"
#include "platform/input/Input.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Resources.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/RectTransform.h"
#include "player/CameraController.h"
#include "progression/PlayerSkin.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"
#include "screens/CollectAnimation.h"
#include "screens/Leaderboard.h"
#include "screens/OffscreenIndicator.h"
#include "screens/RankItemView.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "services/RewardTrace.h"

using namespace platform;

namespace emberhold {

Gameplay* Gameplay::Instance = nullptr;
int32_t Gameplay::LevelVariant = 0;
int32_t Gameplay::coinEarned = 0;
int32_t Gameplay::expEarned = 0;

namespace {

int ProfileLevel() {
    Profile* p = Profile::Instance();
    return p ? p->Level() : 1;
}

const char* StateName(Gameplay::GameState s) {
    switch (s) {
        case Gameplay::GameState::None:
            return "None";
        case Gameplay::GameState::WarmUp:
            return "WarmUp";
        case Gameplay::GameState::Play:
            return "Play";
        case Gameplay::GameState::End:
            return "End";
    }
    return "None";
}

void SetActive(const Ref<GameObject>& obj, bool active) {
    if (GameObject* o = obj.Get()) o->SetActive(active);
}

}  // namespace

void Gameplay::Awake() {
    Instance = this;
    if (!GameManager::Initialized) {
        if (SceneMaster* sm = SceneMaster::Instance()) sm->OpenScene(SceneID::Main);
    }
    Init();
}

void Gameplay::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Gameplay::Init() {
    PlaceLevel();
    CollectTargets();
    player = Owner().GetComponentInChildren<Player>();
    if (!player) {
        Log::Error("{}: the level has no Player; the run cannot start", Owner().Path());
        return;
    }
    SwapSkin();
    player->Init();
    ChangeState(GameState::WarmUp);
}

void Gameplay::PlaceLevel() {
    level = Owner().GetComponentInChildren<Level>();
    if (level) return;
    const int n = LevelSelection::ResourceNumber(ProfileLevel(), levelCount);
    const std::string path = LevelSelection::ResourcePath(n);
    Trace::Emit("level", {{"number", ProfileLevel()}, {"resource", path}});
    const GameObject* tmpl = Resources::LoadPrefab(path);
    if (!tmpl) return;
    GameObject& copy = Instantiate(*tmpl, &Owner());
    level = copy.GetComponent<Level>();
    if (!level) Log::Error("{}: the level resource has no Level root component", path);
}

void Gameplay::CollectTargets() {
    for (ITarget* target : Owner().GetComponentsInChildren<ITarget>()) {
        target->OnTargetDestroy().Subscribe(this, [this](ITarget& t) { OnTargetDestroy(t); });
        Targets.emplace_back(target);
        if (!target->EmptyFire()) {
            auto* c = dynamic_cast<Component*>(target);
            if (OffscreenIndicator* ind = offscreenIndicator.Get(); ind && c)
                ind->AddTargetIndicator(c->Owner());
        }
    }
}

void Gameplay::SwapSkin() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    const std::string skin = shop->CurrentSkin();
    if (skin == SkinName(PlayerSkin::Default)) return;
    const GameObject* model = shop->GetSkinModel(skin);
    if (!model) return;
    GameObject& old = player->Owner();
    old.SetActive(false);
    GameObject& copy = Instantiate(*model, &Owner());
    Player* swapped = copy.GetComponentInChildren<Player>();
    if (!swapped) {
        old.SetActive(true);
        return;
    }
    copy.GetTransform().SetPositionAndRotation(old.GetTransform().Position(),
                                               old.GetTransform().Rotation());
    player = swapped;
    Destroy(old);
}

void Gameplay::ChangeState(GameState next) {
    if (next == state) return;
    EventManager* bus = EventManager::Instance();
    switch (next) {
        case GameState::WarmUp:
            if (Text* t = levelText.Get()) {
                t->text = fmt::format("Level {}", ProfileLevel());
                t->Owner().SetActive(true);
            }
            SetActive(endPanel, false);
            coinEarned = 0;
            if (bus) bus->PostNotification(GameEvent::OnLevelWarmup, this);
            break;
        case GameState::Play:
            SetActive(playButton, false);
            if (Text* t = levelText.Get()) t->Owner().SetActive(false);
            if (bus) bus->PostNotification(GameEvent::OnLevelStart, this);
            if (Analytics* a = Analytics::Instance()) a->LevelStart(ProfileLevel());
            break;
        case GameState::End:
            state = next;  // stored first: a target's Stop must not re-enter the end
            Trace::Emit("state", {{"state", StateName(next)}});
            EnterEnd();
            return;
        case GameState::None:
            break;
    }
    state = next;
    Trace::Emit("state", {{"state", StateName(next)}});
}

void Gameplay::EnterEnd() {
    if (Player* p = player.Get()) p->Stop();
    if (Text* t = levelText.Get()) t->Owner().SetActive(true);
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(GameEvent::OnLevelEnd, this);
    const int k = KillCount();
    const int t = static_cast<int>(Targets.size()) - 1;
    if (t < 1) {
        if (Text* label = knockOutInfoText.Get()) label->text = "0/0";
    } else {
        if (Text* label = knockOutInfoText.Get()) label->text = fmt::format("{}/{}", k, t);
        if (Image* bar = starProgress.Get()) {
            bar->fillAmount = 0.0f;
            const float to = std::max(static_cast<float>(k) / static_cast<float>(t), 0.2f);
            Engine::Current()
                .Tweens()
                .Float(0.0f, to, 1.0f,
                       [bar](float v) { bar->fillAmount = std::clamp(v, 0.0f, 1.0f); })
                ->SetDelay(3.0f)
                .SetTarget(*bar);
        }
    }
    const int L = ProfileLevel();
    coinEarned = 50 * k + 50 + (L % 5 == 0 ? 300 : 0);
    expEarned = 10 * k + 20 + (L % 5 == 0 ? 20 : 0);
    if (player && player->Dead()) {
        Lose();
    } else if (IsWin()) {
        Win();
    } else {
        Timeout();
    }
    for (const auto& target : std::vector<Ref<ITarget>>(Targets))
        if (ITarget* tg = target.Get()) tg->Stop();
}

void Gameplay::Play() {
    ChangeState(GameState::Play);
}

void Gameplay::Restart() {
    if (SceneMaster* sm = SceneMaster::Instance()) sm->ReloadScene(SceneID::Gameplay);
}

ITarget* Gameplay::GetNearestTarget(float minDistance) {
    if (Targets.empty() || !player) return nullptr;
    ITarget* best = nullptr;
    float bestDistance = 0.0f;
    const glm::vec3 from = player->Position();
    for (const auto& ref : Targets) {
        ITarget* t = ref.Get();
        if (!t || t->EmptyFire()) continue;
        const float d = glm::distance(t->Position(), from);
        if (!best || d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best && bestDistance <= minDistance ? best : nullptr;
}

void Gameplay::OnTargetDestroy(ITarget& target) {
    if (auto* c = dynamic_cast<Component*>(&target))
        if (OffscreenIndicator* ind = offscreenIndicator.Get())
            ind->RemoveTargetIndicator(c->Owner());
    if (auto* c = dynamic_cast<Component*>(&target))
        Trace::Emit("target_out", {{"name", c->Owner().Name()}});
    if (IsWin()) ChangeState(GameState::End);
}

bool Gameplay::IsWin() const {
    for (const auto& ref : Targets)
        if (const ITarget* t = ref.Get(); t && !t->EmptyFire()) return false;
    return true;
}

int Gameplay::KillCount() const {
    int n = 0;
    for (const auto& ref : Targets)
        if (const ITarget* t = ref.Get(); !t || t->EmptyFire()) ++n;
    return n;
}

void Gameplay::Update() {
    if (state == GameState::Play) MoveAim();
}

void Gameplay::MoveAim() {
    const Touch& touch = Engine::Current().GetInput().PrimaryTouch();
    touchPos = touch.position;
    wasPressed = touch.began;
    isPressed = touch.down;
    Image* cursor = aim.Get();
    RectTransform* rect = cursor ? cursor->Owner().GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    if (wasPressed) offsetTouch = touchPos - rect->Position();
    if (isPressed) rect->SetPosition(touchPos - offsetTouch);
}

glm::vec3 Gameplay::TouchPosition() const {
    const Image* cursor = aim.Get();
    const RectTransform* rect = cursor ? cursor->Owner().GetComponent<RectTransform>() : nullptr;
    return rect ? glm::vec3(rect->Position(), 0.0f) : glm::vec3(0.0f);
}

void Gameplay::SlowMotion(GameObject& target, float time) {
    Time::SetTimeScale(0.6f);
    if (slowTween) slowTween->Kill();
    Trace::Emit("slow_motion", {{"target", target.Name()}, {"time", time}});
    if (CameraController* rig = cameraController.Get()) rig->SetTarget(&target);
    // The time scale comes back even when the controller is gone by then (a reload).
    slowTween = Engine::Current().Tweens().DelayedCall(time, [] { Time::SetTimeScale(1.0f); });
    slowTween->SetRealTime();
}

void Gameplay::TraceOutcome(const char* result) const {
    Trace::Emit("outcome", {{"result", result},
                            {"coinEarned", coinEarned},
                            {"expEarned", expEarned},
                            {"kills", KillCount()},
                            {"targets", Targets.size()}});
}

void Gameplay::Win() {
    TraceOutcome("Win");
    if (Player* p = player.Get()) p->Stop();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFX("win", 0.6f);
    SetActive(winFX, true);
    if (Text* t = rewardText.Get()) t->text = fmt::format("+{}", coinEarned);
    if (Button* b = getMoreStarButton.Get()) b->Owner().SetActive(false);
    Ref<Gameplay> self(this);
    Engine::Current()
        .Tweens()
        .DelayedCall(2.0f,
                     [self] {
                         if (Gameplay* g = self.Get()) g->ShowWinPanel();
                     })
        ->SetRealTime();
    if (Analytics* a = Analytics::Instance()) a->LevelComplete();
}

void Gameplay::ShowWinPanel() {
    if (Text* t = resultInfoText.Get(); t && !winTexts.empty())
        t->text =
            winTexts[static_cast<size_t>(Random::Range(0, static_cast<int>(winTexts.size())))];
    SetActive(endPanel, true);
    SetActive(winPanel, true);
    SetActive(losePanel, false);
    if (Button* b = replayButton.Get()) b->Owner().SetActive(false);
    if (CollectAnimation* stars = collectStarAnimation.Get()) {
        Ref<Leaderboard> board = leaderboard;
        const int exp = expEarned;
        stars->Collect(
            [board] {
                if (Leaderboard* l = board.Get()) l->GoUp(false);
            },
            [board, exp](float p) {
                if (Leaderboard* l = board.Get(); l && l->playerRankItem)
                    RankItemView::SetText(l->playerRankItem->scoreText,
                                          std::to_string(static_cast<int>(std::lround(exp * p))));
            },
            1200.0f);
    }
    if (Button* b = nextButton.Get()) b->Owner().SetActive(false);
    Ref<Gameplay> self(this);
    Engine::Current()
        .Tweens()
        .DelayedCall(3.5f,
                     [self] {
                         Gameplay* g = self.Get();
                         if (!g) return;
                         if (Button* b = g->getMoreStarButton.Get()) b->Owner().SetActive(true);
                         if (Button* b = g->nextButton.Get()) b->Owner().SetActive(true);
                     })
        ->SetRealTime();
}

void Gameplay::Lose() {
    TraceOutcome("Lose");
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFX("lose", 0.6f);
    SetActive(winPanel, false);
    SetActive(losePanel, true);
    SetActive(endPanel, true);
    if (Text* t = resultInfoText.Get()) t->text.clear();
    if (Analytics* a = Analytics::Instance()) a->LevelFail();
}

void Gameplay::Timeout() {
    TraceOutcome("Timeout");
    SetActive(endPanel, true);
    SetActive(winPanel, true);
    SetActive(losePanel, false);
    if (Text* t = titleText.Get()) t->text = "Time Out!";
    if (Text* t = resultInfoText.Get()) t->text.clear();
    if (Button* b = replayButton.Get()) b->Owner().SetActive(true);
    if (Analytics* a = Analytics::Instance()) a->LevelTimeout();
}

void Gameplay::SetActionButtonsInteractable(bool interactable) {
    for (const auto& ref : actionButtons)
        if (Button* b = ref.Get()) b->interactable = interactable;
}

void Gameplay::OnNextClicked() {
    Profile* profile = Profile::Instance();
    const int startCoin = profile ? profile->Coins() : 0;
    const int endCoin = startCoin + coinEarned;
    const int earned = coinEarned;
    Ref<Gameplay> self(this);
    auto onStep = [self, startCoin, endCoin, earned](float p) {
        Gameplay* g = self.Get();
        if (!g) return;
        const float k = std::clamp(p, 0.0f, 1.0f);
        if (Text* t = g->rewardText.Get())
            t->text = std::to_string(static_cast<int>(std::floor(earned * (1.0f - k))));
        if (EventManager* bus = EventManager::Instance())
            bus->PostNotification(
                GameEvent::OnPreviewCoin, g,
                static_cast<int>(std::lround(startCoin + (endCoin - startCoin) * k)));
    };
    auto onComplete = [self, earned] {
        Gameplay* g = self.Get();
        if (!g) return;
        if (Profile* p = Profile::Instance()) {
            p->SetLevel(p->Level() + 1);
            p->SetCoins(p->Coins() + earned);
        }
        g->Restart();
        if (Ads* ads = Ads::Instance()) ads->ShowInterstitial("next_level_click");
    };
    Trace::Emit("result", {{"action", "next"}});
    if (CollectAnimation* coins = collectAnimation.Get())
        coins->Collect(onComplete, onStep, 1100.0f);
    else
        onComplete();  // a scene without the coin flight still pays
    SetActionButtonsInteractable(false);
}

void Gameplay::OnReplayClicked() {
    Trace::Emit("result", {{"action", "replay"}});
    Restart();
    if (Ads* ads = Ads::Instance()) ads->ShowInterstitial("replay_level_click");
    SetActionButtonsInteractable(false);
}

void Gameplay::OnSkipClicked() {
    Trace::Emit("result", {{"action", "skip"}});
    if (SceneMaster* sm = SceneMaster::Instance()) sm->ShowLoading(1.0f, true);
    if (Analytics* a = Analytics::Instance())
        a->LogEvent(fmt::format("level_{}_skip_clicked", ProfileLevel()));
    Ref<Gameplay> self(this);
    if (Ads* ads = Ads::Instance())
        ads->ShowRewardedAd(
            [self](bool rewarded) {
                Gameplay* g = self.Get();
                if (!rewarded || !g) return;
                TraceReward("skip", 1);
                if (Profile* p = Profile::Instance()) p->SetLevel(p->Level() + 1);
                g->Restart();
                if (Analytics* a = Analytics::Instance())
                    a->LogEvent(fmt::format("level_{}_skiped", ProfileLevel()));
            },
            "skip_level");
}

void Gameplay::GetMoreExp() {
    Ref<Gameplay> self(this);
    if (Ads* ads = Ads::Instance())
        ads->ShowRewardedAd(
            [self](bool rewarded) {
                Gameplay* g = self.Get();
                if (!rewarded || !g) return;
                TraceReward("more_stars", 1);
                if (Leaderboard* l = g->leaderboard.Get()) l->GoUp(true);
                if (Button* b = g->getMoreStarButton.Get()) b->Owner().SetActive(false);
            },
            "more_stars");
}

void Gameplay::Reflect(TypeBuilder<Gameplay>& t) {
    t.Field("playButton", &Gameplay::playButton)
        .Field("cameraController", &Gameplay::cameraController)
        .Field("mainLight", &Gameplay::mainLight)
        .Field("joystick", &Gameplay::joystick)
        .Field("fpvTutorial", &Gameplay::fpvTutorial)
        .Field("tpvTutorial", &Gameplay::tpvTutorial)
        .Field("mainCamera", &Gameplay::mainCamera)
        .Field("levelCount", &Gameplay::levelCount)
        .Field("offscreenIndicator", &Gameplay::offscreenIndicator)
        .Field("levelText", &Gameplay::levelText)
        .Field("endPanel", &Gameplay::endPanel)
        .Field("winPanel", &Gameplay::winPanel)
        .Field("losePanel", &Gameplay::losePanel)
        .Field("knockOutInfoText", &Gameplay::knockOutInfoText)
        .Field("starProgress", &Gameplay::starProgress)
        .Field("aim", &Gameplay::aim)
        .Field("winFX", &Gameplay::winFX)
        .Field("titleText", &Gameplay::titleText)
        .Field("resultInfoText", &Gameplay::resultInfoText)
        .Field("rewardText", &Gameplay::rewardText)
        .Field("replayButton", &Gameplay::replayButton)
        .Field("nextButton", &Gameplay::nextButton)
        .Field("getMoreStarButton", &Gameplay::getMoreStarButton)
        .Field("actionButtons", &Gameplay::actionButtons)
        .Field("collectAnimation", &Gameplay::collectAnimation)
        .Field("collectStarAnimation", &Gameplay::collectStarAnimation)
        .Field("leaderboard", &Gameplay::leaderboard)
        .Field("winTexts", &Gameplay::winTexts)
        .Method("Play", &Gameplay::Play)
        .Method("Restart", &Gameplay::Restart)
        .Method("OnNextClicked", &Gameplay::OnNextClicked)
        .Method("OnReplayClicked", &Gameplay::OnReplayClicked)
        .Method("OnSkipClicked", &Gameplay::OnSkipClicked)
        .Method("GetMoreExp", &Gameplay::GetMoreExp);
}

}  // namespace emberhold
