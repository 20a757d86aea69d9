// Cost of 20 stickmen under the blower's stream on the heaviest stickman level, against bare
// Bullet stepping the same ragdoll bodies and joints in the same drive states, and the ratio.
//
// Ours: the blower garden (level 14: its own three stickmen, fires kept burning, the player's
// blower on) with 20 more stickmen spread in front of the player where the stream lands; one
// engine frame of one 0.02 s physics step: wander, capsules, ragdoll drive, balance, the stream's
// pushes on the figures, the world step, animation, mapping and the level's own work. Each frame
// it also copies every figure's pin and muscle weight and whether it is off balance to a table (23
// figures, three numbers each; reserved before the run). Bare: the 23 rigs of the same prefab (the
// 20 and the level's three, where ours stood when the run began) on a ground box, each pushed on
// its spine as the stream pushes ours and driven with the weights ours had in the same frame of
// the same repetition (taken from that table before the timed loop), toward its standing pose:
// carried along at the wander's walking speed while balanced, and while off balance following its
// hips as the game's capsule does, so it gets up where it fell; each with a kinematic movement
// capsule (the prefab's size) that moves with the pose; one Bullet step.
//
// What both sides share: the rig's bodies, shapes, masses, damping, friction, joints and limits
// (read from the one prefab), no contacts between joined bodies, Bullet's default solver and
// broadphase, figures that never sleep (the drive wakes every body each step), the drive's weights
// frame by frame (figures that lose their balance go limp, fall and get up over the same frames),
// bodies that walk out of their broadphase bounds, and a moving capsule per figure in the
// broadphase.
// What only ours does: the capsule's ground and slide casts, its broadphase pairs with the muscles
// it overlaps (a trigger on its own layer that no component hears: no narrow phase; the bare
// capsule pairs with nothing), the navigation crowd, the animator and the mapping of the drawn
// figure, the contact callbacks of the muscles, the level's own bodies and its ground, figures
// that turn and swing their limbs, the stream's push on every muscle of the figures in its zone,
// fallen or not (it blows fallen figures along the ground, some off its edge; the bare push is
// 50 N on the spine), and the game's frame. The bare drive is the ragdoll's at ours' weights
// toward a pose that only moves along; ours follows the animated pose.
// Counters: operator new per steady frame (the last 100 of 300) and how many of the 20 are down
// (hips below 0.6 m) at the end; the bare rows also show ours' count of the repetition they
// repeat. When ours is filtered out, the bare side runs ours untimed first to get the weights.
#include <algorithm>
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
// The rig's hip joint above the feet (m).
constexpr float HIPS_HEIGHT = 0.95f;

// Where the added stickmen stand: a 5 x 4 grid where the stream lands.
std::vector<glm::vec3> Spots() {
    std::vector<glm::vec3> out;
    for (int i = 0; i < STICKMEN; ++i)
        out.push_back({(i % 5 - 2) * 1.6f, 0.0f, 8.0f + (i / 5) * 1.6f});
    return out;
}

// One figure's drive in one frame of ours.
struct Drive {
    float pin, muscle;
    bool offBalance;
};

// What our figures' drive did in one run, for the bare side to repeat.
struct Recording {
    std::vector<glm::vec3> spots;  // every figure's feet when the run began, the added first
    std::vector<Drive> frames;     // spots.size() a frame, from the warm-up step on
    int down = 0;                  // of the added, at the end
};

// One per repetition of ours, in order; the bare side's repetition n repeats the n-th.
std::vector<Recording> recordings;

