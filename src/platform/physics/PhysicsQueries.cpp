/*
 * Answers ray, overlap and capsule sweep queries in two stages: a coarse pass over Bullet's
 * broadphase finds actors whose bounds meet the query, then the parts of those actors are tested
 * in detail. Rays go through Bullet's own ray walk with a callback that keeps the nearest hit.
 * Overlaps pass a shape test to one shared collector, which filters, tests and sorts. Sweeps take
 * their candidates from an open region's stored walk when their box fits inside it, else from a
 * fresh walk. The candidate and result buffers are members shared by the queries, so one query
 * must finish before the next begins.
 */
#include "platform/physics/PhysicsQueries.h"

#include <algorithm>
#include <optional>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeTests.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Gives null for a part of another kind and for a mesh part without a source; the callers take
// null as no contact, so such a part is never hit.
btBvhTriangleMeshShape* MeshOf(const ColliderPart& part) {
    if (part.kind != ColliderShape::Mesh || !part.meshSource) return nullptr;
    return static_cast<btBvhTriangleMeshShape*>(part.shape.get());
}

bool InMask(const ColliderPart& part, uint32_t layerMask) {
    // Reads the object's layer as it is now, so this check holds even when an actor's stored bits
    // are stale. Layer 3 gives bit 8, which mask 12 lets through and mask 4 does not. The layer
    // must lie in 0 to 31 for the shift to be defined.
    return layerMask & (1u << part.collider->Owner().Layer());
}

struct MeshRay : btTriangleRaycastCallback {
    MeshRay(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    btVector3 normal{0, 0, 0};
    bool hit = false;
    // Bullet calls this only for a triangle nearer than the last one reported and takes the
    // returned fraction as its new limit, so the values left at the end belong to the nearest
    // triangle.
    btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
        normal = n;
        hit = true;
        return fraction;
    }
};

// Ray in the part's frame against its shape; `t` is the distance along unit `d`.
bool RayPart(const ColliderPart& part, const btVector3& o, const btVector3& d, btScalar maxT,
             btScalar& t, btVector3& n) {
    switch (part.kind) {
        case ColliderShape::Box:
            return ShapeTests::RayBox(o, d, maxT, part.halfExtents, t, n);
        case ColliderShape::Sphere:
            return ShapeTests::RaySphere(o, d, maxT, part.radius, t, n);
        case ColliderShape::Capsule:
            return ShapeTests::RayCapsule(o, d, maxT, part.radius, part.halfHeight, part.axis, t,
                                          n);
        case ColliderShape::Mesh:
            break;
    }
    btBvhTriangleMeshShape* mesh = MeshOf(part);
    if (!mesh) return false;
    // Only meshes get here. Bullet casts along a segment rather than a direction, so the end point
    // is made from the longest distance still of interest.
    const btVector3 to = o + d * maxT;
    MeshRay ray(o, to);
    mesh->performRaycast(&ray, o, to);
    if (!ray.hit) return false;
    // The fraction is of the segment `o`-`to`: a hit at 0.25 with `maxT` 8 lies at distance 2.
    // This holds because `d` has unit length.
    t = ray.m_hitFraction * maxT;
    n = ray.normal.normalized();
    return true;
}

// Visits triangles of a mesh part near a local box until `touches` says yes.
template <class Touches>
bool AnyTriangle(const btBvhTriangleMeshShape& mesh, const btVector3& lo, const btVector3& hi,
                 Touches&& touches) {
    struct Visitor : btTriangleCallback {
        Touches* touches;
        bool found = false;
        void processTriangle(btVector3* v, int, int) override {
            // Bullet offers no way to stop the walk from here, so once a triangle has touched, the
            // rest are passed over without the costly test.
            if (!found && (*touches)(v[0], v[1], v[2])) found = true;
        }
    } visitor;
    visitor.touches = &touches;
    mesh.processAllTriangles(&visitor, lo, hi);
    return visitor.found;
}

