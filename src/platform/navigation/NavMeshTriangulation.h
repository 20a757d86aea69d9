#pragma once
// A navigation mesh as plain triangles (for drawing, checks and random points).
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct NavMeshTriangulation {
    /// Corner positions (world, m).
    std::vector<glm::vec3> vertices;
    /// Three indices into `vertices` per triangle.
    std::vector<int> indices;
    /// Area type of each triangle (0 = walkable).
    std::vector<int> areas;
};

}  // namespace platform
