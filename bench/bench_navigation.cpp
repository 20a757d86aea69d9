// 30 agents walking and re-pathing on the largest shipped level: the engine's NavMeshAgent and
// NavMeshSurface against bare Detour doing the same requests and reads on a mesh baked the same
// way, in the same run. Both sides take the same start points and the same list of
// destinations; an agent asks for the next one on arrival and every 1.5 s. The bare side
// repeats the engine's Recast set-up on purpose: it must not call the engine.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "AllocationCounter.h"
#include "LevelRun.h"
#include "RatioReporter.h"
#include "core/Level.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/Lifetime.h"

namespace {

constexpr int LARGEST_LEVEL = 6;
constexpr int AGENTS = 30;
constexpr int FRAMES = 600;
// A request takes the next entry whichever agent asks, and the index wraps modulo this count, so
// after 512 requests the list starts over.
constexpr int DESTINATIONS = 512;
constexpr int REPATH_FRAMES = 90;
constexpr float ARRIVED = 0.5f;

// The level, its triangles and the shared start points and destinations.
struct Setup {
    // `level` points into the scene this run loads, so the run has to live as long as the rest of
    // the setup.
    bench::LevelRun run{LARGEST_LEVEL};
    Level* level = nullptr;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    std::vector<glm::vec3> starts, destinations;

    Setup() {
        level = platform::FindObjectOfType<Level>();
        // These triangles feed the bare bake only; our side bakes through the surface component.
        platform::NavMeshGeometry::Collect(level->Owner(), 0xFFFFFFFFu, vertices, indices);
        platform::NavMeshTriangulation tri;
        level->GetComponent<platform::NavMeshSurface>()->Mesh()->Triangulate(tri);
        // A fixed seed gives every run the same points. The arithmetic wraps at 32 bits, and the
        // shift drops the low bits, which repeat quickly in such a generator; the first draw is
        // 87628868 >> 8 = 342300.
        uint32_t seed = 12345;
        auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
        auto point = [&] {
            // Picks a triangle by index, not by area, so small triangles get as many points as
            // large ones. The mesh must hold at least one triangle, or the modulo divides by zero.
            const size_t t = next() % tri.areas.size();
            float a = (next() & 0xFFFF) / 65535.0f, b = (next() & 0xFFFF) / 65535.0f;
            // Folds the half of the unit square outside the triangle back in: a = 0.8, b = 0.7
            // becomes 0.2, 0.3. Without it such points could lie off the mesh.
            if (a + b > 1.0f) a = 1.0f - a, b = 1.0f - b;
            const glm::vec3 p0 = tri.vertices[tri.indices[t * 3]];
            return p0 + (tri.vertices[tri.indices[t * 3 + 1]] - p0) * a +
                   (tri.vertices[tri.indices[t * 3 + 2]] - p0) * b;
        };
        // Starts and destinations come from one random sequence, so changing AGENTS also shifts
        // every destination.
        for (int i = 0; i < AGENTS; ++i) starts.push_back(point());
        for (int i = 0; i < DESTINATIONS; ++i) destinations.push_back(point());
    }
};

// Built on the first call, which each benchmark makes before its timed loop, so loading the level
// is never timed. All later calls get the same level and points.
Setup& Shared() {
    static Setup setup;
    return setup;
}

// What both sides count, to show they did the same work.
struct Tally {
    long long repaths = 0;
    double distance = 0.0;
    int polygons = 0;
    void Report(benchmark::State& state, long long news, double frames) const {
        state.counters["repaths_per_frame"] = repaths / frames;
        // `distance` sums one reading per agent per frame, hence the division by both.
        state.counters["mean_remaining_m"] = distance / (frames * AGENTS);
        state.counters["polygons"] = polygons;
        state.counters["new_per_frame"] = news / frames;
    }
};

// ---- ours ----

void BM_OursBake(benchmark::State& state) {
    Setup& s = Shared();
    auto* surface = s.level->GetComponent<platform::NavMeshSurface>();
    for (auto _ : state) {
        // The cache is emptied inside the timed part before each bake, so no iteration can start
        // from a mesh cached by the one before.
        platform::NavMesh::ClearCache();
        surface->Bake();
    }
    state.counters["polygons"] = surface->Mesh()->PolygonCount();
}

void BM_OursAgents(benchmark::State& state) {
    Setup& s = Shared();
    auto* surface = s.level->GetComponent<platform::NavMeshSurface>();
    surface->Bake();
    surface->Crowd();  // made before the clock starts, as at level start
    std::vector<platform::NavMeshAgent*> agents;
    for (int i = 0; i < AGENTS; ++i) {
        auto& o = platform::GameObject::Create("Agent", &s.level->Owner());
        o.GetTransform().SetPosition(s.starts[i]);
        auto& a = o.AddComponent<platform::NavMeshAgent>();
        a.updatePosition = a.updateRotation = false;
        // Must equal `ap.radius` on the bare side, or the two crowds steer differently.
        a.radius = 0.4f;
        a.Warp(s.starts[i]);  // in the crowd from the start, as on the bare side
        agents.push_back(&a);
    }
    Tally tally;
    tally.polygons = surface->Mesh()->PolygonCount();
    int nextDestination = 0, frame = 0;
    // Read after the agents exist, so creating them does not count as per-frame allocation.
    const long long news = bench::allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < AGENTS; ++i) {
            platform::NavMeshAgent& a = *agents[i];
            const float remaining = a.RemainingDistance();
            // The offset spreads the timed requests: 3i runs from 0 to 87, so agent 0 asks at
            // frames 0, 90, ... and agent 1 at 87, 177, ..., never two in one frame. Over 600
            // frames that makes 200 requests, 0.333 a frame; arrivals come on top. More than 30
            // agents would start to share frames.
            if ((frame + i * 3) % REPATH_FRAMES == 0 || (a.HasPath() && remaining < ARRIVED)) {
                a.SetDestination(s.destinations[nextDestination++ % DESTINATIONS]);
                ++tally.repaths;
            }
            tally.distance += remaining;
            benchmark::DoNotOptimize(a.DesiredVelocity());
        }
        // Ticks the surface directly instead of running an engine frame, which keeps the rest of
        // the level out of the measured time.
        surface->Tick(bench::FRAME);
        ++frame;
    }
    tally.Report(state, bench::allocations.load() - news, frame);
    // The scene is shared with later repetitions, so the agents must leave it. The engine frame
    // that follows is outside the timed loop.
    for (auto* a : agents) platform::Destroy(a->Owner());
    s.run.engine->Frame(bench::FRAME);
}

