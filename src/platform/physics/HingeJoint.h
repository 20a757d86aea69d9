#pragma once
// A joint that turns about one axis only, between two angle limits measured from the rest pose.
#include "platform/physics/Joint.h"

namespace platform {

class HingeJoint : public Joint {
public:
    /// Lowest angle about `axis` from the rest pose (degrees).
    float lowerLimit = -90.0f;
    /// Highest angle about `axis` from the rest pose (degrees).
    float upperLimit = 90.0f;

    static void Reflect(TypeBuilder<HingeJoint>& t);

protected:
    std::unique_ptr<btTypedConstraint> BuildConstraint(btRigidBody& a, btRigidBody& b,
                                                       const btTransform& frameA,
                                                       const btTransform& frameB) const override;
};

}  // namespace platform
