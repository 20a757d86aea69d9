/*
 * Owns the Bullet world and decides which pairs of actors get as far as contact points. Pairs are
 * sifted in three places: PairFilter when the broadphase wants to store one, NearCallback before
 * the narrow phase, and ChildPairAllowed for single shapes inside compounds. The last one finds
 * the layer switches through a global pointer that is set around each narrow phase run here, so
 * two worlds must not step at the same time. After switches or hearing change, DropFilteredPairs
 * and CollideNewlyHeardTriggers bring the stored pairs up to date.
 */
#include "platform/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/physics/Collider.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Bullet asks about compound children through a global function; it reads the switches of the
// world that is stepping (none outside a step: other Bullet users are left alone).
const LayerCollisionMatrix* steppingLayers = nullptr;

// True lets the pair collide, also when a shape carries no collider. The user pointers must have
// been stored as Collider*, because a cast back from void* neither checks nor adjusts them.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!steppingLayers || !ca || !cb) return true;
    return !steppingLayers->IsIgnored(ca->Owner().Layer(), cb->Owner().Layer());
}

// Null for a proxy without an object and for an object without a user pointer; callers take that
// as a body that is not ours.
const PhysicsActor* ActorOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const PhysicsActor*>(object->getUserPointer()) : nullptr;
}

bool TriggerPair(const PhysicsActor* a, const PhysicsActor* b) {
    return a && b && (a->kind == ActorKind::Trigger || b->kind == ActorKind::Trigger);
}

// Contact points of a trigger pair that no side hears would go unused.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    // The filter is asked when a pair is added, so a pair stored while someone listened can still
    // arrive here after the listening has ended.
    const PhysicsActor* a = ActorOf(pair.m_pProxy0);
    const PhysicsActor* b = ActorOf(pair.m_pProxy1);
    if (TriggerPair(a, b) && !a->listensTriggers && !b->listensTriggers) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

// Asked by the pair cache before it stores a pair. Stored pairs are not asked about again until
// DropFilteredPairs runs.
class BulletWorld::PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsActor* a = ActorOf(p0);
        const PhysicsActor* b = ActorOf(p1);
        // Pairs of triggers nobody hears would cost every step for nothing; they are found
        // again when someone starts to hear (PairNewlyHeardTriggers).
        if (a && b)
            return MayTouch(*a, *b) &&
                   (!TriggerPair(a, b) || a->listensTriggers || b->listensTriggers);
        // Without an actor on both sides, Bullet's usual rule applies: each side's group must be
        // in the other's mask.
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    }
};

// Each Bullet object keeps raw pointers to the ones it is given. Members are initialised in the
// order the class declares them, so that order must keep the world after its parts.
BulletWorld::BulletWorld(const LayerCollisionMatrix& layers)
    : layers_(layers),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      filter_(std::make_unique<PairFilter>()) {
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    dispatcher_->setNearCallback(&NearCallback);
    // Only moving bodies need new bounds each step; the world updates the others when moved.
    world_->setForceUpdateAllAabbs(false);
    // These hooks are shared by the whole process. A second world sets the same functions again,
    // and steppingLayers tells them whose switches count.
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

// The world goes first because its destructor still uses the broadphase and dispatcher to release
// the bodies left in it. The pair cache holds a raw pointer to filter_, which outlives these
// resets and is destroyed after this body.
BulletWorld::~BulletWorld() {
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

void BulletWorld::Step(float dt) {
    steppingLayers = &layers_;
    // With zero substeps Bullet advances once by the whole dt instead of saving up time for fixed
    // steps; a dt of about zero simulates nothing.
    world_->stepSimulation(dt, 0);
    steppingLayers = nullptr;
}

void BulletWorld::DropFilteredPairs() {
    struct Dropper : btOverlapCallback {
        const PairFilter* filter = nullptr;
        bool processOverlap(btBroadphasePair& pair) override {
            // Returning true tells the cache to remove the pair, so the filter's answer is
            // inverted.
            return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
        }
    } dropper;
    dropper.filter = filter_.get();
    world_->getPairCache()->processAllOverlappingPairs(&dropper, dispatcher_.get());
}

// Looks up the stored bounds of each actor that has just begun to hear and offers the cache each
// proxy they overlap. The cache runs PairFilter on the offer and returns an existing pair instead
// of storing it twice.
void BulletWorld::PairNewlyHeardTriggers() {
    struct Pairer : btBroadphaseAabbCallback {
        btBroadphaseProxy* own = nullptr;
        btOverlappingPairCache* cache = nullptr;
        bool process(const btBroadphaseProxy* other) override {
            // The search covers the actor's own proxy too, which must not be paired with itself.
            if (other != own) cache->addOverlappingPair(own, const_cast<btBroadphaseProxy*>(other));
            return true;
        }
    } pairer;
    pairer.cache = world_->getPairCache();
    const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const auto* actor = static_cast<const PhysicsActor*>(objects[i]->getUserPointer());
        pairer.own = objects[i]->getBroadphaseHandle();
        if (!actor || !actor->startedHearingTriggers || !pairer.own) continue;
        broadphase_->aabbTest(pairer.own->m_aabbMin, pairer.own->m_aabbMax, pairer);
    }
}

// Stores the missing pairs first, then runs the narrow phase on trigger pairs with a new listener,
// so their contact points exist without a simulation step.
void BulletWorld::CollideNewlyHeardTriggers() {
    PairNewlyHeardTriggers();
    struct Newcomers : btOverlapCallback {
        btCollisionDispatcher* dispatcher = nullptr;
        const btDispatcherInfo* info = nullptr;
        bool processOverlap(btBroadphasePair& pair) override {
            const PhysicsActor* a = ActorOf(pair.m_pProxy0);
            const PhysicsActor* b = ActorOf(pair.m_pProxy1);
            if (TriggerPair(a, b) && (a->startedHearingTriggers || b->startedHearingTriggers))
                btCollisionDispatcher::defaultNearCallback(pair, *dispatcher, *info);
            // False keeps the pair in the cache.
            return false;
        }
    } newcomers;
    newcomers.dispatcher = dispatcher_.get();
    newcomers.info = &world_->getDispatchInfo();
    // Without the layers set, ChildPairAllowed would let through compound children whose layers
    // ignore each other.
    steppingLayers = &layers_;
    world_->getPairCache()->processAllOverlappingPairs(&newcomers, dispatcher_.get());
    steppingLayers = nullptr;
}

bool BulletWorld::MayTouch(const PhysicsActor& a, const PhysicsActor& b) {
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
    // One shared bit is enough here; for compounds, ChildPairAllowed then checks the layers child
    // by child. Only a's bits meet b's mask, so the masks must be symmetric for the argument order
    // not to matter.
    if (!(a.layerBits & b.collideMask)) return false;
    if (a.IsDynamic() || b.IsDynamic()) return true;
    const bool trigger = a.kind == ActorKind::Trigger || b.kind == ActorKind::Trigger;
    // Neither side is dynamic here. A static trigger and a kinematic body's collider pass, while
    // two static triggers, or a kinematic body and a static wall, do not.
    return trigger && (a.rigidbody || b.rigidbody);
}

}  // namespace platform
