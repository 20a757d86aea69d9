/*
 * Registers the joint's swing and twist limits and builds the Bullet constraint that enforces them
 * from the given bodies and frames.
 */
#include "platform/physics/ConeTwistJoint.h"

#include <btBulletDynamicsCommon.h>

namespace platform {

void ConeTwistJoint::Reflect(TypeBuilder<ConeTwistJoint>& t) {
    ReflectCommon(t);
    t.Field("swingAxis", &ConeTwistJoint::swingAxis)
        .Field("swingLimit1", &ConeTwistJoint::swingLimit1)
        .Field("swingLimit2", &ConeTwistJoint::swingLimit2)
        .Field("twistLimit", &ConeTwistJoint::twistLimit);
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::BuildConstraint(
    btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB) const {
    // Bullet twists about the x axis of these frames, so the caller must have laid the joint's
    // main axis along it.
    auto c = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    // Bullet's first span turns about the frame's z, the second about its y.
    c->setLimit(Limit(swingLimit2, "swingLimit2"), Limit(swingLimit1, "swingLimit1"),
                Limit(twistLimit, "twistLimit"));
    return c;
}

}  // namespace platform