// ---- bare Detour ----

struct BareMesh {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    // The query refers to the mesh, so it goes first. Both free functions accept null.
    ~BareMesh() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

int BarePolygons(const dtNavMesh& mesh) {
    return mesh.getTile(0)->header->polyCount;
}

// The engine's bake, step for step, with the default settings.
void BareBake(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
              BareMesh& out) {
    // Default settings, not those of the level's surface: the two bakes match only while the
    // surface keeps the defaults.
    const platform::NavMeshSettings st;
    const int nv = static_cast<int>(vertices.size()), nt = static_cast<int>(indices.size() / 3);
    // Reads the vectors as one flat float array, which needs tightly packed vec3s and at least one
    // vertex.
    const float* verts = &vertices[0].x;
    rcConfig cfg{};
    cfg.cs = st.cellSize;
    cfg.ch = st.cellHeight;
    cfg.walkableSlopeAngle = st.agentMaxSlope;
    // Recast wants whole cells. Height and radius round up and climb rounds down, so rounding
    // never lets an agent through a tighter gap or up a higher step: a climb of 0.5 with cells of
    // 0.2 gives 2, not 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / st.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(st.agentMaxClimb / st.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / st.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / st.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells: 64 is a patch of 8 × 8, 400 one of 20 × 20.
    cfg.minRegionArea = 64;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = st.cellSize * 6.0f;
    cfg.detailSampleMaxError = st.cellHeight;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    rcContext ctx(false);
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pm = rcAllocPolyMesh();
    rcPolyMeshDetail* dm = rcAllocPolyMeshDetail();
    // Marking only touches triangles within the slope limit; the steeper ones keep this null area
    // and stay unwalkable.
    std::vector<unsigned char> areas(nt, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, indices.data(), nt,
                            areas.data());
    rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    rcRasterizeTriangles(&ctx, verts, nv, indices.data(), areas.data(), nt, *solid,
                         cfg.walkableClimb);
    // This filter makes spans walkable while the next two take walkability away, so it runs first;
    // run last, it could bring back spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
    // Shrinks the walkable area by the agent's radius, so that paths can treat the agent as a
    // point. It has to happen before regions are cut from that area.
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    // The monotone partition needs no distance field, so none is built beforehand.
    rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
    rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm);
    rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm);
    // Query filters refuse a polygon whose flags share no bit with their include mask. Bit 1 is
    // the one BM_BareAgents sets in the crowd's filter.
    for (int i = 0; i < pm->npolys; ++i) pm->flags[i] = 1;
    dtNavMeshCreateParams p{};
    p.verts = pm->verts;
    p.vertCount = pm->nverts;
    p.polys = pm->polys;
    p.polyAreas = pm->areas;
    p.polyFlags = pm->flags;
    p.polyCount = pm->npolys;
    p.nvp = pm->nvp;
    p.detailMeshes = dm->meshes;
    p.detailVerts = dm->verts;
    p.detailVertsCount = dm->nverts;
    p.detailTris = dm->tris;
    p.detailTriCount = dm->ntris;
    // World units here, unlike the cell counts in `cfg`.
    p.walkableHeight = st.agentHeight;
    p.walkableRadius = st.agentRadius;
    p.walkableClimb = st.agentMaxClimb;
    rcVcopy(p.bmin, pm->bmin);
    rcVcopy(p.bmax, pm->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    dtCreateNavMeshData(&p, &data, &size);
    out.mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands `data` to the mesh, which frees it with the tile; it must not be
    // freed here as well.
    out.mesh->init(data, size, DT_TILE_FREE_DATA);
    out.query = dtAllocNavMeshQuery();
    out.query->init(out.mesh, 2048);
    // The tile data holds its own copy of what it needs, so the intermediate results can go.
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pm);
    rcFreePolyMeshDetail(dm);
}

