#pragma once
// Everything the player's tools can hit. Implemented by scene components (fires, loose bodies,
// ragdoll figures); the level controller finds targets by this interface.
#include <glm/glm.hpp>

#include "core/TargetDestroyEvent.h"

class ITarget {
public:
    virtual ~ITarget() = default;
    /// True when the target needs nothing more from the player.
    virtual bool EmptyFire() const = 0;
    /// The target's world position.
    virtual glm::vec3 Position() const = 0;
    /// The tool pushes the target (physics steps while the stream touches it).
    virtual void Blow(glm::vec3 force) = 0;
    /// The level has ended.
    virtual void Stop() = 0;
    /// Finish callbacks; only fires raise them.
    TargetDestroyEvent& OnTargetDestroy() { return targetDestroyEvent_; }

private:
    TargetDestroyEvent targetDestroyEvent_;
};
