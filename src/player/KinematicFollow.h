#pragma once
// A kinematic body that wanders: it heads for a randomly picked goal with a drift of gradient
// noise on top, and picks a new goal every few seconds. Without goals it stays where it is.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "player/KinematicMover.h"

namespace emberhold {

class KinematicFollow : public KinematicMover {
public:
    /// Speed toward the goal (m/s).
    float _moveSpeed = 3.0f;
    /// Candidate goals (configured).
    std::vector<platform::Ref<platform::GameObject>> _targets;
    /// Bounds of the time between goal changes (s).
    float minRefreshTime = 3.0f;
    float maxRefreshTime = 6.0f;
    /// Scratch: from the object to its goal (m).
    glm::vec3 _moveDirection{0.0f};
    /// The current goal, or none.
    platform::Ref<platform::GameObject> _target;
    /// Scratch: this step's noise drift, each axis in [0, 1].
    glm::vec3 _noiseMove{0.0f};
    /// Time since level load at which the next goal is picked (s).
    float refreshTargetTime = 0.0f;

    void Awake() override;
    void FixedUpdate() override;

    static void Reflect(platform::TypeBuilder<KinematicFollow>& t);

private:
    void PickTarget();
    void ScheduleRefresh();
};

}  // namespace emberhold
