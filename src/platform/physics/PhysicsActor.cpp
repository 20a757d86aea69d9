/*
 * Builds one Bullet body from the collider parts and carries poses between it and the driving
 * object. BuildShape chooses the shape and with it `offset`, which FrameFromObject adds and
 * PullPose takes away again, so the two must stay exact inverses. Rebuild and PullPose end by
 * recording the object's matrix, against which Moved later detects changes made from outside.
 * Mass, damping, gravity and the kinematic flag go through ApplySettings, for actors of kind Body
 * only.
 */
#include "platform/physics/PhysicsActor.h"

#include <algorithm>
#include <cmath>

#include "platform/diagnostics/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Drag as "the velocity loses drag × dt of itself per step" in Bullet's per-second damping.
btScalar Damping(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const double dt = Time::FIXED_STEP;
    // Bullet scales velocity by (1 - damping)^dt each step, which with this value comes to 1 / (1
    // + drag × dt). Drag 1 at a step of 0.02 s gives 1 / 1.02, about 0.98.
    return static_cast<btScalar>(1.0 - std::pow(1.0 + drag * dt, -1.0 / dt));
}

float CheckedDrag(float drag, const char* name, const GameObject& object) {
    if (std::isfinite(drag) && drag >= 0.0f) return drag;
    Log::Error("{}: Rigidbody.{} {} must be 0 or more; using 0", object.Path(), name, drag);
    return 0.0f;
}

}  // namespace

PhysicsActor::PhysicsActor(ActorKind actorKind, GameObject& driver, Rigidbody* rb)
    : kind(actorKind), object(&driver), rigidbody(rb) {
    parent = driver.Parent();
    for (const GameObject* p = parent; p; p = p->Parent()) ++depth;
}

PhysicsActor::~PhysicsActor() = default;

const ColliderPart* PhysicsActor::PartAt(int childIndex) const {
    if (parts.empty()) return nullptr;
    if (compound_ && childIndex >= 0 && childIndex < static_cast<int>(parts.size()))
        return parts[childIndex].get();
    // Without a compound the child index does not count parts, so the only part answers.
    return parts[0].get();
}

glm::vec3 PhysicsActor::ReportedVelocity() const {
    // After the step a dynamic body's velocity already includes the contact response, so the one
    // saved before it is reported.
    if (IsDynamic()) return preVelocity;
    return IsKinematic() ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

btTransform PhysicsActor::PartTransform(const ColliderPart& part) const {
    return compound_ ? body->getWorldTransform() * part.local : body->getWorldTransform();
}

btCollisionShape* PhysicsActor::BuildShape() {
    rootShape_.reset();
    compound_ = false;
    offset = glm::vec3(0.0f);
    // A lone collider on a descendant still needs the compound, because its rotation can differ
    // from the driving object's.
    if (parts.size() == 1 && &parts[0]->collider->Owner() == object) {
        parts[0]->local = btTransform::getIdentity();
        offset = parts[0]->scaledCenter;
        return parts[0]->shape.get();
    }
    if (parts.empty()) {
        rootShape_ = std::make_unique<btEmptyShape>();
        return rootShape_.get();
    }
    const Transform& own = object->GetTransform();
    const glm::quat toLocal = glm::inverse(own.Rotation());
    const glm::vec3 origin = own.Position();
    // Bullet's bounding tree over the children is switched on only from five parts up.
    auto compound =
        std::make_unique<btCompoundShape>(parts.size() > 4, static_cast<int>(parts.size()));
    for (auto& part : parts) {
        const Transform& t = part->collider->Owner().GetTransform();
        const glm::vec3 centre = t.Position() + t.Rotation() * part->scaledCenter;
        // World distance turned into the object's axes, with scale left in: object at (1, 0, 0)
        // unrotated and centre at (3, 0, 0) give (2, 0, 0).
        part->local.setOrigin(ToBt(toLocal * (centre - origin)));
        part->local.setRotation(ToBt(toLocal * t.Rotation()));
        compound->addChildShape(part->local, part->shape.get());
    }
    compound_ = true;
    rootShape_ = std::move(compound);
    return rootShape_.get();
}

void PhysicsActor::Rebuild(const glm::vec3& gravity) {
    // Must come before FrameFromObject, which reads the offset set here.
    btCollisionShape* shape = BuildShape();
    if (!body) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        body = std::make_unique<btRigidBody>(info);
        body->setUserPointer(this);
    } else {
        body->setCollisionShape(shape);
    }
    const btTransform frame = FrameFromObject();
    body->setWorldTransform(frame);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms; making
    // them equal keeps a rebuild from looking like a fast move.
    body->setInterpolationWorldTransform(frame);
    // The first part's friction serves the whole body; a negative or NaN value becomes 0.
    if (!parts.empty()) body->setFriction(std::max(0.0f, parts[0]->collider->friction));
    if (kind == ActorKind::Body) {
        ApplySettings(WantedSettings(gravity));
    } else {
        SetFlags(IsKinematic());
        body->setCollisionFlags(
            body->getCollisionFlags() |
            (kind == ActorKind::Trigger ? int(btCollisionObject::CF_NO_CONTACT_RESPONSE) : 0));
    }
    RememberMatrix();
}

