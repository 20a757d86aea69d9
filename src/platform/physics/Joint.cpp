/*
 * Puts the joint into the physics world when it is enabled and takes it out on disable or
 * destruction, each time only while world_ is set.
 */
#include "platform/physics/Joint.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// World, flags and rest pose keep their defaults, so a copy of a tied or broken joint starts as
// neither.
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

float Joint::Limit(float degrees, const char* name) const {
    if (std::isfinite(degrees)) return glm::radians(degrees);
    Log::Error("{}: {}.{} must be a number; using 0", Owner().Path(), TypeName(), name);
    return 0.0f;
}

void Joint::NotePartner() {
    if (connectedBody.Target()) hadPartner_ = true;
}

}  // namespace platform
