// Cost of rebuilding the water stream's mesh once a frame, and proof that a steady stream
// allocates nothing after warm-up: every operator new in the process is counted.
//
// BM_StrokeRebuild   a typical stream: 20 centre points, an 8-point outline, wobble on.
// BM_BareCorners     the same corner transforms done with plain glm matrices into a fixed
//                    buffer: the floor the mesh build is measured against.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "AllocationCounter.h"
#include "platform/diagnostics/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/Stroke.h"

namespace {

constexpr int CENTRE_POINTS = 20;
constexpr int OUTLINE_POINTS = 8;

// Corners run counter-clockwise from (0.1, 0); k = 2 gives about (0, 0.1). The first corner is not
// repeated at the end, so whoever walks the outline has to wrap from the last corner to the first.
std::vector<glm::vec2> Octagon() {
    std::vector<glm::vec2> outline;
    for (int k = 0; k < OUTLINE_POINTS; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / OUTLINE_POINTS;
        outline.push_back({0.1f * std::cos(a), 0.1f * std::sin(a)});
    }
    return outline;
}

// A stream arc 0.5 m a point, bending a little more every frame like a moving aim.
void Arc(std::vector<glm::vec3>& points, int frame) {
    // Cycles through 0 to 0.98 and snaps back to 0 every 50 frames, so the shape stays bounded
    // however many iterations run.
    const float bend = 0.02f * static_cast<float>(frame % 50);
    for (int i = 0; i < CENTRE_POINTS; ++i) {
        const float s = 0.5f * static_cast<float>(i);
        // Writes in place, so the caller must size the vector to CENTRE_POINTS first. z grows by
        // 0.5 a point, so neighbours never coincide and each segment has a direction.
        points[i] = {bend * s * s * 0.1f, 1.5f + 0.3f * s - 0.04f * s * s, s};
    }
}

void BM_StrokeRebuild(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::GameObject stream("Stream");
    platform::GameObject section("Section");
    auto& polygon = section.AddComponent<platform::PolygonOutline>();
    polygon.points = Octagon();
    stream.AddComponent<platform::MeshRenderer>();
    auto& stroke = stream.AddComponent<emberhold::Stroke>();
    stroke.polygon = &polygon;
    stroke.curve = platform::FloatCurve::Linear(0.0f, 1.0f, 1.0f, 2.5f);
    stroke.noiseScale = 0.3f;
    stroke.Init();
    std::vector<glm::vec3> points(CENTRE_POINTS);
    int frame = 0;
    // These builds go uncounted, so storage set up by the first ones does not fail the check at
    // the end.
    for (int warm = 0; warm < 3; ++warm) {
        Arc(points, frame++);
        stroke.CreateMesh(points);
    }
    {
        // A zero result means nothing unless the counter works, so one deliberate allocation must
        // raise it. DoNotOptimize keeps the compiler from removing the new and delete pair.
        const long long check = bench::allocations.load();
        auto probe = std::make_unique<int>(1);
        benchmark::DoNotOptimize(probe.get());
        probe.reset();
        if (bench::allocations.load() == check)
            state.SkipWithError("the allocation counter is not counting");
    }
    // Read after the probe, whose own allocation would otherwise be charged to the stream.
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Arc(points, frame++);
        stroke.CreateMesh(points);
        benchmark::DoNotOptimize(stroke.GetMesh()->Vertices().data());
    }
    // Taken before any counter is stored, because inserting into state.counters allocates too.
    const long long allocated = bench::allocations.load() - before;
    state.counters["allocs_per_rebuild"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(stroke.GetMesh()->VertexCount());
    // Tests the total, since one allocation in a million rebuilds would vanish in the average.
    if (allocated != 0) state.SkipWithError("a steady rebuild allocated");
}
BENCHMARK(BM_StrokeRebuild);

void BM_BareCorners(benchmark::State& state) {
    std::vector<glm::vec3> points(CENTRE_POINTS);
    const std::vector<glm::vec2> outline = Octagon();
    // Four corners for each side of each segment: 4 * 19 * 8 = 608, exactly what w reaches every
    // frame. Allocated once, outside the timed loop.
    std::vector<glm::vec3> out(4 * (CENTRE_POINTS - 1) * OUTLINE_POINTS);
    int frame = 0;
    for (auto _ : state) {
        Arc(points, frame++);
        size_t w = 0;
        for (int i = 0; i + 1 < CENTRE_POINTS; ++i) {
            // Both ends of a segment share this rotation, so its two rings are parallel.
            const glm::quat r = platform::Transform::LookRotation(points[i + 1] - points[i]);
            const glm::mat4 near = glm::translate(glm::mat4(1.0f), points[i]) * glm::mat4_cast(r);
            const glm::mat4 far =
                glm::translate(glm::mat4(1.0f), points[i + 1]) * glm::mat4_cast(r);
            for (int k = 0; k < OUTLINE_POINTS; ++k) {
                const glm::vec4 a(outline[k], 0.0f, 1.0f);
                // The modulo closes the ring: side 7 joins corner 7 to corner 0.
                const glm::vec4 b(outline[(k + 1) % OUTLINE_POINTS], 0.0f, 1.0f);
                out[w++] = glm::vec3(near * a);
                out[w++] = glm::vec3(far * a);
                out[w++] = glm::vec3(far * b);
                out[w++] = glm::vec3(near * b);
            }
        }
        // Together these two calls force the corner writes to happen, though nothing reads them.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareCorners);

}  // namespace

BENCHMARK_MAIN();
