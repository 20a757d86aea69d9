/*
 * Runs one level from placement to result. Awake publishes the controller and calls Init, which
 * places the level, subscribes to its targets, settles which player object is used and enters
 * warm-up; Play starts the run, and the last target going out ends it. ChangeState is the hub: it
 * updates the level label, posts the matching bus event and, for the end, has the result counted
 * before listeners hear of it. The result is static, so it survives a scene reload, while
 * references to scene objects are checked before use because those objects may be gone.
 */
#include "core/Gameplay.h"

#include <fmt/format.h>

#include "characters/CustomAgentCharacter.h"
#include "core/EventManager.h"
#include "core/GameConst.h"
#include "core/GameManager.h"
#include "core/LevelSelection.h"
#include "core/SceneMaster.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenRunner.h"
#include "player/AimCursor.h"
#include "player/CameraController.h"
#include "player/PlayerTPV.h"
#include "progression/PlayerSkin.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"
#include "screens/OffscreenIndicator.h"
#include "services/Analytics.h"
#include "services/RewardTrace.h"

using namespace platform;

namespace emberhold {

int32_t Gameplay::levelVariant_ = 0;
RunResult Gameplay::lastRun_;

namespace {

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
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "None";
}

}  // namespace

Ref<Gameplay>& Gameplay::Live() {
    static Ref<Gameplay> live;
    return live;
}

Ref<Gameplay> Gameplay::Instance() {
    return Live();
}

void Gameplay::Awake() {
    // Published before Init, so that warm-up listeners called from there can already find the
    // controller.
    Live() = this;
    if (!GameManager::Initialized()) {
        if (SceneMaster* sm = SceneMaster::Instance()) sm->OpenScene(SceneID::Main);
    }
    Init();
}

void Gameplay::OnDestroy() {
    // Cleared only if it still names this object; when another controller has awakened before this
    // one is destroyed, its registration must stay.
    if (Live() == this) Live() = nullptr;
}

// The order matters: targets are searched for under the owner, so the level has to be there first,
// and the skin swap comes before player->Init so that the player that stays is the one
// initialised. Without a player the state remains None.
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
    // A level already placed under the controller takes precedence over the one the profile number
    // would select.
    if (level) return;
    const auto [tmpl, path] = LevelSelection::LoadPlayable(Profile::CurrentLevel(), levelCount);
    Trace::Emit("level", {{"number", Profile::CurrentLevel()}, {"resource", path}});
    if (!tmpl) return;
    // Parented to the owner, which is what lets CollectTargets and the player lookup find the
    // level's contents.
    level = Instantiate(*tmpl, &Owner()).GetComponent<Level>();
}

void Gameplay::CollectTargets() {
    for (ITarget* target : Owner().GetComponentsInChildren<ITarget>()) {
        target->OnTargetDestroy().Subscribe(this, [this](ITarget& t) { OnTargetDestroy(t); });
        Targets.emplace_back(target);
        // A target that is already out stays in the list and counts as a kill, but gets no
        // off-screen indicator.
        if (!target->EmptyFire()) {
            auto* c = dynamic_cast<Component*>(target);
            if (OffscreenIndicator* ind = offscreenIndicator.Get(); ind && c)
                ind->AddTargetIndicator(c->Owner());
        }
    }
}

void Gameplay::SwapSkin() {
    ShopManager* shop = ShopManager::Instance();
    auto* current = dynamic_cast<PlayerTPV*>(player.Get());
    // A first-person rider keeps its place: a walking skin would turn its path level into a
    // walking one.
    if (!shop || !current) return;
    const std::string skin = shop->CurrentSkin();
    if (skin == SkinName(PlayerSkin::Default)) return;
    const GameObject* model = shop->GetSkinModel(skin);
    if (!model) return;
    GameObject& old = current->Owner();
    const CustomAgentCharacter* walker = current->Character();
    // The walking figure moves separately from the player object, so its transform tells where the
    // player stands; the object's own transform is the fallback.
    const Transform& stood = walker ? walker->GetTransform() : old.GetTransform();
    const glm::vec3 position = stood.Position();
    const glm::quat rotation = stood.Rotation();
    // Switched off before the copy is created, so the two players are not active together; it is
    // destroyed only once the copy proves to hold a PlayerTPV.
    old.SetActive(false);
    GameObject& copy = Instantiate(*model, &Owner());
    PlayerTPV* swapped = copy.GetComponentInChildren<PlayerTPV>();
    if (!swapped) {
        old.SetActive(true);
        return;
    }
    PlaceFigure(*swapped, position, rotation);
    player = swapped;
    Destroy(old);
}

