// Drawing one frame of the heaviest shipped level (the most renderers and particles once it
// plays) in a real OpenGL context: the CPU time the drawing thread spends issuing it (the
// benchmark's time), the wall time including waits for the rasterizer (wall_ms: with Mesa's
// software renderer that is the "GPU"), the draw calls it takes and the heap allocations a
// warmed-up frame makes, at high quality (shadows) and low. A second benchmark loads the
// heaviest level with 128 more fires and their edge markers and splits the frame into the
// game's update and the drawing. Needs a display (run under scripts/virtual-display.sh) or
// SDL_VIDEODRIVER=offscreen; without either it skips with a message. Targets: at most 1.65 ms
// of CPU at high quality, 1 ms at low, and under 150 draw calls a frame.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "AllocationCounter.h"
#include "LevelRun.h"
#include "app/Game.h"
#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "core/LevelSelection.h"
#include "core/SingletonBase.h"
#include "platform/Engine.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FontLocator.h"
#include "platform/diagnostics/Log.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/Profile.h"
#include "targets/Fire.h"

namespace {

using bench::FRAME;
using bench::LevelRun;
constexpr glm::ivec2 SCREEN{540, 960};

// How much the running level gives the renderer to draw.
size_t Weight() {
    size_t particles = 0;
    for (const auto* e : platform::ParticleEffect::All()) particles += e->ParticleCount();
    return platform::MeshRenderer::All().size() * 10 + particles;
}

// The shipped level numbers: Levels/level001, level002, ... while they exist.
int HeaviestLevel() {
    int best = 1;
    size_t bestWeight = 0;
    for (int n = 1; n < 1000; ++n) {
        if (!platform::Resources::Find(emberhold::LevelSelection::ResourcePath(n), ".json")) break;
        const LevelRun run(n);
        const size_t weight = Weight();
        if (weight > bestWeight) {
            best = n;
            bestWeight = weight;
        }
    }
    return best;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::unique_ptr<platform::DesktopWindow> OpenWindow(std::string& error) {
    return platform::DesktopWindow::Open(SCREEN, "bench_draw", error);
}

// The drawing set-up both benchmarks share: a window, the heaviest level (with `extraFires`)
// and a warmed-up renderer at `quality`; null after a skip message.
struct DrawRun {
    std::unique_ptr<platform::DesktopWindow> window;
    std::unique_ptr<LevelRun> run;
    std::unique_ptr<platform::GlRenderer> renderer;
    int level = 0;

    static std::unique_ptr<DrawRun> Start(benchmark::State& state, int extraFires,
                                          platform::RenderQuality quality) {
        auto d = std::make_unique<DrawRun>();
        std::string error;
        d->window = OpenWindow(error);
        if (!d->window) {
            state.SkipWithError(
                ("no window (" + error +
                 "); run under scripts/virtual-display.sh or with SDL_VIDEODRIVER=offscreen")
                    .c_str());
            return nullptr;
        }
        d->level = HeaviestLevel();
        d->run = std::make_unique<LevelRun>(d->level, extraFires);
        std::vector<unsigned char> font;
        if (const auto path = platform::FontLocator::Find())
            font = platform::FontLocator::ReadFont(*path);
        std::vector<unsigned char> display;
        if (const auto path = platform::FontLocator::FindDisplay())
            display = platform::FontLocator::ReadFont(*path);
        d->renderer = std::make_unique<platform::GlRenderer>(std::move(font), std::move(display));
        d->renderer->SetQuality(quality);
        for (int i = 0; i < 30; ++i) {  // warm-up: meshes, textures and glyphs uploaded
            d->run->engine->Frame(FRAME);
            d->renderer->DrawFrame(SCREEN);
            glFinish();
        }
        return d;
    }
};

platform::RenderQuality QualityArg(const benchmark::State& state) {
    return state.range(0) ? platform::RenderQuality::High : platform::RenderQuality::Low;
}

void BM_DrawHeaviestLevel(benchmark::State& state) {
    const auto d = DrawRun::Start(state, 0, QualityArg(state));
    if (!d) return;
    LevelRun& run = *d->run;
    platform::GlRenderer& renderer = *d->renderer;
    state.SetLabel(platform::RenderQualityName(QualityArg(state)));
    long long frames = 0, allocations = 0, drawCalls = 0, bytes = 0;
    double cpu = 0.0, wall = 0.0;
    for (auto _ : state) {
        run.engine->Frame(FRAME);
        const long long before = bench::allocations.load();
        const double cpuStart = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        renderer.DrawFrame(SCREEN);
        const double seconds = ThreadSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += bench::allocations.load() - before;
        state.SetIterationTime(seconds);
        cpu += seconds;
        drawCalls += renderer.Stats().drawCalls;
        bytes += renderer.Stats().bytesUploaded;
        ++frames;
        glFinish();  // the GPU's share is not the CPU's cost; keep it from piling up
    }
    state.counters["level"] = d->level;
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
    state.counters["cpu_ms"] = cpu * 1000.0 / static_cast<double>(frames);
    state.counters["wall_ms"] = wall * 1000.0 / static_cast<double>(frames);
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / static_cast<double>(frames);
    state.counters["meshes"] = renderer.Stats().meshes;
    state.counters["particles"] = renderer.Stats().particles;
    state.counters["vertices"] = static_cast<double>(renderer.Stats().vertices);
    state.counters["ui_quads"] = renderer.Stats().uiQuads;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}

// Game update and drawing CPU and allocations per frame with 128 extra burning fires, each with
// its marker.
void BM_FrameWith128Fires(benchmark::State& state) {
    const auto d = DrawRun::Start(state, 128, QualityArg(state));
    if (!d) return;
    state.SetLabel(platform::RenderQualityName(QualityArg(state)));
    long long frames = 0, updateAllocations = 0, drawAllocations = 0;
    double update = 0.0, draw = 0.0;
    for (auto _ : state) {
        const long long a0 = bench::allocations.load();
        const double t0 = ThreadSeconds();
        d->run->engine->Frame(FRAME);
        const double t1 = ThreadSeconds();
        const long long a1 = bench::allocations.load();
        d->renderer->DrawFrame(SCREEN);
        const double t2 = ThreadSeconds();
        updateAllocations += a1 - a0;
        drawAllocations += bench::allocations.load() - a1;
        state.SetIterationTime(t2 - t0);
        update += t1 - t0;
        draw += t2 - t1;
        ++frames;
        glFinish();
    }
    const auto perFrame = [&](double v) { return v / static_cast<double>(frames); };
    state.counters["update_ms"] = perFrame(update) * 1000.0;
    state.counters["draw_ms"] = perFrame(draw) * 1000.0;
    state.counters["draw_calls"] = d->renderer->Stats().drawCalls;
    state.counters["particles"] = d->renderer->Stats().particles;
    state.counters["allocs_per_frame"] =
        perFrame(static_cast<double>(updateAllocations + drawAllocations));
    state.counters["update_allocs"] = perFrame(static_cast<double>(updateAllocations));
    state.counters["draw_allocs"] = perFrame(static_cast<double>(drawAllocations));
}

}  // namespace

BENCHMARK(BM_DrawHeaviestLevel)
    ->ArgName("high")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWith128Fires)
    ->ArgName("high")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
