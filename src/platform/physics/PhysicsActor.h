#pragma once
// One Bullet body of the world (engine-internal): a static collider, a trigger collider, or a
// Rigidbody with the non-trigger colliders of its object and descendants.
//
// The body frame is the driving object's pose, shifted by the collider's centre when the actor
// is a single collider on that object; otherwise the parts sit in a compound shape at their
// poses relative to the object. Static colliders whose transform changes become kinematic
// bodies so that they push what they move into. A trigger is always an actor of its own; one
// inside a Rigidbody's tree follows the body as a kinematic body.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/ColliderPart.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SameBits.h"
#include "platform/scene/ContactHooks.h"
#include "platform/scene/GameObject.h"

namespace platform {

class LayerCollisionMatrix;

/// A static collider, a trigger collider, or a Rigidbody with its colliders.
enum class ActorKind { Static, Trigger, Body };

/// The Rigidbody fields of the same names, and the world's gravity (m/s²), as handed to Bullet.
struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    glm::vec3 gravity{0.0f};

    /// Field by field, bit for bit: an unusable value (NaN) is reported once, not every step.
    bool operator==(const BodySettings& o) const {
        return SameBits(mass, o.mass) && SameBits(drag, o.drag) &&
               SameBits(angularDrag, o.angularDrag) && useGravity == o.useGravity &&
               isKinematic == o.isKinematic && freezeRotation == o.freezeRotation &&
               gravity == o.gravity;
    }
};

class PhysicsActor {
public:
    /// An actor driven by `object`; `rigidbody` is the body's own (Body) or the one a trigger
    /// follows (Trigger), else null.
    PhysicsActor(ActorKind kind, GameObject& object, Rigidbody* rigidbody);
    ~PhysicsActor();
    PhysicsActor(const PhysicsActor&) = delete;
    PhysicsActor& operator=(const PhysicsActor&) = delete;

    /// What the actor stands for.
    ActorKind kind;
    /// The object whose pose the body takes and gives back.
    GameObject* object;
    /// See the constructor.
    Rigidbody* rigidbody;
    /// The colliders' shapes, in the order of the compound's children.
    std::vector<std::unique_ptr<ColliderPart>> parts;
    /// The Bullet body (static and trigger actors use one too, with no mass).
    std::unique_ptr<btRigidBody> body;
    /// The driving object's world matrix when the body and the object last agreed, and its
    /// transform's revision then.
    glm::mat4 lastMatrix{0.0f};
    uint32_t lastRevision = 0;
    /// Body frame origin in the object's rotated frame, scaled (m).
    glm::vec3 offset{0.0f};
    /// Layers of the parts, and the layers they collide with (for the pair filter).
    uint32_t layerBits = 0;
    uint32_t collideMask = 0;
    /// Depth of the driving object in its tree (parents are written back first), and the
    /// parent it was counted under.
    int depth = 0;
    const GameObject* parent = nullptr;
    /// Linear velocity before the current step (m/s).
    glm::vec3 preVelocity{0.0f};
    /// Position in the world's actor list.
    size_t index = 0;
    /// Added to the Bullet world.
    bool inWorld = false;
    /// A static collider that has been moved and is now simulated as kinematic.
    bool moving = false;
    /// Waiting to be rebuilt at the next flush.
    bool dirty = false;
    /// Awake before the current step.
    bool awake = false;
    /// A kinematic target was set: the object takes the body's pose after the step.
    bool followTarget = false;
    /// What Bullet was last given for the Rigidbody's fields.
    BodySettings applied;
    /// Every contact phase some component of the parts' objects (or of the rigidbody's) hears.
    ContactHearing hearing = ContactHearing::Both;
    /// Some such component hears collisions, or triggers (any phase).
    bool listensCollisions = true;
    bool listensTriggers = true;
    /// Began to hear triggers at the last refresh of the listening flags.
    bool startedHearingTriggers = false;

    /// A Body that forces and contacts move.
    bool IsDynamic() const { return kind == ActorKind::Body && !applied.isKinematic; }
    /// Moved by the game, pushing others: kinematic bodies, moved statics, following triggers.
    bool IsKinematic() const {
        switch (kind) {
            case ActorKind::Body:
                return applied.isKinematic;
            case ActorKind::Trigger:
                return moving || rigidbody;
            case ActorKind::Static:
                return moving;
        }
        return false;
    }
    /// The part behind a contact on child shape `childIndex` (ignored unless compound).
    const ColliderPart* PartAt(int childIndex) const;
    /// Linear velocity for contact reports: before the step for dynamic bodies (m/s).
    glm::vec3 ReportedVelocity() const;
    /// Part placement in world space.
    btTransform PartTransform(const ColliderPart& part) const;

    /// Rebuilds the shape and the body from the parts at the object's current pose; the
    /// actor must be out of the world.
    void Rebuild(const glm::vec3& gravity);
    /// The Rigidbody's fields and the world's gravity, as they should be in Bullet.
    BodySettings WantedSettings(const glm::vec3& gravity) const {
        return {rigidbody->mass,
                rigidbody->drag,
                rigidbody->angularDrag,
                rigidbody->useGravity,
                rigidbody->isKinematic,
                rigidbody->freezeRotation,
                gravity};
    }
    /// Bullet has the Rigidbody's fields and `gravity` as they are now (inline: asked twice
    /// per body and step, and nearly always true).
    bool SettingsApplied(const glm::vec3& gravity) const {
        return applied == WantedSettings(gravity);
    }
    /// Hands `settings` to Bullet (unusable values are reported and replaced). Switching
    /// kinematic on or off needs the actor out of the world.
    void ApplySettings(const BodySettings& settings);
    /// Turns a static collider into a kinematic one, keeping its last pose so that its first
    /// move gets a velocity; the actor must be out of the world.
    void StartMoving();
    /// Recomputes the layer bits from the parts' cached layers.
    void RefreshLayers(const LayerCollisionMatrix& layers);
    /// Recomputes the listening flags from the components now on the objects.
    void RefreshListens();

    /// The body frame for the object's current pose.
    btTransform FrameFromObject() const;
    /// Places the body at the object's pose (teleport for dynamic bodies).
    void PushPose();
    /// Sets the body's kinematic target: it sweeps there during the next step.
    void SetKinematicTarget(const btTransform& frame);
    /// Writes the body pose back to the object.
    void PullPose();
    /// Records the object's matrix as agreeing with the body.
    void RememberMatrix();
    /// The object's world matrix is no longer the one recorded (inline: asked twice per
    /// marked actor and step).
    bool Moved() const {
        // Most objects are not recomputed between steps (bodies written back, statics): the
        // revision answers for them without comparing matrices.
        const Transform& t = object->GetTransform();
        return t.Revision() != lastRevision && t.LocalToWorldMatrix() != lastMatrix;
    }
    /// Recounts `depth` when the driving object has a new parent; true when it changed.
    bool RefreshDepth() {
        if (object->Parent() == parent) return false;
        Recount();
        return true;
    }

private:
    void Recount();  // takes the new parent and counts its depth
    btCollisionShape* BuildShape();
    void SetFlags(bool kinematic);
    void SetMass(float mass);

    std::unique_ptr<btCollisionShape> rootShape_;
    bool compound_ = false;
};

}  // namespace platform
