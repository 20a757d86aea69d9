#include "platform/physics/Collider.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger(other.isTrigger),
      center(other.center),
      friction(other.friction) {}

Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    Engine::Current().Physics().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

}  // namespace platform
