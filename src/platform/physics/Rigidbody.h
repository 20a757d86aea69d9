#pragma once
// Makes its object a moving body: gravity, forces and contacts move it (or, when kinematic,
// the game moves it and it pushes others). The colliders on the object and its descendants
// (down to the next Rigidbody) form its shape. Field edits take effect at the next physics step
// (or at once when a force is added). Setting the transform of a dynamic body places the body
// there at the next step, keeping its velocity.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class PhysicsActor;
class PhysicsWorld;

/// How AddForce and friends read their vector.
enum class ForceMode {
    Force,          ///< N, spread over the next step (continuous)
    Acceleration,   ///< m/s², spread over the next step, mass ignored
    Impulse,        ///< N·s, applied at once
    VelocityChange  ///< m/s, applied at once, mass ignored
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    /// Copies the field values only; the copy gets its own body when it is enabled.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// Mass (kg); must be above 0.
    float mass = 1.0f;
    /// Linear drag (1/s): the velocity loses about drag × dt of itself per step.
    float drag = 0.0f;
    /// Angular drag (1/s), as `drag` for the spin.
    float angularDrag = 0.05f;
    /// World gravity pulls the body.
    bool useGravity = true;
    /// Moved only by the game (transform, MovePosition); pushes dynamic bodies, feels nothing.
    bool isKinematic = false;
    /// Contacts and forces never turn the body.
    bool freezeRotation = false;

    /// World-space linear velocity of the centre of mass (m/s).
    glm::vec3 Velocity() const;
    /// Sets the linear velocity (m/s) and wakes the body.
    void SetVelocity(const glm::vec3& velocity);
    /// World-space angular velocity (rad/s).
    glm::vec3 AngularVelocity() const;
    /// Sets the angular velocity (rad/s) and wakes the body.
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    /// World-space centre of mass (m).
    glm::vec3 WorldCenterOfMass() const;
    /// Inertia tensor about the centre of mass in world axes (kg·m²); zero while the body is
    /// kinematic or not in the world.
    glm::mat3 WorldInertiaTensor() const;

    /// Pushes at the centre of mass; no effect on kinematic or disabled bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Pushes at a world-space point (m), which also turns the body.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    /// Turns about a world-space axis (N·m for Force; the modes as for AddForce).
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// AddForce and AddTorque in one, the body's settings taken in once.
    void AddForceAndTorque(const glm::vec3& force, const glm::vec3& torque,
                           ForceMode mode = ForceMode::Force);

    /// Moves to a world position (m) during the next step: kinematic bodies sweep there and
    /// push what they meet; dynamic ones are placed there.
    void MovePosition(const glm::vec3& position);
    /// Turns to a world rotation during the next step, as MovePosition.
    void MoveRotation(const glm::quat& rotation);

    /// True while the body rests and is not simulated.
    bool IsSleeping() const;
    /// Puts the body to rest until something touches or pushes it.
    void Sleep();
    /// Wakes a resting body.
    void WakeUp();

    static void Reflect(TypeBuilder<Rigidbody>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsActor;
    friend class JointSet;

    /// The body when forces can move it, with pending field edits applied; else null.
    PhysicsActor* Pushable();

    PhysicsWorld* world_ = nullptr;
    PhysicsActor* actor_ = nullptr;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 targetPosition_{0.0f};
    glm::quat targetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasTargetPosition_ = false;
    bool hasTargetRotation_ = false;
};

}  // namespace platform
