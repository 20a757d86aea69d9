/*
 * Keeps a Bullet world matched to the scene's colliders and rigidbodies, steps it, and checks the
 * arguments of queries before passing them on. Changes to colliders are queued, and a flush turns
 * them into actors and rebuilt bodies before a query or a step relies on them. A step takes in
 * edits first, then poses and body settings, simulates, writes the moved bodies back to their
 * objects and last deals with contacts. Bodies join and leave Bullet through one pair of methods,
 * which also keep joints and the stored cast region in line.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/diagnostics/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointSet.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// The world scale read back from a turning object's matrix wobbles in the last bits: only a
// real change rebuilds its shapes.
bool ScaleChanged(const glm::vec3& built, const glm::vec3& now) {
    const glm::vec3 gap = glm::abs(built - now);
    // The tolerance grows with the scale but never falls below that for 1: a scale of 100 may
    // drift by 0.001, one of 0.1 by 0.00001.
    const glm::vec3 size = glm::max(glm::abs(built), glm::vec3(1.0f));
    return gap.x > 1e-5f * size.x || gap.y > 1e-5f * size.y || gap.z > 1e-5f * size.z;
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : bullet_(std::make_unique<BulletWorld>(layers_)),
      queries_(std::make_unique<PhysicsQueries>(bullet_->Broadphase())),
      contacts_(std::make_unique<ContactTracker>()),
      joints_(std::make_unique<JointSet>(bullet_->World())) {
    bullet_->World().setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Joints go first, since Bullet's constraints refer to the bodies removed below.
    joints_.reset();
    for (auto& actor : actors_) {
        if (actor->inWorld) bullet_->World().removeRigidBody(actor->body.get());
        watcher_.Unwatch(*actor->object);
        for (auto& part : actor->parts) {
            watcher_.Unwatch(part->collider->Owner());
            // The components may outlive the world, so their pointers back to it and to its actors
            // are cleared.
            part->collider->actor_ = nullptr;
            part->collider->world_ = nullptr;
        }
        if (actor->kind == ActorKind::Body) {
            actor->rigidbody->actor_ = nullptr;
            actor->rigidbody->world_ = nullptr;
        }
    }
    // A collider still waiting may have no actor and so be missed by the loop above; it is
    // released here.
    for (Collider* c : pending_) {
        c->pending_ = false;
        c->world_ = nullptr;
    }
    actors_.clear();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!Finite(gravity)) {
        Log::Error("gravity must be finite; kept ({}, {}, {})", gravity_.x, gravity_.y, gravity_.z);
        return;
    }
    // The stored value matters as well as Bullet's: Rebuild and SyncSettings work from it when
    // they set up or compare a body.
    gravity_ = gravity;
    bullet_->World().setGravity(ToBt(gravity));
}

int PhysicsWorld::ObjectCount() const {
    return bullet_->World().getNumCollisionObjects();
}

int PhysicsWorld::PairCount() const {
    return bullet_->World().getPairCache()->getNumOverlappingPairs();
}

void PhysicsWorld::SetFriction(float friction) {
    if (!std::isfinite(friction) || friction < 0.0f) {
        Log::Error("friction {} must be 0 or more; kept {}", friction, friction_);
        return;
    }
    // Stored for later arrivals too, as Enter sets it on a body when it joins.
    friction_ = friction;
    for (auto& actor : actors_) actor->body->setFriction(friction);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!layers_.Ignore(a, b, ignore)) return;
    for (auto& actor : actors_) actor->RefreshLayers(layers_);
    // Pairs already in Bullet's cache were let in under the old rules; the next step drops those
    // now filtered, before it simulates.
    pairsStale_ = true;
}

// ---- queries ----

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit, bool includeTriggers) {
    // Only a distance that is not a number is refused: an infinite one is fine, as it is cut to
    // MAX_RAY_DISTANCE below.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Log::Error("Raycast: origin, direction and distance must be numbers; no hit");
        return false;
    }
    const float length = glm::length(direction);
    // A direction of almost no length cannot be normalized, and a distance of zero or less reaches
    // nothing; both are a plain miss without a log entry.
    if (length < 1e-12f || maxDistance <= 0.0f) return false;
    // Brings in colliders added, removed or queued for rebuilding since the last step, so the ray
    // meets the current set.
    Flush();
    // Dividing by the length makes the distance independent of it: direction (0, 0, 4) with
    // distance 10 still reaches 10, not 40.
    return queries_->Raycast(ToBt(origin), ToBt(direction / length),
                             std::min(maxDistance, MAX_RAY_DISTANCE), layerMask, includeTriggers,
                             hit);
}

size_t PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                   std::vector<Collider*>& out, bool includeTriggers) {
    // Cleared before the checks, so a refused call leaves an empty list rather than an earlier
    // result.
    out.clear();
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("OverlapSphere: centre and radius must be numbers, radius 0 or more; none");
        return 0;
    }
    Flush();
    queries_->OverlapSphere(ToBt(center), radius, layerMask, includeTriggers, out);
    return out.size();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   uint32_t layerMask, bool includeTriggers) {
    // Makes a new vector for the call; frequent callers can use the other overload and reuse their
    // own.
    std::vector<Collider*> out;
    OverlapSphere(center, radius, layerMask, out, includeTriggers);
    return out;
}

size_t PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                const glm::quat& rotation, uint32_t layerMask,
                                std::vector<Collider*>& out, bool includeTriggers) {
    out.clear();
    // A quaternion that is merely not of unit length is accepted and normalized below; one near
    // zero stands for no rotation at all and is refused.
    const float rotationLength = glm::length(rotation);
    if (!Finite(center) || !Finite(halfExtents) || !std::isfinite(rotationLength) ||
        rotationLength < 1e-6f) {
        Log::Error("OverlapBox: centre, extents and rotation must be numbers; none");
        return 0;
    }
    Flush();
    const btTransform box(ToBt(rotation / rotationLength), ToBt(center));
    // Negative extents count by their size, so -2 and 2 describe the same box.
    queries_->OverlapBox(box, ToBt(glm::abs(halfExtents)), layerMask, includeTriggers, out);
    return out.size();
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center,
                                                const glm::vec3& halfExtents,
                                                const glm::quat& rotation, uint32_t layerMask,
                                                bool includeTriggers) {
    std::vector<Collider*> out;
    OverlapBox(center, halfExtents, rotation, layerMask, out, includeTriggers);
    return out;
}

size_t PhysicsWorld::OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                    uint32_t layerMask, std::vector<Collider*>& out,
                                    bool includeTriggers, const GameObject* ignore) {
    out.clear();
    if (!Finite(point1) || !Finite(point2) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("OverlapCapsule: points and radius must be numbers, radius 0 or more; none");
        return 0;
    }
    Flush();
    queries_->OverlapCapsule(ToBt(point1), ToBt(point2), radius, layerMask, includeTriggers, ignore,
                             out);
    return out.size();
}

bool PhysicsWorld::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                               const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                               RaycastHit& hit, bool includeTriggers, const GameObject* ignore) {
    // The radius must be above zero here, whereas OverlapCapsule also accepts zero.
    if (!Finite(point1) || !Finite(point2) || !Finite(direction) || !std::isfinite(radius) ||
        radius <= 0.0f || std::isnan(maxDistance)) {
        Log::Error(
            "CapsuleCast: points, direction and distance must be numbers, radius above 0; "
            "no hit");
        return false;
    }
    const float length = glm::length(direction);
    // Besides ending pointless casts, this ensures the positive distance that the sweep divides
    // by.
    if (length < 1e-12f || maxDistance <= 0.0f) return false;
    Flush();
    return queries_->CapsuleCast(ToBt(point1), ToBt(point2), radius, ToBt(direction / length),
                                 std::min(maxDistance, MAX_RAY_DISTANCE), layerMask,
                                 includeTriggers, ignore, hit);
}

void PhysicsWorld::BeginCastRegion(const glm::vec3& lo, const glm::vec3& hi) {
    // No flush is needed at this point: the region is walked at the first cast inside it, which
    // has flushed by then.
    queries_->BeginRegion(ToBt(lo), ToBt(hi));
}

void PhysicsWorld::EndCastRegion() {
    queries_->EndRegion();
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    queries_->ForgetRegion();  // the broadphase moves
    // Pairs that touched before a new listener came are taken in as known (while the manifolds
    // still show the last step; trigger pairs nobody heard get theirs now), so it hears Stay and
    // Exit for them rather than Enter.
    if (RefreshListeners()) {
        bullet_->CollideNewlyHeardTriggers();
        contacts_->CatchUp(bullet_->Dispatcher());
    }
    Flush();
    // Noted just before TakeInEdits refreshes the bits. Read after it, the count could cover a
    // layer change that the bits had missed.
    queries_->LayersTakenIn(GameObject::LayerChanges());
    // TakeInEdits only marks what must be rebuilt, so the list keeps its size during this loop;
    // the flush after it does the rebuilding, and the poses then go to the finished actors.
    for (size_t i = 0; i < actors_.size(); ++i) TakeInEdits(*actors_[i]);
    Flush();
    for (size_t i = 0; i < actors_.size(); ++i) {
        if (ObjectWatcher::IsMarked(*actors_[i]->object)) TakeInPose(*actors_[i]);
        if (actors_[i]->kind == ActorKind::Body) TakeInBody(*actors_[i]);
    }
    // Bodies written back below stay marked until the next step: what follows them (a trigger
    // on a child) is taken in then.
    watcher_.Clear();
    if (pairsStale_) {
        bullet_->DropFilteredPairs();
        pairsStale_ = false;
    }
    // Leaving the world drops a body's joints, so this has to follow the flushes and mode switches
    // above.
    joints_->Tie();
    bullet_->Step(dt);
    // Written back before contacts are dispatched, so that contact handlers find the objects at
    // their new poses.
    WriteBack();
    contacts_->Gather(bullet_->Dispatcher());
    contacts_->Dispatch();
}

void PhysicsWorld::TakeInEdits(PhysicsActor& actor) {
    bool layersChanged = false;
    for (auto& part : actor.parts) {
        Collider& c = *part->collider;
        // Fields are plain values, compared every step; the rest is taken in when marked.
        const bool moved = ObjectWatcher::IsMarked(c.Owner());
        // These changes need a new shape or another actor, so the collider is queued to be placed
        // afresh, and Place reads its layer then. The parent is compared only on marked objects,
        // while the trigger flag and the geometry are compared at every step.
        if (c.isTrigger != part->builtTrigger || (moved && c.Owner().Parent() != part->parent) ||
            !(c.Geometry() == part->built)) {
            MarkPending(c);
            continue;
        }
        if (!moved) continue;
        const int layer = c.Owner().Layer();
        // A change of layer alters filtering alone, so the shape is kept and only the actor's bits
        // and the pairs are refreshed.
        if (layer != part->layer) {
            part->layer = layer;
            layersChanged = true;
        }
    }
    if (layersChanged) {
        actor.RefreshLayers(layers_);
        pairsStale_ = true;
    }
    // What follows concerns the actor's own object rather than those of its parts.
    if (!ObjectWatcher::IsMarked(*actor.object)) return;
    if (actor.RefreshDepth()) bodiesUnsorted_ = true;
    if (!actor.Moved()) return;
    const glm::vec3 scale = actor.object->GetTransform().LossyScale();
    // `scale` belongs to the actor's object, so only parts sitting on that very object can be
    // compared with it.
    for (auto& part : actor.parts)
        if (&part->collider->Owner() == actor.object && ScaleChanged(part->builtScale, scale))
            MarkPending(*part->collider);
}

void PhysicsWorld::TakeInPose(PhysicsActor& actor) {
    if (!actor.Moved()) return;
    // A static collider or trigger that moves for the first time is switched to a moving body. It
    // is taken out for that because Bullet sorts bodies by their flags on adding them; one that
    // was not in the world stays out.
    if (actor.kind != ActorKind::Body && !actor.moving) {
        const bool wasIn = actor.inWorld;
        Leave(actor);
        actor.StartMoving();
        if (wasIn) Enter(actor);
    }
    actor.PushPose();
    // Remembered after the push, so the same pose is not taken for a new move at the next step.
    actor.RememberMatrix();
}

void PhysicsWorld::SyncSettings(PhysicsActor& actor) {
    if (actor.SettingsApplied(gravity_)) return;
    const BodySettings wanted = actor.WantedSettings(gravity_);
    // Switching between kinematic and dynamic needs the body removed and added again, for Bullet
    // files it by its mode on entry. Other settings are applied in place.
    const bool switching = wanted.isKinematic != actor.applied.isKinematic && actor.inWorld;
    if (switching) Leave(actor);
    actor.ApplySettings(wanted);
    if (switching) Enter(actor);
}

void PhysicsWorld::TakeInBody(PhysicsActor& actor) {
    SyncSettings(actor);
    Rigidbody& rb = *actor.rigidbody;
    if (rb.hasTargetPosition_ || rb.hasTargetRotation_) {
        const Transform& t = actor.object->GetTransform();
        // When only a position or only a rotation was asked for, the other comes from the object's
        // present transform.
        const glm::vec3 p = rb.hasTargetPosition_ ? rb.targetPosition_ : t.Position();
        const glm::quat q =
            rb.hasTargetRotation_ ? glm::normalize(rb.targetRotation_) : t.Rotation();
        // A target serves for one step; it has to be set again to keep the body moving.
        rb.hasTargetPosition_ = rb.hasTargetRotation_ = false;
        if (actor.IsKinematic()) {
            // The body's origin lies `offset` away from the object's, and the offset turns with
            // the object: (0, 1, 0) under a 90° turn about Z becomes (-1, 0, 0). `followTarget`
            // then has WriteBack fetch the pose reached.
            actor.SetKinematicTarget(btTransform(ToBt(q), ToBt(p + q * actor.offset)));
            actor.followTarget = true;
        } else {
            // A body that is not kinematic is put there at once. Its matrix is remembered so that
            // this write is not taken in as an outside move.
            actor.object->GetTransform().SetPositionAndRotation(p, q);
            actor.PushPose();
            actor.RememberMatrix();
        }
    }
    // Noted before the step, so a body that falls asleep during it still has its final pose
    // written back.
    actor.awake = actor.body->isActive();
    actor.preVelocity = ToGlm(actor.body->getLinearVelocity());
}

void PhysicsWorld::WriteBack() {
    if (bodiesUnsorted_) {
        // Parents come before children, since setting a parent's pose carries its children along
        // and would spoil one already written. The stable sort keeps bodies of equal depth in
        // their order.
        std::stable_sort(
            bodies_.begin(), bodies_.end(),
            [](const PhysicsActor* a, const PhysicsActor* b) { return a->depth < b->depth; });
        bodiesUnsorted_ = false;
    }
    for (PhysicsActor* actor : bodies_) {
        // A dynamic body asleep both before and after the step has not moved, so its object is
        // left alone; kinematic ones are written only after following a target.
        const bool moved = actor->IsDynamic() && (actor->awake || actor->body->isActive());
        if (moved || actor->followTarget) actor->PullPose();
        actor->followTarget = false;
    }
}

bool PhysicsWorld::RefreshListeners() {
    // Asking all actors again is only needed when one was added or the components have changed
    // since the last look.
    if (!listenersStale_ && listenRevision_ == Component::Revision()) return false;
    bool started = false;
    for (auto& actor : actors_) {
        const ContactHearing before = actor->hearing;
        const bool triggers = actor->listensTriggers;
        actor->RefreshListens();
        actor->startedHearingTriggers = !triggers && actor->listensTriggers;
        // Pairs that no one listens to any longer are left for the step to drop.
        if (triggers && !actor->listensTriggers) pairsStale_ = true;
        // A phase heard anew needs the pairs touching now, with who hears what on them.
        started = started || (actor->hearing | before) != before;
    }
    listenRevision_ = Component::Revision();
    listenersStale_ = false;
    return started;
}

// ---- membership ----

void PhysicsWorld::AddJoint(Joint& j) {
    j.world_ = this;
    joints_->Add(j);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    joints_->Remove(j);
    j.world_ = nullptr;
}

Rigidbody* PhysicsWorld::FindRigidbody(const Collider& c) {
    // Starts at the collider's own object and climbs, so the nearest rigidbody wins. One without
    // an actor is not in a world at present and is passed over.
    for (const GameObject* o = &c.Owner(); o; o = o->Parent())
        for (const auto& component : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->actor_) return rb;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
    c.world_ = this;
    // Zero means no number yet. A collider keeps its number when removed and added again, so its
    // place in query results does not change.
    if (c.order_ == 0) c.order_ = ++nextOrder_;
    c.attached_ = FindRigidbody(c);
    MarkPending(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.pending_) {
        pending_.erase(std::find(pending_.begin(), pending_.end(), &c));
        c.pending_ = false;
    }
    // Done at once rather than at the next flush, because the collider may be gone by then.
    Detach(c);
    c.world_ = nullptr;
    c.attached_ = nullptr;
}

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
    rb.world_ = this;
    auto created = std::make_unique<PhysicsActor>(ActorKind::Body, rb.Owner(), &rb);
    created->Rebuild(gravity_);
    created->body->setLinearVelocity(ToBt(rb.velocity_));
    created->body->setAngularVelocity(ToBt(rb.angularVelocity_));
    // The velocities set before the body existed now belong to Bullet; zeroing them keeps old
    // values from being applied again.
    rb.velocity_ = rb.angularVelocity_ = glm::vec3(0.0f);
    PhysicsActor& actor = AddActor(std::move(created));
    // Has to be set before the loop below, since FindRigidbody passes over a rigidbody without an
    // actor.
    rb.actor_ = &actor;
    bodies_.push_back(&actor);
    bodiesUnsorted_ = true;
    // The body is not in Bullet's world yet; the flush rebuilds it with its colliders and enters
    // it.
    MarkDirty(actor);
    for (Collider* c : rb.Owner().GetComponentsInChildren<Collider>()) {
        if (c->world_ != this) continue;
        Rigidbody* owner = FindRigidbody(*c);
        // A collider already placed under the right rigidbody, such as a nearer one of its own,
        // stays as it is.
        if (owner == c->attached_ && c->actor_) continue;
        c->attached_ = owner;
        Detach(*c);
        MarkPending(*c);
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
    PhysicsActor* actor = rb.actor_;
    rb.world_ = nullptr;
    if (!actor) return;
    // Its colliders and the triggers following it are placed again at the next flush (it is
    // not safe to look through the object here: it may be in the middle of being destroyed).
    std::vector<Collider*> orphans;
    // Copied out first, because destroying the actor frees its parts.
    for (auto& part : actor->parts) orphans.push_back(part->collider);
    // Triggers have actors of their own that refer to this rigidbody, so they must be placed anew
    // as well. Place gives a trigger actor exactly one part.
    for (auto& other : actors_)
        if (other->kind == ActorKind::Trigger && other->rigidbody == &rb)
            orphans.push_back(other->parts[0]->collider);
    DestroyActor(*actor);
    // Cleared before the next flush looks for rigidbodies, so that this one is no longer found.
    rb.actor_ = nullptr;
    for (Collider* c : orphans) {
        // Does nothing for the body's former parts, which DestroyActor has already released; it is
        // the triggers that still have an actor here.
        Detach(*c);
        c->attached_ = nullptr;
        MarkPending(*c);
    }
}

void PhysicsWorld::MarkPending(Collider& c) {
    // The flag keeps a collider from being queued twice; RemoveCollider erases a single entry and
    // relies on that.
    if (c.pending_) return;
    c.pending_ = true;
    pending_.push_back(&c);
}

void PhysicsWorld::MarkDirty(PhysicsActor& actor) {
    if (actor.dirty) return;
    actor.dirty = true;
    dirty_.push_back(&actor);
}

void PhysicsWorld::Detach(Collider& c) {
    PhysicsActor* actor = c.actor_;
    if (!actor) return;
    c.actor_ = nullptr;
    // A static or trigger actor exists for this one collider, so it goes as a whole.
    if (actor->kind != ActorKind::Body) {
        DestroyActor(*actor);
        return;
    }
    // The body's compound refers to the part's shape: the body leaves until it is rebuilt.
    Leave(*actor);
    watcher_.Unwatch(c.Owner());
    actor->parts.erase(actor->parts.begin() + c.part_);
    // The parts after the gap move down by one: with part 1 of four removed, parts 2 and 3 become
    // 1 and 2. `c.part_` must keep its old value until this loop is done.
    for (size_t i = c.part_; i < actor->parts.size(); ++i)
        actor->parts[i]->collider->part_ = static_cast<int>(i);
    c.part_ = -1;
    MarkDirty(*actor);
}

void PhysicsWorld::Flush() {
    if (pending_.empty() && dirty_.empty()) return;
    // Swapped out so that anything marked while placing lands in a separate list, and both keep
    // their memory.
    placing_.swap(pending_);
    for (Collider* c : placing_) c->pending_ = false;
    for (Collider* c : placing_) Place(*c);
    placing_.clear();
    // Bodies come after the colliders, because placing adds parts and marks bodies dirty. A body
    // given five colliders is thus rebuilt once.
    for (PhysicsActor* actor : dirty_) {
        actor->dirty = false;
        Leave(*actor);
        actor->Rebuild(gravity_);
        Enter(*actor);
    }
    dirty_.clear();
}

void PhysicsWorld::Place(Collider& c) {
    Detach(c);
    // A new collider may change which contacts its actor listens for, so the listeners are asked
    // again at the next step.
    listenersStale_ = true;
    c.attached_ = FindRigidbody(c);
    GameObject& owner = c.Owner();
    auto part = std::make_unique<ColliderPart>();
    part->collider = &c;
    part->order = c.order_;
    part->layer = owner.Layer();
    // These copies record what the shape was built from; TakeInEdits compares the live values with
    // them.
    part->builtTrigger = c.isTrigger;
    part->parent = owner.Parent();
    const ColliderGeometry geometry = c.Geometry();
    ShapeFactory::Build(*part, geometry, owner.GetTransform().LossyScale(),
                        owner.Path() + " " + c.TypeName());
    // The shape points to its collider, whereas the body's own user pointer leads to the actor.
    part->shape->setUserPointer(&c);
    // A solid collider joins its rigidbody's compound. A trigger gets an actor of its own even
    // under a rigidbody, and a solid collider without one becomes static.
    if (!c.isTrigger && c.attached_) {
        PhysicsActor& body = *c.attached_->actor_;
        if (geometry.shape == ColliderShape::Mesh && !c.attached_->isKinematic)
            Log::Warn(
                "{}: a mesh on a moving rigidbody collides with boxes, spheres and capsules "
                "only",
                owner.Path());
        // The body leaves before its parts change and comes back once the flush has rebuilt it.
        Leave(body);
        c.part_ = static_cast<int>(body.parts.size());
        c.actor_ = &body;
        body.parts.push_back(std::move(part));
        watcher_.Watch(owner);
        MarkDirty(body);
        return;
    }
    const ActorKind kind = c.isTrigger ? ActorKind::Trigger : ActorKind::Static;
    auto created = std::make_unique<PhysicsActor>(kind, owner, c.attached_);
    created->parts.push_back(std::move(part));
    // The part and the actor each take a watch, even on the same object; DestroyActor gives both
    // back.
    watcher_.Watch(owner);
    created->RefreshLayers(layers_);
    created->Rebuild(gravity_);
    PhysicsActor& actor = AddActor(std::move(created));
    c.actor_ = &actor;
    c.part_ = 0;
    Enter(actor);
}

PhysicsActor& PhysicsWorld::AddActor(std::unique_ptr<PhysicsActor> actor) {
    watcher_.Watch(*actor->object);
    actor->index = actors_.size();
    listenersStale_ = true;
    actors_.push_back(std::move(actor));
    // The reference stays valid as the list grows or is reordered, since the list holds pointers
    // to the actors.
    return *actors_.back();
}

void PhysicsWorld::DestroyActor(PhysicsActor& actor) {
    Leave(actor);
    watcher_.Unwatch(*actor.object);
    for (auto& part : actor.parts) {
        watcher_.Unwatch(part->collider->Owner());
        if (part->collider->actor_ == &actor) {
            part->collider->actor_ = nullptr;
            part->collider->part_ = -1;
        }
    }
    // The waiting lists hold bare pointers, so the actor must be out of them before it is freed.
    if (actor.dirty) dirty_.erase(std::find(dirty_.begin(), dirty_.end(), &actor));
    if (actor.kind == ActorKind::Body)
        bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &actor));
    const size_t index = actor.index;
    // Fills the gap with the last actor to avoid shifting the rest: removing index 1 of four moves
    // the actor at 3 to 1 and corrects its index. `actor` is gone after the pop.
    std::swap(actors_[index], actors_.back());
    actors_[index]->index = index;
    actors_.pop_back();
}

void PhysicsWorld::Enter(PhysicsActor& actor) {
    if (actor.inWorld) return;
    // Refreshed on entry because the parts may have changed while the actor was out of the world.
    actor.RefreshLayers(layers_);
    actor.body->setFriction(friction_);
    bullet_->World().addRigidBody(actor.body.get());
    actor.inWorld = true;
    queries_->ForgetRegion();
}

void PhysicsWorld::Leave(PhysicsActor& actor) {
    if (!actor.inWorld) return;
    // Joints must let go first, as Bullet's constraints keep references to the body.
    if (joints_) joints_->Drop(*actor.body);
    bullet_->World().removeRigidBody(actor.body.get());
    actor.inWorld = false;
    // Removing the body frees its broadphase leaf, which a stored region walk may still point to.
    queries_->ForgetRegion();
}

}  // namespace platform