void Gameplay::PlaceFigure(PlayerTPV& walker, const glm::vec3& position,
                           const glm::quat& rotation) {
    // The ragdoll carries its muscles with the drawn body it follows; the walking object, the
    // body's parent, then goes there too, and the body takes its place under it again.
    ActiveRagdoll* ragdoll = walker.Ragdoll();
    GameObject* body = ragdoll ? ragdoll->targetRoot.Get() : nullptr;
    // Saved before Teleport moves the body. These local offsets are put back at the end, once the
    // parent has reached its new place; otherwise the body would keep an offset that results from
    // the two moves.
    const glm::vec3 bodyPosition = body ? body->GetTransform().LocalPosition() : glm::vec3(0.0f);
    const glm::quat bodyRotation =
        body ? body->GetTransform().LocalRotation() : glm::quat(1, 0, 0, 0);
    if (ragdoll) ragdoll->Teleport(position, rotation);
    if (CustomAgentCharacter* c = walker.Character()) {
        c->SetPosition(position);
        c->SetRotation(rotation);
    }
    if (body) {
        body->GetTransform().SetLocalPosition(bodyPosition);
        body->GetTransform().SetLocalRotation(bodyRotation);
    }
}

// A first-person player fails the cast, and the camera rig is then left as it is.
void Gameplay::FollowPlayer() {
    const auto* walker = dynamic_cast<const PlayerTPV*>(player.Get());
    CameraController* rig = cameraController.Get();
    if (walker && rig && walker->Character()) rig->SetTarget(&walker->Character()->Owner());
}

