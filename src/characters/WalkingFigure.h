#pragma once
// The walking figure a touching collider belongs to, as platforms, kick pads and hands find
// it: the nearest IWalkingFigure on the collider's object or its active ancestors, else the
// nearest movement base there.
namespace platform {
class CharacterMovement;
class GameObject;
}  // namespace platform

namespace emberhold {

class IWalkingFigure;

struct WalkingFigure {
    /// The figure's own object: one entry per figure, however many colliders touch.
    platform::GameObject* root = nullptr;
    /// The movement base it walks with, or null.
    platform::CharacterMovement* movement = nullptr;
    /// The figure's interface, or null for a bare movement base.
    IWalkingFigure* figure = nullptr;

    /// True when a figure was found.
    explicit operator bool() const { return root != nullptr; }

    /// The figure `part` belongs to; empty when there is none.
    static WalkingFigure Find(platform::GameObject& part);
};

}  // namespace emberhold
