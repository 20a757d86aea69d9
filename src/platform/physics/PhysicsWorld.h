#pragma once
// The rigid-body world of the running engine (Engine::Current().Physics()): the bodies and
// colliders of live objects, the layer-collision switches, ray casts and overlap queries, and
// the contact and trigger callbacks. Components add themselves when enabled and leave when
// disabled; shape changes are gathered and applied at the next step or query.
//
// Queries see the world as the last step (or a newer structural change) left it: an object
// moved by the game since then is found at its old place until the next step.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/ObjectWatcher.h"

namespace platform {

class BulletWorld;
class Collider;
class GameObject;
class ContactTracker;
class Joint;
class JointSet;
class PhysicsActor;
class PhysicsQueries;
class Rigidbody;

class PhysicsWorld {
public:
    /// Every layer.
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    /// Longest ray a cast follows (m); longer (or infinite) distances are cut to it.
    static constexpr float MAX_RAY_DISTANCE = 10000.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Acceleration of every body that uses gravity (m/s²); default (0, -9.81, 0).
    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);

    /// Friction coefficient of every surface (0 or more); default Bullet's 0.5.
    float Friction() const { return friction_; }
    void SetFriction(float friction);

    /// Collision objects in the Bullet world now (diagnostics).
    int ObjectCount() const;
    /// Broadphase pairs Bullet holds now (diagnostics).
    int PairCount() const;

    /// Switches contacts between layers `a` and `b` off (or back on); both directions at once.
    /// Pairs already touching separate at the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when contacts between layers `a` and `b` are switched off.
    bool GetIgnoreLayerCollision(int a, int b) const { return layers_.IsIgnored(a, b); }

    /// Closest collider on a layer in `layerMask` along the ray from `origin` in `direction`
    /// (any length) within `maxDistance` (m). A collider the ray starts inside is not hit;
    /// triggers are hit only with `includeTriggers`. Fills `hit` and returns true on a hit.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 uint32_t layerMask, RaycastHit& hit, bool includeTriggers = false);

    /// Colliders on layers in `layerMask` that overlap the sphere (triggers too, unless
    /// `includeTriggers` is false), in creation order, written to `out` (cleared first; its
    /// storage is reused). Returns the count.
    size_t OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                         std::vector<Collider*>& out, bool includeTriggers = true);
    /// As above, returning a new list.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                         bool includeTriggers = true);
    /// Colliders that overlap the box of `halfExtents` (m) turned by `rotation`, as
    /// OverlapSphere.
    size_t OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                      const glm::quat& rotation, uint32_t layerMask, std::vector<Collider*>& out,
                      bool includeTriggers = true);
    /// As above, returning a new list.
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& rotation, uint32_t layerMask,
                                      bool includeTriggers = true);

    /// Colliders that overlap the capsule around the segment `point1`-`point2` (the centres of
    /// its end spheres) of `radius` (m), as OverlapSphere; those of `ignore` and its
    /// descendants are left out.
    size_t OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                          uint32_t layerMask, std::vector<Collider*>& out,
                          bool includeTriggers = true, const GameObject* ignore = nullptr);
    /// First collider met by that capsule swept along `direction` (any length) within
    /// `maxDistance` (m). A collider it starts in counts only when the sweep pushes into it.
    /// `hit.point` and `hit.normal` are the contact; `hit.distance` how far the capsule got.
    bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                     const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                     RaycastHit& hit, bool includeTriggers = false,
                     const GameObject* ignore = nullptr);
    /// Capsule casts from here to EndCastRegion whose swept box lies inside `lo`-`hi` share
    /// one broadphase walk of that box; their answers and the order they are found in stay
    /// the same.
    void BeginCastRegion(const glm::vec3& lo, const glm::vec3& hi);
    /// Ends the region; each cast walks the broadphase on its own again.
    void EndCastRegion();

    /// One step of `dt` seconds (engine use): takes in what changed (moved, reparented or
    /// relayered objects as the watcher reports them; shape and body fields), simulates,
    /// writes the moving bodies' poses back, then sends contact and trigger callbacks.
    void Step(float dt);

private:
    friend class Collider;
    friend class Joint;
    friend class Rigidbody;

    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);

    void MarkPending(Collider& c);
    void Detach(Collider& c);
    void Flush();
    void Place(Collider& c);
    PhysicsActor& AddActor(std::unique_ptr<PhysicsActor> actor);
    void DestroyActor(PhysicsActor& actor);
    void Enter(PhysicsActor& actor);
    void Leave(PhysicsActor& actor);
    void MarkDirty(PhysicsActor& actor);
    void TakeInEdits(PhysicsActor& actor);
    void TakeInPose(PhysicsActor& actor);
    void TakeInBody(PhysicsActor& actor);
    /// Hands the Rigidbody's edited fields to Bullet, if any changed.
    void SyncSettings(PhysicsActor& actor);
    void WriteBack();
    bool RefreshListeners();
    static Rigidbody* FindRigidbody(const Collider& c);

    ObjectWatcher watcher_;
    LayerCollisionMatrix layers_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    float friction_ = 0.5f;
    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<PhysicsQueries> queries_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<JointSet> joints_;
    std::vector<std::unique_ptr<PhysicsActor>> actors_;
    std::vector<PhysicsActor*> bodies_;  // body actors, parents before children
    std::vector<Collider*> pending_;
    std::vector<Collider*> placing_;
    std::vector<PhysicsActor*> dirty_;
    uint64_t nextOrder_ = 0;
    uint64_t listenRevision_ = 0;
    bool listenersStale_ = true;
    bool bodiesUnsorted_ = false;
    bool pairsStale_ = false;
};

}  // namespace platform
