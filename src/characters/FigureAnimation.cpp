/*
 * Translates a walking figure's motion into animator parameters: Feed measures the turn with
 * SignedAngle, writes the shared parameters, then takes either the airborne or the ground branch.
 */
#include "characters/FigureAnimation.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "characters/CustomAgentCharacter.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

using namespace platform;

namespace emberhold {

float FigureAnimation::SignedAngle(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec2 a(from.x, from.z), b(to.x, to.z);
    if (glm::dot(a, a) < 1e-12f || glm::dot(b, b) < 1e-12f) return 0.0f;
    // About +Y, turning +Z toward +X counts as positive.
    const float cross = a.y * b.x - a.x * b.y;
    // From +Z to +X the cross term is 1 and the dot 0, giving 90 degrees; the opposite turn gives
    // -90.
    return glm::degrees(std::atan2(cross, glm::dot(a, b)));
}

void FigureAnimation::Feed(Animator& animator, const CustomAgentCharacter& character,
                           const glm::vec3& movement, float velocity, const Transform& frame) {
    const float dt = Time::DeltaTime();
    const glm::vec3 forward = character.GetTransform().Forward();
    animator.SetFloat("velocity", velocity, 0.1f, dt);
    // Dividing by 180 maps the angle to -1..1, so a right-angle turn feeds 0.5.
    animator.SetFloat("direction", SignedAngle(forward, movement) / 180.0f, 0.5f, dt);
    animator.SetBool("OnGround", character.IsOnGround());
    animator.SetBool("Crouch", character.IsCrouching());
    if (!character.IsOnGround()) {
        animator.SetFloat("Jump", glm::dot(character.Velocity(), character.Up()), 0.1f, dt);
        // JumpLeg keeps its last ground value while airborne.
        return;
    }
    const float z = (glm::inverse(frame.Rotation()) * character.MovementDirection()).z;
    // The fraction of the cycle, shifted by 0.2: a time of 1.4 gives 0.6, the second half, hence a
    // negative sign.
    const float phase = std::fmod(animator.GetNormalizedTime(0) + 0.2f, 1.0f);
    animator.SetFloat("JumpLeg", std::abs(z) * (phase < 0.5f ? 1.0f : -1.0f));
}

}  // namespace emberhold
