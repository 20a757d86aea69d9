/*
 * Hands one push on to the BlowMuscle components of a figure, collected once in Awake; a reference
 * that no longer resolves is skipped.
 */
#include "targets/BlowCharacter.h"

#include "platform/scene/GameObject.h"

using namespace platform;

void BlowCharacter::Awake() {
    // Starting at the parent also reaches siblings of this object; without a parent it searches
    // from itself.
    const GameObject& figure = Owner().Parent() ? *Owner().Parent() : Owner();
    blowMuscles.clear();
    for (BlowMuscle* m : figure.GetComponentsInChildren<BlowMuscle>()) blowMuscles.emplace_back(m);
    ragdoll = figure.GetComponentInChildren<ActiveRagdoll>();
}

glm::vec3 BlowCharacter::Position() const {
    return GetTransform().Position();
}

void BlowCharacter::Blow(glm::vec3 force) {
    for (const auto& ref : blowMuscles)
        if (BlowMuscle* m = ref.Get()) m->Blow(force);
}

void BlowCharacter::Stop() {
    if (ActiveRagdoll* r = ragdoll.Get()) r->mappingWeight = 0.0f;
}
