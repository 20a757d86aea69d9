// A frame of each shipped level, headless, while the hose sprays at a fire: the game's whole
// per-frame cost (physics steps, the stream, particles, the rider), and the heap allocations a
// frame makes once warmed up (the stream's guide points and mesh must make none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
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

constexpr float FRAME = 1.0f / 60.0f;

struct LevelRun {
    platform::PreferenceStore prefs;
    std::unique_ptr<platform::Engine> engine;

    explicit LevelRun(int level) {
        platform::Log::SetQuiet(true);
        emberhold::Game::RegisterComponents();
        SingletonBase::ResetAll();
        GameManager::Initialized = true;
        platform::PreferenceStore::SetCurrent(&prefs);
        engine = std::make_unique<platform::Engine>();
        Profile::Instance()->SetLevel(level);
        engine->Scenes().LoadScene("Gameplay", platform::LoadSceneMode::Single);
        // Fires that never go out keep the level in play for as long as the benchmark runs.
        for (Fire* f : emberhold::Gameplay::Instance->Owner().GetComponentsInChildren<Fire>())
            f->deadTime = 1e9f;
        emberhold::Gameplay::Instance->Play();
        engine->GetInput().InjectTouchDown({270, 560});
        for (int i = 0; i < 120; ++i)
            engine->Frame(FRAME);  // warm-up: the stream reaches its length
    }
    ~LevelRun() {
        engine.reset();
        platform::PreferenceStore::SetCurrent(nullptr);
    }
};

void BM_LevelFrame(benchmark::State& state) {
    LevelRun run(static_cast<int>(state.range(0)));
    long long frames = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        run.engine->Frame(FRAME);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / frames;
    state.counters["playing"] = emberhold::Gameplay::Instance->IsPlaying();
}

void BM_StreamRebuild(benchmark::State& state) {
    LevelRun run(1);
    auto* hose =
        emberhold::Gameplay::Instance->Owner().GetComponentInChildren<emberhold::WaterThrower>();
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

BENCHMARK(BM_LevelFrame)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