bool SpherePart(const ColliderPart& part, const btTransform& where, const btVector3& center,
                btScalar r) {
    // Testing in the part's frame lets the shape tests treat the part as centred and unturned. The
    // radius carries over unchanged because `where` only turns and moves.
    const btVector3 c = where.invXform(center);
    switch (part.kind) {
        case ColliderShape::Box:
            return ShapeTests::SphereBox(c, r, part.halfExtents);
        case ColliderShape::Sphere:
            // Compares squares to spare a root: radii 1 and 2 touch up to distance 3, that is a
            // squared length of 9, and exactly 9 still counts as touching.
            return c.length2() <= (r + part.radius) * (r + part.radius);
        case ColliderShape::Capsule:
            return ShapeTests::SphereCapsule(c, r, part.radius, part.halfHeight, part.axis);
        case ColliderShape::Mesh:
            break;
    }
    const btBvhTriangleMeshShape* mesh = MeshOf(part);
    if (!mesh) return false;
    // The mesh walk takes a box, so the sphere's enclosing cube goes in; triangles met only by the
    // cube's corners are turned down by SphereTriangle.
    const btVector3 reach(r, r, r);
    return AnyTriangle(*mesh, c - reach, c + reach,
                       [&](const btVector3& a, const btVector3& b, const btVector3& v) {
                           return ShapeTests::SphereTriangle(c, r, a, b, v);
                       });
}

// Half size of the upright box that encloses a turned one: along an axis, the reach is the sum of
// the half extents weighted by the absolute row of the basis. Half extents (2, 1, 1) turned 90°
// about Z give (1, 2, 1).
btVector3 BoxReach(const btMatrix3x3& basis, const btVector3& half) {
    return btVector3(basis[0].absolute().dot(half), basis[1].absolute().dot(half),
                     basis[2].absolute().dot(half));
}

bool BoxPart(const ColliderPart& part, const btTransform& where, const btTransform& box,
             const btVector3& half) {
    const btTransform rel = where.inverseTimes(box);  // the query box in the part's frame
    switch (part.kind) {
        case ColliderShape::Box:
            return ShapeTests::BoxBox(part.halfExtents, half, rel.getBasis(), rel.getOrigin());
        case ColliderShape::Sphere:
            // The roles are swapped here: the part's centre goes into the query box's frame, so
            // the same sphere against box test serves.
            return ShapeTests::SphereBox(box.invXform(where.getOrigin()), part.radius, half);
        case ColliderShape::Capsule: {
            // Most capsules near a zone are plainly in or out; the general test decides the rest.
            const ShapeTests::Overlap bound = ShapeTests::CapsuleBoxBound(
                box.invXform(where.getOrigin()), part.radius, part.halfHeight, half);
            if (bound != ShapeTests::Overlap::Unknown) return bound == ShapeTests::Overlap::Touch;
            break;
        }
        case ColliderShape::Mesh:
            break;
    }
    btBoxShape query(half);
    // With a margin Bullet keeps a box's core smaller than the box by that margin; at zero the
    // core is the full box, with sharp corners.
    query.setMargin(0);
    // A capsule arrives here only when its bound was Unknown. This test is made in world space,
    // while the mesh test below works in the mesh's frame so its triangles can be used as stored.
    if (part.kind == ColliderShape::Capsule)
        return ShapeTests::ConvexConvex(query, box, static_cast<const btConvexShape&>(*part.shape),
                                        where);
    const btBvhTriangleMeshShape* mesh = MeshOf(part);
    if (!mesh) return false;
    // `rel` may turn the query box against the mesh's axes, so the walk needs the enlarged upright
    // box around it.
    const btVector3 reach = BoxReach(rel.getBasis(), half);
    return AnyTriangle(*mesh, rel.getOrigin() - reach, rel.getOrigin() + reach,
                       [&](const btVector3& a, const btVector3& b, const btVector3& v) {
                           btTriangleShape triangle(a, b, v);
                           triangle.setMargin(0);
                           return ShapeTests::ConvexConvex(query, rel, triangle,
                                                           btTransform::getIdentity());
                       });
}

