// Cost of one physics step with the queries the water tool makes, through our physics layer
// and done directly with Bullet in the same program, and the ratio between the two.
//
// The scene: a static ground box 100 × 1 × 100 at height 0; 200 dynamic unit boxes of mass 1
// in two layers of 10 × 10, 1.5 apart, from height 5, centred on the origin; steps of 0.02 s.
// Before each step: 50 closest-hit rays straight down from height 20 and 50 sphere overlaps of
// radius 1 at height 1, at the same 50 fixed pseudo-random (x, z) in [-10, 10].
//
// BM_OursStep / BM_BareStep        queries + one step, 300 steps from the drop (fall, settle,
//                                  sleep), the same number of steps on both sides.
// BM_OursQueries / BM_BareQueries  the queries alone on the settled scene.
// Bare Bullet uses rayTest with ClosestRayResultCallback and contactTest with a sphere object.
// contactTest also reports shapes a little apart, so the bare side keeps touching points only,
// as a careful caller would. Every operator new of the process and every Bullet allocation is
// counted after a warm-up query; the counters report them per step over the whole run and over
// the last 100 steps (*_settled). The ratios ours / bare are printed at the end.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>
#include "AllocationCounter.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {
std::atomic<long long> bulletAllocations{0};

void* CountedBulletAlloc(size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) {
    std::free(p);
}
}  // namespace

namespace {

constexpr int GRID = 10;
constexpr float SPACING = 1.5f;
constexpr float DROP_HEIGHT = 5.0f;
constexpr int QUERIES = 50;
constexpr float RAY_HEIGHT = 20.0f;
constexpr float RAY_LENGTH = 100.0f;
constexpr float OVERLAP_HEIGHT = 1.0f;
constexpr float OVERLAP_RADIUS = 1.0f;
constexpr int STEPS = 300;
constexpr int SETTLED_STEPS = 100;  // the last steps, when the boxes rest
constexpr float DT = platform::Time::FIXED_STEP;

struct Spot {
    float x, z;
};

// The same 50 spots every run: a small linear congruential generator, not the shared Random.
const std::vector<Spot>& Spots() {
    static const std::vector<Spot> spots = [] {
        std::vector<Spot> out;
        uint32_t s = 12345u;
        auto next = [&s] {
            s = s * 1664525u + 1013904223u;
            return static_cast<float>(s >> 8) / static_cast<float>(1u << 24) * 20.0f - 10.0f;
        };
        for (int i = 0; i < QUERIES; ++i) {
            const float x = next();
            out.push_back({x, next()});
        }
        return out;
    }();
    return spots;
}

template <class Fn>
void ForEachBoxPosition(Fn&& fn) {
    for (int level = 0; level < 2; ++level)
        for (int i = 0; i < GRID; ++i)
            for (int k = 0; k < GRID; ++k)
                fn((static_cast<float>(i) - 4.5f) * SPACING, DROP_HEIGHT + level * SPACING,
                   (static_cast<float>(k) - 4.5f) * SPACING);
}

// ---- through our physics layer ----

class OurScene {
public:
    OurScene() : engine_(std::make_unique<platform::Engine>()) {
        using platform::GameObject;
        GameObject& ground = GameObject::Create("Ground");
        ground.AddComponent<platform::BoxCollider>().size = {100, 1, 100};
        ForEachBoxPosition([](float x, float y, float z) {
            GameObject& box = GameObject::Create("Box");
            box.GetTransform().SetPosition({x, y, z});
            auto& rb = box.AddComponent<platform::Rigidbody>();
            rb.angularDrag = 0.0f;  // bare Bullet bodies have no damping either
            box.AddComponent<platform::BoxCollider>();
        });
        found_.reserve(64);
    }

