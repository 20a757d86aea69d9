// Cost of 20 standing active ragdolls (the shipped stick-figure rig) that are pushed in turn,
// through our engine and done directly with Bullet in the same program, and the ratio.
//
// The scene: a static ground box 100 × 1 × 100 with its top at 0; 20 figures on a 5 × 4 grid
// 2 m apart. Every step one figure (in turn) gets 150 N on its spine muscle for that step;
// this sways it without knocking it over. Ours: one engine frame of one 0.02 s physics step
// (the ragdolls' pin and muscle drive, the balance behaviours, the world step, the animation
// and the mapping of the drawn figures). Bare: the same bodies, shapes, masses, damping,
// friction and joints (frames and limits read from the same prefab file), the same drive
// toward the rest pose written straight on Bullet bodies, and the same push.
// Counters: operator new per steady step (the last 100 of 300), how many figures are down
// (hips below 0.6 m) and the mean hips height at the end. The ratio ours / bare is printed.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "AllocationCounter.h"
#include "BareRagdolls.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/PlatformComponents.h"
#include "platform/scene/Resources.h"
#include "platform/time/Time.h"

namespace {

constexpr int FIGURES = 20;
constexpr int COLUMNS = 5;
constexpr float SPACING = 2.0f;
constexpr float PUSH = 150.0f;
constexpr int SPINE = 5;
constexpr int STEPS = 300;
constexpr int STEADY_STEPS = 100;
constexpr float DT = platform::Time::FIXED_STEP;

glm::vec3 Spot(int figure) {
    return {(figure % COLUMNS - 2) * SPACING, 0.0f, (figure / COLUMNS - 1.5f) * SPACING};
}

// ---- through our engine ----

class OurScene {
public:
    OurScene() : engine_(std::make_unique<platform::Engine>()) {
        using namespace platform;
        RegisterPlatformComponents();
        GameObject& ground = GameObject::Create("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {100, 1, 100};
        const GameObject* figure = Resources::LoadPrefab("Prefabs/StickFigure");
        for (int i = 0; i < FIGURES; ++i) {
            GameObject& copy = Instantiate(*figure);
            copy.GetTransform().SetPosition(Spot(i));
            ragdolls_.push_back(copy.GetComponentInChildren<ActiveRagdoll>());
        }
    }
    void Step(int step) {
        ragdolls_[step % FIGURES]->GetMuscle(SPINE)->Body()->AddForce({PUSH, 0, 0});
        engine_->Frame(DT);
    }
    float HipsHeight(int figure) const {
        return ragdolls_[figure]->GetMuscle(0)->GetTransform().Position().y;
    }

private:
    std::unique_ptr<platform::Engine> engine_;
    std::vector<platform::ActiveRagdoll*> ragdolls_;
};

// ---- straight Bullet ----

class BareScene {
public:
    BareScene() : ragdolls_(Spots()) {}
    void Step(int step) {
        ragdolls_.Push(step % FIGURES, SPINE, btVector3(PUSH, 0, 0));
        ragdolls_.Step();
    }
    float HipsHeight(int figure) const { return ragdolls_.HipsHeight(figure); }

private:
    static std::vector<glm::vec3> Spots() {
        std::vector<glm::vec3> out;
        for (int f = 0; f < FIGURES; ++f) out.push_back(Spot(f));
        return out;
    }
    bench::BareRagdolls ragdolls_;
};

template <class Scene>
void RunSteps(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    Scene scene;
    scene.Step(0);  // warm-up: our layer builds its bodies and joints at the first step
    long long steadyNews = 0;
    int step = 1;
    for (auto _ : state) {
        if (step == STEPS - STEADY_STEPS) steadyNews = bench::allocations.load();
        scene.Step(step++);
    }
    state.counters["new_per_steady_step"] =
        static_cast<double>(bench::allocations.load() - steadyNews) / STEADY_STEPS;
    int down = 0;
    double sum = 0;
    for (int f = 0; f < FIGURES; ++f) {
        const float y = scene.HipsHeight(f);
        down += y < 0.6f;
        sum += y;
    }
    state.counters["down"] = down;
    state.counters["mean_hips_y"] = sum / FIGURES;
}

void BM_OursRagdolls(benchmark::State& state) {
    RunSteps<OurScene>(state);
}
void BM_BareRagdolls(benchmark::State& state) {
    RunSteps<BareScene>(state);
}
BENCHMARK(BM_OursRagdolls)->Iterations(STEPS)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRagdolls)->Iterations(STEPS)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunComparing(argc, argv,
                               {{"20 ragdolls, one step", "BM_OursRagdolls", "BM_BareRagdolls"}});
}