// Goes from broadphase proxy to Bullet object to actor. It relies on the body's user pointer being
// its PhysicsActor; an object without one gives null and is skipped by the callers.
const PhysicsActor* ActorOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const PhysicsActor*>(object->getUserPointer()) : nullptr;
}

// Keeps the nearest hit over the actors the ray's walk meets. `best` starts as the ray's length
// and shrinks with a hit, so later parts are only searched up to the nearest one so far.
struct RayCollector : btBroadphaseRayCallback {
    btVector3 from, dir;
    uint32_t layerMask = 0;
    bool includeTriggers = false;
    btScalar best = 0;
    btVector3 normal{0, 0, 0};
    const PhysicsActor* actor = nullptr;
    const ColliderPart* part = nullptr;

    bool process(const btBroadphaseProxy* proxy) override {
        const PhysicsActor* candidate = ActorOf(proxy);
        // Returning true lets the walk go on; skipping this actor must not end the search for
        // others.
        if (!candidate || (candidate->kind == ActorKind::Trigger && !includeTriggers)) return true;
        for (const auto& p : candidate->parts) {
            if (!InMask(*p, layerMask)) continue;
            const btTransform where = candidate->PartTransform(*p);
            const btVector3 o = where.invXform(from);
            // A direction is turned but not moved, so only the basis is used; its transpose undoes
            // the turn because the basis is a pure rotation.
            const btVector3 d = where.getBasis().transpose() * dir;
            btScalar t;
            btVector3 n;
            // The comparison is strict, so of two parts hit at the same distance the first one met
            // is kept.
            if (RayPart(*p, o, d, best, t, n) && t < best) {
                best = t;
                normal = where.getBasis() * n;
                actor = candidate;
                part = p.get();
            }
        }
        return true;
    }
};

// Coarse filter for a single query. The mask may be the full one from WalkMask, which still drops
// an actor whose bits are all zero; the parts are checked one by one later.
struct LeafVisitor : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    std::vector<const PhysicsActor*>* out = nullptr;
    uint32_t layerMask = 0;
    void Process(const btDbvtNode* leaf) override {
        const PhysicsActor* a = ActorOf(static_cast<const btBroadphaseProxy*>(leaf->data));
        if (a && (a->layerBits & layerMask)) out->push_back(a);
    }
};

// Keeps each leaf with its actor, so later boxes inside the walked one can pick theirs.
struct RegionVisitor : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    // Takes in actors of whatever layer, since casts that share the region may come with different
    // masks. The bits are copied along so that the later filter need not visit the actor.
    std::vector<PhysicsQueries::Leaf>* out = nullptr;
    void Process(const btDbvtNode* leaf) override {
        if (const PhysicsActor* a = ActorOf(static_cast<const btBroadphaseProxy*>(leaf->data)))
            out->push_back({leaf, a, a->layerBits});
    }
};

}  // namespace

bool PhysicsQueries::Raycast(const btVector3& origin, const btVector3& direction,
                             btScalar maxDistance, uint32_t layerMask, bool includeTriggers,
                             RaycastHit& hit) {
    RayCollector ray;
    ray.from = origin;
    ray.dir = direction;
    ray.layerMask = layerMask;
    ray.includeTriggers = includeTriggers;
    // Because a hit must be nearer than `best`, one at exactly `maxDistance` is not reported.
    ray.best = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // Bullet's ray against bounds test multiplies by these inverses. A zero component gets a
        // huge value in place of a division by zero, and a sign of 1 marks a negative component so
        // that the far side of the bounds is tried first.
        ray.m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
        ray.m_signs[i] = ray.m_rayDirectionInverse[i] < 0;
    }
    ray.m_lambda_max = maxDistance;
    broadphase_.rayTest(origin, origin + direction * maxDistance, ray);
    // On a miss the caller's `hit` is left untouched.
    if (!ray.part) return false;
    Collider* collider = ray.part->collider;
    Rigidbody* rb = collider->AttachedRigidbody();
    hit.point = ToGlm(origin + direction * ray.best);
    hit.normal = glm::normalize(ToGlm(ray.normal));
    hit.distance = ray.best;
    hit.collider = collider;
    hit.rigidbody = rb;
    // A collider on a child of a rigidbody reports the rigidbody's object here, while
    // `hit.collider` still tells which collider was met.
    hit.gameObject = rb ? &rb->Owner() : &collider->Owner();
    return true;
}

