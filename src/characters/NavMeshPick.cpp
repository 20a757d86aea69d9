/*
 * Picks a random point on the navigation mesh. Next stores the chosen triangle's corners and a
 * point in its x, z plane; Height then works out the matching y from those stored values, so it
 * describes the last successful pick.
 */
#include "characters/NavMeshPick.h"

#include <cmath>

#include "infra/Utils.h"
#include "platform/navigation/NavMesh.h"
#include "platform/time/Random.h"

using namespace platform;

namespace emberhold {

bool NavMeshPick::Next(const NavMesh& mesh) {
    mesh.Triangulate(triangulation_);
    const int triangles = static_cast<int>(triangulation_.indices.size() / 3);
    if (triangles == 0) return false;
    const auto triangle = static_cast<size_t>(Random::Range(0, triangles));
    for (size_t k = 0; k < 3; ++k)
        corners[k] =
            triangulation_.vertices[static_cast<size_t>(triangulation_.indices[triangle * 3 + k])];
    point = Utils::RandomWithinTriangle(
        {Utils::Vector3XZ(corners[0]), Utils::Vector3XZ(corners[1]), Utils::Vector3XZ(corners[2])});
    return true;
}

float NavMeshPick::Height() const {
    // Writes the point as a + u(b - a) + v(c - a) in x, z and applies the same weights to y.
    // point.y holds world z.
    const glm::vec3 &a = corners[0], &b = corners[1], &c = corners[2];
    const glm::vec2 v0(b.x - a.x, b.z - a.z), v1(c.x - a.x, c.z - a.z);
    const glm::vec2 v2(point.x - a.x, point.y - a.z);
    const float det = v0.x * v1.y - v1.x * v0.y;
    // Seen from above, the triangle is almost a line, so the division would blow up; the corners'
    // mean height stands in.
    if (std::abs(det) < 1e-9f) return (a.y + b.y + c.y) / 3.0f;
    const float u = (v2.x * v1.y - v1.x * v2.y) / det;
    const float v = (v0.x * v2.y - v2.x * v0.y) / det;
    return a.y + (b.y - a.y) * u + (c.y - a.y) * v;
}

}  // namespace emberhold
