/*
 * Builds a Bullet hinge from the two joint frames it is handed; Joint::Limit turns both limits
 * into radians and replaces a non-finite one by 0.
 */
#include "platform/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

namespace platform {

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
    ReflectCommon(t);
    t.Field("lowerLimit", &HingeJoint::lowerLimit).Field("upperLimit", &HingeJoint::upperLimit);
}

std::unique_ptr<btTypedConstraint> HingeJoint::BuildConstraint(btRigidBody& a, btRigidBody& b,
                                                               const btTransform& frameA,
                                                               const btTransform& frameB) const {
    // Bullet turns a hinge about its frame's z: move the joint's x there.
    const btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    // The quarter turn about y carries z onto x; both frames get it, so the rest angle stays 0.
    auto c = std::make_unique<btHingeConstraint>(a, b, frameA * toZ, frameB * toZ);
    c->setLimit(Limit(lowerLimit, "lowerLimit"), Limit(upperLimit, "upperLimit"));
    return c;
}

}  // namespace platform
