#pragma once
// The closest hit of a ray cast.
#include <glm/glm.hpp>

#include "platform/scene/Ref.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    /// World-space point where the ray meets the surface (m).
    glm::vec3 point{0.0f};
    /// Unit surface normal at the point, facing the ray's origin side.
    glm::vec3 normal{0.0f};
    /// Distance from the ray's origin to the point (m).
    float distance = 0.0f;
    /// The collider hit.
    Ref<Collider> collider;
    /// The rigidbody the collider belongs to, or empty for a static collider.
    Ref<Rigidbody> rigidbody;
    /// The rigidbody's object, or the collider's own object when it has none.
    Ref<GameObject> gameObject;
};

}  // namespace platform
