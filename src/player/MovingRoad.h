#pragma once
// A strip of scrolling road: it slides backward along its own forward axis and, on reaching
// `endZ` (local), jumps back to `startZ`, so a few strips laid end to end scroll for ever.
#include "platform/scene/ComponentRegistry.h"
#include "player/KinematicMover.h"

namespace emberhold {

class MovingRoad : public KinematicMover {
public:
    /// Scrolling speed (m/s).
    float _moveSpeed = 3.0f;
    /// Local z the strip restarts at (m).
    float startZ = 0.0f;
    /// Local z the strip ends at (m).
    float endZ = 10.0f;
    /// Move through the rigid body (pushing what rides on it) instead of setting the position.
    bool usePhysic = false;

    void FixedUpdate() override;

    static void Reflect(platform::TypeBuilder<MovingRoad>& t);

private:
    bool AtEnd() const;
};

}  // namespace emberhold
