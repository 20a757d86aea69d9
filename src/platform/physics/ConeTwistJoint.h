#pragma once
// A ball joint whose partner may swing inside a cone around `axis` and twist about it, each
// within limits measured from the rest pose (shoulders, hips, neck).
#include "platform/physics/Joint.h"

namespace platform {

class ConeTwistJoint : public Joint {
public:
    /// Second axis in the object's local space, across `axis`; names the first swing direction.
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
    /// Largest swing about `swingAxis` (degrees, either way).
    float swingLimit1 = 45.0f;
    /// Largest swing about the axis across both `axis` and `swingAxis` (degrees, either way).
    float swingLimit2 = 45.0f;
    /// Largest twist about `axis` (degrees, either way).
    float twistLimit = 30.0f;

    static void Reflect(TypeBuilder<ConeTwistJoint>& t);

protected:
    glm::vec3 SecondaryAxis() const override { return swingAxis; }
    std::unique_ptr<btTypedConstraint> BuildConstraint(btRigidBody& a, btRigidBody& b,
                                                       const btTransform& frameA,
                                                       const btTransform& frameB) const override;
};

}  // namespace platform
