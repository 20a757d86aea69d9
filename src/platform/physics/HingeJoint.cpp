#include "platform/physics/HingeJoint.h"

namespace platform {

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
    ReflectCommon(t);
    t.Field("lowerLimit", &HingeJoint::lowerLimit).Field("upperLimit", &HingeJoint::upperLimit);
}

}  // namespace platform
