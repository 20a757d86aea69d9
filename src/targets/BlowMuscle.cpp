/*
 * Turns a push into a force on one ragdoll muscle. Blow keeps the direction alone, the member
 * HitMuscle blends the figure toward physics and adds noise, and the static HitMuscle applies the
 * result to the body. Until Start has found the Muscle, a push does nothing.
 */
#include "targets/BlowMuscle.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Mathf.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

using namespace platform;

void BlowMuscle::Start() {
    collisionBroadcaster = GetComponent<Muscle>();
}

glm::vec3 BlowMuscle::Position() const {
    return GetTransform().Position();
}

void BlowMuscle::Blow(glm::vec3 force) {
    const float len = glm::length(force);
    // A near-zero vector becomes a zero direction rather than a division by zero; the noise still
    // pushes.
    HitMuscle(len > 1e-6f ? force / len : glm::vec3(0.0f), 1.0f);
}

void BlowMuscle::HitMuscle(glm::vec3 direction, float normalForce) {
    Muscle* link = collisionBroadcaster.Get();
    ActiveRagdoll* ragdoll = link ? link->Ragdoll() : nullptr;
    if (!ragdoll) return;
    // Each push closes a DeltaTime share of the gap: at normalForce 1, weight 0 and a 0.02 s step
    // give 0.02.
    ragdoll->mappingWeight = Mathf::Lerp(ragdoll->mappingWeight,
                                         Mathf::Lerp(0.5f, 1.0f, normalForce), Time::DeltaTime());
    const glm::vec3 push =
        direction * Mathf::Lerp(0.0f, maxForce, normalForce) + Random::InsideUnitSphere() * noise;
    HitMuscle(*ragdoll, link->Index(), push, Position());
}

void BlowMuscle::HitMuscle(ActiveRagdoll& ragdoll, int muscleIndex, glm::vec3 force,
                           glm::vec3 position) {
    Muscle* muscle = ragdoll.GetMuscle(muscleIndex);
    if (!muscle) return;
    // Must precede the force, which a kinematic body would ignore.
    muscle->SetKinematic(false);
    if (Rigidbody* body = muscle->Body())
        body->AddForceAtPosition(force, position, ForceMode::Force);
}

void BlowMuscle::Reflect(TypeBuilder<BlowMuscle>& t) {
    t.Field("maxForce", &BlowMuscle::maxForce).Field("noise", &BlowMuscle::noise);
}
