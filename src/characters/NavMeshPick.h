#pragma once
// Where a wandering figure heads next: a uniformly random triangle of the navigation mesh
// (every triangle alike, whatever its size), then a uniformly random point in it.
#include <array>

#include <glm/glm.hpp>

#include "platform/navigation/NavMeshTriangulation.h"

namespace platform {
class NavMesh;
}

namespace emberhold {

class NavMeshPick {
public:
    /// The corners of the triangle picked last (world).
    std::array<glm::vec3, 3> corners{};
    /// The point picked last (x, z).
    glm::vec2 point{0.0f};

    /// Picks anew on `mesh`; false, keeping the last pick, when the mesh has no triangles.
    bool Next(const platform::NavMesh& mesh);
    /// The picked triangle's height at the picked point.
    float Height() const;

private:
    // Kept so that a new pick reuses its buffers.
    platform::NavMeshTriangulation triangulation_;
};

}  // namespace emberhold
