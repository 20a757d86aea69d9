#pragma once
// A plain Bullet dynamics world with Bullet's own defaults and the usual gravity, for the bare
// sides of the benchmarks (which must not go through the engine).
#include <btBulletDynamicsCommon.h>

namespace bench {

class BareBulletWorld {
public:
    BareBulletWorld()
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    /// The world bodies and constraints are added to.
    btDiscreteDynamicsWorld& World() { return world_; }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
};

}  // namespace bench
