// Cost of the object model: one headless frame of a large scene whose hooks do nothing, and a
// deep copy of a prefab. A bare loop making the same virtual calls gives the floor to compare to.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"

namespace {

using platform::GameObject;
using platform::Ref;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int SCENE_OBJECTS = 2000;  // two components each
constexpr int PREFAB_OBJECTS = 200;

class IdleA : public platform::Component {
protected:
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

class IdleB : public platform::Component {
protected:
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

class Mover : public platform::Component {
public:
    float speed = 1.0f;
    glm::vec3 axis{0, 1, 0};
    Ref<GameObject> target;
    static void Reflect(platform::TypeBuilder<Mover>& t) {
        t.Field("speed", &Mover::speed).Field("axis", &Mover::axis).Field("target", &Mover::target);
    }
};

class Health : public platform::Component {
public:
    int hp = 100;
    Ref<Mover> partner;
    std::vector<Ref<GameObject>> friends;
    static void Reflect(platform::TypeBuilder<Health>& t) {
        t.Field("hp", &Health::hp)
            .Field("partner", &Health::partner)
            .Field("friends", &Health::friends);
    }
};

/// An engine with nothing but quiet logs.
std::unique_ptr<platform::Engine> NewEngine() {
    platform::Log::SetQuiet(true);
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<Mover>("BenchMover");
    r.Register<Health>("BenchHealth");
    return std::make_unique<platform::Engine>();
}

void BM_SceneFrame(benchmark::State& state) {
    auto engine = NewEngine();
    // Forty roots of fifty objects, each a chain of small fans, so look-ups have depth too.
    std::vector<GameObject*> all;
    for (int i = 0; i < SCENE_OBJECTS; ++i) {
        GameObject* parent = i % 50 == 0 ? nullptr : all[i - 1 - (i % 3 == 0)];
        GameObject& obj = GameObject::Create("o", parent);
        obj.AddComponent<IdleA>();
        obj.AddComponent<IdleB>();
        all.push_back(&obj);
    }
    engine->Frame(FRAME);  // Start for everyone
    for (auto _ : state) engine->Frame(FRAME);
    state.counters["components"] = 2.0 * SCENE_OBJECTS;
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<platform::Component>> comps;
    for (int i = 0; i < SCENE_OBJECTS; ++i) {
        comps.push_back(std::make_unique<IdleA>());
        comps.push_back(std::make_unique<IdleB>());
    }
    // The engine calls FixedUpdate in five frames of six, Update and LateUpdate in every frame.
    struct Caller : platform::Component {
        static void Call(platform::Component& c, int hook) {
            auto& open = static_cast<Caller&>(c);
            if (hook == 0) open.Update();
            if (hook == 1) open.LateUpdate();
            if (hook == 2) open.FixedUpdate();
        }
    };
    for (auto _ : state) {
        for (int hook = 0; hook < 3; ++hook) {
            for (auto& c : comps) Caller::Call(*c, hook);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_BareVirtualCalls)->Unit(benchmark::kMicrosecond);

/// A dormant tree of PREFAB_OBJECTS objects, each with a Mover and a Health that refer to
/// their parent, a sibling component and a few objects elsewhere in the tree.
std::unique_ptr<GameObject> BuildPrefab() {
    auto root = std::make_unique<GameObject>("Prefab");
    std::vector<GameObject*> nodes{root.get()};
    for (int i = 1; i < PREFAB_OBJECTS; ++i) {
        GameObject& parent = *nodes[(i - 1) / 6];
        nodes.push_back(&parent.AdoptChild(std::make_unique<GameObject>("n")));
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        GameObject& n = *nodes[i];
        n.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 1});
        Mover& m = n.AddComponent<Mover>();
        m.target = n.Parent() ? n.Parent() : root.get();
        Health& h = n.AddComponent<Health>();
        h.partner = &m;
        h.friends = {Ref<GameObject>(nodes[i / 2]), Ref<GameObject>(nodes[(i * 7) % nodes.size()])};
    }
    return root;
}

void BM_InstantiatePrefab(benchmark::State& state) {
    auto engine = NewEngine();
    const auto prefab = BuildPrefab();
    for (auto _ : state) {
        GameObject& copy = platform::Instantiate(*prefab);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        platform::Destroy(copy);
        engine->Frame(FRAME);
        state.ResumeTiming();
    }
    state.counters["objects"] = PREFAB_OBJECTS;
}
BENCHMARK(BM_InstantiatePrefab)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
