#pragma once
// A collider's shape as plain values, in the collider object's local space before scaling.
// The physics world builds its shapes from it and compares it each step to see edits.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/SameBits.h"

namespace platform {

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    /// Centre of the shape (local, m).
    glm::vec3 center{0.0f};
    /// Box: edge lengths (local, m).
    glm::vec3 size{1.0f};
    /// Sphere and capsule radius (m).
    float radius = 0.5f;
    /// Capsule: end-to-end length, caps included (m).
    float height = 2.0f;
    /// Capsule: axis 0 = X, 1 = Y, 2 = Z.
    int direction = 1;
    /// Mesh: vertex positions (local, m) and three vertex indices per triangle.
    const std::vector<glm::vec3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
    /// Mesh: counts and an edit counter, so a replaced mesh is noticed without comparing it.
    size_t vertexCount = 0;
    size_t indexCount = 0;
    uint32_t revision = 0;

    /// Field by field, bit for bit: an unusable value (NaN) is reported once and replaced,
    /// not taken for an edit (and rebuilt) every step.
    bool operator==(const ColliderGeometry& o) const {
        return shape == o.shape && SameBits(center, o.center) && SameBits(size, o.size) &&
               SameBits(radius, o.radius) && SameBits(height, o.height) &&
               direction == o.direction && vertices == o.vertices && triangles == o.triangles &&
               vertexCount == o.vertexCount && indexCount == o.indexCount && revision == o.revision;
    }
};

}  // namespace platform
