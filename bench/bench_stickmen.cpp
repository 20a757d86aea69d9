// Cost of 20 stickmen under the blower's stream on the heaviest stickman level, against bare
// Bullet stepping the same ragdoll bodies and joints in the same drive states under the same
// pushes, and the ratio.
//
// Ours: the blower garden (level 14: its own three stickmen, fires kept burning, the player's
// blower on) with 20 more stickmen spread in front of the player where the stream lands; one
// engine frame of one 0.02 s physics step: wander, capsules, ragdoll drive, balance, the blower's
// pushes, the world step, animation, mapping and the level's own work. Each frame it also copies,
// for each of its 23 figures, the pin and muscle weight, whether it is off balance and the
// direction of the blower's push if its zone held the figure's capsule that step, to a table
// reserved before the run.
//
// Bare: the 23 rigs of the same prefab (the 20 and the level's three, where ours stood when the
// run began) among the level's own bodies, driven with the weights ours had in the same
// frame of the same repetition (taken from that table before the timed loop), toward its standing
// pose: carried along at the wander's walking speed while balanced, and while off balance
// following its hips as the game's capsule does, so it gets up where it fell. Where ours was blown
// that frame, each of its muscles gets the prefab's blow (120 N along that direction plus up to 30
// N of noise) at its joint, as ours do. Each figure has a kinematic movement capsule (the prefab's
// size) that moves with the pose; one Bullet step.
//
// What both sides share: the rig's bodies, shapes, masses, damping, friction, joints and limits
// (read from the one prefab), no contacts between joined bodies, Bullet's default solver and
// broadphase, figures that never sleep (the drive wakes every body each step), the level's bodies
// (every collider of our loaded scene outside the figures, the ground among them: the same
// shapes, sizes, poses, static, kinematic, dynamic or trigger, read from ours after it loaded),
// the same layers and the same rules of which pairs form (a bare overlap filter reads them from
// Bullet's group, mask and user index), the drive's weights frame by frame (figures that lose their
// balance go limp, fall and get up over the same frames), the blower's pushes on the same figures
// in the same frames (it keeps blowing a fallen figure while its capsule is in the zone, so fallen
// figures slide along the ground and some go off its edge), bodies that walk out of their
// broadphase bounds, and a moving capsule per figure in the broadphase that pairs with nothing (a
// trigger on its own layer that no component hears).
//
// What only ours does: finding what the blower's zone holds, the capsule's ground and slide casts,
// the navigation crowd, the animator and the mapping of the drawn figure, the contact callbacks of
// the muscles, figures that turn and swing their limbs, and the game's frame. The bare drive is the
// ragdoll's at ours' weights toward a pose that only moves along; ours follows the animated pose.
// Counters: operator new per steady frame (the last 100 of 300), broadphase pairs per step, and
// how many of the 20 are down (hips below 0.6 m) at the end; the bare rows also show ours' count of
// the repetition they repeat. Both worlds' collision object counts are printed once. When ours is
// filtered out, the bare side runs ours untimed first to get the table. Five repetitions a side,
// run in turn (ours, the bare one repeating it, ours...); the ratio is of the fastest of each side.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BareLevel.h"
#include "BarePairFilter.h"
#include "BareRagdolls.h"
#include "LevelBodies.h"
#include "LevelRun.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "characters/CharacterController.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/physics/Collider.h"
#include "player/AirThrower.h"

namespace {

constexpr int HEAVIEST_LEVEL = 14;
constexpr int STICKMEN = 20;
constexpr int FRAMES = 300;
constexpr int STEADY_FRAMES = 100;
constexpr int REPETITIONS = 5;
// The stickman prefab's BlowMuscle: the push on each muscle (N) and its random part's size.
constexpr float BLOW_FORCE = 120.0f;
constexpr float BLOW_NOISE = 30.0f;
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

// One figure's drive in one frame of ours, and the blower's push on it (the direction; zero
// when not pushed).
struct Drive {
    float pin, muscle;
    bool offBalance;
    glm::vec3 blow;
};

// What our figures' drive did in one run, for the bare side to repeat.
struct Recording {
    std::vector<glm::vec3> spots;  // every figure's feet when the run began, the added first
    std::vector<Drive> frames;     // spots.size() a frame, from the warm-up step on
    int down = 0;                  // of the added, at the end
    bench::LevelBodies level;      // every collider outside the figures, the ground among them
    bench::BareFilter muscles, capsules;  // our figures' layers and roles
    int objects = 0;                      // in our world after the first step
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
        blower_ = level.GetComponentInChildren<emberhold::AirThrower>();
        out.frames.reserve((FRAMES + 1) * figures_.size());
        CaptureLevel();
    }
    void Step() {
        // The blower pushes what is in its zone only after a step that saw a fire there.
        const bool blows = blower_ && blower_->prevDetectFire;
        run_.engine->Frame(bench::RAGDOLL_STEP);
        pairs_ += run_.engine->Physics().PairCount();
        if (out_.objects == 0) out_.objects = run_.engine->Physics().ObjectCount();
        for (size_t i = 0; i < figures_.size(); ++i)
            out_.frames.push_back({ragdolls_[i]->pinWeight, ragdolls_[i]->muscleWeight,
                                   figures_[i]->falling, blows ? Blow(i) : glm::vec3(0.0f)});
    }
    float HipsHeight(int i) const {
        return ragdolls_[static_cast<size_t>(i)]->GetMuscle(0)->GetTransform().Position().y;
    }
    /// Broadphase pairs summed over the steps so far.
    long long Pairs() const { return pairs_; }

private:
    void CaptureLevel() {
        const platform::PhysicsWorld& physics = run_.engine->Physics();
        std::vector<const platform::GameObject*> roots, figures;
        for (const auto& root : run_.engine->Scenes().ActiveScene().Roots())
            roots.push_back(root.get());
        for (const auto* c : figures_) figures.push_back(&c->Owner());
        out_.level.Capture(roots, figures, physics);
        const auto* muscle = ragdolls_[0]->GetMuscle(0)->GetComponent<platform::Collider>();
        out_.muscles = bench::FilterOf(*muscle, physics);
        out_.capsules = bench::FilterOf(*capsules_[0], physics);
    }
    // The blower's push is found by the figure's movement capsule; it points away from the
    // blower.
    glm::vec3 Blow(size_t i) const {
        const auto& zone = blower_->hitColliders;
        if (std::find(zone.begin(), zone.end(), capsules_[i]) == zone.end()) return glm::vec3(0);
        const glm::vec3 away =
            capsules_[i]->GetTransform().Position() - blower_->GetTransform().Position();
        const float length = glm::length(away);
        return length > 1e-6f ? away / length : blower_->GetTransform().Forward();
    }
    void AddFigure(emberhold::CharacterController& c) {
        figures_.push_back(&c);
        ragdolls_.push_back(c.Ragdoll());
        capsules_.push_back(c.Character()->GetComponent<platform::Collider>());
        const glm::vec3 hips = c.Ragdoll()->GetMuscle(0)->GetTransform().Position();
        out_.spots.push_back({hips.x, hips.y - HIPS_HEIGHT, hips.z});
    }