    /// Casts and overlaps at every spot; returns hits and colliders found.
    void Queries(long long& hits, long long& overlaps) {
        platform::PhysicsWorld& world = engine_->Physics();
        platform::RaycastHit hit;
        for (const Spot& s : Spots())
            hits += world.Raycast({s.x, RAY_HEIGHT, s.z}, {0, -1, 0}, RAY_LENGTH,
                                  platform::PhysicsWorld::ALL_LAYERS, hit);
        for (const Spot& s : Spots())
            overlaps += static_cast<long long>(
                world.OverlapSphere({s.x, OVERLAP_HEIGHT, s.z}, OVERLAP_RADIUS,
                                    platform::PhysicsWorld::ALL_LAYERS, found_));
    }
    void Step() { engine_->Physics().Step(DT); }

private:
    std::unique_ptr<platform::Engine> engine_;
    std::vector<platform::Collider*> found_;
};

// ---- straight Bullet ----

class BareScene {
public:
    BareScene()
        : dispatcher_(&config_),
          world_(&dispatcher_, &broadphase_, &solver_, &config_),
          groundShape_(btVector3(50, 0.5f, 50)),
          boxShape_(btVector3(0.5f, 0.5f, 0.5f)),
          querySphere_(OVERLAP_RADIUS) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        bodies_.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape_)));
        world_.addRigidBody(bodies_.back().get());
        btVector3 inertia;
        boxShape_.calculateLocalInertia(1, inertia);
        ForEachBoxPosition([&](float x, float y, float z) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape_, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(x, y, z));
            bodies_.push_back(std::make_unique<btRigidBody>(info));
            world_.addRigidBody(bodies_.back().get());
        });
        query_.setCollisionShape(&querySphere_);
        found_.reserve(64);
    }
    ~BareScene() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }

    void Queries(long long& hits, long long& overlaps) {
        for (const Spot& s : Spots()) {
            const btVector3 from(s.x, RAY_HEIGHT, s.z), to(s.x, RAY_HEIGHT - RAY_LENGTH, s.z);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            world_.rayTest(from, to, ray);
            hits += ray.hasHit();
        }
        for (const Spot& s : Spots()) {
            query_.setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(s.x, OVERLAP_HEIGHT, s.z)));
            found_.clear();
            Collector collector(found_, &query_);
            world_.contactTest(&query_, collector);
            overlaps += static_cast<long long>(found_.size());
        }
    }
    void Step() { world_.stepSimulation(DT, 0); }

private:
    struct Collector : btCollisionWorld::ContactResultCallback {
        Collector(std::vector<const btCollisionObject*>& found, const btCollisionObject* own)
            : out(found), self(own) {}
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                                 int, const btCollisionObjectWrapper* b, int, int) override {
            // contactTest also reports near misses: only touching points count.
            if (point.getDistance() > 0) return 0;
            const btCollisionObject* other =
                a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
            for (const btCollisionObject* o : out)
                if (o == other) return 0;
            out.push_back(other);
            return 0;
        }
        std::vector<const btCollisionObject*>& out;
        const btCollisionObject* self;
    };

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape groundShape_;
    btBoxShape boxShape_;
    btSphereShape querySphere_;
    btCollisionObject query_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<const btCollisionObject*> found_;
};

template <class Scene>
void RunSteps(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    Scene scene;
    long long hits = 0, overlaps = 0;
    scene.Queries(hits, overlaps);  // warm-up: our layer builds its shapes at the first query
    hits = overlaps = 0;
    const long long news = bench::allocations.load(), bullets = bulletAllocations.load();
    long long settledNews = 0, settledBullets = 0, step = 0;
    for (auto _ : state) {
        if (step++ == STEPS - SETTLED_STEPS) {
            settledNews = bench::allocations.load();
            settledBullets = bulletAllocations.load();
        }
        scene.Queries(hits, overlaps);
        scene.Step();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["new_per_step"] = static_cast<double>(bench::allocations.load() - news) / steps;
    state.counters["bullet_allocs_per_step"] =
        static_cast<double>(bulletAllocations.load() - bullets) / steps;
    state.counters["new_settled"] =
        static_cast<double>(bench::allocations.load() - settledNews) / SETTLED_STEPS;
    state.counters["bullet_settled"] =
        static_cast<double>(bulletAllocations.load() - settledBullets) / SETTLED_STEPS;
    state.counters["ray_hits"] = static_cast<double>(hits) / steps;
    state.counters["overlaps"] = static_cast<double>(overlaps) / steps;
}

template <class Scene>
void RunQueries(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    Scene scene;
    for (int i = 0; i < STEPS; ++i) scene.Step();
    long long hits = 0, overlaps = 0;
    const long long news = bench::allocations.load();
    for (auto _ : state) scene.Queries(hits, overlaps);
    const double runs = static_cast<double>(state.iterations());
    state.counters["new_per_run"] = static_cast<double>(bench::allocations.load() - news) / runs;
    state.counters["overlaps"] = static_cast<double>(overlaps) / runs;
}

void BM_OursStep(benchmark::State& state) {
    RunSteps<OurScene>(state);
}
void BM_BareStep(benchmark::State& state) {
    RunSteps<BareScene>(state);
}
void BM_OursQueries(benchmark::State& state) {
    RunQueries<OurScene>(state);
}
void BM_BareQueries(benchmark::State& state) {
    RunQueries<BareScene>(state);
}
BENCHMARK(BM_OursStep)->Iterations(STEPS)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStep)->Iterations(STEPS)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OursQueries)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareQueries)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(&CountedBulletAlloc, &BulletFree);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("queries + step", "BM_OursStep", "BM_BareStep");
    reporter.PrintRatio("queries alone", "BM_OursQueries", "BM_BareQueries");
    benchmark::Shutdown();
    return 0;
}
