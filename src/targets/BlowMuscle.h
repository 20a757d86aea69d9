#pragma once
// The stream's push on one ragdoll muscle. It has the members of a target but is not one: the
// tools reach muscles only through their figure's BlowCharacter.
#include <glm/glm.hpp>

#include "core/TargetDestroyEvent.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/character/Muscle.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

class BlowMuscle : public platform::Component {
public:
    /// Push strength at full force (N).
    float maxForce = 50.0f;
    /// Strength of the random part of every push (N).
    float noise = 20.0f;
    /// The ragdoll's link on this object: the ragdoll and this muscle's index in it.
    platform::Ref<platform::Muscle> collisionBroadcaster;

    bool EmptyFire() const { return true; }
    /// World position of the muscle object.
    glm::vec3 Position() const;
    /// Pushes along `force`'s direction at full strength; its length is ignored.
    void Blow(glm::vec3 force);
    /// Draws the figure toward physics and pushes the muscle along `direction` with
    /// `normalForce` (0..1) of maxForce plus noise.
    void HitMuscle(glm::vec3 direction, float normalForce);
    /// Makes muscle `muscleIndex` of `ragdoll` simulated and adds `force` (N, continuous) at
    /// `position`; an index outside the ragdoll is ignored.
    static void HitMuscle(platform::ActiveRagdoll& ragdoll, int muscleIndex, glm::vec3 force,
                          glm::vec3 position);
    void Stop() {}
    /// Finish callbacks; never raised.
    TargetDestroyEvent& OnTargetDestroy() { return targetDestroyEvent_; }

    static void Reflect(platform::TypeBuilder<BlowMuscle>& t);

protected:
    void Start() override;

private:
    TargetDestroyEvent targetDestroyEvent_;
};
