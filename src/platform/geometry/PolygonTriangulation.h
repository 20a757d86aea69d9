#pragma once
// Turns a closed outline into triangles: a constrained Delaunay triangulation whose constraints
// are the outline's edges, keeping only the triangles inside it. Works in the plane; callers
// flatten 3D outlines themselves (a platform uses (x, z)).
#include <array>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class PolygonTriangulation {
public:
    /// A triangle's corners, counter-clockwise.
    using Triangle = std::array<glm::vec2, 3>;

    /// Triangulates the outline through `points` in order (the last joined back to the first;
    /// either winding). On success fills `triangles` (cleared first) and returns true. An
    /// outline with fewer than three points, a non-finite coordinate, a repeated point,
    /// crossing or touching edges, or no area gives false, no triangles and the reason in
    /// `error`.
    static bool Triangulate(std::span<const glm::vec2> points, std::vector<Triangle>& triangles,
                            std::string& error);
};

}  // namespace platform
