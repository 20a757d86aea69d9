#pragma once
// A civilian walking about the level. Its own fires (targets below it) make it sad while any
// burns; once all are out it cheers once and shows its happy message. It walks to random
// points of the navigation mesh, and wanders with obstacle-avoiding steering off the mesh.
#include <vector>

#include <glm/glm.hpp>

#include "characters/NavMeshPick.h"
#include "core/ITarget.h"
#include "platform/animation/Animator.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/navigation/Steering.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace emberhold {
class CustomAgentCharacter;
}

class Person : public platform::Component {
public:
    /// Shown while any of the civilian's fires burns; optional.
    platform::Ref<platform::GameObject> sadMessage;
    /// Shown once all of them are out; optional.
    platform::Ref<platform::GameObject> happyMessage;
    /// The first obstacle-avoiding steering below the civilian, or none.
    platform::Ref<platform::Steering> steering;
    /// The figure's full walking speed as found at creation (m/s).
    float startSpeed = 0.0f;
    /// Every target on the civilian and its active descendants, taken at creation.
    std::vector<platform::Ref<ITarget>> fireList;
    /// The civilian has cheered.
    bool happy = false;
    /// Remaining path distance at which a new destination is chosen (m).
    float agentStopDistance = 0.0f;
    /// The destination's triangle and point, as picked last.
    emberhold::NavMeshPick destination;
    /// The destination chosen last.
    glm::vec3 targetPosition{0.0f};
    /// Half-width of the wandering turn (degrees).
    float randomAngleRange = 1.0f;
    /// How fast the wandering speed wobbles.
    float speedFrequency = 10.0f;
    /// The figure's animation controller as fetched this frame.
    platform::Ref<platform::Animator> animator;

    /// True when every fire of the civilian is out (also with none).
    bool EmptyFire() const;
    /// Shows the happy or the sad message.
    void SetEmotion(bool isHappy);
    /// The figure landed: back onto the mesh, slower while on it.
    void OnHitGround();
    /// The per-frame animation and movement step.
    void HandleInput();

    /// The walking figure: the first agent character below the civilian (looked up lazily).
    emberhold::CustomAgentCharacter* Character() const;
    /// The figure's physical copy (looked up lazily).
    platform::ActiveRagdoll* Ragdoll() const;

    static void Reflect(platform::TypeBuilder<Person>& t);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool OnNavMesh() const;
    void PickDestination();
    void Wander();

    mutable platform::Ref<emberhold::CustomAgentCharacter> character;
    mutable platform::Ref<platform::ActiveRagdoll> ragdoll;
    int landedListener_ = -1;
    int mood_ = -1;  // as last traced: -1 none yet, 0 sad, 1 happy
};
