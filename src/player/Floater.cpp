#include "player/Floater.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

using namespace platform;

namespace emberhold {

void Floater::FixedUpdate() {
    pushed_.clear();
}

void Floater::OnTriggerStay(Collider& other) {
    if (!other.Owner().CompareTag(FLOAT_TAG)) return;
    Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    // A body with several colliders in the water is still lifted only once a step.
    if (std::find(pushed_.begin(), pushed_.end(), body) != pushed_.end()) return;
    pushed_.push_back(body);
    body->AddForce(Engine::Current().Physics().Gravity() * -LIFT, ForceMode::Acceleration);
}

}  // namespace emberhold