uint32_t PhysicsQueries::WalkMask(uint32_t layerMask) const {
    // The stored bits count only while no layer has changed since the step that read them. If the
    // step noted 7 and a change makes it 8, the walks filter by the full mask until the next step,
    // and InMask alone decides.
    return layersTakenIn_ == GameObject::LayerChanges() ? layerMask : ~0u;
}

template <class T>
void PhysicsQueries::ReserveForEveryLeaf(std::vector<T>& list) const {
    // A walk meets a leaf at most once, so the leaves of both trees together are an upper bound.
    list.reserve(
        static_cast<size_t>(broadphase_.m_sets[0].m_leaves + broadphase_.m_sets[1].m_leaves));
}

void PhysicsQueries::Candidates(const btVector3& lo, const btVector3& hi, uint32_t layerMask) {
    candidates_.clear();
    ReserveForEveryLeaf(candidates_);
    LeafVisitor visitor;
    visitor.out = &candidates_;
    visitor.layerMask = WalkMask(layerMask);
    const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
    // Both of Bullet's trees must be walked: one holds objects that moved lately, the other those
    // that have settled.
    for (const btDbvt& set : broadphase_.m_sets)
        set.collideTVNoStackAlloc(set.m_root, volume, stack_, visitor);
}

void PhysicsQueries::BeginRegion(const btVector3& lo, const btVector3& hi) {
    // Only notes the box. The walk waits for the first cast that fits inside, so a region without
    // casts costs nothing.
    region_ = btDbvtVolume::FromMM(lo, hi);
    regionOpen_ = true;
    regionWalked_ = false;
}

bool PhysicsQueries::CandidatesInRegion(const btVector3& lo, const btVector3& hi,
                                        uint32_t layerMask) {
    // The box must lie wholly inside: with a region from 0 to 10, a cast from 9 to 11 is refused,
    // as the stored leaves could lack something beyond 10. The caller then walks on its own.
    if (!regionOpen_ || !region_.Contain(btDbvtVolume::FromMM(lo, hi))) return false;
    if (!regionWalked_) {
        regionLeaves_.clear();
        ReserveForEveryLeaf(regionLeaves_);
        RegionVisitor visitor;
        visitor.out = &regionLeaves_;
        for (const btDbvt& set : broadphase_.m_sets)
            set.collideTVNoStackAlloc(set.m_root, region_, stack_, visitor);
        // The stored node pointers hold only while the broadphase stays as it is, so a change to
        // it must clear this flag through ForgetRegion.
        regionWalked_ = true;
    }
    // A walk of the smaller box would meet these same leaves, in this order.
    const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
    const uint32_t mask = WalkMask(layerMask);
    candidates_.clear();
    ReserveForEveryLeaf(candidates_);
    for (const Leaf& leaf : regionLeaves_)
        if ((leaf.layerBits & mask) && Intersect(leaf.node->volume, volume))
            candidates_.push_back(leaf.actor);
    // True means that `candidates_` has been filled, even if with nothing; false sends the caller
    // to Candidates.
    return true;
}

