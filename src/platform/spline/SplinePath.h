#pragma once
// A smooth path through waypoints. The waypoints are the world positions of the path object's
// direct children, in child order, so a level file lays a path out as a list of child objects
// ("Waypoint0", "Waypoint1", ...) and moving a child moves the path.
//
// The curve is a centripetal Catmull-Rom spline: it passes through every waypoint and never
// overshoots into loops or cusps where waypoints are unevenly spaced. A path position is in
// waypoint units: 0 is the first waypoint, 1 the second, 1.5 lies on the curve between them.
// Open paths clamp positions to [0, count - 1] and continue straight past their ends for the
// curve's shape; closed paths (`loop`) join the last waypoint back to the first and wrap
// positions modulo the count.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class SplinePath : public Component {
public:
    /// Closes the path from the last waypoint back to the first.
    bool loop = false;
    /// Samples per segment of the closest-position search when none is given.
    int resolution = 10;

    /// Number of waypoints (the object's children).
    size_t WaypointCount() const;
    /// World position of waypoint `index` (m); the path object's position when out of range.
    glm::vec3 Waypoint(size_t index) const;
    /// Highest distinct path position: count - 1 for an open path, count for a closed one.
    float MaxPosition() const;

    /// World point at path position `pos` (m); the object's position without waypoints.
    glm::vec3 GetPoint(float pos) const;
    /// Unit direction of travel at `pos`; zero where the path has no direction.
    glm::vec3 GetTangent(float pos) const;
    /// Orientation at `pos`: +Z along the tangent, +Y toward world up.
    glm::quat GetRotation(float pos) const;
    /// The path position nearest to `world`, sampled `resolutionPerSegment` times a segment
    /// over the whole path, then refined between the neighbouring samples.
    float FindClosestPosition(const glm::vec3& world, int resolutionPerSegment) const;
    /// As above with the path's own `resolution`.
    float FindClosestPosition(const glm::vec3& world) const;
    /// Length of the curve (m).
    float Length() const;

    static void Reflect(TypeBuilder<SplinePath>& t);

private:
    const std::vector<glm::vec3>& Collect() const;
    size_t SegmentCount(size_t count) const;
    glm::vec3 PointOn(const std::vector<glm::vec3>& w, float pos) const;
    glm::vec3 SegmentPoint(const std::vector<glm::vec3>& w, size_t segment, float u) const;
    float Clamp(size_t count, float pos) const;

    mutable std::vector<glm::vec3> waypoints_;  // scratch reused by every query
};

}  // namespace platform
