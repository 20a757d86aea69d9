#include "characters/FigureRig.h"

#include "platform/character/ActiveRagdoll.h"
#include "platform/scene/GameObject.h"

using namespace platform;

namespace emberhold {

ActiveRagdoll* FigureRig::DetachRagdoll(GameObject& figure) {
    ActiveRagdoll* ragdoll = figure.GetComponentInChildren<ActiveRagdoll>(true);
    if (ragdoll && ragdoll->Owner().Parent() != &figure)
        ragdoll->GetTransform().SetParent(&figure.GetTransform(), true);
    return ragdoll;
}

}  // namespace emberhold
