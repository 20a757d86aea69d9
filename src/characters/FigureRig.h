#pragma once
// Walking figures nest the stick-figure rig under their moving object, so the drawn body walks
// with it. The rig's physical copy must not be carried by a moving parent (that would teleport
// its bodies every step), so it is moved out beside the figure when the figure is created.
namespace platform {
class ActiveRagdoll;
class GameObject;
}  // namespace platform

namespace emberhold {

class FigureRig {
public:
    /// Puts the first ragdoll below `figure` directly under `figure`, keeping its world pose;
    /// returns it, or null when there is none.
    static platform::ActiveRagdoll* DetachRagdoll(platform::GameObject& figure);
};

}  // namespace emberhold
