#pragma once
// Where a wandering figure heads next: a uniformly random triangle of the navigation mesh
// (every triangle alike, whatever its size), then a uniformly random point in it.
#include <array>
#include <optional>

#include <glm/glm.hpp>

namespace platform {
class NavMesh;
struct NavMeshTriangulation;
}  // namespace platform

namespace emberhold {

class NavMeshPick {
public:
    /// The triangle's index in the triangulation.
    int triangle = 0;
    /// Its corners (world).
    std::array<glm::vec3, 3> corners{};
    /// The point picked in it (x, z).
    glm::vec2 point{0.0f};

    /// Picks on `mesh`, fetching its triangles into `triangulation`; none without triangles.
    static std::optional<NavMeshPick> On(const platform::NavMesh& mesh,
                                         platform::NavMeshTriangulation& triangulation);
    /// The corners on the ground plane (x, z).
    std::array<glm::vec2, 3> Flat() const;
    /// The triangle's height at the picked point.
    float Height() const;
};

}  // namespace emberhold
