#pragma once
// The rigid-body world the colliders and bodies of live objects belong to.
namespace platform {

class PhysicsWorld {
public:
    /// One world step of `dt` seconds, with contact and trigger callbacks afterwards.
    void Step(float dt);
};

}  // namespace platform
