#pragma once
// A triangle mesh for level geometry (ground, walls, ramps), two-sided. Meant for static
// colliders and kinematic bodies: on a moving rigidbody it collides with primitives only.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
public:
    /// Vertex positions in the object's local space (m, scaled with the object).
    std::vector<glm::vec3> vertices;
    /// Three indices into `vertices` per triangle.
    std::vector<int> triangles;

    /// Replaces the mesh; the collider is rebuilt at the next physics step or query.
    void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);

    ColliderGeometry Geometry() const override;

    static void Reflect(TypeBuilder<MeshCollider>& t);

private:
    uint32_t revision_ = 0;
};

}  // namespace platform