template <class Test>
void PhysicsQueries::Collect(const btVector3& lo, const btVector3& hi, uint32_t layerMask,
                             bool includeTriggers, Test&& test, std::vector<Collider*>& out) {
    found_.clear();
    Candidates(lo, hi, layerMask);
    for (const PhysicsActor* actor : candidates_) {
        if (actor->kind == ActorKind::Trigger && !includeTriggers) continue;
        // An actor's bits speak for the actor as a whole, so its parts are still checked singly: a
        // body with parts on layers 0 and 3 passes mask 8, yet only the part on layer 3 may be
        // reported.
        for (const auto& part : actor->parts)
            if (InMask(*part, layerMask) && test(*part, actor->PartTransform(*part)))
                found_.push_back({part->order, part->collider});
    }
    // The order of the walk depends on how the trees happen to be built, so sorting by creation
    // order is what makes the result repeatable.
    std::sort(found_.begin(), found_.end(),
              [](const Found& a, const Found& b) { return a.order < b.order; });
    out.clear();
    for (const Found& f : found_) out.push_back(f.collider);
}

void PhysicsQueries::OverlapSphere(const btVector3& center, btScalar radius, uint32_t layerMask,
                                   bool includeTriggers, std::vector<Collider*>& out) {
    const btVector3 reach(radius, radius, radius);
    Collect(
        center - reach, center + reach, layerMask, includeTriggers,
        [&](const ColliderPart& part, const btTransform& where) {
            return SpherePart(part, where, center, radius);
        },
        out);
}

void PhysicsQueries::OverlapBox(const btTransform& box, const btVector3& half, uint32_t layerMask,
                                bool includeTriggers, std::vector<Collider*>& out) {
    // The walk needs an upright box, so a turned query is widened first; BoxPart then tests the
    // true, turned box.
    const btVector3 reach = BoxReach(box.getBasis(), half);
    Collect(
        box.getOrigin() - reach, box.getOrigin() + reach, layerMask, includeTriggers,
        [&](const ColliderPart& part, const btTransform& where) {
            return BoxPart(part, where, box, half);
        },
        out);
}