void PhysicsActor::SetFlags(bool kinematic) {
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (kind != ActorKind::Body) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
        // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION.
        body->forceActivationState(ACTIVE_TAG);
    }
    body->setCollisionFlags(flags);
}

void PhysicsActor::SetMass(float mass) {
    btCollisionShape* shape = body->getCollisionShape();
    btVector3 inertia(0, 0, 0);
    if (shape->isConvex() || shape->isCompound()) {
        shape->calculateLocalInertia(mass, inertia);
    } else {
        // Meshes and empty shapes have no inertia of their own: use a box around them.
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        // Each side counts as at least 1 m, so a flat mesh or empty shape still resists turning.
        const btVector3 s(std::max<btScalar>(e.x(), 1), std::max<btScalar>(e.y(), 1),
                          std::max<btScalar>(e.z(), 1));
        // Solid box formula: mass 12 with sides 2, 1, 1 gives (2, 5, 5).
        inertia = mass / 12.0f *
                  btVector3(s.y() * s.y() + s.z() * s.z(), s.x() * s.x() + s.z() * s.z(),
                            s.x() * s.x() + s.y() * s.y());
    }
    body->setMassProps(mass, inertia);
}

void PhysicsActor::ApplySettings(const BodySettings& s) {
    // Keeps the values as requested, even unusable ones, so that SettingsApplied finds them equal
    // next time. IsKinematic reads this too.
    applied = s;
    SetFlags(s.isKinematic);
    if (s.isKinematic) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        float mass = s.mass;
        if (!std::isfinite(mass)) {
            Log::Error("{}: Rigidbody.mass {} must be a finite number; using 1", object->Path(),
                       mass);
            mass = 1.0f;
        } else if (mass <= 0.0f) {
            Log::Error("{}: Rigidbody.mass {} must be above 0; using 1", object->Path(), mass);
            mass = 1.0f;
        }
        SetMass(mass);
    }
    // setMassProps changes only the local inertia; the world tensor is derived here from the
    // body's current rotation.
    body->updateInertiaTensor();
    body->setDamping(Damping(CheckedDrag(s.drag, "drag", *object)),
                     Damping(CheckedDrag(s.angularDrag, "angularDrag", *object)));
    // Without this flag, adding the body to the world would overwrite its gravity with the
    // world's.
    int flags = body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!s.useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
    body->setFlags(flags);
    // Bullet stores gravity as a force, multiplied by the current mass, so the mass must be set
    // first.
    body->setGravity(s.useGravity ? ToBt(s.gravity) : btVector3(0, 0, 0));
    body->setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
}

void PhysicsActor::StartMoving() {
    moving = true;
    SetFlags(true);
}

void PhysicsActor::RefreshLayers(const LayerCollisionMatrix& layers) {
    layerBits = 0;
    // Parts on layers 0 and 3 give binary 1001, which is 9.
    for (const auto& part : parts) layerBits |= 1u << part->layer;
    collideMask = layers.CollidesWithAny(layerBits);
}

void PhysicsActor::RefreshListens() {
    hearing = ContactHearing::None;
    const auto hear = [this](const GameObject& o) {
        for (const auto& c : o.Components()) hearing = hearing | c->Hearing();
    };
    // Asked separately because the rigidbody's object may carry no collider; hearing an object
    // twice changes nothing.
    if (rigidbody) hear(rigidbody->Owner());
    for (const auto& part : parts) hear(part->collider->Owner());
    listensCollisions = HearsAny(hearing, ContactHearing::Collisions);
    listensTriggers = HearsAny(hearing, ContactHearing::Triggers);
}

btTransform PhysicsActor::FrameFromObject() const {
    const Transform& t = object->GetTransform();
    const glm::quat q = t.Rotation();
    // The offset turns with the object: (1, 0, 0) under a quarter turn about z moves the origin by
    // (0, 1, 0).
    return btTransform(ToBt(q), ToBt(t.Position() + q * offset));
}

// Leaves the recorded matrix alone, so Moved can stay true until RememberMatrix runs. A dynamic
// body keeps its velocity.
void PhysicsActor::PushPose() {
    const btTransform frame = FrameFromObject();
    if (IsKinematic()) {
        SetKinematicTarget(frame);
        return;
    }
    body->setWorldTransform(frame);
    body->setInterpolationWorldTransform(frame);
    body->activate(true);
}

void PhysicsActor::SetKinematicTarget(const btTransform& frame) {
    // The interpolation transform stays at the old pose, and from that gap Bullet computes the
    // sweep's velocity.
    body->setWorldTransform(frame);
}

void PhysicsActor::PullPose() {
    const btTransform& t = body->getWorldTransform();
    const glm::quat q = glm::normalize(ToGlm(t.getRotation()));
    object->GetTransform().SetPositionAndRotation(ToGlm(t.getOrigin()) - q * offset, q);
    // Recorded after the write, or Moved would take the body's own motion for a move by the game.
    RememberMatrix();
}

void PhysicsActor::Recount() {
    parent = object->Parent();
    depth = 0;
    for (const GameObject* p = parent; p; p = p->Parent()) ++depth;
}

void PhysicsActor::RememberMatrix() {
    const Transform& t = object->GetTransform();
    lastMatrix = t.LocalToWorldMatrix();
    lastRevision = t.Revision();
}

}  // namespace platform
