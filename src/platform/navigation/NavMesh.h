#pragma once
// A navigation mesh baked with Recast from level triangles, and the Detour queries on it:
// nearest points, paths and the triangulation. One tile covers the whole level.
//
// Bakes are kept per process by a fingerprint of the triangles and the settings, so placing the
// same level again costs a hash instead of a bake. Queries share one Detour query object, so
// the mesh is for the main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshTriangulation.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace platform {

class NavMesh {
public:
    /// Most corners a path query returns.
    static constexpr int MAX_PATH_CORNERS = 256;

    /// Bakes a mesh from `vertices` (world, m) and three `indices` per triangle; walkable
    /// triangles must face up (counter-clockwise seen from above). Returns null and the reason
    /// in `problem` when the settings are unusable or nothing is walkable.
    static std::shared_ptr<NavMesh> Bake(const std::vector<glm::vec3>& vertices,
                                         const std::vector<int>& indices,
                                         const NavMeshSettings& settings, std::string& problem);
    /// Forgets every cached bake (tests).
    static void ClearCache();

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The settings it was baked with.
    const NavMeshSettings& Settings() const { return settings_; }
    /// Number of polygons (0 never happens for a baked mesh).
    int PolygonCount() const;
    /// The point of the mesh nearest to `point` within `maxDistance` (m) in every direction;
    /// false when there is none.
    bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& nearest);
    /// The polygon a caller's last sample landed on; none at first.
    struct SampleHint {
        uint32_t poly = 0;
    };
    /// SamplePosition for a caller that samples about where it sampled before: a point still
    /// over `hint`'s polygon is answered without a search; `hint` follows the answer.
    bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& nearest,
                        SampleHint& hint);
    /// Corners of the shortest path from `from` to `to` (both snapped onto the mesh within
    /// the agent's size); `path` storage is reused. Returns false for an invalid path.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
    /// The mesh as triangles, with the detail heights.
    void Triangulate(NavMeshTriangulation& out) const;

    /// Detour's objects (engine-internal: the crowd runs on them).
    dtNavMesh& DetourMesh() { return *mesh_; }
    const dtQueryFilter& Filter() const { return *filter_; }
    /// Extents (m) around a point within which it counts as on the mesh.
    glm::vec3 SnapExtents() const;

private:
    bool Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
               std::string& problem);

    NavMeshSettings settings_;
    struct DetourDeleter {
        void operator()(dtNavMesh* m) const;
        void operator()(dtNavMeshQuery* q) const;
    };
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<uint32_t> polys_;  // path query scratch (dtPolyRef is 32-bit)
    std::vector<float> straight_;
};

}  // namespace platform