namespace {

bool Ignored(const ColliderPart& part, const GameObject* ignore) {
    // Climbs from the collider's object to the root, so a collider anywhere below `ignore` is
    // found. A null `ignore` ends the loop at once and nothing is left out.
    for (const GameObject* o = &part.collider->Owner(); ignore && o; o = o->Parent())
        if (o == ignore) return true;
    return false;
}

// A Bullet capsule for the segment a-b: its transform puts the shape's Y axis along the segment.
btTransform CapsuleFrame(const btVector3& a, const btVector3& b) {
    const btVector3 axis = b - a;
    btQuaternion turn = btQuaternion::getIdentity();
    // A segment of no length has no direction to turn to and cannot be normalized; the identity
    // then serves, as the capsule is just a sphere.
    if (axis.length2() > 1e-12f) {
        const btVector3 up(0, 1, 0);
        const btVector3 along = axis.normalized();
        // The cross product is the axis to turn about. For a segment from (0, 0, 0) to (2, 0, 0)
        // it is (0, 0, -1) with an angle of 90°, which takes Y to X. It vanishes when the segment
        // runs along Y: upward needs no turn, downward gets a half turn about X.
        const btVector3 cross = up.cross(along);
        if (cross.length2() > 1e-12f)
            turn = btQuaternion(cross.normalized(), btAcos(btClamped(up.dot(along), -1.0f, 1.0f)));
        else if (along.y() < 0)
            turn = btQuaternion(btVector3(1, 0, 0), SIMD_PI);
    }
    // Bullet centres a capsule on its origin, hence the midpoint.
    return btTransform(turn, (a + b) * 0.5f);
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    // Clamping keeps the point on the segment: for (0, 0, 0) to (4, 0, 0) and `p` at (6, 1, 0), 24
    // / 16 = 1.5 becomes 1, the end `b`. A segment of no length gives `a` without dividing by
    // zero.
    const btScalar t = len2 > 0 ? btClamped((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : 0;
    return a + ab * t;
}

bool CapsulePart(const ColliderPart& part, const btTransform& where, const btCapsuleShape& capsule,
                 const btTransform& frame, const btVector3& a, const btVector3& b, btScalar r) {
    switch (part.kind) {
        case ColliderShape::Sphere: {
            const btVector3 c = where.getOrigin();
            const btScalar reach = r + part.radius;
            return (ClosestOnSegment(c, a, b) - c).length2() <= reach * reach;
        }
        case ColliderShape::Box:
        case ColliderShape::Capsule:
            return ShapeTests::ConvexConvex(capsule, frame,
                                            static_cast<const btConvexShape&>(*part.shape), where);
        case ColliderShape::Mesh:
            break;
    }
    const btBvhTriangleMeshShape* mesh = MeshOf(part);
    if (!mesh) return false;
    const btTransform rel = where.inverseTimes(frame);
    btVector3 lo, hi;
    // The bounds are taken with `rel`, in the mesh's frame, because the triangle walk expects a
    // box there.
    capsule.getAabb(rel, lo, hi);
    return AnyTriangle(
        *mesh, lo, hi, [&](const btVector3& p, const btVector3& q, const btVector3& v) {
            btTriangleShape triangle(p, q, v);
            triangle.setMargin(0);
            return ShapeTests::ConvexConvex(capsule, rel, triangle, btTransform::getIdentity());
        });
}

// The capsule `a`-`b` of `radius` swept by `direction` × `distance`. Most casts meet no part
// their layers allow, or only one answered exactly, so Bullet's shape and frames for the
// general cast are made at its first use.
struct Sweeper {
    // The vectors are references to the cast's arguments, so a Sweeper must not outlive that call.
    const btVector3& a;
    const btVector3& b;
    btScalar radius;
    const btVector3& direction;
    btScalar distance;
    std::optional<btCapsuleShape> capsule;
    // These hold nothing usable until Shape() has run, so call it before reading them.
    btTransform from, to;

    const btCapsuleShape& Shape() {
        if (!capsule) {
            // Bullet's capsule height runs between the centres of the two caps, so the segment's
            // length goes in without the radius.
            capsule.emplace(radius, (b - a).length());
            from = CapsuleFrame(a, b);
            // Start and end share one basis: the capsule slides without turning.
            to = btTransform(from.getBasis(), from.getOrigin() + direction * distance);
        }
        return *capsule;
    }
};

// The sweep against one part; on a hit gives the fraction of the way, the normal and the
// contact point. Ground under a walking figure is nearly always a box face met straight on,
// which has an exact answer far cheaper than Bullet's general cast.
bool SweepPart(const ColliderPart& part, const btTransform& where, Sweeper& sweeper,
               btCollisionObject* body, btScalar& fraction, btVector3& normal, btVector3& point) {
    if (part.kind == ColliderShape::Box) {
        btScalar t = 0;
        btVector3 p, n;
        const ShapeTests::Sweep sweep = ShapeTests::CapsuleBoxAlongAxis(
            where.invXform(sweeper.a), where.invXform(sweeper.b), sweeper.radius,
            where.getBasis().transpose() * sweeper.direction, sweeper.distance, part.halfExtents, t,
            p, n);
        // The special test has three outcomes. Miss and Hit are final; otherwise control falls
        // through to Bullet's general cast below.
        if (sweep == ShapeTests::Sweep::Miss) return false;
        if (sweep == ShapeTests::Sweep::Hit) {
            // `t` is a length, while the caller compares fractions of the way: 0.5 out of 2
            // becomes 0.25. The distance must be above zero, which PhysicsWorld::CapsuleCast
            // checks beforehand.
            fraction = t / sweeper.distance;
            normal = where.getBasis() * n;
            point = where * p;
            return true;
        }
    }
    const btCapsuleShape& capsule = sweeper.Shape();
    btCollisionWorld::ClosestConvexResultCallback result(sweeper.from.getOrigin(),
                                                         sweeper.to.getOrigin());
    // Sweeps against this one shape at `where`, without another broadphase walk.
    btCollisionWorld::objectQuerySingle(&capsule, sweeper.from, sweeper.to, body, part.shape.get(),
                                        where, result, 0);
    if (!result.hasHit()) return false;
    fraction = result.m_closestHitFraction;
    normal = result.m_hitNormalWorld;
    point = result.m_hitPointWorld;
    return true;
}

}  // namespace

void PhysicsQueries::OverlapCapsule(const btVector3& a, const btVector3& b, btScalar radius,
                                    uint32_t layerMask, bool includeTriggers,
                                    const GameObject* ignore, std::vector<Collider*>& out) {
    const btTransform frame = CapsuleFrame(a, b);
    btCapsuleShape capsule(radius, (b - a).length());
    capsule.setMargin(0);
    btVector3 lo = a, hi = a;
    lo.setMin(b);
    hi.setMax(b);
    const btVector3 reach(radius, radius, radius);
    Collect(
        lo - reach, hi + reach, layerMask, includeTriggers,
        [&](const ColliderPart& part, const btTransform& where) {
            // The ignore check comes first because it is a short climb through parents, while the
            // shape test may visit many triangles.
            return !Ignored(part, ignore) && CapsulePart(part, where, capsule, frame, a, b, radius);
        },
        out);
}

bool PhysicsQueries::CapsuleCast(const btVector3& a, const btVector3& b, btScalar radius,
                                 const btVector3& direction, btScalar maxDistance,
                                 uint32_t layerMask, bool includeTriggers, const GameObject* ignore,
                                 RaycastHit& hit) {
    const btVector3 move = direction * maxDistance;
    btVector3 lo = a, hi = a;
    // The box around both ends at the start and at the finish encloses the whole sweep, as the
    // path is straight and the capsule does not turn.
    for (const btVector3& p : {b, a + move, b + move}) {
        lo.setMin(p);
        hi.setMax(p);
    }
    const btVector3 reach(radius, radius, radius);
    if (!CandidatesInRegion(lo - reach, hi + reach, layerMask))
        Candidates(lo - reach, hi + reach, layerMask);
    Sweeper sweeper{a, b, radius, direction, maxDistance, std::nullopt, {}, {}};
    // Fractions run from 0 to 1, so 2 lets the first hit win, even one at the very end of the way.
    btScalar best = 2;
    btVector3 bestNormal(0, 0, 0), bestPoint(0, 0, 0);
    const ColliderPart* bestPart = nullptr;
    for (const PhysicsActor* actor : candidates_) {
        if (actor->kind == ActorKind::Trigger && !includeTriggers) continue;
        for (const auto& part : actor->parts) {
            if (!InMask(*part, layerMask) || Ignored(*part, ignore)) continue;
            const btTransform where = actor->PartTransform(*part);
            btScalar fraction = 1;
            btVector3 normal, point;
            if (!SweepPart(*part, where, sweeper, actor->body.get(), fraction, normal, point) ||
                fraction >= best)
                continue;
            // Touching at the start but moving away (or along): not in the way.
            if (normal.dot(direction) >= 0) continue;
            // Recorded only after the direction check, so a part the capsule is moving away from
            // cannot hide a blocking one farther along.
            best = fraction;
            bestNormal = normal;
            bestPoint = point;
            bestPart = part.get();
        }
    }
    if (!bestPart) return false;
    Collider* collider = bestPart->collider;
    Rigidbody* rb = collider->AttachedRigidbody();
    hit.point = ToGlm(bestPoint);
    hit.normal = glm::normalize(ToGlm(bestNormal));
    // Turns the fraction back into a length: 0.25 of a cast of 8 is 2.
    hit.distance = best * maxDistance;
    hit.collider = collider;
    hit.rigidbody = rb;
    hit.gameObject = rb ? &rb->Owner() : &collider->Owner();
    return true;
}

}  // namespace platform