// Asking for the current state does nothing, so events are not posted twice. Warm-up and play
// store the new state after posting: a listener to OnLevelStart still reads WarmUp from state. The
// end stores it first and returns from inside the switch.
void Gameplay::ChangeState(GameState next) {
    if (next == state) return;
    EventManager* bus = EventManager::Instance();
    switch (next) {
        case GameState::WarmUp:
            if (Text* t = levelText.Get()) {
                t->text = fmt::format("Level {}", Profile::CurrentLevel());
                t->Owner().SetActive(true);
            }
            lastRun_.coinEarned = 0;
            if (bus) bus->PostNotification(GameEvent::OnLevelWarmup, this);
            break;
        case GameState::Play:
            if (GameObject* b = playButton.Get()) b->SetActive(false);
            if (Text* t = levelText.Get()) t->Owner().SetActive(false);
            if (bus) bus->PostNotification(GameEvent::OnLevelStart, this);
            if (Analytics* a = Analytics::Instance()) a->LevelStart(Profile::CurrentLevel());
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

// The player is stopped first, then the result is counted and reported, then listeners are told,
// and the targets are stopped last. Counting must stay ahead of the post, because listeners read
// LastRun.
void Gameplay::EnterEnd() {
    if (Player* p = player.Get()) p->Stop();
    if (Text* t = levelText.Get()) t->Owner().SetActive(true);
    lastRun_ = CountResult();
    ReportOutcome(lastRun_);
    // The result screen listens here and reads the result counted above.
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(GameEvent::OnLevelEnd, this);
    // Iterates over a copy, so a Stop that changes Targets cannot invalidate the loop; each
    // reference is resolved just before its call.
    for (const auto& target : std::vector<Ref<ITarget>>(Targets))
        if (ITarget* tg = target.Get()) tg->Stop();
}

// Rewards are paid whatever the outcome. With default constants, 3 of 4 targets out on level 7 and
// the player alive, this gives 200 coins, 50 points and Timeout.
RunResult Gameplay::CountResult() const {
    RunResult r;
    r.kills = KillCount();
    r.targets = static_cast<int32_t>(Targets.size());
    const GameConst& rules = GameConst::Data();
    r.coinEarned = rules.CoinReward(r.kills, Profile::CurrentLevel());
    r.expEarned = rules.ExpReward(r.kills, Profile::CurrentLevel());
    // Death is tested first, so a player who dies as the last target goes out still loses.
    if (player && player->Dead())
        r.outcome = RunOutcome::Lose;
    else if (IsWin())
        r.outcome = RunOutcome::Win;
    else
        r.outcome = RunOutcome::Timeout;
    return r;
}

// The trace is emitted before the analytics check, so the outcome is recorded even when that
// service is absent.
void Gameplay::ReportOutcome(const RunResult& r) const {
    Trace::Emit("outcome", {{"result", OutcomeName(r.outcome)},
                            {"coinEarned", r.coinEarned},
                            {"expEarned", r.expEarned},
                            {"kills", r.kills},
                            {"targets", r.targets}});
    Analytics* a = Analytics::Instance();
    if (!a) return;
    switch (r.outcome) {
        case RunOutcome::Win:
            a->LevelComplete();
            break;
        case RunOutcome::Lose:
            a->LevelFail();
            break;
        case RunOutcome::Timeout:
            a->LevelTimeout();
            break;
        case RunOutcome::None:
            break;
    }
}

void Gameplay::Play() {
    ChangeState(GameState::Play);
}

void Gameplay::Restart() {
    if (SceneMaster* sm = SceneMaster::Instance()) sm->ReloadScene(SceneID::Gameplay);
}

// Despite its name, minDistance is the greatest distance accepted. With targets at 4 and 7, a
// limit of 6 returns the one at 4 and a limit of 3 returns null. On a tie the earlier entry in
// Targets wins.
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
        Trace::Emit("target_out", [&] { return nlohmann::json{{"name", c->Owner().Name()}}; });
    // Ends the run when this was the last target; if the run has already ended, ChangeState
    // ignores the call.
    if (IsWin()) ChangeState(GameState::End);
}

// A reference that no longer resolves counts as out, and an empty list counts as won. KillCount
// applies the same test, so a win means that its count equals Targets.size().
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
    if (state != GameState::Play) return;
    if (AimCursor* cursor = Aim()) cursor->MoveAim();
}

AimCursor* Gameplay::Aim() const {
    return Owner().GetComponent<AimCursor>();
}

glm::vec3 Gameplay::TouchPosition() const {
    const AimCursor* cursor = Aim();
    return cursor ? cursor->TouchPosition() : glm::vec3(0.0f);
}

void Gameplay::SlowMotion(GameObject& target, float time) {
    Time::SetTimeScale(GameConst::Data().slowMotionScale);
    // Replaces a delay still running from an earlier call. With two 1.4 s calls one second apart,
    // the first would otherwise restore normal speed at 1.4 s instead of 2.4 s.
    if (slowTween) slowTween->Kill();
    Trace::Emit("slow_motion", {{"target", target.Name()}, {"time", time}});
    if (CameraController* rig = cameraController.Get())
        rig->ShowSlowMotion(target, mainCamera.Get());
    // The time scale comes back even when the controller is gone by then (a reload).
    Ref<Gameplay> self(this);
    slowTween = Engine::Current().Tweens().DelayedCall(time, [self] {
        Time::SetTimeScale(1.0f);
        Gameplay* game = self.Get();
        if (!game) return;
        if (CameraController* rig = game->cameraController.Get()) rig->EndSlowMotion();
        game->FollowPlayer();
    });
    // Measured in real time because the delay would otherwise be stretched by the slow motion
    // itself: at scale 0.6, 1.4 s would last about 2.3 s.
    slowTween->SetRealTime();
}

// Targets, player, level, slowTween and state are left out, since the code sets them during the
// run.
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
        .Method("Play", &Gameplay::Play)
        .Method("Restart", &Gameplay::Restart);
}

}  // namespace emberhold
