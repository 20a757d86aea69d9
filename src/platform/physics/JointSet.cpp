/*
 * Keeps one entry per joint and gives it a Bullet constraint while its bodies are in the world.
 * Add and Drop only raise waiting_; Tie then tries the entries that have no constraint, and a try
 * that fails for now keeps waiting_ up for the next call. The first try that finds the bodies
 * ready records the rest frames, and later ones rebuild from them. Bullet holds a plain pointer to
 * a constraint the entry owns, so Untie takes it out of the world before freeing it.
 */
#include "platform/physics/JointSet.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Axes of a joint frame in the object's space: x along `axis`, y along `secondary` made square
// to it, z across both.
glm::quat Basis(const glm::vec3& axis, const glm::vec3& secondary) {
    // An axis of length zero or NaN falls back to x.
    const glm::vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
    glm::vec3 y = secondary - x * glm::dot(secondary, x);
    // Nothing is left when `secondary` is parallel to the axis. With both at (0, 1, 0), x.y is 1,
    // so z is taken instead.
    if (glm::length(y) < 1e-4f) {
        y = glm::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        y = y - x * glm::dot(y, x);
    }
    y = glm::normalize(y);
    return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

// The frame `rotation`/`position` of an object's space, in the body frame of `actor`.
btTransform BodyFrame(const PhysicsActor& actor, const glm::vec3& position,
                      const glm::quat& rotation) {
    // The body shares the object's rotation but has its origin at `offset`: with offset (0, 1, 0),
    // a pivot at the object's origin becomes (0, -1, 0).
    return btTransform(ToBt(rotation), ToBt(position - actor.offset));
}

}  // namespace

PhysicsActor* JointSet::ActorOf(Rigidbody* rb) {
    return rb ? rb->actor_ : nullptr;
}

JointSet::~JointSet() {
    for (Entry& e : entries_) {
        Untie(e);
        // The joint may outlive this set; its destructor tests this pointer.
        e.joint->world_ = nullptr;
    }
}

void JointSet::Add(Joint& joint) {
    Entry e;
    e.joint = &joint;
    // Noted already here, so a partner destroyed before the first Tie breaks the joint instead of
    // leaving it tied to the world.
    joint.NotePartner();
    entries_.push_back(std::move(e));
    waiting_ = true;
}

void JointSet::Remove(Joint& joint) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.joint == &joint; });
    if (it == entries_.end()) return;
    Untie(*it);
    entries_.erase(it);
}

void JointSet::Drop(const btRigidBody& body) {
    for (Entry& e : entries_) {
        if (!e.constraint) continue;
        if (&e.constraint->getRigidBodyA() != &body && &e.constraint->getRigidBodyB() != &body)
            continue;
        Untie(e);
        waiting_ = true;
    }
}

void JointSet::Tie() {
    if (!waiting_) return;
    // Lowered before the loop, so that an entry still lacking a body can raise it again.
    waiting_ = false;
    for (Entry& e : entries_)
        if (!e.constraint && !e.joint->broken_ && !TryTie(e)) waiting_ = true;
}

void JointSet::Untie(Entry& e) {
    if (!e.constraint) return;
    world_.removeConstraint(e.constraint.get());
    e.constraint.reset();
    e.joint->tied_ = false;
}

bool JointSet::TryTie(Entry& e) {
    Joint& joint = *e.joint;
    Rigidbody* own = joint.Owner().GetComponent<Rigidbody>();
    Rigidbody* partner = joint.connectedBody.Get();
    joint.NotePartner();
    if (joint.hadPartner_ && !partner) {
        joint.broken_ = true;
        Log::Warn("{}: the joint's connected body is gone; the joint no longer holds",
                  joint.Owner().Path());
        // True means settled, not tied: broken_ keeps Tie from trying this entry again.
        return true;
    }
    if (!own) {
        joint.broken_ = true;
        Log::Error("{}: {} needs a Rigidbody on its own object; it never holds",
                   joint.Owner().Path(), joint.TypeName());
        return true;
    }
    PhysicsActor* a = ActorOf(own);
    PhysicsActor* b = ActorOf(partner);
    if (!a || !a->inWorld || (partner && (!b || !b->inWorld))) return false;

    if (!joint.hasRest_) {
        const Transform& ta = joint.Owner().GetTransform();
        const glm::quat local = Basis(joint.axis, joint.SecondaryAxis());
        glm::vec3 anchor = joint.anchor;
        // One NaN or infinity makes the sum non-finite, so a single test covers all three.
        if (!std::isfinite(anchor.x + anchor.y + anchor.z)) {
            Log::Error("{}: {}.anchor must be numbers; using the object's origin",
                       joint.Owner().Path(), joint.TypeName());
            anchor = glm::vec3(0.0f);
        }
        const glm::vec3 pivot = ta.TransformPoint(anchor);
        const glm::quat frame = ta.Rotation() * local;
        // Only rotation and position are undone, so the scale stays in: anchor (1, 0, 0) on an
        // object scaled by 2 gives (2, 0, 0).
        joint.restPositionA_ = glm::inverse(ta.Rotation()) * (pivot - ta.Position());
        joint.restRotationA_ = local;
        joint.restPositionB_ = pivot;
        joint.restRotationB_ = frame;
        if (partner) {
            const Transform& tb = partner->GetTransform();
            const glm::quat inv = glm::inverse(tb.Rotation());
            joint.restPositionB_ = inv * (pivot - tb.Position());
            joint.restRotationB_ = inv * frame;
        }
        joint.hasRest_ = true;
    }
    const btTransform frameA = BodyFrame(*a, joint.restPositionA_, joint.restRotationA_);
    // The fixed body stands at the world origin, so the world-space rest frame serves as its body
    // frame unchanged.
    const btTransform frameB =
        b ? BodyFrame(*b, joint.restPositionB_, joint.restRotationB_)
          : btTransform(ToBt(joint.restRotationB_), ToBt(joint.restPositionB_));
    btRigidBody& bodyA = *a->body;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    e.constraint = joint.BuildConstraint(bodyA, bodyB, frameA, frameB);
    // The flag turns off collisions between the two joined bodies.
    world_.addConstraint(e.constraint.get(), true);
    joint.tied_ = true;
    return true;
}

}  // namespace platform
