#pragma once
// The base of every stickman: once a frame, while the level is played, it tells its agent
// character where to go. A dummy stands still, a player stickman follows the joystick, an NPC
// wanders: on the navigation mesh it walks to random points of the mesh, off it (pushed off,
// falling, no mesh) it drifts along a noise-bent direction.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "characters/CustomAgentCharacter.h"
#include "characters/EnemyProfile.h"
#include "characters/IWalkingFigure.h"
#include "characters/NavMeshPick.h"
#include "characters/Platform.h"
#include "core/ITarget.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/Steering.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Joystick.h"

namespace emberhold {

class BaseCharacter : public platform::Component, public IWalkingFigure {
public:
    BaseCharacter() = default;
    /// Copies the configured fields; runtime state starts afresh.
    BaseCharacter(const BaseCharacter& other);
    ~BaseCharacter() override;

    /// Stands still.
    bool isDummy = false;
    /// True while the ragdoll is off balance.
    bool falling = false;
    platform::Ref<platform::Steering> steering;
    /// The agent character's walk speed when created (m/s).
    float startSpeed = 3.0f;
    platform::Ref<platform::Joystick> joystick;
    /// Follows the joystick.
    bool IsPlayer = false;
    /// Resource path of the wander noise asset; required for an NPC.
    std::string enemyProfile;
    /// The player stickman's aim target and the flat direction to it.
    platform::Ref<ITarget> target;
    glm::vec3 targetDirection{0.0f};
    /// Last steered direction of the off-mesh drift.
    glm::vec3 moveDirection{0.0f};
    /// Last wander point (height 0) and the distance at which it counts as reached (m).
    glm::vec3 targetPosition{0.0f};
    float stopToAttackDistance = 1.8f;
    glm::vec3 sampleHit{0.0f};
    /// The wander point's triangle and point, as picked last.
    NavMeshPick wanderPick;

    /// The agent character on this object or its active descendants, or null.
    CustomAgentCharacter* Character();
    /// The level is being played.
    static bool Active();
    /// On the ground and on balance.
    bool Standing();
    bool Dead() const { return dead_; }
    void SetDead(bool dead) { dead_ = dead; }
    /// The platform the stickman's bodies touch, or null; written by platforms only.
    Platform* GetPlatform() const { return platform_.Get(); }
    void SetPlatform(Platform* platform) override { platform_ = platform; }
    /// The agent character, for platforms and kick pads.
    platform::CharacterMovement* FigureMovement() override { return Character(); }
    /// The loaded wander asset, or null.
    const EnemyProfile* Enemy() const { return enemy_.get(); }

    /// End pose: stands still and stops acting.
    virtual void Stop();
    /// Victory pose: cheers facing world back, then as Stop.
    virtual void Win();
    /// Landing: re-joins the navigation mesh and picks the walk speed.
    virtual void OnHitGround();

    static void Reflect(platform::TypeBuilder<BaseCharacter>& t) { ReflectFields(t); }
    /// Registers the configured fields; called from the Reflect of each subclass too.
    template <class T>
    static void ReflectFields(platform::TypeBuilder<T>& t) {
        t.Field("isDummy", static_cast<bool T::*>(&BaseCharacter::isDummy))
            .Field("IsPlayer", static_cast<bool T::*>(&BaseCharacter::IsPlayer))
            .Field("enemyProfile", static_cast<std::string T::*>(&BaseCharacter::enemyProfile))
            .Field("stopToAttackDistance",
                   static_cast<float T::*>(&BaseCharacter::stopToAttackDistance));
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// The per-frame control step.
    void HandleInput();
    /// The wander step.
    void HandleInputNPC();

private:
    /// Samples the level's mesh within 1 m of `at` into sampleHit.
    bool SampleMesh(const glm::vec3& at);
    void PickWanderPoint(CustomAgentCharacter& c);
    void Drift(CustomAgentCharacter& c);
    void StopInPlace();

    platform::Ref<CustomAgentCharacter> character;
    platform::Ref<Platform> platform_;
    bool dead_ = false;
    std::shared_ptr<const EnemyProfile> enemy_;
    platform::Ref<CustomAgentCharacter> landedOn_;
    int landedId_ = -1;
    platform::NavMesh::SampleHint sampleHint_;
};

}  // namespace emberhold
