#pragma once
// One collider's shape inside a physics actor (engine-internal; holds Bullet types).
// The exact query tests read the plain dimensions instead of asking Bullet.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/ColliderGeometry.h"

namespace platform {

class Collider;
class GameObject;

struct ColliderPart {
    /// The collider this shape was built from.
    Collider* collider = nullptr;
    /// The collider's creation number: queries and contacts are ordered by it.
    uint64_t order = 0;
    /// The Bullet shape, scaled; its user pointer is `collider`.
    std::unique_ptr<btCollisionShape> shape;
    /// Mesh only: the triangles the shape reads, and their storage.
    std::unique_ptr<btTriangleIndexVertexArray> meshSource;
    std::vector<int> meshIndices;
    std::vector<btScalar> meshVertices;
    /// Placement in the actor's body frame.
    btTransform local = btTransform::getIdentity();
    /// What the shape was built from, to notice edits.
    ColliderGeometry built;
    glm::vec3 builtScale{1.0f};
    bool builtTrigger = false;
    /// The collider object's parent when built: a new parent may mean a new rigidbody.
    const GameObject* parent = nullptr;
    /// Collision layer as last seen on the collider's object.
    int layer = 0;
    /// Scaled dimensions in the part's own frame: box half extents, sphere/capsule radius,
    /// capsule half length of the inner segment and its axis.
    ColliderShape kind = ColliderShape::Box;
    btVector3 halfExtents{0, 0, 0};
    btScalar radius = 0;
    btScalar halfHeight = 0;
    int axis = 1;
    /// The collider's centre in the object's frame, scaled (m).
    glm::vec3 scaledCenter{0.0f};
};

}  // namespace platform
