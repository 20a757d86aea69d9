#include "platform/physics/ConeTwistJoint.h"

namespace platform {

void ConeTwistJoint::Reflect(TypeBuilder<ConeTwistJoint>& t) {
    ReflectCommon(t);
    t.Field("swingAxis", &ConeTwistJoint::swingAxis)
        .Field("swingLimit1", &ConeTwistJoint::swingLimit1)
        .Field("swingLimit2", &ConeTwistJoint::swingLimit2)
        .Field("twistLimit", &ConeTwistJoint::twistLimit);
}

}  // namespace platform