void BM_BareBake(benchmark::State& state) {
    Setup& s = Shared();
    int polygons = 0;
    for (auto _ : state) {
        // Local to the iteration, so freeing the mesh is timed too, and the polygon count has to
        // be read before the body ends.
        BareMesh mesh;
        BareBake(s.vertices, s.indices, mesh);
        polygons = BarePolygons(*mesh.mesh);
    }
    state.counters["polygons"] = polygons;
}

float BareRemaining(const dtCrowdAgent& ag) {
    const bool pending = ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    // With no corners yet or a path still being searched, the straight line to the target stands
    // in. The return also guards the `ncorners - 1` index below.
    if (ag.ncorners == 0 || pending) return dtVdist(ag.npos, ag.targetPos);
    float total = 0.0f;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        total += dtVdist(from, &ag.cornerVerts[i * 3]);
        from = &ag.cornerVerts[i * 3];
    }
    // The crowd keeps only the next few corners. If the last is not the path's end, the rest is
    // added as a straight line: corners 3 m and then 4 m on, with the target 5 m further, give 12.
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
        total += dtVdist(from, ag.corridor.getTarget());
    return total;
}

void BM_BareAgents(benchmark::State& state) {
    Setup& s = Shared();
    BareMesh mesh;
    BareBake(s.vertices, s.indices, mesh);
    dtCrowd* crowd = dtAllocCrowd();
    // Room for 128 agents; AGENTS must not exceed it.
    crowd->init(128, 2.0f, mesh.mesh);
    crowd->getEditableFilter(0)->setIncludeFlags(1);
    dtCrowdAgentParams ap{};
    ap.radius = 0.4f;
    ap.height = 2.0f;
    ap.maxAcceleration = 8.0f;
    ap.maxSpeed = 3.5f;
    ap.collisionQueryRange = ap.radius * 12.0f;
    ap.pathOptimizationRange = ap.radius * 30.0f;
    ap.separationWeight = 2.0f;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                     DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    ap.obstacleAvoidanceType = 3;
    int ids[AGENTS];
    bool moving[AGENTS] = {};
    for (int i = 0; i < AGENTS; ++i) ids[i] = crowd->addAgent(&s.starts[i].x, &ap);
    const float ext[3] = {0.8f, 2.0f, 0.8f};
    Tally tally;
    tally.polygons = BarePolygons(*mesh.mesh);
    int nextDestination = 0, frame = 0;
    const long long news = bench::allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < AGENTS; ++i) {
            const dtCrowdAgent& ag = *crowd->getAgent(ids[i]);
            // An agent that was never given a target is not in the FAILED state, so `moving` is
            // what keeps its unset target position out of the sum.
            const bool hasPath = moving[i] && ag.targetState != DT_CROWDAGENT_TARGET_FAILED;
            const float remaining = hasPath ? BareRemaining(ag) : 0.0f;
            if ((frame + i * 3) % REPATH_FRAMES == 0 || (hasPath && remaining < ARRIVED)) {
                const glm::vec3& d = s.destinations[nextDestination++ % DESTINATIONS];
                dtPolyRef ref = 0;
                float nearest[3];
                mesh.query->findNearestPoly(&d.x, ext, crowd->getFilter(0), &ref, nearest);
                // `ref` stays 0 when no polygon lies within the search box. The agent then counts
                // as having no path and waits for its next timed turn, though the attempt is still
                // tallied.
                moving[i] = ref && crowd->requestMoveTarget(ids[i], ref, nearest);
                ++tally.repaths;
            }
            tally.distance += remaining;
            benchmark::DoNotOptimize(ag.nvel);
        }
        crowd->update(bench::FRAME, nullptr);
        ++frame;
    }
    tally.Report(state, bench::allocations.load() - news, frame);
    // The crowd uses the mesh, which `mesh` releases on return, so it is freed before that.
    dtFreeCrowd(crowd);
}

BENCHMARK(BM_OursBake)->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBake)->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);
// Iterations are fixed so both sides simulate the same 600 frames, and each repetition begins
// again from the start points.
BENCHMARK(BM_OursAgents)->Iterations(FRAMES)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareAgents)->Iterations(FRAMES)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The names must match the registered functions exactly. A pair with a side missing, for
    // example filtered out on the command line, prints no ratio.
    return bench::RunComparing(
        argc, argv,
        {{"bake of the largest level", "BM_OursBake", "BM_BareBake"},
         {"30 agents walking and re-pathing, per frame", "BM_OursAgents", "BM_BareAgents"}});
}
