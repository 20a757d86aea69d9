// The reference physics scene, through our physics layer and done directly with Bullet in the
// same run, side by side with the same answers.
//
// The scene (the bare-Bullet reference program in the shared perf folder, step for step): a
// static ground box 100 × 1 × 100 at the origin; 200 dynamic unit boxes of mass 1 in two layers
// of 10 × 10, 1.5 apart, from height 5; gravity 9.8, friction 1, no damping. Before each 0.02 s
// step: 50 closest-hit rays from y = 20 down to y = −10 and 50 sphere overlaps of radius 1 at
// y = 1, at the same 50 points of the reference's LCG (seed 12345, x then z). 50 warm-up steps,
// then 1000 timed ones; five repetitions, the median of the CPU time is printed.
//
// Where the answers differ: our overlap test is exact for boxes, while Bullet's contact test
// rounds box edges by its collision margin (0.04 m) and so finds about 2.4 % fewer overlaps, all
// at edges and corners (with a margin near 0 Bullet finds the same 252009). Rays, ray hits on
// boxes and the settled boxes agree.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "AllocationCounter.h"
#include "BareBulletWorld.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr int BOXES = 200;
constexpr int POINTS = 50;
constexpr int WARM_UP_STEPS = 50;
constexpr int TIMED_STEPS = 1000;
constexpr float DT = 0.02f;
constexpr float GRAVITY = 9.8f;
constexpr float FRICTION = 1.0f;
constexpr float RAY_FROM = 20.0f, RAY_TO = -10.0f;
constexpr float PROBE_HEIGHT = 1.0f, PROBE_RADIUS = 1.0f;

struct Point {
    float x, z;
};

// The reference's LCG, uniform in [-10, 10).
const std::vector<Point>& Points() {
    static const std::vector<Point> points = [] {
        unsigned long long seed = 12345;
        auto rnd = [&seed] {
            seed = (seed * 1103515245ULL + 12345ULL) % 2147483648ULL;
            return seed / 2147483648.0 * 20.0 - 10.0;
        };
        std::vector<Point> out;
        for (int i = 0; i < POINTS; ++i) {
            const double x = rnd();
            out.push_back({static_cast<float>(x), static_cast<float>(rnd())});
        }
        return out;
    }();
    return points;
}

glm::vec3 BoxStart(int i) {
    return {(i % 10 - 4.5f) * 1.5f, 5 + (i / 100) * 1.5f, (i / 10 % 10 - 4.5f) * 1.5f};
}

/// What a run answers: totals over the timed steps, as the reference prints them.
struct Answers {
    long rays = 0, rayBoxes = 0, overlaps = 0;
    double queryUs = 0;
};

// Thread CPU time rather than the wall clock: the build machines are shared, and a step
// preempted halfway would count another program's work.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(t.tv_sec * 1000000000LL + t.tv_nsec));
    }
};

// ---- through our physics layer ----

class OurScene {
public:
    OurScene() : engine_(std::make_unique<platform::Engine>()) {
        using platform::GameObject;
        engine_->Physics().SetGravity({0, -GRAVITY, 0});
        engine_->Physics().SetFriction(FRICTION);
        GameObject& ground = GameObject::Create("Ground");
        auto& groundBox = ground.AddComponent<platform::BoxCollider>();
        groundBox.size = {100, 1, 100};
        ground_ = &groundBox;
        for (int i = 0; i < BOXES; ++i) {
            GameObject& box = GameObject::Create("Box");
            box.GetTransform().SetPosition(BoxStart(i));
            auto& rb = box.AddComponent<platform::Rigidbody>();
            rb.drag = rb.angularDrag = 0.0f;
            box.AddComponent<platform::BoxCollider>();
            boxes_.push_back(&box);
        }
        found_.reserve(64);
    }

    void Step(Answers& a) {
        platform::PhysicsWorld& world = engine_->Physics();
        const auto q0 = Clock::now();
        for (const Point& p : Points()) {
            if (!world.Raycast({p.x, RAY_FROM, p.z}, {0, -1, 0}, RAY_FROM - RAY_TO,
                               platform::PhysicsWorld::ALL_LAYERS, hit_))
                continue;
            ++a.rays;
            a.rayBoxes += hit_.collider.Get() != ground_;
        }
        for (const Point& p : Points())
            a.overlaps +=
                static_cast<long>(world.OverlapSphere({p.x, PROBE_HEIGHT, p.z}, PROBE_RADIUS,
                                                      platform::PhysicsWorld::ALL_LAYERS, found_));
        a.queryUs += std::chrono::duration<double, std::micro>(Clock::now() - q0).count();
        world.Step(DT);
    }

    double MeanBoxY() const {
        double sum = 0;
        for (const auto* box : boxes_) sum += box->GetTransform().Position().y;
        return sum / BOXES;
    }

private:
    std::unique_ptr<platform::Engine> engine_;
    platform::Collider* ground_ = nullptr;
    std::vector<platform::GameObject*> boxes_;
    std::vector<platform::Collider*> found_;
    platform::RaycastHit hit_;
};

// ---- bare Bullet, as the reference program does it ----

