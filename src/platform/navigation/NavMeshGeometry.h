#pragma once
// Gathers the triangles a navigation mesh is baked from: the enabled, solid, static colliders
// of a subtree. Triggers and colliders that move with a rigidbody are left out; boxes come
// wound outward, mesh triangles face up (mesh colliders are two-sided), and round shapes are
// taken as their bounding boxes.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class GameObject;

class NavMeshGeometry {
public:
    /// Replaces `vertices` (world, m) and `indices` (three per triangle) with the colliders of
    /// `root` and its active descendants whose layer is in `layerMask`.
    static void Collect(const GameObject& root, uint32_t layerMask,
                        std::vector<glm::vec3>& vertices, std::vector<int>& indices);
};

}  // namespace platform