class OurYard {
public:
    explicit OurYard(Recording& out) : run_(HEAVIEST_LEVEL), out_(out) {
        const platform::GameObject* stickman = platform::Resources::LoadPrefab("Prefabs/Stickman");
        platform::GameObject& level = emberhold::Gameplay::Instance()->Owner();
        for (const glm::vec3& at : Spots()) {
            platform::GameObject& copy = platform::Instantiate(*stickman, &level);
            copy.GetTransform().SetPosition(at);
            AddFigure(*copy.GetComponent<emberhold::CharacterController>());
        }
        for (auto* c : level.GetComponentsInChildren<emberhold::CharacterController>())
            if (!c->IsPlayer && c->Ragdoll() &&
                std::find(figures_.begin(), figures_.end(), c) == figures_.end())
                AddFigure(*c);
        out.frames.reserve((FRAMES + 1) * figures_.size());
    }
    void Step() {
        run_.engine->Frame(bench::RAGDOLL_STEP);
        for (size_t i = 0; i < figures_.size(); ++i)
            out_.frames.push_back(
                {ragdolls_[i]->pinWeight, ragdolls_[i]->muscleWeight, figures_[i]->falling});
    }
    float HipsHeight(int i) const {
        return ragdolls_[static_cast<size_t>(i)]->GetMuscle(0)->GetTransform().Position().y;
    }

private:
    void AddFigure(emberhold::CharacterController& c) {
        figures_.push_back(&c);
        ragdolls_.push_back(c.Ragdoll());
        const glm::vec3 hips = c.Ragdoll()->GetMuscle(0)->GetTransform().Position();
        out_.spots.push_back({hips.x, hips.y - HIPS_HEIGHT, hips.z});
    }

    bench::LevelRun run_;
    Recording& out_;
    std::vector<emberhold::CharacterController*> figures_;
    std::vector<platform::ActiveRagdoll*> ragdolls_;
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
    explicit BareYard(const Recording& ours)
        : ours_(ours), figures_(static_cast<int>(ours.spots.size())), ragdolls_(ours.spots) {
        const glm::vec2 capsule = CapsuleSize();
        ragdolls_.AddCapsules(capsule.x, capsule.y);
        ragdolls_.Walk(btVector3(WALK_SPEED, 0, 0));
    }
    // Each figure gets ours' weights of this frame; the stream's push lands on every figure,
    // as it keeps ours awake.
    void Step() {
        const Drive* drive = &ours_.frames[static_cast<size_t>(frame_++ * figures_)];
        for (int i = 0; i < figures_; ++i) {
            ragdolls_.SetDrive(i, drive[i].pin, drive[i].muscle, drive[i].offBalance);
            ragdolls_.Push(i, SPINE, btVector3(0, 0, STREAM_PUSH));
        }
        ragdolls_.Step();
    }
    float HipsHeight(int i) const { return ragdolls_.HipsHeight(i); }

private:
    const Recording& ours_;
    int figures_;
    int frame_ = 0;
    bench::BareRagdolls ragdolls_;
};

template <class Scene>
int Down(const Scene& scene) {
    int down = 0;
    for (int i = 0; i < STICKMEN; ++i) down += scene.HipsHeight(i) < 0.6f;
    return down;
}

template <class Scene>
void RunFrames(benchmark::State& state, Scene& scene) {
    scene.Step();  // warm-up: bodies and joints are built at the first step
    long long steadyNews = 0;
    int frame = 1;
    for (auto _ : state) {
        if (frame++ == FRAMES - STEADY_FRAMES) steadyNews = bench::allocations.load();
        scene.Step();
    }
    state.counters["new_per_steady_frame"] =
        static_cast<double>(bench::allocations.load() - steadyNews) / STEADY_FRAMES;
    state.counters["down"] = Down(scene);
}

// Ours' run for the bare side when ours was not run (filtered out): stepped, not timed.
void RecordOurs(Recording& out) {
    OurYard yard(out);
    for (int frame = 0; frame <= FRAMES; ++frame) yard.Step();
    out.down = Down(yard);
}

void BM_OursStickmen(benchmark::State& state) {
    Recording& recording = recordings.emplace_back();
    OurYard yard(recording);
    RunFrames(state, yard);
    recording.down = Down(yard);
}
void BM_BareStickmen(benchmark::State& state) {
    static size_t repetition = 0;
    if (repetition == recordings.size()) RecordOurs(recordings.emplace_back());
    const Recording& ours = recordings[repetition++];
    BareYard yard(ours);
    RunFrames(state, yard);
    state.counters["ours_down"] = ours.down;
}
BENCHMARK(BM_OursStickmen)->Iterations(FRAMES)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStickmen)->Iterations(FRAMES)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunComparing(
        argc, argv,
        {{"20 stickmen under the stream, one step", "BM_OursStickmen", "BM_BareStickmen"}});
}
