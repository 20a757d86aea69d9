#pragma once
// A ragdoll figure as a target of the tools: a push on it pushes every muscle of the figure.
// Finished from the start, so it never holds up the end of a level.
#include <vector>

#include "core/ITarget.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "targets/BlowMuscle.h"

class BlowCharacter : public platform::Component, public ITarget {
public:
    /// The figure's ragdoll and muscle pushers (under this object's parent).
    platform::Ref<platform::ActiveRagdoll> ragdoll;
    std::vector<platform::Ref<BlowMuscle>> blowMuscles;

    bool EmptyFire() const override { return true; }
    glm::vec3 Position() const override;
    /// Pushes every muscle along `force`'s direction.
    void Blow(glm::vec3 force) override;
    /// Level end: the figure shows its animation only.
    void Stop() override;

protected:
    void Awake() override;
};
