/*
 * Runs particle effects over simulated frames and checks how many particles live, where they go
 * and when emission starts and stops. MakeEffect adds an effect to a new object in the fixture's
 * scene; the test then changes its fields and advances time with Step (frames) or StepSeconds. The
 * number alive is rate times multiplier times elapsed time, until particles reach their lifetime
 * and the count levels off. The tests allow a margin of one particle where a birth or death may
 * fall on either side of a frame.
 */
#include "platform/render/ParticleEffect.h"

#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

class ParticleEffectTest : public ::testing::Test {
protected:
    ParticleEffect& MakeEffect(float rate, float multiplier, float lifetime) {
        GameObject& o = GameObject::Create("Effect");
        auto& fx = o.AddComponent<ParticleEffect>();
        // The component is already awake here, so these fields must be read while the effect runs,
        // not only once at the start.
        fx.rateOverTime = rate;
        fx.rateOverTimeMultiplier = multiplier;
        fx.startLifetime = lifetime;
        return fx;
    }

    emberhold::test::SceneFixture fixture;
};

TEST_F(ParticleEffectTest, CountFollowsRateTimesMultiplier) {
    struct Case {
        float rate, multiplier, lifetime, seconds;
        size_t low, high;
    };
    // For example 6 per second over 2 s gives 12, and a lifetime of 1 s holds 50 per second at 50
    // alive.
    const Case cases[] = {
        {50, 1, 5, 2, 99, 101},    // nothing dies yet: rate × time
        {50, 1, 1, 2, 49, 51},     // steady state: rate × lifetime
        {50, 0.5f, 5, 2, 49, 51},  // a fire at half strength
        {6, 1, 5, 2, 11, 13},      // the spray of a hit
        {50, 0, 5, 2, 0, 0},       // a fire that is out
        {0, 1, 5, 2, 0, 0},
    };
    for (const Case& c : cases) {
        ParticleEffect& fx = MakeEffect(c.rate, c.multiplier, c.lifetime);
        // Time goes on from one case to the next within the same fixture, so only the difference
        // can be compared.
        const double start = Time::GameTime();
        fixture.StepSeconds(c.seconds);
        EXPECT_NEAR(Time::GameTime() - start, c.seconds, 1e-3);
        EXPECT_GE(fx.ParticleCount(), c.low) << c.rate << " x " << c.multiplier;
        EXPECT_LE(fx.ParticleCount(), c.high) << c.rate << " x " << c.multiplier;
        // Switches this effect off, so it does not keep running through the cases that follow.
        fx.Owner().SetActive(false);
    }
}

TEST_F(ParticleEffectTest, MultiplierChangesTakeEffectAtOnce) {
    // The lifetime of 10 s outlasts the test. No particle dies, so the growth of the count equals
    // the number born: 40 × 0.25 = 10 in the second half.
    ParticleEffect& fx = MakeEffect(40, 1, 10);
    fixture.StepSeconds(1.0f);
    const size_t afterFull = fx.ParticleCount();
    fx.rateOverTimeMultiplier = 0.25f;
    EXPECT_FLOAT_EQ(fx.EmissionRate(), 10.0f);
    fixture.StepSeconds(1.0f);
    EXPECT_NEAR(static_cast<float>(fx.ParticleCount() - afterFull), 10.0f, 1.0f);
}

TEST_F(ParticleEffectTest, StopAndEmissionOffKeepParticlesFlying) {
    ParticleEffect& fx = MakeEffect(30, 1, 1);
    fixture.StepSeconds(0.5f);
    const size_t live = fx.ParticleCount();
    ASSERT_GT(live, 10u);
    fx.emissionEnabled = false;
    EXPECT_EQ(fx.EmissionRate(), 0.0f);
    fixture.Step(1);
    EXPECT_LE(fx.ParticleCount(), live);
    EXPECT_GT(fx.ParticleCount(), 0u);
    // Emission is turned back on first, so that what follows is the work of Stop alone, and Play
    // can emit again later.
    fx.emissionEnabled = true;
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    // Stopped but still alive: the effect counts as alive until its last particle is gone, which
    // takes the 1 s lifetime.
    EXPECT_TRUE(fx.IsAlive());
    fixture.StepSeconds(1.1f);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_FALSE(fx.IsAlive());
    fx.Play();
    fixture.StepSeconds(0.5f);
    EXPECT_GT(fx.ParticleCount(), 10u);
    fx.Clear();
    EXPECT_EQ(fx.ParticleCount(), 0u);
}