class BareScene {
public:
    BareScene()
        : world_(bare_.World()),
          groundShape_(btVector3(50, 0.5f, 50)),
          boxShape_(btVector3(0.5f, 0.5f, 0.5f)),
          probeShape_(PROBE_RADIUS) {
        world_.setGravity(btVector3(0, -GRAVITY, 0));
        Add(groundShape_, 0, btVector3(0, 0, 0));
        for (int i = 0; i < BOXES; ++i) {
            const glm::vec3 p = BoxStart(i);
            Add(boxShape_, 1, btVector3(p.x, p.y, p.z));
        }
        probe_.setCollisionShape(&probeShape_);
    }
    ~BareScene() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }

    void Step(Answers& a) {
        const auto q0 = Clock::now();
        for (const Point& p : Points()) {
            const btVector3 from(p.x, RAY_FROM, p.z), to(p.x, RAY_TO, p.z);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world_.rayTest(from, to, cb);
            if (!cb.hasHit()) continue;
            ++a.rays;
            a.rayBoxes += cb.m_collisionObject != bodies_[0].get();
        }
        for (const Point& p : Points()) {
            probe_.getWorldTransform().setOrigin(btVector3(p.x, PROBE_HEIGHT, p.z));
            Overlap cb;
            world_.contactTest(&probe_, cb);
            a.overlaps += static_cast<long>(cb.hit.size()) - (cb.hit.empty() ? 0 : 1);
        }
        a.queryUs += std::chrono::duration<double, std::micro>(Clock::now() - q0).count();
        world_.stepSimulation(DT, 1, DT);
    }

    double MeanBoxY() const {
        double sum = 0;
        for (int i = 1; i <= BOXES; ++i) sum += bodies_[i]->getWorldTransform().getOrigin().y();
        return sum / BOXES;
    }

private:
    // Distinct objects the probe penetrates, itself included.
    struct Overlap : btCollisionWorld::ContactResultCallback {
        std::set<const btCollisionObject*> hit;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            if (cp.getDistance() > 0) return 0;
            hit.insert(a->getCollisionObject());
            hit.insert(b->getCollisionObject());
            return 0;
        }
    };

    void Add(btBoxShape& shape, btScalar mass, const btVector3& pos) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(pos);
        info.m_friction = FRICTION;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(bodies_.back().get());
    }

    bench::BareBulletWorld bare_;
    btDiscreteDynamicsWorld& world_;
    btBoxShape groundShape_;
    btBoxShape boxShape_;
    btSphereShape probeShape_;
    btCollisionObject probe_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

template <class Scene>
void RunScene(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    Scene scene;
    Answers a;
    for (int i = 0; i < WARM_UP_STEPS; ++i) scene.Step(a);
    a = {};
    const long long news = bench::allocations.load();
    for (auto _ : state) scene.Step(a);
    const double steps = static_cast<double>(state.iterations());
    state.counters["queries_us"] = a.queryUs / steps;
    state.counters["ray_hits"] = static_cast<double>(a.rays);
    state.counters["ray_box_hits"] = static_cast<double>(a.rayBoxes);
    state.counters["overlap_hits"] = static_cast<double>(a.overlaps);
    state.counters["mean_box_y"] = scene.MeanBoxY();
    state.counters["new_per_step"] = static_cast<double>(bench::allocations.load() - news) / steps;
}

void BM_Ours(benchmark::State& state) {
    RunScene<OurScene>(state);
}
void BM_Bullet(benchmark::State& state) {
    RunScene<BareScene>(state);
}
BENCHMARK(BM_Ours)->Iterations(TIMED_STEPS)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bullet)->Iterations(TIMED_STEPS)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// Keeps the median of each benchmark's repetitions, then prints both sides and the ratio.
class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            Median& m = medians_[run.run_name.function_name];
            m.us = run.cpu_accumulated_time / static_cast<double>(run.iterations) * 1e6;
            for (const auto& [name, counter] : run.counters) m.counters[name] = counter.value;
        }
    }
    void Print() const {
        const auto ours = medians_.find("BM_Ours"), bare = medians_.find("BM_Bullet");
        if (ours == medians_.end() || bare == medians_.end()) return;
        PrintSide("ours  ", ours->second);
        PrintSide("bullet", bare->second);
        const double step = ours->second.us - ours->second.counters.at("queries_us");
        const double bareStep = bare->second.us - bare->second.counters.at("queries_us");
        std::printf(
            "ratio ours/bullet (median of 5): %.3f whole, %.3f step alone, %.3f queries\n",
            ours->second.us / bare->second.us, step / bareStep,
            ours->second.counters.at("queries_us") / bare->second.counters.at("queries_us"));
    }

private:
    struct Median {
        double us = 0;
        std::map<std::string, double> counters;
    };
    static void PrintSide(const char* name, const Median& m) {
        const auto& c = m.counters;
        std::printf(
            "%s: %.1f us/step (queries %.1f)  ray_hits=%.0f ray_box_hits=%.0f overlap_hits=%.0f "
            "mean_box_y=%.3f\n",
            name, m.us, c.at("queries_us"), c.at("ray_hits"), c.at("ray_box_hits"),
            c.at("overlap_hits"), c.at("mean_box_y"));
    }

    std::map<std::string, Median> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print();
    benchmark::Shutdown();
    return 0;
}
