#include "platform/physics/Joint.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis) {}

Joint::~Joint() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint::OnEnable() {
    Engine::Current().Physics().AddJoint(*this);
}

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

}  // namespace platform
