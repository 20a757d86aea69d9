#pragma once
// The result of a path query over a navigation mesh.
#include <vector>

#include <glm/glm.hpp>

namespace platform {

enum class NavMeshPathStatus {
    Complete,  ///< reaches the destination
    Partial,   ///< ends at the reachable point nearest to the destination
    Invalid    ///< no path (start or end off the mesh)
};

struct NavMeshPath {
    /// Turning points from the start to the end (world, m), both included.
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
};

}  // namespace platform
