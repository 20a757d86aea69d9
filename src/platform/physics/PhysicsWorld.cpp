#include "platform/physics/PhysicsWorld.h"

namespace platform {

void PhysicsWorld::Step(float) {}

}  // namespace platform
