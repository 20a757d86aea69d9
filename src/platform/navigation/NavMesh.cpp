/*
 * Bakes triangles into a walkable Detour mesh with Recast and answers position, path and triangle
 * queries on it. Bake looks up a fingerprint of its input in a small process-wide cache and runs
 * Build on a miss; Build voxelises the triangles, trims the walkable cells, forms polygons and
 * packs them into a single Detour tile. Queries need a successful Build, which creates the objects
 * and buffers they use. Callers with equal input share one mesh, and its query and scratch buffers
 * are reused between calls, so queries on it must not overlap.
 */
#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <utility>

#include <fmt/format.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

namespace platform {
namespace {

// CalculatePath passes polys_ to Detour as dtPolyRef; a Detour built with 64-bit refs would write
// past its end.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "the path scratch holds 32-bit polygon refs");

constexpr unsigned short WALK_FLAG = 1;
constexpr int MAX_CACHED = 8;
constexpr int MAX_QUERY_NODES = 4096;

struct CacheEntry {
    uint64_t key;
    std::shared_ptr<NavMesh> mesh;
};
std::deque<CacheEntry>& Cache() {
    static std::deque<CacheEntry> cache;
    return cache;
}

// FNV-1a over the bytes of the geometry and the settings.
uint64_t Fingerprint(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                     const NavMeshSettings& s) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    const size_t counts[2] = {vertices.size(), indices.size()};
    // Hashing the counts first separates inputs whose bytes would run together identically but
    // split differently between vertices and indices.
    mix(counts, sizeof counts);
    mix(vertices.data(), vertices.size() * sizeof(glm::vec3));
    mix(indices.data(), indices.size() * sizeof(int));
    const float fields[6] = {s.agentRadius,   s.agentHeight, s.agentMaxClimb,
                             s.agentMaxSlope, s.cellSize,    s.cellHeight};
    mix(fields, sizeof fields);
    return h;
}

// Recast's heap objects, freed however the bake ends.
struct BakeScratch {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~BakeScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Converts metres to whole cells, rounding towards the stricter side: height and radius up, climb
// down. With cells of 0.25 m, a height of 1.9 becomes 8 cells, a radius of 0.6 becomes 3 and a
// climb of 0.4 becomes 1.
rcConfig MakeConfig(const NavMeshSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Counted in cells: 12 m at a cell size of 0.25 is 48.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Areas are in cells too. At a cell size of 0.25, isolated regions under 64 cells (4 m²) are
    // dropped, and those under 400 cells (25 m²) are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight * 1.0f;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

}  // namespace

void NavMesh::DetourDeleter::operator()(dtNavMesh* m) const {
    dtFreeNavMesh(m);
}
void NavMesh::DetourDeleter::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

// Returns null with the reason in `problem`, or a mesh with `problem` empty. Failed bakes are not
// cached, so the same bad input is processed again on each call.
std::shared_ptr<NavMesh> NavMesh::Bake(const std::vector<glm::vec3>& vertices,
                                       const std::vector<int>& indices,
                                       const NavMeshSettings& settings, std::string& problem) {
    problem = settings.Problem();
    if (!problem.empty()) return nullptr;
    const uint64_t key = Fingerprint(vertices, indices, settings);
    auto& cache = Cache();
    for (const CacheEntry& e : cache)
        if (e.key == key) return e.mesh;
    auto mesh = std::make_shared<NavMesh>();
    mesh->settings_ = settings;
    if (!mesh->Build(vertices, indices, problem)) return nullptr;
    // Drops the entry baked earliest, however recently it was used. Holders of that mesh keep it
    // alive through their own pointers.
    if (cache.size() == MAX_CACHED) cache.pop_front();
    cache.push_back({key, mesh});
    return mesh;
}

void NavMesh::ClearCache() {
    Cache().clear();
}

// Runs the Recast stages in order, then hands the result to Detour. Each failing return uses the
// comma operator to set `problem` and yield false in one statement.
bool NavMesh::Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                    std::string& problem) {
    const int nv = static_cast<int>(vertices.size());
    const int nt = static_cast<int>(indices.size() / 3);
    if (nt == 0) return problem = "no walkable triangles", false;
    // This also proves there is a vertex: with at least one triangle and no vertices, the first
    // index fails here, so taking vertices[0] below is valid.
    for (int i : indices)
        if (i < 0 || i >= nv)
            return problem = fmt::format("triangle index {} out of range", i), false;
    const float* verts = &vertices[0].x;
    float bmin[3], bmax[3];
    rcCalcBounds(verts, nv, bmin, bmax);
    const rcConfig cfg = MakeConfig(settings_, bmin, bmax);
    // The product is taken in 64 bits because two large int sides could overflow. A grid of 8000 x
    // 8000 is exactly at the limit and still passes.
    if (cfg.width <= 0 || cfg.height <= 0 ||
        static_cast<int64_t>(cfg.width) * cfg.height > 64000000)
        return problem = fmt::format("a grid of {} x {} cells is unusable", cfg.width, cfg.height),
               false;

    rcContext ctx(false);
    BakeScratch s;
    // Triangles start as unwalkable, and marking changes just those within the slope limit. Steep
    // ones are still rasterised, so they block the way without being walkable.
    std::vector<unsigned char> areas(nt, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, indices.data(), nt,
                            areas.data());
    if (!rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch) ||
        !rcRasterizeTriangles(&ctx, verts, nv, indices.data(), areas.data(), nt, *s.solid,
                              cfg.walkableClimb))
        return problem = "rasterising the triangles failed", false;
    // Must come before the ledge filter: it makes low steps such as kerbs walkable again and would
    // otherwise undo what that filter removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);
    // Each stage reads the one before it, and the chain stops at the first failure. Erosion
    // precedes the regions so that an agent's centre keeps its radius away from walls and edges.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.chf) ||
        !rcBuildRegionsMonotone(&ctx, *s.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *s.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.contours) ||
        !rcBuildPolyMesh(&ctx, *s.contours, cfg.maxVertsPerPoly, *s.polys) ||
        !rcBuildPolyMeshDetail(&ctx, *s.polys, *s.chf, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *s.detail))
        return problem = "building the polygons failed", false;
    // Reached when, for example, all the ground is too steep, too low or narrower than the agent.
    if (s.polys->npolys == 0) return problem = "no walkable surface", false;
    // Recast leaves the flags at zero, and the filter accepts just polygons carrying WALK_FLAG;
    // without this step queries would find nothing.
    for (int i = 0; i < s.polys->npolys; ++i) s.polys->flags[i] = WALK_FLAG;

    dtNavMeshCreateParams params{};
    params.verts = s.polys->verts;
    params.vertCount = s.polys->nverts;
    params.polys = s.polys->polys;
    params.polyAreas = s.polys->areas;
    params.polyFlags = s.polys->flags;
    params.polyCount = s.polys->npolys;
    params.nvp = s.polys->nvp;
    params.detailMeshes = s.detail->meshes;
    params.detailVerts = s.detail->verts;
    params.detailVertsCount = s.detail->nverts;
    params.detailTris = s.detail->tris;
    params.detailTriCount = s.detail->ntris;
    // Detour takes the agent's sizes in metres here, unlike the cell counts in cfg.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    rcVcopy(params.bmin, s.polys->bmin);
    rcVcopy(params.bmax, s.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return problem = "packing the polygons failed", false;
    mesh_.reset(dtAllocNavMesh());
    // With this flag the mesh owns `data` once init succeeds and frees it with the tile. On
    // failure ownership stays here, hence the dtFree.
    if (dtStatusFailed(mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return problem = "the polygon data was refused", false;
    }
    query_.reset(dtAllocNavMeshQuery());
    if (dtStatusFailed(query_->init(mesh_.get(), MAX_QUERY_NODES)))
        return problem = "the path search could not start", false;
    filter_ = std::make_unique<dtQueryFilter>();
    filter_->setIncludeFlags(WALK_FLAG);
    // Sized once for the longest path, with three floats per corner in straight_, so CalculatePath
    // needs no scratch allocation.
    polys_.resize(MAX_PATH_CORNERS);
    straight_.resize(MAX_PATH_CORNERS * 3);
    return true;
}

int NavMesh::PolygonCount() const {
    // The whole mesh is tile 0. The cast selects Detour's public const getTile, as the non-const
    // overload is private.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

// Half sizes of the search box: a radius of 0.5 and a height of 2 reach 1 m sideways and 2 m up
// and down.
glm::vec3 NavMesh::SnapExtents() const {
    return {settings_.agentRadius * 2.0f, settings_.agentHeight, settings_.agentRadius * 2.0f};
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& nearest) {
    // An empty hint skips the shortcut and forces the full search.
    SampleHint none;
    return SamplePosition(point, maxDistance, nearest, none);
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& nearest,
                             SampleHint& hint) {
    if (!std::isfinite(maxDistance) || maxDistance < 0.0f) return false;
    // Over a polygon within its climb, Detour's search ranks that polygon nearest (distance 0).
    float height = 0.0f;
    // Tries the polygon of the previous hit first. It is reused if still valid, if the point lies
    // over it and if the height gap fits both limits: with a climb of 0.4 and a maxDistance of
    // 0.2, a point 0.3 above it goes to the full search.
    if (hint.poly && query_->isValidPolyRef(hint.poly, filter_.get()) &&
        dtStatusSucceed(query_->getPolyHeight(hint.poly, &point.x, &height)) &&
        std::fabs(point.y - height) <= std::min(settings_.agentMaxClimb, maxDistance)) {
        nearest = {point.x, height, point.z};
        return true;
    }
    // Cleared before searching, so a miss does not leave an outdated polygon behind.
    hint.poly = 0;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float found[3];
    if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, filter_.get(), &ref, found)) ||
        !ref)
        return false;
    const glm::vec3 p(found[0], found[1], found[2]);
    // The search covers a box, whose corners lie about 1.73 times maxDistance away, so the real
    // distance is checked too. `nearest` is left unchanged on a miss.
    if (glm::length(p - point) > maxDistance) return false;
    nearest = p;
    hint.poly = ref;
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls it tight into
// corners. Returns false with an Invalid, empty path when an end has no mesh nearby or the search
// fails; a Partial path still returns true.
bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
    path.corners.clear();
    path.status = NavMeshPathStatus::Invalid;
    const glm::vec3 ext = SnapExtents();
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query_->findNearestPoly(&from.x, &ext.x, filter_.get(), &startRef, start);
    query_->findNearestPoly(&to.x, &ext.x, filter_.get(), &endRef, end);
    if (!startRef || !endRef) return false;
    auto* polys = reinterpret_cast<dtPolyRef*>(polys_.data());
    int polyCount = 0;
    const dtStatus status = query_->findPath(startRef, endRef, start, end, filter_.get(), polys,
                                             &polyCount, MAX_PATH_CORNERS);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    // The goal was not reached, so the path ends at the point of the last polygon closest to it.
    // The goal is copied first because `end` receives the result.
    if (polys[polyCount - 1] != endRef) {
        const float wanted[3] = {end[0], end[1], end[2]};
        query_->closestPointOnPoly(polys[polyCount - 1], wanted, end, nullptr);
    }
    int cornerCount = 0;
    query_->findStraightPath(start, end, polys, polyCount, straight_.data(), nullptr, nullptr,
                             &cornerCount, MAX_PATH_CORNERS);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(straight_[i * 3], straight_[i * 3 + 1], straight_[i * 3 + 2]);
    path.status = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef
                      ? NavMeshPathStatus::Partial
                      : NavMeshPathStatus::Complete;
    return true;
}

