#pragma once
// What a component hears about a contact in OnCollisionEnter/Stay/Exit. Seen from the side
// that receives it: "other" is the collider it touches.
#include <span>

#include <glm/glm.hpp>

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

/// One point of a contact.
struct ContactPoint {
    /// World-space point between the two surfaces (m).
    glm::vec3 point{0.0f};
    /// Unit normal pointing away from the other collider, toward this one.
    glm::vec3 normal{0.0f};
    /// Distance between the surfaces at the point (m); negative while they overlap.
    float separation = 0.0f;
};

/// A contact between two colliders. Pointers and contacts are valid during the callback only;
/// keep a Ref to hold on to an object.
struct Collision {
    /// The collider touched.
    Collider* collider = nullptr;
    /// The rigidbody the touched collider belongs to, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The rigidbody's object, or the touched collider's own object when it has none.
    GameObject* gameObject = nullptr;
    /// Velocity of the other body relative to this one before the step (m/s).
    glm::vec3 relativeVelocity{0.0f};
    /// The touching points; empty in OnCollisionExit.
    std::span<const ContactPoint> contacts;
};

}  // namespace platform
