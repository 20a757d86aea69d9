/*
 * Turns Bullet's contact manifolds into enter, stay and exit calls on components. Gather copies
 * the points that count, GroupPoints sorts them into one Pair for each two colliders, and Dispatch
 * merges this list with that of the previous round to see what began, lasted or ended. Both lists
 * must stay sorted by the same key for the merge to work. A round is Gather followed by Dispatch,
 * once the manifolds are up to date; CatchUp instead records what touches now without calling a
 * hook.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include <LinearMath/btPoolAllocator.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Component's hooks are protected. A pointer to member named through a derived class is
// allowed there, and calls made through it are virtual as usual.
struct Hooks : Component {
    static constexpr auto collisionEnter = &Hooks::OnCollisionEnter;
    static constexpr auto collisionStay = &Hooks::OnCollisionStay;
    static constexpr auto collisionExit = &Hooks::OnCollisionExit;
    static constexpr auto triggerEnter = &Hooks::OnTriggerEnter;
    static constexpr auto triggerStay = &Hooks::OnTriggerStay;
    static constexpr auto triggerExit = &Hooks::OnTriggerExit;
};

// Serves points and pairs alike. Its fields must stay the leading sort keys in GroupPoints, or
// equal pairs would not meet in Dispatch. The result refers to k's fields and must not outlive it.
template <class Key>
auto KeyOf(const Key& k) {
    return std::tie(k.a, k.b, k.trigger);
}

// Calls `hook(arg)` on every enabled component of `target` that hears `phase`, re-reading the
// list each time: a callback may add components or end the object.
template <class Arg>
void Deliver(GameObject& target, ContactHearing phase, void (Component::*hook)(Arg), Arg arg) {
    const Ref<GameObject> alive(&target);
    for (size_t i = 0; alive && i < target.Components().size(); ++i) {
        Component& c = *target.Components()[i];
        // Asked right before the call, since a hook run earlier in this loop may have disabled the
        // component.
        if (c.IsActiveAndEnabled() && c.Hears(phase)) (c.*hook)(arg);
    }
}

// Collision phases take bits 0 to 2 and trigger phases bits 3 to 5: phase 1 gives 2 for a
// collision and 16 for a trigger. The values of ContactHearing must keep this layout.
ContactHearing PhaseBit(bool trigger, int phase) {
    return static_cast<ContactHearing>(1 << (phase + (trigger ? 3 : 0)));
}

}  // namespace

// Bullet takes manifolds from a pool of fixed size: buffers sized for a full pool never grow
// in a step (past the pool Bullet itself allocates).
void ContactTracker::Reserve(const btCollisionDispatcher& dispatcher) {
    const size_t manifolds = dispatcher.getInternalManifoldPool()->getMaxCount();
    if (current_.capacity() >= manifolds) return;
    // A manifold holds at most MANIFOLD_CACHE_SIZE points.
    const size_t points = manifolds * MANIFOLD_CACHE_SIZE;
    points_.reserve(points);
    viewA_.reserve(points);
    viewB_.reserve(points);
    current_.reserve(manifolds);
    previous_.reserve(manifolds);
    // In one round the previous pairs may all end while as many new ones begin, hence twice the
    // count.
    events_.reserve(2 * manifolds);
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    Reserve(dispatcher);
    points_.clear();
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const auto* actor0 = static_cast<const PhysicsActor*>(m->getBody0()->getUserPointer());
        const auto* actor1 = static_cast<const PhysicsActor*>(m->getBody1()->getUserPointer());
        if (!actor0 || !actor1) continue;
        const bool trigger =
            actor0->kind == ActorKind::Trigger || actor1->kind == ActorKind::Trigger;
        // A trigger pair goes to trigger hooks only, a touching pair to collision hooks only.
        const ContactHearing hearing = actor0->hearing | actor1->hearing;
        if (!HearsAny(hearing, trigger ? ContactHearing::Triggers : ContactHearing::Collisions))
            continue;
        const glm::vec3 v0 = actor0->ReportedVelocity();
        const glm::vec3 v1 = actor1->ReportedVelocity();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // A point the solver pushed on counts even if it is still a little apart: that is
            // the step of the impact.
            if (p.getDistance() > CONTACT_DISTANCE && p.getAppliedImpulse() <= 0) continue;
            // The indexes tell which child of a compound was hit, so one pair of actors can yield
            // several pairs of colliders.
            const ColliderPart* part0 = actor0->PartAt(p.m_index0);
            const ColliderPart* part1 = actor1->PartAt(p.m_index1);
            if (!part0 || !part1) continue;
            // The normal on body 1 points toward body 0; the lower-numbered collider is side A.
            const bool zeroIsA = part0->order < part1->order;
            const glm::vec3 normal = ToGlm(p.m_normalWorldOnB);
            Point point;
            point.a = zeroIsA ? part0->order : part1->order;
            point.b = zeroIsA ? part1->order : part0->order;
            point.trigger = trigger;
            point.hearing = hearing;
            point.sequence = static_cast<uint32_t>(points_.size());
            point.colliderA = zeroIsA ? part0->collider : part1->collider;
            point.colliderB = zeroIsA ? part1->collider : part0->collider;
            point.forA.point = ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            point.forA.normal = zeroIsA ? normal : -normal;
            point.forA.separation = p.getDistance();
            // B's velocity minus A's: with A at 1 m/s and B at 3 m/s along the same axis, A is
            // told 2.
            point.velocityOfBForA = zeroIsA ? v1 - v0 : v0 - v1;
            points_.push_back(point);
        }
    }
    GroupPoints();
}

void ContactTracker::GroupPoints() {
    // std::sort with the sequence as the last key: stable without stable_sort's heap buffer.
    std::sort(points_.begin(), points_.end(), [](const Point& x, const Point& y) {
        return std::tie(x.a, x.b, x.trigger, x.sequence) <
               std::tie(y.a, y.b, y.trigger, y.sequence);
    });
    current_.clear();
    viewA_.clear();
    viewB_.clear();
    // After sorting, the points of a pair lie side by side, so a changed key starts the next pair.
    // Pairs with 3 and 2 points get first 0, count 3 and first 3, count 2. Both views grow
    // together, so the same range fits either side.
    for (const Point& p : points_) {
        if (current_.empty() || KeyOf(current_.back()) != KeyOf(p)) {
            Pair pair{p.a, p.b, p.trigger, p.hearing, p.colliderA, p.colliderB, {}, {}};
            pair.first = viewA_.size();
            // The pair takes the velocity of its first point.
            pair.velocityOfBForA = p.velocityOfBForA;
            current_.push_back(std::move(pair));
        }
        ++current_.back().count;
        viewA_.push_back(p.forA);
        viewB_.push_back({p.forA.point, -p.forA.normal, p.forA.separation});
    }
}

// Walks both sorted lists at once. Previous pairs 1-2 and 1-3 against current 1-3 and 2-4 give
// Exit for 1-2, Stay for 1-3 and Enter for 2-4.
void ContactTracker::Dispatch() {
    events_.clear();
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() ||
            (i < previous_.size() && KeyOf(previous_[i]) < KeyOf(current_[j]))) {
            events_.push_back({Phase::Exit, &previous_[i++]});
        } else if (i == previous_.size() || KeyOf(current_[j]) < KeyOf(previous_[i])) {
            Hold(current_[j]);
            events_.push_back({Phase::Enter, &current_[j++]});
        } else {
            // A lasting pair takes over the handles held since it began. The index i moves on in
            // the second line, after both have been taken from the same entry.
            current_[j].colliderA = std::move(previous_[i].colliderA);
            current_[j].colliderB = std::move(previous_[i++].colliderB);
            events_.push_back({Phase::Stay, &current_[j++]});
        }
    }
    // Hooks run once the merge is complete. The events point into previous_ and current_, so
    // neither list may change before this loop ends.
    for (const Event& e : events_)
        if (HearsAny(e.pair->hearing, PhaseBit(e.pair->trigger, static_cast<int>(e.phase))))
            Send(e);
    previous_.swap(current_);
    current_.clear();
}

// Makes present contacts count as known, so the next Dispatch reports them as Stay or Exit instead
// of Enter. Earlier pairs that no longer touch are kept and can still get their Exit.
void ContactTracker::CatchUp(btCollisionDispatcher& dispatcher) {
    Gather(dispatcher);
    for (Pair& pair : current_) Hold(pair);
    merged_.clear();
    // Pairs touching now come first: theirs is who hears what now.
    std::set_union(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                   std::back_inserter(merged_),
                   [](const Pair& x, const Pair& y) { return KeyOf(x) < KeyOf(y); });
    previous_.swap(merged_);
    current_.clear();
}

// Fills the held handles from the colliders noted while gathering. Dispatch needs this for new
// pairs only, as lasting ones inherit theirs.
void ContactTracker::Hold(Pair& pair) {
    pair.colliderA = pair.gatheredA;
    pair.colliderB = pair.gatheredB;
}

void ContactTracker::Send(const Event& event) {
    SendSide(event.phase, *event.pair, true);
    SendSide(event.phase, *event.pair, false);
}

// Tells one side about the contact: first the collider's own object, then its rigidbody's object.
void ContactTracker::SendSide(Phase phase, const Pair& pair, bool sideA) {
    // Read anew for each side, because a hook called earlier in the round may have ended either
    // collider; the side is then skipped.
    Collider* self = (sideA ? pair.colliderA : pair.colliderB).Get();
    Collider* other = (sideA ? pair.colliderB : pair.colliderA).Get();
    if (!self || !other) return;
    GameObject& own = self->Owner();
    Rigidbody* ownBody = self->AttachedRigidbody();
    // Null when the rigidbody sits on the collider's own object, whose components would otherwise
    // be called twice.
    GameObject* bodyObject = ownBody && &ownBody->Owner() != &own ? &ownBody->Owner() : nullptr;
    // Taken before the first delivery, whose hooks may end the body's object.
    const Ref<GameObject> bodyRef(bodyObject);
    const ContactHearing bit = PhaseBit(pair.trigger, static_cast<int>(phase));
    if (pair.trigger) {
        const auto hook = phase == Phase::Enter  ? Hooks::triggerEnter
                          : phase == Phase::Stay ? Hooks::triggerStay
                                                 : Hooks::triggerExit;
        Deliver<Collider&>(own, bit, hook, *other);
        // The first delivery may have ended the other collider, so it is fetched again before it
        // is passed on.
        if (bodyRef && (other = (sideA ? pair.colliderB : pair.colliderA).Get()))
            Deliver<Collider&>(*bodyRef.Get(), bit, hook, *other);
        return;
    }
    Collision collision;
    collision.collider = other;
    collision.rigidbody = other->AttachedRigidbody();
    collision.gameObject = collision.rigidbody ? &collision.rigidbody->Owner() : &other->Owner();
    collision.relativeVelocity = sideA ? pair.velocityOfBForA : -pair.velocityOfBForA;
    // An ended pair's range refers to views that Gather has rebuilt since, so Exit must not read
    // them.
    if (phase != Phase::Exit)
        collision.contacts = {(sideA ? viewA_ : viewB_).data() + pair.first, pair.count};
    const auto hook = phase == Phase::Enter  ? Hooks::collisionEnter
                      : phase == Phase::Stay ? Hooks::collisionStay
                                             : Hooks::collisionExit;
    Deliver<const Collision&>(own, bit, hook, collision);
    if (bodyRef && (sideA ? pair.colliderB : pair.colliderA).Get())
        Deliver<const Collision&>(*bodyRef.Get(), bit, hook, collision);
}

}  // namespace platform
