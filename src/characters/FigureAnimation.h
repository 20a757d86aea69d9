#pragma once
// The animation parameters every walking figure feeds its stick-figure controller from its
// movement, in this order: "velocity" and "direction" (damped), "OnGround", "Crouch", then
// "Jump" in the air or "JumpLeg" on the ground (which leg leads, from the walk cycle's phase).
#include <glm/glm.hpp>

namespace platform {
class Animator;
class Transform;
}  // namespace platform

namespace emberhold {

class CustomAgentCharacter;

class FigureAnimation {
public:
    /// Writes the parameters for `character` walking along `movement` (world) at strength
    /// `velocity`; `frame` is the figure's own object, whose local forward measures "JumpLeg".
    static void Feed(platform::Animator& animator, const CustomAgentCharacter& character,
                     const glm::vec3& movement, float velocity, const platform::Transform& frame);
    /// Signed angle about world up from `from` to `to` (degrees, -180..180); 0 when either
    /// has no level part.
    static float SignedAngle(const glm::vec3& from, const glm::vec3& to);
};

}  // namespace emberhold
