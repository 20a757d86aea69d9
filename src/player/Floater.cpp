/*
 * Lifts tagged objects as the trigger reports them, with `pushed_` recording who has had this
 * step's push. FixedUpdate must empty that list between steps, or an object would be lifted once
 * and then never again.
 */
#include "player/Floater.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/character/CharacterMovement.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

using namespace platform;

namespace emberhold {

namespace {
constexpr float GROUND_PAUSE = 0.1f;  // s
}

void Floater::FixedUpdate() {
    pushed_.clear();
}

// Something with several colliders in the water is still lifted only once a step.
bool Floater::FirstThisStep(const Object* lifted) {
    if (std::find(pushed_.begin(), pushed_.end(), lifted) != pushed_.end()) return false;
    pushed_.push_back(lifted);
    return true;
}

void Floater::OnTriggerStay(Collider& other) {
    // The tag is read from the collider's own object, not from the body it is attached to.
    if (!other.Owner().CompareTag(FLOAT_TAG)) return;
    if (auto* figure = other.Owner().GetComponent<CharacterMovement>()) {
        if (!FirstThisStep(figure)) return;
        if (figure->IsOnGround()) figure->PauseGroundConstraint(GROUND_PAUSE);
        figure->AddForce(figure->GetGravityVector() * -LIFT);
        return;
    }
    Rigidbody* body = other.AttachedRigidbody();
    if (!body || !FirstThisStep(body)) return;
    // Acceleration mode makes the lift independent of mass: under gravity of 9.81 m/s² the push is
    // about 10.30 upward, a net rise of 0.49.
    body->AddForce(Engine::Current().Physics().Gravity() * -LIFT, ForceMode::Acceleration);
}

}  // namespace emberhold
