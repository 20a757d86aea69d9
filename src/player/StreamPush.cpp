/*
 * Turns distance into a push strength and applies it to a target along the line from the nozzle.
 */
#include "player/StreamPush.h"

#include "core/ITarget.h"
#include "platform/scene/Transform.h"
#include "platform/time/Mathf.h"

using namespace platform;

namespace emberhold {

float StreamPush::Force(float distance, float stretch) const {
    // With the defaults, 7.5 m and a stretch of 1 give 7.5 / 15 = 0.5, halfway from 16 to 8, so 12
    // N.
    return Mathf::Lerp(maxForce, minForce, distance / maxRange * stretch);
}

void StreamPush::Blow(ITarget& target, const Transform& nozzle, float stretch) const {
    const glm::vec3 direction = target.Position() - nozzle.Position();
    const float distance = glm::length(direction);
    const glm::vec3 unit = distance > 1e-6f ? direction / distance : nozzle.Forward();
    target.Blow(unit * Force(distance, stretch));
}

}  // namespace emberhold
