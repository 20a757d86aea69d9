/*
 * Adds a ragdoll, aiming, hit reactions and death to the basic stickman control. Events of the
 * balance behaviour, hooked up in Start, set and clear the falling flag; while it is set, Update
 * holds back normal control and FixedUpdate makes the capsule follow the hips. TakeDamage turns a
 * hit into a push, a launch, a knock-out or a delayed death, depending on the attacker, the
 * balance and chance. Delayed steps run as tweens that hold a Ref and check it when they fire,
 * because the object may be gone by then.
 */
#include "characters/CharacterController.h"

#include <algorithm>

#include "characters/FigureAnimation.h"
#include "core/GameConst.h"
#include "core/Gameplay.h"
#include "infra/SoundManager.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Mathf.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenRunner.h"
#include "player/CameraController.h"

using namespace platform;

namespace emberhold {

namespace {

constexpr float LAYER_FADE_SECONDS = 0.3f;
constexpr float BARREL_DEATH_DELAY = 2.0f;
// Distance of the hips from the capsule that an off-balance stickman leaves alone (m).
constexpr float FOLLOW_SLACK = 0.15f;

void SetActive(const Ref<GameObject>& obj, bool active) {
    if (GameObject* o = obj.Get()) o->SetActive(active);
}

}  // namespace

// Ragdoll, animator, muscles and tween are left out because they belong to the source's own
// figure; the copy finds or makes its own. A new configured field has to be added both here and in
// Reflect.
CharacterController::CharacterController(const CharacterController& other)
    : BaseCharacter(other),
      pointer(other.pointer),
      outline(other.outline),
      thrower(other.thrower),
      profile(other.profile) {}

CharacterController* CharacterController::Of(GameObject& object) {
    return object.GetComponentInParent<CharacterController>();
}

ActiveRagdoll* CharacterController::Ragdoll() {
    if (!ragdoll) ragdoll = GetComponentInChildren<ActiveRagdoll>();
    return ragdoll.Get();
}

// Only the first behaviour counts, so a balance behaviour further down the list is not found. The
// result is null without a ragdoll, without behaviours or with another type in front.
BalanceBehaviour* CharacterController::Behaviour() {
    ActiveRagdoll* r = Ragdoll();
    if (!r || r->Behaviours().empty()) return nullptr;
    return dynamic_cast<BalanceBehaviour*>(r->Behaviours().front().Get());
}

glm::vec3 CharacterController::Position() {
    CustomAgentCharacter* c = Character();
    return c ? c->Position() : GetTransform().Position();
}

void CharacterController::TraceEvent(const char* event) const {
    Trace::Emit("stickman", [&] {
        return nlohmann::json{{"name", Owner().Name()}, {"event", event}};
    });
}

// ---- lifecycle ----

void CharacterController::Awake() {
    // The base comes first because it finds the steering that RefreshPlayer switches, and reports
    // a missing agent character.
    BaseCharacter::Awake();
    if (!profile.empty()) profile_ = CharacterProfile::Load(profile);
    Init();
}

void CharacterController::Init() {
    // Update measures the deadly drop from this height.
    startPosition = Position();
    RefreshPlayer();
    // Cleared first, so running Init again does not list a muscle twice and hit it with double
    // force.
    blowMuscles.clear();
    for (BlowMuscle* m : Owner().GetComponentsInChildren<BlowMuscle>()) blowMuscles.emplace_back(m);
}

// Makes the visible marks and the steering match IsPlayer, so it has to run again whenever that
// flag changes. A player needs no steering object, as only the NPC drift uses it.
void CharacterController::RefreshPlayer() {
    SetActive(pointer, IsPlayer);
    SetActive(outline, IsPlayer);
    if (Steering* s = steering.Get()) s->Owner().SetActive(!IsPlayer);
}

void CharacterController::Start() {
    if (ActiveRagdoll* r = Ragdoll()) {
        if (BalanceBehaviour* balance = Behaviour()) {
            balance->RegainBalance().Add([this] { OnGetUp(); });
            balance->LoseBalance().Add([this] { OnLoseBalance(); });
        } else {
            Log::Error("{}: the ragdoll {}; the stickman ignores hits", Owner().Path(),
                       r->Behaviours().empty() ? "has no behaviours"
                                               : "does not start with a balance behaviour");
        }
        CheckProfile();
    }
    // Replaces whatever joystick was set before, and leaves none when there is no Gameplay.
    if (IsPlayer) joystick = Gameplay::Instance() ? Gameplay::Instance()->joystick : nullptr;
    if (CustomAgentCharacter* c = Character()) animator_ = c->GetComponentInChildren<Animator>();
    // Made up front, so balance changes in play allocate nothing.
    if (Animator* a = animator_.Get()) layerWeightTween = MakeLayerFade(*a);
}

// Only reports; nothing is corrected. It uses the ragdoll reference directly, so it may run only
// after Ragdoll() has found one, as in Start. With 5 muscles the valid indices are 0 to 4.
void CharacterController::CheckProfile() {
    if (!profile_) {
        Log::Error("{}: the stickman has no profile; its muscle hits are ignored", Owner().Path());
        return;
    }
    const int count = ragdoll->MuscleCount();
    const std::pair<const char*, int> indices[] = {
        {"hipMuscleIndex", profile_->hipMuscleIndex},
        {"headMuscleIndex", profile_->headMuscleIndex},
        {"leftLegMuscleIndex", profile_->leftLegMuscleIndex},
        {"rightLegMuscleIndex", profile_->rightLegMuscleIndex},
        {"spineMuscleIndex", profile_->spineMuscleIndex}};
    for (const auto& [key, index] : indices)
        if (index < 0 || index >= count)
            Log::Error(
                "{}: {}: muscle {} is outside the ragdoll's {} muscles; its hits are ignored ({})",
                profile_->name, key, index, count, Owner().Path());
}

void CharacterController::Update() {
    if (!Active()) return;
    if (!falling) BaseCharacter::Update();  // off balance the capsule follows the body instead
    CustomAgentCharacter* c = Character();
    if (!c) return;
    // A start height of 2 and a DEATH_DROP of 5 would mean death below -3. The figure is disabled
    // by Die, so the rest of the frame is skipped.
    if (!Dead() && c->Position().y < startPosition.y - DEATH_DROP) {
        Die();
        return;
    }
    // Runs after the control step and works with the target that FixedUpdate chose last.
    if (IsPlayer && target) AimTool(*c);
    if (Animator* a = animator_.Get()) {
        const glm::vec3 m = c->MovementDirection();
        FigureAnimation::Feed(*a, *c, m, glm::length(m), GetTransform());
    }
}

void CharacterController::FixedUpdate() {
    if (IsPlayer && Gameplay::Instance())
        target = Gameplay::Instance()->GetNearestTarget(GameConst::Data().sightRadius);
    // Steering toward the body happens here because Update gives no movement orders while falling.
    if (CustomAgentCharacter* c = Character(); c && falling && !Dead()) FollowBody(*c);
}

// Off balance the figure is where its body is: the capsule walks after the hips, so a stickman
// knocked over an edge follows its body down.
void CharacterController::FollowBody(CustomAgentCharacter& c) {
    ActiveRagdoll* r = Ragdoll();
    // Muscle 0 is taken as the hips without asking the profile, so following works for a figure
    // that has none.
    const Muscle* hips = r ? r->GetMuscle(0) : nullptr;
    if (!hips) return;
    glm::vec3 gap = hips->GetTransform().Position() - c.Position();
    // Only the flat distance counts; the capsule's height is left to its own movement.
    gap.y = 0.0f;
    const float length = glm::length(gap);
    // A gap of 0.1 m stands still, 0.5 m walks at half strength, and 3 m is capped at full
    // strength. The slack also keeps a zero length out of the division.
    c.SetMovementDirection(length < FOLLOW_SLACK ? glm::vec3(0.0f)
                                                 : gap / length * std::min(1.0f, length));
}

void CharacterController::AimTool(CustomAgentCharacter& c) {
    const glm::vec3 aim = target->Position();
    const glm::vec3 from = c.Position();
    // The body turns on the flat direction so it stays upright, while the tool below turns toward
    // the target's real height.
    targetDirection = {aim.x - from.x, 0.0f, aim.z - from.z};
    // A target straight above or below leaves no flat direction; normalizing it would give an
    // invalid rotation, so the old one stays.
    if (glm::length(targetDirection) > 1e-4f)
        c.SetRotation(Transform::LookRotation(glm::normalize(targetDirection)));
    if (GameObject* tool = thrower.Get()) {
        const glm::vec3 toAim = aim - tool->GetTransform().Position();
        if (glm::length(toAim) > 1e-4f)
            tool->GetTransform().SetRotation(Transform::LookRotation(glm::normalize(toAim)));
    }
}

void CharacterController::Stop() {
    BaseCharacter::Stop();
    target = nullptr;
}

// ---- death and balance ----

void CharacterController::Die() {
    // Die does not test this flag itself; Update and DieAfter do so before calling it.
    SetDead(true);
    TraceEvent("die");
    if (ActiveRagdoll* r = Ragdoll()) {
        r->pinWeight = 0.0f;
        r->mappingWeight = 1.0f;
        r->killBlendDuration = 100.0f;
        r->Kill();  // a pin weight of 0 alone reads as a fall, and the figure would get up
    }
    SetEnabled(false);
    if (IsPlayer) {
        // Captured as a Ref and not as a pointer, because the camera rig can be destroyed during
        // the 0.6 s wait. With no Gameplay the empty Ref makes the call do nothing.
        Ref<CameraController> rig =
            Gameplay::Instance() ? Gameplay::Instance()->cameraController : Ref<CameraController>();
        Engine::Current()
            .Tweens()
            .DelayedCall(0.6f,
                         [rig] {
                             if (CameraController* c = rig.Get()) c->SetEnabled(false);
                         })
            ->SetRealTime();
        // Leaves the player's object active; only other stickmen are hidden, 3.5 s after death.
        return;
    }
    Ref<GameObject> body(&Owner());
    Engine::Current()
        .Tweens()
        .DelayedCall(3.5f,
                     [body] {
                         if (GameObject* o = body.Get()) o->SetActive(false);
                     })
        ->SetRealTime();
}

// Several deaths may be pending at once, say from two barrel hits, or the figure may fall to its
// death during the wait. The check on firing lets only the first one through.
void CharacterController::DieAfter(float seconds) {
    Ref<CharacterController> self(this);
    Engine::Current()
        .Tweens()
        .DelayedCall(seconds,
                     [self] {
                         if (CharacterController* c = self.Get(); c && !c->Dead()) c->Die();
                     })
        ->SetRealTime();
}

void CharacterController::OnLoseBalance() {
    falling = true;
    // Drops the last walking order, so the capsule does not carry on with it before FollowBody
    // takes over.
    if (CustomAgentCharacter* c = Character()) c->StopMovement();
    FadeLayer(0.0f);
}

void CharacterController::OnGetUp() {
    falling = false;
    // Undoes the longer delay a barrel knock-out sets, so it holds for that one fall.
    if (BalanceBehaviour* b = Behaviour()) b->getUpDelay = 1.0f;
    FadeLayer(1.0f);
}

// Fades animation layer 1 out on a fall and back in on getting up, reusing one tween.
void CharacterController::FadeLayer(float to) {
    Animator* a = animator_.Get();
    // The tween writes to the animator it was made for, so it is dropped when the figure has
    // another one now, or none.
    if (layerWeightTween && layerWeightTween->Target() != a) {
        layerWeightTween->Kill();
        layerWeightTween = nullptr;
    }
    if (!a) return;
    if (!layerWeightTween) layerWeightTween = MakeLayerFade(*a);
    // Starts from the weight the layer has now: a fade-out interrupted at 0.4 turns into a fade
    // from 0.4 to 1, without a jump.
    Engine::Current().Tweens().Replay(layerWeightTween, a->GetLayerWeight(1), to);
}

TweenHandle CharacterController::MakeLayerFade(Animator& a) {
    Ref<Animator> ref(&a);
    // The two zeros are only placeholders, since Replay supplies the real start and end.
    TweenHandle t =
        Engine::Current().Tweens().Float(0.0f, 0.0f, LAYER_FADE_SECONDS, [ref](float v) {
            if (Animator* x = ref.Get()) x->SetLayerWeight(1, v);
        });
    // FadeLayer compares this target to tell whether the tween still fits the animator.
    t->SetTarget(a);
    t->Kill();  // made stopped: FadeLayer replays it
    return t;
}

// Brings the bodies to rest, so the blow KnockOut deals next is not added to the speed they had.
void CharacterController::StopRagdoll() {
    ActiveRagdoll* r = Ragdoll();
    if (!r) return;
    for (int i = 0; i < r->MuscleCount(); ++i)
        if (Muscle* m = r->GetMuscle(i))
            if (Rigidbody* body = m->Body()) body->SetVelocity(glm::vec3(0.0f));
}

// ---- hits ----

Muscle* CharacterController::ProfileMuscle(int index) {
    ActiveRagdoll* r = Ragdoll();
    return r && profile_ ? r->GetMuscle(index) : nullptr;
}

void CharacterController::HitMuscle(glm::vec3 direction, float normalForce) {
    for (const auto& ref : blowMuscles)
        if (BlowMuscle* m = ref.Get()) m->HitMuscle(direction, normalForce);
}

void CharacterController::HitMuscle(int muscleIndex, glm::vec3 force, glm::vec3 position) {
    // ProfileMuscle also fails without a profile, so hits by index are dropped then, even though
    // the index comes from the caller.
    if (ActiveRagdoll* r = Ragdoll(); r && ProfileMuscle(muscleIndex))
        BlowMuscle::HitMuscle(*r, muscleIndex, force, position);
}

void CharacterController::TakeDamage(IAttacker& iAttacker, glm::vec3 kickForce) {
    BalanceBehaviour* balance = Behaviour();
    // Without a balance behaviour there is nothing to knock over, so the hit is ignored; Start has
    // logged this.
    if (!balance) return;
    switch (iAttacker.GetAtackerType()) {
        case AtackerType::Barrel:
            TakeBarrelHit(kickForce);
            break;
        case AtackerType::Shark: {
            const float r = Random::Range(0.0f, 1.0f);
            // A balanced stickman is pushed in about 4 of 10 hits and knocked out otherwise. One
            // already off balance is only pushed, so it is not knocked out again on the ground.
            if (r < 0.4f || balance->State() != BalanceState::Balanced) {
                const float len = glm::length(kickForce);
                const glm::vec3 unit = len > 1e-6f ? kickForce / len : glm::vec3(0.0f);
                // Only the direction of the kick matters here. The strength is drawn from 12 to
                // 18, and a player takes 70% of it: 15 becomes 10.5. A zero kick gives no push.
                ApplyPush(unit * Random::Range(12.0f, 18.0f) * (IsPlayer ? 0.7f : 1.0f));
            } else {
                KnockOut(kickForce, 1.0f);
            }
            break;
        }
        case AtackerType::Stickman:
        case AtackerType::None:
            break;
    }
}

void CharacterController::TakeBarrelHit(glm::vec3 kickForce) {
    if (!IsPlayer) {
        // The get-up delay of 3 is longer than the 2 s until death, so the figure does not rise in
        // between.
        KnockOut(kickForce, 3.0f);
        DieAfter(BARREL_DEATH_DELAY);
        return;
    }
    // A player on balance survives and is only thrown upward; one already off balance takes twice
    // the kick and dies after the delay. TakeDamage has already made sure there is a behaviour.
    if (Behaviour()->State() == BalanceState::Balanced) {
        if (CustomAgentCharacter* c = Character()) {
            // The ground constraint has to be lifted before the launch, or it would hold the
            // capsule down.
            c->PauseGroundConstraint(0.1f);
            c->Launch(c->Up() * 15.0f, false, false);
            TraceEvent("launch");
        }
        return;
    }
    if (Muscle* hip = ProfileMuscle(profile_->hipMuscleIndex))
        HitMuscle(profile_->hipMuscleIndex, 2.0f * kickForce, hip->GetTransform().Position());
    DieAfter(BARREL_DEATH_DELAY);
}

void CharacterController::KnockOut(glm::vec3 kickForce, float getUpDelay) {
    BalanceBehaviour* balance = Behaviour();
    if (!balance) return;
    StopRagdoll();
    balance->Unpin();
    balance->getUpDelay = getUpDelay;
    TraceEvent("knock_out");
    // Moves the point of impact sideways along the muscle's right axis, so the blow lands off
    // centre and can spin the body. The hip and head hits share the same offset.
    const float a = static_cast<float>(Random::Range(-200, 200));
    const int b = Random::Range(0, 10);
    const float s = Random::Range(0.5f, 0.8f);
    if (!profile_) return;
    if (Muscle* hip = ProfileMuscle(profile_->hipMuscleIndex)) {
        const Transform& t = hip->GetTransform();
        HitMuscle(profile_->hipMuscleIndex, kickForce, t.Position() + t.Right() * a);
    }
    Muscle* head = ProfileMuscle(profile_->headMuscleIndex);
    // Without a head muscle the hip hit above is the whole blow.
    if (!head) return;
    const glm::vec3 at = head->GetTransform().Position() + head->GetTransform().Right() * a;
    // The lower values of b kick both legs with 10 to 50% of the force; the others hit the head
    // with 50 to 80%. A kick of 20 with s at 0.6 reaches the head as 12.
    if (b < 4) {
        const glm::vec3 f = kickForce * Random::Range(0.1f, 0.5f);
        HitMuscle(profile_->leftLegMuscleIndex, f, at);
        HitMuscle(profile_->rightLegMuscleIndex, f, at);
    } else {
        HitMuscle(profile_->headMuscleIndex, kickForce * s, at);
    }
}

void CharacterController::ApplyPush(glm::vec3 kickForce) {
    TraceEvent("push");
    // Low weights let head, hips and spine give way while the capsule is launched. Unlike
    // KnockOut, this does not unpin the figure. Without a profile the launch still happens.
    if (profile_)
        for (int index :
             {profile_->headMuscleIndex, profile_->hipMuscleIndex, profile_->spineMuscleIndex})
            if (Muscle* m = ProfileMuscle(index)) {
                m->muscleWeight = 0.1f;
                m->pinWeight = 0.1f;
                m->mappingWeight = 0.5f;
            }
    if (CustomAgentCharacter* c = Character()) c->Launch(kickForce, false, false);
}

void CharacterController::PlayRandomMissSFX() {
    // Stays at 0 for an NPC when there is no player to measure the distance to.
    float volume = 0.0f;
    if (IsPlayer) {
        volume = 0.5f;
    } else if (Player* p = Gameplay::Instance() ? Gameplay::Instance()->GetPlayer() : nullptr) {
        // Fades with distance from the player: 0.35 right beside, 0.175 at 3.5 m and silent at 7
        // m.
        volume = Mathf::Lerp(0.35f, 0.0f, glm::distance(Position(), p->Position()) / 7.0f);
    }
    if (SoundManager* sm = SoundManager::Instance())
        sm->PlaySFX("jump-0" + std::to_string(Random::Range(2, 4)), volume);
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    // Registers the inherited fields under this type, which the base's own Reflect does only for
    // BaseCharacter.
    ReflectFields(t);
    t.Field("pointer", &CharacterController::pointer)
        .Field("outline", &CharacterController::outline)
        .Field("thrower", &CharacterController::thrower)
        .Field("profile", &CharacterController::profile);
}

}  // namespace emberhold
