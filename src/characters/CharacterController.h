#pragma once
// A stickman whose body is an active ragdoll. On top of the base's steering it feeds the
// locomotion animation, aims the player stickman's tool at the nearest unfinished target,
// dies when it has fallen 5 m below where it started, fades the animation's layer 1 out while
// the ragdoll is off balance, and takes knock-outs, pushes and launches from attackers.
// It sits on the stickman's root, which never moves: the agent character (carrying the drawn
// figure) and the ragdoll are its children. Events are traced as "stickman" {name, event}.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "characters/BaseCharacter.h"
#include "characters/CharacterProfile.h"
#include "core/AtackerType.h"
#include "core/IAttacker.h"
#include "platform/animation/Animator.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/character/BalanceBehaviour.h"
#include "platform/tween/Tween.h"
#include "targets/BlowMuscle.h"

namespace emberhold {

class CharacterController : public BaseCharacter {
public:
    /// Fall below the starting height that kills (m).
    static constexpr float DEATH_DROP = 5.0f;

    CharacterController() = default;
    /// Copies the configured fields; runtime state starts afresh.
    CharacterController(const CharacterController& other);

    /// Marker and outline shown only for the player stickman.
    platform::Ref<platform::GameObject> pointer;
    platform::Ref<platform::GameObject> outline;
    /// The player stickman's tool, aimed at `target` every frame.
    platform::Ref<platform::GameObject> thrower;
    /// Resource path of the figure's muscle indices.
    std::string profile;
    /// The agent character's position when created.
    glm::vec3 startPosition{0.0f};
    std::vector<platform::Ref<BlowMuscle>> blowMuscles;
    platform::TweenHandle layerWeightTween;

    /// The stickman controller of `object` (a muscle, the capsule): on it or a parent, or null.
    static CharacterController* Of(platform::GameObject& object);

    /// The loaded profile, or null.
    const CharacterProfile* Profile() const { return profile_.get(); }
    /// The first ragdoll on this object or its active descendants, or null.
    platform::ActiveRagdoll* Ragdoll();
    AtackerType GetAtackerType() const { return AtackerType::Stickman; }
    /// The ragdoll's first behaviour when it is the balance behaviour, else null.
    platform::BalanceBehaviour* Behaviour();
    /// The agent character's position, or this object's.
    glm::vec3 Position();

    void Init();
    void RefreshPlayer();
    void Stop() override;
    /// Goes limp for good; an NPC's body disappears 3.5 s (real time) later.
    void Die();
    /// Stops every muscle.
    void StopRagdoll();
    /// The hit of `iAttacker` with `kickForce`: a knock-out, push or launch by its kind.
    void TakeDamage(IAttacker& iAttacker, glm::vec3 kickForce);
    /// Pushes every muscle along `direction` with `normalForce` (0..1).
    void HitMuscle(glm::vec3 direction, float normalForce);
    /// Plays one of the miss sounds, louder near the level's player.
    void PlayRandomMissSFX();

    static void Reflect(platform::TypeBuilder<CharacterController>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void HitMuscle(int muscleIndex, glm::vec3 force, glm::vec3 position);
    void KnockOut(glm::vec3 kickForce, float getUpDelay);
    void ApplyPush(glm::vec3 kickForce);
    void OnGetUp();
    void OnLoseBalance();
    void FadeLayer(float to);
    platform::TweenHandle MakeLayerFade(platform::Animator& a);
    void TakeBarrelHit(glm::vec3 kickForce);
    void DieAfter(float seconds);
    void AimTool(CustomAgentCharacter& c);
    void FollowBody(CustomAgentCharacter& c);
    /// The muscle the profile names by `index`, or null when it is none of the ragdoll's.
    platform::Muscle* ProfileMuscle(int index);
    void CheckProfile();
    void TraceEvent(const char* event) const;

    platform::Ref<platform::ActiveRagdoll> ragdoll;
    platform::Ref<platform::Animator> animator_;
    std::shared_ptr<const CharacterProfile> profile_;
};

}  // namespace emberhold
