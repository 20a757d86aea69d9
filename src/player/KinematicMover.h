#pragma once
// Base of the level movers that slide a body along a path of their own: the rigid body on the
// same object is made kinematic at Awake so it carries what rides on it without being pushed.
#include <glm/glm.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

namespace emberhold {

class KinematicMover : public platform::Component {
public:
    /// The body on the same object, made kinematic; none moves the transform directly.
    platform::Ref<platform::Rigidbody> _rigidbody;

    void Awake() override;

protected:
    /// Moves to `position` (world, m): through the body when there is one and `throughBody`,
    /// else by setting the transform.
    void MoveTo(const glm::vec3& position, bool throughBody = true);
};

}  // namespace emberhold
