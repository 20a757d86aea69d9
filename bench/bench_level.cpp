// A frame of each shipped level, headless, while the hose sprays at a fire: the game's whole
// per-frame cost (physics steps, the stream, particles, the rider or the walking figures), and
// the heap allocations a frame makes once warmed up (the stream's guide points and mesh must make
// none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "LevelRun.h"
#include "app/Game.h"
#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "core/SingletonBase.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "player/WaterThrower.h"
#include "progression/Profile.h"
#include "targets/Fire.h"

namespace {

using bench::FRAME;
using bench::LevelRun;

void BM_LevelFrame(benchmark::State& state) {
    LevelRun run(static_cast<int>(state.range(0)));
    long long frames = 0, allocating = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        const long long start = bench::allocations.load();
        run.engine->Frame(FRAME);
        allocating += bench::allocations.load() != start;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / frames;
    // Events (a kick, a collected hand) may allocate; the frames between them must not.
    state.counters["allocating_frames"] = static_cast<double>(allocating) / frames;
    state.counters["playing"] = emberhold::Gameplay::Instance()->IsPlaying();
}

void BM_StreamRebuild(benchmark::State& state) {
    LevelRun run(1);
    auto* hose =
        emberhold::Gameplay::Instance()->Owner().GetComponentInChildren<emberhold::WaterThrower>();
    long long rebuilds = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        hose->CreateStream(12.0f, emberhold::WaterThrower::RADIUS);
        ++rebuilds;
    }
    state.counters["allocs_per_rebuild"] =
        static_cast<double>(bench::allocations.load() - before) / rebuilds;
}

}  // namespace

BENCHMARK(BM_LevelFrame)->DenseRange(1, 30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
