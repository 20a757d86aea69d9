/*
 * Passes a component's settings, velocities and pushes on to the Bullet body that the physics
 * world holds for it. Enabling registers the component with the world; while actor_ is set, calls
 * go straight to its body, and without one velocities are kept in members and pushes are dropped.
 * Each push goes through Pushable first, which takes in edited fields and wakes the body, and only
 * then scales its vector by the mode. Move targets are merely stored here with a flag.
 */
#include "platform/physics/Rigidbody.h"

#include <optional>

#include "platform/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

// Bullet divides by mass when it applies a push, so the mass-ignoring modes multiply by it first:
// a VelocityChange of 3 on a 2 kg body becomes an impulse of 6, which Bullet turns back into 3
// m/s.
btVector3 ScaledForMode(const btRigidBody& body, const glm::vec3& v, ForceMode mode) {
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    return ToBt(v) * (massless ? body.getMass() : btScalar(1));
}

bool IsContinuous(ForceMode mode) {
    return mode == ForceMode::Force || mode == ForceMode::Acceleration;
}

// The body's inertia tensor in world axes; none when its inverse cannot be inverted. The
// cofactors give the determinant and the inverse at once, in btMatrix3x3::inverse's own
// order, so the result matches it bit for bit.
std::optional<btMatrix3x3> WorldInertia(const btRigidBody& body) {
    const btMatrix3x3& m = body.getInvInertiaTensorWorld();
    const btVector3 co(m.cofac(1, 1, 2, 2), m.cofac(1, 2, 2, 0), m.cofac(1, 0, 2, 1));
    const btScalar det = m[0].dot(co);
    // A body that cannot turn has an all-zero inverse tensor, so det is 0 and the division below
    // must not run.
    if (det == 0) return std::nullopt;
    const btScalar s = btScalar(1) / det;
    return btMatrix3x3(co.x() * s, m.cofac(0, 2, 2, 1) * s, m.cofac(0, 1, 1, 2) * s,  //
                       co.y() * s, m.cofac(0, 0, 2, 2) * s, m.cofac(0, 2, 1, 0) * s,  //
                       co.z() * s, m.cofac(0, 1, 2, 0) * s, m.cofac(0, 0, 1, 1) * s);
}

void PushCentral(btRigidBody& body, const glm::vec3& force, ForceMode mode) {
    const btVector3 f = ScaledForMode(body, force, mode);
    if (IsContinuous(mode)) {
        body.applyCentralForce(f);
    } else {
        body.applyCentralImpulse(f);
    }
}

void Turn(btRigidBody& body, const glm::vec3& torque, ForceMode mode) {
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Inertia plays the part of mass here: an angular acceleration of 3 about an axis with
        // inertia 2 needs a torque of 6. Without a tensor the vector goes on unscaled.
        if (const std::optional<btMatrix3x3> inertia = WorldInertia(body)) t = *inertia * t;
    }
    if (IsContinuous(mode)) {
        body.applyTorque(t);
    } else {
        body.applyTorqueImpulse(t);
    }
}

}  // namespace

// world_, actor_, velocities and move targets keep their defaults, so destroying the copy cannot
// remove the original's body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      freezeRotation(other.freezeRotation) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveRigidbody(*this);
}

void Rigidbody::OnEnable() {
    Engine::Current().Physics().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveRigidbody(*this);
}

glm::vec3 Rigidbody::Velocity() const {
    return actor_ ? ToGlm(actor_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!actor_) {
        velocity_ = velocity;
        return;
    }
    actor_->body->setLinearVelocity(ToBt(velocity));
    // Bullet does not wake a body when its velocity is set, and a sleeping one would not move.
    actor_->body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return actor_ ? ToGlm(actor_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!actor_) {
        angularVelocity_ = angularVelocity;
        return;
    }
    actor_->body->setAngularVelocity(ToBt(angularVelocity));
    actor_->body->activate(true);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    if (!actor_) return GetTransform().Position();
    return ToGlm(actor_->body->getCenterOfMassPosition());
}

glm::mat3 Rigidbody::WorldInertiaTensor() const {
    if (!actor_ || actor_->applied.isKinematic) return glm::mat3(0.0f);
    const std::optional<btMatrix3x3> m = WorldInertia(*actor_->body);
    if (!m) return glm::mat3(0.0f);
    glm::mat3 out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c][r] = (*m)[r][c];
    return out;
}

PhysicsActor* Rigidbody::Pushable() {
    // Tests the field itself, so switching to kinematic stops pushes at once, before any step. The
    // sync must precede scaling: with mass just raised from 1 to 4, a VelocityChange of 3 must
    // give an impulse of 12.
    if (!actor_ || isKinematic) return nullptr;
    // Field edits made just before the push (mass, kinematic off) must count for it.
    world_->SyncSettings(*actor_);
    actor_->body->activate(true);
    return actor_;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (PhysicsActor* actor = Pushable()) PushCentral(*actor->body, force, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                                   ForceMode mode) {
    PhysicsActor* actor = Pushable();
    if (!actor) return;
    btRigidBody* body = actor->body.get();
    const btVector3 f = ScaledForMode(*body, force, mode);
    // Bullet wants the lever arm from the centre of mass in world axes. An arm of (1, 0, 0) with a
    // force of (0, 10, 0) adds a torque of (0, 0, 10).
    const btVector3 arm = ToBt(position) - body->getCenterOfMassPosition();
    if (IsContinuous(mode)) {
        body->applyForce(f, arm);
    } else {
        body->applyImpulse(f, arm);
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (PhysicsActor* actor = Pushable()) Turn(*actor->body, torque, mode);
}

void Rigidbody::AddForceAndTorque(const glm::vec3& force, const glm::vec3& torque, ForceMode mode) {
    PhysicsActor* actor = Pushable();
    if (!actor) return;
    PushCentral(*actor->body, force, mode);
    Turn(*actor->body, torque, mode);
}

// A later call before the target is used replaces the earlier one. Position and rotation have
// separate flags, so either can be set alone.
void Rigidbody::MovePosition(const glm::vec3& position) {
    targetPosition_ = position;
    hasTargetPosition_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    targetRotation_ = rotation;
    hasTargetRotation_ = true;
}

bool Rigidbody::IsSleeping() const {
    return actor_ && actor_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!actor_ || actor_->applied.isKinematic) return;
    btRigidBody& body = *actor_->body;
    // Cleared so that the body does not resume its old motion when woken.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (actor_) actor_->body->activate(true);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation);
}

}  // namespace platform
