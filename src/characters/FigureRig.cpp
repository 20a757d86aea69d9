/*
 * Finds the character and ragdoll below a figure, and lifts the ragdoll out to sit directly under
 * it.
 */
#include "characters/FigureRig.h"

#include "characters/CustomAgentCharacter.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/scene/GameObject.h"

using namespace platform;

namespace emberhold {

ActiveRagdoll* FigureRig::DetachRagdoll(GameObject& figure) {
    ActiveRagdoll* ragdoll = figure.GetComponentInChildren<ActiveRagdoll>(true);
    // A ragdoll already directly under the figure is left alone, so a repeated call changes
    // nothing.
    if (ragdoll && ragdoll->Owner().Parent() != &figure)
        ragdoll->GetTransform().SetParent(&figure.GetTransform(), true);
    return ragdoll;
}

CustomAgentCharacter* FigureRig::FindCharacter(const GameObject& figure,
                                               Ref<CustomAgentCharacter>& cache) {
    // Unlike FindRagdoll, this does not ask for inactive objects, so a switched-off character is
    // not found.
    if (!cache) cache = figure.GetComponentInChildren<CustomAgentCharacter>();
    return cache.Get();
}

ActiveRagdoll* FigureRig::FindRagdoll(const GameObject& figure, Ref<ActiveRagdoll>& cache) {
    if (!cache) cache = figure.GetComponentInChildren<ActiveRagdoll>(true);
    return cache.Get();
}

}  // namespace emberhold
