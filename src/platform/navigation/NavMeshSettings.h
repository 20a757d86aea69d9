#pragma once
// How a navigation mesh is baked: the size of the figures that walk it and the grid it is
// rasterised on. Defaults suit the stick figures (0.5 m wide at most, 2 m tall).
#include <string>

namespace platform {

struct NavMeshSettings {
    /// Widest walker's radius (m): walls and edges are kept this far away.
    float agentRadius = 0.4f;
    /// Tallest walker (m): lower gaps are not walkable.
    float agentHeight = 2.0f;
    /// Highest step a walker climbs (m).
    float agentMaxClimb = 0.4f;
    /// Steepest walkable slope (degrees).
    float agentMaxSlope = 45.0f;
    /// Horizontal grid cell (m): smaller is more exact and slower to bake.
    float cellSize = 0.2f;
    /// Vertical grid cell (m).
    float cellHeight = 0.1f;

    /// Why these settings cannot bake a mesh, or empty when they can.
    std::string Problem() const;
};

}  // namespace platform