TEST_F(ParticleEffectTest, OneCycleWithoutLooping) {
    ParticleEffect& fx = MakeEffect(20, 1, 10);
    fx.looping = false;
    fx.duration = 1.0f;
    fixture.StepSeconds(3.0f);
    EXPECT_FALSE(fx.IsPlaying());
    // Emission ends after the 1 s duration: 20 particles, not the 60 that three seconds would
    // give. The long lifetime keeps them countable.
    EXPECT_NEAR(static_cast<float>(fx.ParticleCount()), 20.0f, 1.0f);
}

TEST_F(ParticleEffectTest, StorageIsCappedAndFixed) {
    GameObject& o = GameObject::Create("Effect");
    auto& fx = o.AddComponent<ParticleEffect>();  // woken with the default capacity
    fx.maxParticles = 5000;                       // too late: the storage was sized when it woke
    // This rate asks for far more than 1000 particles in a single frame, so the cap is reached at
    // once.
    fx.rateOverTime = 1e6f;
    fx.startLifetime = 100;
    const Particle* storage = nullptr;
    for (int i = 0; i < 30; ++i) {
        fixture.Step(1);
        // The address is taken after the first frame; a later change would mean the storage had
        // been reallocated while running.
        if (i == 0) storage = fx.Particles().data();
        EXPECT_EQ(fx.Particles().data(), storage) << "storage moved at frame " << i;
    }
    EXPECT_EQ(fx.ParticleCount(), 1000u);
}

TEST_F(ParticleEffectTest, ParticlesLeaveAlongTheShapeAndFall) {
    ParticleEffect& fx = MakeEffect(100, 1, 5);
    fx.GetTransform().SetPosition({0, 10, 0});
    fx.GetTransform().LookAt({0, 10, 1});
    fx.shapeAngle = 10;
    fx.shapeRadius = 0.1f;
    fx.startSpeed = 4;
    fx.startSize = 0.3f;
    fx.startColor = {1, 0.5f, 0, 1};
    fx.gravityModifier = 1;
    fixture.Step(6);
    ASSERT_GT(fx.ParticleCount(), 0u);
    for (const Particle& p : fx.Particles()) {
        // Within 10° of the axis the forward speed is at least 4 × cos 10°, about 3.9.
        EXPECT_GT(p.velocity.z, 3.5f);
        EXPECT_LT(p.velocity.y, 0.8f);  // at most tan 10° of 4 m/s upward, minus gravity
        // The lower limit is -0.1, the shape radius: particles start near the emitter and fly
        // towards +z.
        EXPECT_GT(p.position.z, 9.9f - 10.0f);
        EXPECT_EQ(p.size, 0.3f);
        EXPECT_EQ(p.color, glm::vec4(1, 0.5f, 0, 1));
        EXPECT_GE(p.NormalizedAge(), 0.0f);
        // A particle that has reached its lifetime must already be removed, so the age stays below
        // 1.
        EXPECT_LT(p.NormalizedAge(), 1.0f);
    }
    fixture.StepSeconds(1.0f);
    float lowest = 10.0f;
    for (const Particle& p : fx.Particles()) lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, 7.0f);  // a second of gravity pulls the oldest about 5 m down
}

TEST_F(ParticleEffectTest, SphereShapeScattersEveryWay) {
    ParticleEffect& fx = MakeEffect(600, 1, 5);
    fx.shape = ParticleShape::Sphere;
    fx.shapeRadius = 0.5f;
    fixture.Step(6);
    // Starting from zero, an axis that had particles going only one way would leave one limit at 0
    // and fail below.
    glm::vec3 lo(0.0f), hi(0.0f);
    for (const Particle& p : fx.Particles()) {
        lo = glm::min(lo, p.velocity);
        hi = glm::max(hi, p.velocity);
        // Six frames are about 0.1 s: at most the radius plus 5 m/s × 0.1 s.
        EXPECT_LE(glm::length(p.position), 0.5f + 5.0f * 0.1f + 1e-3f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LT(lo[axis], -3.0f);
        EXPECT_GT(hi[axis], 3.0f);
    }
}

TEST_F(ParticleEffectTest, DisablingStopsAndClearsAndEnablingPlaysAgain) {
    ParticleEffect& fx = MakeEffect(50, 1, 5);
    fixture.StepSeconds(0.5f);
    ASSERT_GT(fx.ParticleCount(), 0u);
    EXPECT_EQ(ParticleEffect::All().size(), 1u);
    fx.Owner().SetActive(false);
    // Checked without a step, so the particles must go as part of the disabling itself.
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_TRUE(ParticleEffect::All().empty());
    fx.Owner().SetActive(true);
    EXPECT_TRUE(fx.IsPlaying());
    // Despite its name the flag also counts when the object is enabled again, not just at the
    // first wake.
    fx.playOnAwake = false;
    fx.Owner().SetActive(false);
    fx.Owner().SetActive(true);
    EXPECT_FALSE(fx.IsPlaying());
}

}  // namespace
