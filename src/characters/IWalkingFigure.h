#pragma once
// What a figure with a body of its own (a stickman, BaseCharacter) offers platforms and kick pads:
// the movement base it walks with, and a place to remember the platform it stands on. Figures that
// are a bare movement base need not implement it.
namespace platform {
class CharacterMovement;
}

namespace emberhold {

class Platform;

class IWalkingFigure {
public:
    virtual ~IWalkingFigure() = default;
    /// The movement base the figure walks with, or null while it has none.
    virtual platform::CharacterMovement* FigureMovement() = 0;
    /// The platform the figure stands on now (null when it left one).
    virtual void SetPlatform(Platform* platform) = 0;
};

}  // namespace emberhold
