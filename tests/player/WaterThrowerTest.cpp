/*
 * Checks the hose from its force formula to the visible stream. One test calls ForceAt on a bare
 * WaterThrower; the others load the HoseRun level through the Hose fixture, step the engine and
 * read the hose's public state. Touches are injected with a Step between them, so that press and
 * move land in different frames. Tests hide the wall or the fire to choose what the ray meets, and
 * the last one hangs two drop emitters on one stream to compare them.
 */
#include <gtest/gtest.h>

#include "core/Gameplay.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Time.h"
#include "player/StreamDrops.h"
#include "player/WaterThrower.h"
#include "support/LevelScene.h"
#include "support/LogCapture.h"
#include "targets/Fire.h"

using namespace emberhold;
using namespace emberhold::test;

namespace {

// Gives each test its own scene, with the hose and the wall looked up once. Both raw pointers
// refer to objects of the loaded level, so they are good only while `f` and that level live.
struct Hose : ::testing::Test {
    SceneFixture f;
    WaterThrower* hose = nullptr;
    platform::GameObject* wall = nullptr;

    void SetUp() override {
        Gameplay* game = LoadLevel(f, "HoseRun");
        ASSERT_NE(game, nullptr);
        hose = game->Owner().GetComponentInChildren<WaterThrower>();
        wall = game->Owner().Find("level/Wall");
        ASSERT_NE(hose, nullptr);
        // Two frames pass before play begins, enough to build the 30-point straight stream that
        // the tests start from.
        f.Step(2);
    }
    // Play, then a drag of one pixel from the middle of the screen: the hose waits for a drag.
    void PlayAndDrag() {
        Gameplay::Instance()->Play();
        platform::Input& input = f.Engine().GetInput();
        input.InjectTouchDown({270, 480});
        f.Step();
        input.InjectTouchMove({271, 480});
        f.Step();
        // No Step follows the release, so the caller's next Step is the first frame that can see
        // it.
        input.InjectTouchUp({271, 480});
    }
    size_t ActiveGuidePoints() const {
        size_t n = 0;
        for (const auto& p : hose->particles) n += p->ActiveSelf();
        return n;
    }
};

}  // namespace

TEST(WaterThrowerForce, FallsOffWithDistanceAndNoise) {
    WaterThrower w;
    struct Case {
        float distance, low, high;
    };
    // Force falls with distance to a floor of 8: the cases at 18.75 and 40 allow nothing else,
    // whatever the noise. Noise lowers the force, so at 1.5 noise 0 gives the upper bound 15.36
    // and noise 1 the lower bound 15.04.
    for (const Case c : {Case{1.5f, 15.04f, 15.36f},
                         {18.75f, 8.0f, 8.0f},
                         {15.0f, 8.0f, 9.6f},
                         {40.0f, 8.0f, 8.0f}}) {
        for (float noise : {0.0f, 0.5f, 1.0f}) {
            const float force = w.ForceAt(c.distance, noise);
            EXPECT_GE(force, c.low - 1e-4f) << c.distance << " noise " << noise;
            EXPECT_LE(force, c.high + 1e-4f) << c.distance << " noise " << noise;
        }
    }
    EXPECT_NEAR(w.ForceAt(1.5f, 0.0f), 15.36f, 1e-4f);
    EXPECT_NEAR(w.ForceAt(1.5f, 1.0f), 15.04f, 1e-4f);
}

TEST_F(Hose, IdleBeforePlayThenAMissGivesAFullLengthStreamAndFadesTheSound) {
    EXPECT_EQ(hose->hit.distance, 0.0f);  // warm-up: no casts
    EXPECT_EQ(hose->particleCount, 30);   // the straight stream built before the first frame
    wall->SetActive(false);
    Gameplay::Instance()->Owner().Find("level/Fire")->SetActive(false);
    PlayAndDrag();
    // Full volume gives the fade a known beginning. If a step lasts 1/60 s and keeps about 1 -
    // 5/60 of the volume, 25 steps leave about 0.11, which lies between the bounds below.
    hose->ChangeSfxVolume(1.0f);
    f.Step(30);
    EXPECT_FLOAT_EQ(hose->hit.distance, hose->maxRange);
    EXPECT_EQ(hose->points.size(), 30u);
    EXPECT_FALSE(hose->hitFX->ActiveSelf());
    const float v = hose->audioSource->Volume();
    EXPECT_LT(v, 0.2f);  // about 25 steps of easing at 5/s toward 0
    EXPECT_GT(v, 0.0f);
}

TEST_F(Hose, WaitsForTheFirstDragWithTheStreamHidden) {
    Gameplay::Instance()->Play();
    platform::Input& input = f.Engine().GetInput();
    input.InjectTouchDown({270, 480});  // a tap, as on the play button, is not a drag
    f.Step();
    input.InjectTouchUp({270, 480});
    f.Step(30);
    EXPECT_EQ(hose->hit.distance, 0.0f);
    EXPECT_FALSE(hose->stroke->Owner().ActiveSelf());
    input.InjectTouchDown({270, 480});
    f.Step();
    input.InjectTouchMove({272, 480});
    f.Step(2);
    EXPECT_GT(hose->hit.distance, 0.0f);
    EXPECT_TRUE(hose->stroke->Owner().ActiveSelf());
}

