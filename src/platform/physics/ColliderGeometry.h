#pragma once
// A collider's shape as plain values, in the collider object's local space before scaling.
// The physics world builds its shapes from it and compares it each step to see edits.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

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

    bool operator==(const ColliderGeometry&) const = default;
};

}  // namespace platform