// Lists the polygon vertices first and the extra height-detail vertices after them, then writes
// three indices and one area per detail triangle.
void NavMesh::Triangulate(NavMeshTriangulation& out) const {
    out.vertices.clear();
    out.indices.clear();
    out.areas.clear();
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    if (!tile || !tile->header) return;
    const dtMeshHeader& h = *tile->header;
    for (int i = 0; i < h.vertCount; ++i)
        out.vertices.emplace_back(tile->verts[i * 3], tile->verts[i * 3 + 1],
                                  tile->verts[i * 3 + 2]);
    const int detailBase = h.vertCount;
    for (int i = 0; i < h.detailVertCount; ++i)
        out.vertices.emplace_back(tile->detailVerts[i * 3], tile->detailVerts[i * 3 + 1],
                                  tile->detailVerts[i * 3 + 2]);
    for (int p = 0; p < h.polyCount; ++p) {
        const dtPoly& poly = tile->polys[p];
        const dtPolyDetail& pd = tile->detailMeshes[p];
        for (int t = 0; t < pd.triCount; ++t) {
            // Each detail triangle takes four bytes: three corner numbers and a byte of edge
            // flags.
            const unsigned char* tri = &tile->detailTris[(pd.triBase + t) * 4];
            // Corner numbers below the polygon's vertex count refer to its own vertices, higher
            // ones to its detail vertices. With detailBase 100, vertBase 20 and 4 polygon
            // vertices, corner 5 becomes 100 + 20 + 5 - 4 = 121.
            for (int k = 0; k < 3; ++k)
                out.indices.push_back(tri[k] < poly.vertCount
                                          ? poly.verts[tri[k]]
                                          : detailBase + static_cast<int>(pd.vertBase) + tri[k] -
                                                poly.vertCount);
            // Recast's default walkable area is reported as 0; other area ids pass through
            // unchanged.
            out.areas.push_back(poly.getArea() == RC_WALKABLE_AREA ? 0 : poly.getArea());
        }
    }
}

}  // namespace platform
