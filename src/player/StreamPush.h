#pragma once
// How a tool's stream, water or air, pushes a target it reaches: away from the nozzle, with
// maxForce at the nozzle falling to minForce at maxRange.
#include <glm/glm.hpp>

class ITarget;

namespace platform {
class Transform;
}

namespace emberhold {

class StreamPush {
public:
    /// Push at the far end of the range and at zero distance (N).
    float minForce = 8.0f;
    float maxForce = 16.0f;
    /// Distance at which the push has fallen to minForce (m).
    float maxRange = 15.0f;

    /// Push strength at `distance` (m) stretched by `stretch` (the stream's noise).
    float Force(float distance, float stretch) const;
    /// Blows `target` away from `nozzle` (straight along its forward when on top of it) with
    /// the push for its distance.
    void Blow(ITarget& target, const platform::Transform& nozzle, float stretch) const;
};

}  // namespace emberhold
