#pragma once
// Ray casts and overlap queries over the broadphase (engine-internal): the broadphase tree
// gives the candidates whose bounds are met, then an exact test per collider part decides.
// Buffers are kept between calls, so a query allocates nothing once warmed up.
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btTransform.h>

namespace platform {

class Collider;
class GameObject;
class PhysicsActor;
struct ColliderPart;
struct RaycastHit;

class PhysicsQueries {
public:
    explicit PhysicsQueries(btDbvtBroadphase& broadphase) : broadphase_(broadphase) {}

    /// Closest hit along unit `direction` from `origin` within `maxDistance` (m).
    bool Raycast(const btVector3& origin, const btVector3& direction, btScalar maxDistance,
                 uint32_t layerMask, bool includeTriggers, RaycastHit& hit);
    /// Colliders touching the sphere, in creation order, into `out` (cleared first).
    void OverlapSphere(const btVector3& center, btScalar radius, uint32_t layerMask,
                       bool includeTriggers, std::vector<Collider*>& out);
    /// Colliders touching the box of `half` extents placed at `box`, as OverlapSphere.
    void OverlapBox(const btTransform& box, const btVector3& half, uint32_t layerMask,
                    bool includeTriggers, std::vector<Collider*>& out);

    /// Colliders touching the capsule around segment `a`-`b` of `radius`, as OverlapSphere;
    /// colliders of `ignore` and its descendants are left out.
    void OverlapCapsule(const btVector3& a, const btVector3& b, btScalar radius, uint32_t layerMask,
                        bool includeTriggers, const GameObject* ignore,
                        std::vector<Collider*>& out);
    /// First hit of that capsule swept along unit `direction` within `maxDistance` (m). A
    /// collider the capsule already overlaps is hit only when it blocks the sweep.
    bool CapsuleCast(const btVector3& a, const btVector3& b, btScalar radius,
                     const btVector3& direction, btScalar maxDistance, uint32_t layerMask,
                     bool includeTriggers, const GameObject* ignore, RaycastHit& hit);

    /// Casts inside the box `lo`-`hi` share one walk of it until EndRegion.
    void BeginRegion(const btVector3& lo, const btVector3& hi);
    /// Casts walk the broadphase on their own again.
    void EndRegion() { regionOpen_ = false; }
    /// Every actor's layer bits are about to be brought up to date with the objects, whose
    /// layer change count is `changes`; while no layer changes after that, the bits let the
    /// broadphase walks leave out actors no query mask can pass.
    void LayersTakenIn(uint64_t changes) { layersTakenIn_ = changes; }
    /// The broadphase changed: the region is walked again at its next cast.
    void ForgetRegion() { regionWalked_ = false; }

    /// A broadphase leaf met by a walk, its actor and the actor's layer bits then.
    struct Leaf {
        const btDbvtNode* node;
        const PhysicsActor* actor;
        uint32_t layerBits;
    };

private:
    struct Found {
        uint64_t order;
        Collider* collider;
    };

    /// Calls `test(actor, part, partTransform)` for every candidate part whose layer is in
    /// `layerMask`, then writes the parts that passed to `out` in creation order.
    template <class Test>
    void Collect(const btVector3& lo, const btVector3& hi, uint32_t layerMask, bool includeTriggers,
                 Test&& test, std::vector<Collider*>& out);

    /// Fills `candidates_` with the actors whose bounds meet the box `lo`-`hi`, leaving out
    /// those with no layer in `layerMask` while the layer bits are current.
    void Candidates(const btVector3& lo, const btVector3& hi, uint32_t layerMask);
    /// The mask the walks may drop actors by: none when the layer bits may be stale.
    uint32_t WalkMask(uint32_t layerMask) const;
    /// The same from the region's walk when the box lies inside the open region.
    bool CandidatesInRegion(const btVector3& lo, const btVector3& hi, uint32_t layerMask);
    /// Room for every broadphase leaf in `list`, so no walk grows it mid-game.
    template <class T>
    void ReserveForEveryLeaf(std::vector<T>& list) const;

    btDbvtBroadphase& broadphase_;
    btNodeStack stack_;
    std::vector<const PhysicsActor*> candidates_;
    std::vector<Found> found_;
    btDbvtVolume region_;
    std::vector<Leaf> regionLeaves_;
    uint64_t layersTakenIn_ = UINT64_MAX;
    bool regionOpen_ = false;
    bool regionWalked_ = false;
};

}  // namespace platform