TEST_F(Hose, HittingAWallShortensTheStreamAndKeepsTheSurplusPointsInactive) {
    PlayAndDrag();
    f.Step(10);
    ASSERT_GT(hose->hit.distance, 0.0f);
    EXPECT_TRUE(hose->hitFX->ActiveSelf());
    const size_t grown = hose->particles.size();
    EXPECT_EQ(grown, 30u);  // never destroyed: the list keeps the longest stream
    EXPECT_LT(hose->particleCount, 30);
    EXPECT_EQ(hose->points.size(), static_cast<size_t>(hose->particleCount));
    EXPECT_EQ(ActiveGuidePoints(), 0u);                     // hidden unless debugging
    EXPECT_NEAR(hose->audioSource->Volume(), 0.1f, 0.08f);  // a hit without a burning target
}

TEST_F(Hose, AVeryShortStreamKeepsThePreviousOne) {
    const int before = hose->particleCount;
    // `auto` drops any reference, so this is a copy; a reference would compare the list with
    // itself after the call.
    const auto points = hose->points;
    hose->CreateStream(0.7f, WaterThrower::RADIUS);  // 1.4 rounds to 1: too short
    EXPECT_EQ(hose->particleCount, before);
    EXPECT_EQ(hose->points, points);
    hose->CreateStream(1.25f, WaterThrower::RADIUS);  // 2.5 rounds to the even 2
    EXPECT_EQ(hose->particleCount, 2);
}

TEST_F(Hose, PushesBurningTargetsInTheSplashAndFlagsThem) {
    wall->SetActive(false);
    auto* fire = Gameplay::Instance()->Owner().Find("level/Fire")->GetComponent<Fire>();
    ASSERT_NE(fire, nullptr);
    PlayAndDrag();
    f.Step(60);  // the fire sits on the ray through the middle of the screen
    EXPECT_TRUE(hose->detectFire);
    EXPECT_LT(fire->volume, 1.0f);
    EXPECT_FALSE(fire->EmptyFire()) << "a second of spray does not put it out";
    EXPECT_GT(hose->audioSource->Volume(), 0.15f);
}

TEST_F(Hose, ADestroyedStreamParticleIsReportedOnceAndThePlayGoesOn) {
    PlayAndDrag();
    f.Step(2);
    // The capture starts after this call and holds what the next 30 frames log. Exactly one error
    // among them means the loss isn't reported again each frame.
    platform::Destroy(*hose->particles[0]);
    LogCapture logs;
    f.Step(30);
    ASSERT_EQ(logs.errors.size(), 1u);
    EXPECT_TRUE(logs.HasError({"stream particle was destroyed"}));
    EXPECT_TRUE(Gameplay::Instance()->IsPlaying());
}

TEST_F(Hose, DropsBreakOffAlongTheStreamTheSameEveryRun) {
    // The emitter's own rate is zero, so the particles counted below come from StreamDrops. Play
    // is not started here: the stream built during warm-up is enough to shed drops.
    const auto addDrops = [&](const char* name) -> platform::ParticleEffect& {
        platform::GameObject& obj = platform::GameObject::Create(name);
        auto& effect = obj.AddComponent<platform::ParticleEffect>();
        effect.rateOverTime = 0.0f;
        effect.gravityModifier = 1.0f;
        auto& drops = obj.AddComponent<StreamDrops>();
        drops.thrower = hose;
        drops.drops = &effect;
        return effect;
    };
    platform::ParticleEffect& a = addDrops("DropsA");
    platform::ParticleEffect& b = addDrops("DropsB");
    f.Step(3);
    ASSERT_GT(a.ParticleCount(), 0u);
    const std::vector<glm::vec3>& line = hose->points;
    ASSERT_GE(line.size(), 2u);
    // Distance from a point to the chain of segments: project onto each, hold t to 0..1 so the
    // foot stays between the ends, keep the smallest. For a segment from (0,0,0) to (2,0,0) and p
    // = (3,1,0), t is 6/4, held to 1, and the distance is about 1.41. Neighbouring points must
    // differ, or dot(d, d) is zero.
    const auto toLine = [&](glm::vec3 p) {
        float nearest = 1e9f;
        for (size_t k = 0; k + 1 < line.size(); ++k) {
            const glm::vec3 d = line[k + 1] - line[k];
            const float t = std::clamp(glm::dot(p - line[k], d) / glm::dot(d, d), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::distance(p, line[k] + d * t));
        }
        return nearest;
    };
    for (const platform::Particle& p : a.Particles())
        EXPECT_LT(toLine(p.position), 0.3f) << "a drop leaves the stream itself";
    f.StepSeconds(0.5f);
    // The counts must match before the loop, which uses one index for both lists. Positions are
    // compared exactly, so even a tiny random offset would show.
    ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
    for (size_t i = 0; i < a.ParticleCount(); ++i)
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position) << "no random draws";
    const float lowest =
        std::min_element(a.Particles().begin(), a.Particles().end(),
                         [](const auto& p, const auto& q) { return p.position.y < q.position.y; })
            ->position.y;
    float lowestLine = 1e9f;
    for (const glm::vec3& q : hose->points) lowestLine = std::min(lowestLine, q.y);
    EXPECT_LT(lowest, lowestLine) << "drops fall below the stream";
}
