#pragma once
// The Bullet objects of one physics world and their lifetime (engine-internal), with the pair
// filter that applies the layer switches and the rules of who may touch whom:
// - colliders of the same rigidbody never touch each other;
// - their layers must collide (for compound bodies each child pair is checked as well);
// - a pair needs a dynamic body, or a trigger and a rigidbody (kinematic ones count), so
//   static and kinematic colliders never report contacts among themselves.
// Trigger pairs that no side hears are not paired nor collided (nothing would read them).
#include <memory>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

namespace platform {

class LayerCollisionMatrix;
class PhysicsActor;

class BulletWorld {
public:
    explicit BulletWorld(const LayerCollisionMatrix& layers);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    /// The dynamics world bodies are added to.
    btDiscreteDynamicsWorld& World() { return *world_; }
    /// The broadphase the queries walk.
    btDbvtBroadphase& Broadphase() { return *broadphase_; }
    /// The dispatcher holding the contact manifolds after a step.
    btCollisionDispatcher& Dispatcher() { return *dispatcher_; }

    /// One simulation step of `dt` seconds, without substeps.
    void Step(float dt);
    /// Trigger pairs nobody hears are kept out of the broadphase and get no contact points;
    /// this finds the pairs of actors that have just begun to hear triggers and fills them in.
    void CollideNewlyHeardTriggers();
    /// Drops the broadphase pairs the filter now rejects (after layer or switch changes).
    void DropFilteredPairs();
    /// Whether two actors may touch at all.
    static bool MayTouch(const PhysicsActor& a, const PhysicsActor& b);

private:
    class PairFilter;

    void PairNewlyHeardTriggers();

    const LayerCollisionMatrix& layers_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<PairFilter> filter_;
};

}  // namespace platform
