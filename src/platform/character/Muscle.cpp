/*
 * Turns contacts of one ragdoll body into hit reports and gives access to the Rigidbody behind it.
 * A contact that passes the filter goes to this muscle's own listeners first, then to the ragdoll;
 * without a ragdoll link it is dropped.
 */
#include "platform/character/Muscle.h"

#include "platform/character/ActiveRagdoll.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace platform {

// The body cache, ragdoll link, index and listeners keep their defaults, so a copy looks up its
// own Rigidbody instead of driving the original's.
Muscle::Muscle(const Muscle& other)
    : Component(other),
      target(other.target),
      muscleWeight(other.muscleWeight),
      pinWeight(other.pinWeight),
      mappingWeight(other.mappingWeight) {}

void Muscle::Reflect(TypeBuilder<Muscle>& t) {
    t.Field("target", &Muscle::target)
        .Field("muscleWeight", &Muscle::muscleWeight)
        .Field("pinWeight", &Muscle::pinWeight)
        .Field("mappingWeight", &Muscle::mappingWeight);
}

Rigidbody* Muscle::Body() const {
    if (Rigidbody* body = body_.Get()) return body;
    body_ = GetComponent<Rigidbody>();
    return body_.Get();
}

bool Muscle::IsKinematic() const {
    const Rigidbody* body = Body();
    return body && body->isKinematic;
}

void Muscle::SetKinematic(bool kinematic) {
    if (Rigidbody* body = Body()) body->isKinematic = kinematic;
}

void Muscle::OnCollisionEnter(const Collision& collision) {
    ActiveRagdoll* ragdoll = ragdoll_.Get();
    if (!ragdoll || !collision.gameObject) return;
    // Contacts between two muscles of one ragdoll are ignored; a muscle of another ragdoll still
    // counts as a hit.
    if (const Muscle* other = collision.gameObject->GetComponent<Muscle>();
        other && other->Ragdoll() == ragdoll)
        return;
    MuscleHit hit;
    hit.muscleIndex = index_;
    hit.other = collision.gameObject;
    hit.relativeVelocity = collision.relativeVelocity;
    // Without contact points the hit keeps the default point, the world origin.
    if (!collision.contacts.empty()) hit.point = collision.contacts[0].point;
    hit_.Invoke(hit);
    ragdoll->OnMuscleHit(hit);
}

}  // namespace platform