    bench::LevelRun run_;
    Recording& out_;
    std::vector<emberhold::CharacterController*> figures_;
    std::vector<platform::ActiveRagdoll*> ragdolls_;
    std::vector<platform::Collider*> capsules_;
    emberhold::AirThrower* blower_ = nullptr;
    long long pairs_ = 0;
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
        ragdolls_.World().getPairCache()->setOverlapFilterCallback(&filter_);
        ragdolls_.RemoveGround();
        ragdolls_.Filter(ours.muscles, ours.capsules);
        level_ = std::make_unique<bench::BareLevel>(ours.level.Bodies(), ragdolls_.World());
    }
    // Each figure gets ours' weights and blower push of this frame.
    void Step() {
        const Drive* drive = &ours_.frames[static_cast<size_t>(frame_++ * figures_)];
        for (int i = 0; i < figures_; ++i) {
            ragdolls_.SetDrive(i, drive[i].pin, drive[i].muscle, drive[i].offBalance);
            if (drive[i].blow != glm::vec3(0.0f)) Blow(i, drive[i].blow);
        }
        ragdolls_.Step();
        pairs_ += ragdolls_.World().getPairCache()->getNumOverlappingPairs();
    }
    float HipsHeight(int i) const { return ragdolls_.HipsHeight(i); }
    /// Broadphase pairs summed over the steps so far.
    long long Pairs() const { return pairs_; }
    /// Collision objects in the bare world.
    int Objects() { return ragdolls_.World().getNumCollisionObjects(); }

private:
    // Every muscle gets the push along `direction` plus its own random part, at its joint.
    void Blow(int figure, const glm::vec3& direction) {
        const btVector3 push = btVector3(direction.x, direction.y, direction.z) * BLOW_FORCE;
        for (int m = 0; m < ragdolls_.MusclesPerFigure(); ++m)
            ragdolls_.PushAtJoint(figure, m, push + InsideUnitSphere() * BLOW_NOISE);
    }
    btVector3 InsideUnitSphere() {
        for (;;) {
            const btVector3 p(Unit(), Unit(), Unit());
            if (p.length2() <= 1) return p;
        }
    }
    // Uniform in [-1, 1).
    float Unit() {
        random_ = random_ * 1664525u + 1013904223u;
        return static_cast<float>(random_ >> 8) / 8388608.0f - 1.0f;
    }

    const Recording& ours_;
    uint32_t random_ = 12345;
    int figures_;
    int frame_ = 0;
    long long pairs_ = 0;
    bench::BarePairFilter filter_;
    bench::BareRagdolls ragdolls_;
    std::unique_ptr<bench::BareLevel> level_;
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
    const long long warmPairs = scene.Pairs();
    long long steadyNews = 0;
    int frame = 1;
    for (auto _ : state) {
        if (frame++ == FRAMES - STEADY_FRAMES) steadyNews = bench::allocations.load();
        scene.Step();
    }
    state.counters["new_per_steady_frame"] =
        static_cast<double>(bench::allocations.load() - steadyNews) / STEADY_FRAMES;
    state.counters["down"] = Down(scene);
    state.counters["pairs_per_step"] = static_cast<double>(scene.Pairs() - warmPairs) / FRAMES;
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
    static bool counted = false;
    if (!counted) {
        counted = true;
        std::printf("collision objects: ours %d, bare %d (level bodies %zu)\n", ours.objects,
                    yard.Objects(), ours.level.Count());
    }
    RunFrames(state, yard);
    state.counters["ours_down"] = ours.down;
}

}  // namespace

int main(int argc, char** argv) {
    // The sides alternate, each repetition of ours followed by the bare one repeating it, so a
    // burst of load on a shared machine falls on both.
    for (int i = 0; i < REPETITIONS; ++i) {
        benchmark::RegisterBenchmark("BM_OursStickmen", BM_OursStickmen)
            ->Iterations(FRAMES)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_BareStickmen", BM_BareStickmen)
            ->Iterations(FRAMES)
            ->Unit(benchmark::kMicrosecond);
    }
    return bench::RunComparing(
        argc, argv,
        {{"20 stickmen under the stream, one step", "BM_OursStickmen", "BM_BareStickmen"}});
}
