/*
 * Each physics step either slides the strip or, once AtEnd holds, puts it back at its start, never
 * both.
 */
#include "player/MovingRoad.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

using namespace platform;

namespace emberhold {

namespace {
constexpr float END_TOLERANCE = 0.1f;
}

bool MovingRoad::AtEnd() const {
    const float z = GetTransform().LocalPosition().z;
    if (std::abs(z - endZ) <= END_TOLERANCE) return true;
    // A fast strip can step over the tolerance window; past the end counts as the end too.
    const float travel = endZ >= startZ ? 1.0f : -1.0f;
    // With startZ 0 and endZ 10, travel is 1: z = 10.5 gives 0.5 and counts as the end, z = 9
    // gives -1 and does not.
    return (z - endZ) * travel > 0.0f;
}

void MovingRoad::FixedUpdate() {
    Transform& t = GetTransform();
    if (AtEnd()) {
        const glm::vec3 local = t.LocalPosition();
        // Only local z is reset, so the strip keeps its sideways place and its height.
        t.SetLocalPosition({local.x, local.y, startZ});
        return;
    }
    MoveTo(t.Position() - t.Forward() * _moveSpeed * Time::FixedDeltaTime(), usePhysic);
}

void MovingRoad::Reflect(TypeBuilder<MovingRoad>& t) {
    t.Field("_moveSpeed", &MovingRoad::_moveSpeed)
        .Field("startZ", &MovingRoad::startZ)
        .Field("endZ", &MovingRoad::endZ)
        .Field("usePhysic", &MovingRoad::usePhysic);
}

}  // namespace emberhold
