#pragma once
// Walking figures nest the stick-figure rig under their moving object, so the drawn body walks
// with it. The rig's physical copy must not be carried by a moving parent (that would teleport
// its bodies every step), so it is moved out beside the figure when the figure is created.
#include "platform/scene/Ref.h"

namespace platform {
class ActiveRagdoll;
class GameObject;
}  // namespace platform

namespace emberhold {

class CustomAgentCharacter;

class FigureRig {
public:
    /// Puts the first ragdoll below `figure` directly under `figure`, keeping its world pose;
    /// returns it, or null when there is none.
    static platform::ActiveRagdoll* DetachRagdoll(platform::GameObject& figure);
    /// The first walking character below `figure`, kept in `cache` and looked up again once
    /// it is gone; null when there is none.
    static CustomAgentCharacter* FindCharacter(const platform::GameObject& figure,
                                               platform::Ref<CustomAgentCharacter>& cache);
    /// The first ragdoll below `figure` (inactive ones too), cached the same way.
    static platform::ActiveRagdoll* FindRagdoll(const platform::GameObject& figure,
                                                platform::Ref<platform::ActiveRagdoll>& cache);
};

}  // namespace emberhold
