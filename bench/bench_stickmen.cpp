// Cost of 20 stickmen under the stream on the heaviest stickman level, against bare Bullet
// stepping the same ragdoll bodies and joints, and the ratio.
//
// Ours: the crowded yard (level 14: its own stickmen, fires kept burning, the hose on) with
// 20 more stickmen spread in front of the player where the stream lands; one engine frame of
// one 0.02 s physics step: wander, capsules, ragdoll drive, balance, the stream's pushes on the
// figures, the world step, animation, mapping and the level's own work. Bare: the 28 rigs of
// the same prefab (the 20 and the level's 8) on a ground box, each pushed on its spine as the
// stream pushes ours, driven toward its standing pose carried along at the wander's walking
// speed, each with a kinematic movement capsule (the prefab's size) that walks with it; one
// Bullet step.
//
// What both sides share: the rig's bodies, shapes, masses, damping, friction, joints and limits
// (read from the one prefab), no contacts between joined bodies, Bullet's default solver and
// broadphase, figures that never sleep (the drive wakes every body each step), bodies that walk
// out of their broadphase bounds, and a moving capsule per figure in the broadphase.
// What only ours does: the capsule's ground and slide casts, its broadphase pairs with the
// muscles it overlaps (a trigger on its own layer that no component hears: no narrow phase;
// the bare capsule pairs with nothing), the navigation crowd, the animator and the mapping of
// the drawn figure, the contact callbacks of the muscles, the level's own bodies and its
// ground, figures that turn, swing their limbs, tumble and lie on the ground (the balance
// behaviour lets the stream knock them over; the bare figures stay up), and the game's frame.
// The bare drive is the ragdoll's at full pin and muscle weight toward a pose that only moves
// along; ours follows the animated pose with the ragdoll's weights.
// Counters: operator new per steady frame (the last 100 of 300) and how many of the 20 are
// down (hips below 0.6 m) at the end.
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BareRagdolls.h"
#include "LevelRun.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "characters/CharacterController.h"
#include "platform/character/ActiveRagdoll.h"

namespace {

constexpr int HEAVIEST_LEVEL = 14;
constexpr int STICKMEN = 20;
constexpr int FRAMES = 300;
constexpr int STEADY_FRAMES = 100;
constexpr int SPINE = 5;
constexpr float STREAM_PUSH = 50.0f;
// The wander's speed on the navigation mesh: 0.7 of the prefab's maxWalkSpeed of 2 m/s (the
// median hips speed of ours measured 1.2 m/s).
constexpr float WALK_SPEED = 1.4f;

// Where the added stickmen stand: a 5 x 4 grid where the stream lands.
std::vector<glm::vec3> Spots() {
    std::vector<glm::vec3> out;
    for (int i = 0; i < STICKMEN; ++i)
        out.push_back({(i % 5 - 2) * 1.6f, 0.0f, 8.0f + (i / 5) * 1.6f});
    return out;
}

// The added stickmen and the level's own eight, for the bare side.
std::vector<glm::vec3> AllSpots() {
    std::vector<glm::vec3> out = Spots();
    for (const glm::vec3& at :
         {glm::vec3(-3, 0, 10), glm::vec3(2, 0, 11), glm::vec3(-6, 0, 12), glm::vec3(7, 0, 12),
          glm::vec3(0, 0, 15), glm::vec3(-3, 0, 17), glm::vec3(4, 0, 15), glm::vec3(9, 0, 9)})
        out.push_back(at);
    return out;
}

class OurYard {
public:
    OurYard() : run_(HEAVIEST_LEVEL) {
        const platform::GameObject* stickman = platform::Resources::LoadPrefab("Prefabs/Stickman");
        platform::GameObject& level = emberhold::Gameplay::Instance()->Owner();
        for (const glm::vec3& at : Spots()) {
            platform::GameObject& copy = platform::Instantiate(*stickman, &level);
            copy.GetTransform().SetPosition(at);
            stickmen_.push_back(copy.GetComponent<emberhold::CharacterController>());
        }
    }
    void Step() { run_.engine->Frame(bench::RAGDOLL_STEP); }
    float HipsHeight(int i) const {
        return stickmen_[static_cast<size_t>(i)]
            ->Ragdoll()
            ->GetMuscle(0)
            ->GetTransform()
            .Position()
            .y;
    }

private:
    bench::LevelRun run_;
    std::vector<emberhold::CharacterController*> stickmen_;
};

// The movement capsule of the stickman prefab: radius and height (m).
glm::vec2 CapsuleSize() {
    std::ifstream in(std::string(EMBERHOLD_ASSETS_DIR) + "/Prefabs/Stickman.json");
    const nlohmann::json prefab = nlohmann::json::parse(in);
    for (const auto& c : prefab["children"][0]["components"])
        if (c["type"] == "CustomAgentCharacter") return {c["radius"], c["height"]};
    return {0.3f, 1.8f};
}

class BareYard {
public:
    BareYard() : figures_(static_cast<int>(AllSpots().size())), ragdolls_(AllSpots()) {
        const glm::vec2 capsule = CapsuleSize();
        ragdolls_.AddCapsules(capsule.x, capsule.y);
        ragdolls_.Walk(btVector3(WALK_SPEED, 0, 0));
    }
    // The stream's push lands on every figure, as it keeps ours awake.
    void Step() {
        for (int i = 0; i < figures_; ++i) ragdolls_.Push(i, SPINE, btVector3(0, 0, STREAM_PUSH));
        ragdolls_.Step();
    }
    float HipsHeight(int i) const { return ragdolls_.HipsHeight(i); }

private:
    int figures_;
    bench::BareRagdolls ragdolls_;
};

template <class Scene>
void RunFrames(benchmark::State& state) {
    Scene scene;
    scene.Step();  // warm-up: bodies and joints are built at the first step
    long long steadyNews = 0;
    int frame = 1;
    for (auto _ : state) {
        if (frame++ == FRAMES - STEADY_FRAMES) steadyNews = bench::allocations.load();
        scene.Step();
    }
    state.counters["new_per_steady_frame"] =
        static_cast<double>(bench::allocations.load() - steadyNews) / STEADY_FRAMES;
    int down = 0;
    for (int i = 0; i < STICKMEN; ++i) down += scene.HipsHeight(i) < 0.6f;
    state.counters["down"] = down;
}

void BM_OursStickmen(benchmark::State& state) {
    RunFrames<OurYard>(state);
}
void BM_BareStickmen(benchmark::State& state) {
    RunFrames<BareYard>(state);
}
BENCHMARK(BM_OursStickmen)->Iterations(FRAMES)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStickmen)->Iterations(FRAMES)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunComparing(
        argc, argv,
        {{"20 stickmen under the stream, one step", "BM_OursStickmen", "BM_BareStickmen"}});
}
