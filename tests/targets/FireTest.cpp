/*
 * Pins down how a Fire loses volume under pushes, when it goes out, and how its particles, glow
 * and steam follow. MakeFire builds a fire with or without particles, and PushesUntilOut drives it
 * to the end while counting pushes and destroy events. The expected counts rest on the fixed-step
 * time of 0.02 s, at which a push takes 0.004 off the volume.
 */
#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/SceneFixture.h"
#include "targets/Fire.h"

using namespace emberhold::test;
using platform::GameObject;

namespace {

// Pushes once per physics step, as the hose does, until the fire is out; returns the pushes.
int PushesUntilOut(SceneFixture& f, Fire& fire, int perStep = 1) {
    int pushes = 0, raised = 0;
    fire.OnTargetDestroy().Subscribe(&raised, [&](ITarget&) { ++raised; });
    platform::Time::SetInFixedStep(true);  // Blow reads the frame time: inside a step it is 0.02 s
    // The cap ends the loop if a fire never goes out, so the test fails on its count instead of
    // hanging.
    while (!fire.EmptyFire() && pushes < 10000) {
        // A batch is always finished, so the result is a multiple of perStep even when the fire
        // goes out partway through it.
        for (int i = 0; i < perStep; ++i, ++pushes) fire.Blow({0, 0, 1});
    }
    for (int i = 0; i < 5; ++i) fire.Blow({0, 0, 1});  // an out fire ignores pushes
    platform::Time::SetInFixedStep(false);
    EXPECT_EQ(raised, 1);
    (void)f;
    return pushes;
}

Fire& MakeFire(const char* name, bool withParticles, float startVolume = 1.0f) {
    // The object is set up while detached and adopted by a live holder last. Adoption is what
    // initialises the fire, so the particle rate and startVolume have to be in place by then.
    auto obj = std::make_unique<GameObject>(name);
    if (withParticles) obj->AddComponent<platform::ParticleEffect>().rateOverTimeMultiplier = 2.0f;
    auto& fire = obj->AddComponent<Fire>();
    fire.startVolume = startVolume;
    return *GameObject::Create("holder").AdoptChild(std::move(obj)).GetComponent<Fire>();
}

}  // namespace

TEST(Fire, GoesOutAfterTheRightNumberOfPushesAndRaisesOnce) {
    SceneFixture f;
    Fire& fire = MakeFire("fire", true);
    EXPECT_TRUE(fire.initialized);
    EXPECT_EQ(PushesUntilOut(f, fire),
              239);  // 238 pushes of 0.004 reach 0.048, the next one puts it out
    auto* particles = fire.Owner().GetComponent<platform::ParticleEffect>();
    EXPECT_FLOAT_EQ(particles->rateOverTimeMultiplier, 0.0f);
}

TEST(Fire, EmissionFollowsTheVolumeFromItsStartRate) {
    SceneFixture f;
    Fire& fire = MakeFire("fire", true, 0.5f);
    auto* particles = fire.Owner().GetComponent<platform::ParticleEffect>();
    // Half volume at the start gives half of the full rate of 2.
    EXPECT_FLOAT_EQ(particles->rateOverTimeMultiplier, 1.0f);
    fire.ChangeVolume(2.0f);
    EXPECT_FLOAT_EQ(particles->rateOverTimeMultiplier, 2.0f);  // clamped to the full rate
}

TEST(Fire, AtExactlyTheThresholdIsLoweredOnceMore) {
    SceneFixture f;
    Fire& fire = MakeFire("fire", true);
    fire.ChangeVolume(0.05f);
    // The first push finds 0.05, which is not yet below the threshold, and lowers it to 0.046; the
    // second puts the fire out.
    EXPECT_EQ(PushesUntilOut(f, fire), 2);
}

TEST(Fire, WithoutParticlesStillCountsDownButStartVolumeZeroIsOutFromTheStart) {
    SceneFixture f;
    // With no particle effect the fire stays uninitialised and its start volume of 0 is not
    // applied, so it needs the same 239 pushes as a full one.
    Fire& bare = MakeFire("bare", false, 0.0f);
    EXPECT_FALSE(bare.initialized);
    EXPECT_FALSE(bare.EmptyFire());  // uninitialised: keeps volume 1
    EXPECT_EQ(PushesUntilOut(f, bare), 239);
    Fire& cold = MakeFire("cold", true, 0.0f);
    EXPECT_TRUE(cold.EmptyFire());
    int raised = 0;
    cold.OnTargetDestroy().Subscribe(&raised, [&](ITarget&) { ++raised; });
    cold.Blow({1, 0, 0});
    // A fire that was never burning has nothing to announce: pushing it raises no destroy event.
    EXPECT_EQ(raised, 0);
}

TEST(Fire, SeveralCollidersPushedEachStepGoOutProportionallyFaster) {
    SceneFixture f;
    Fire& fire = MakeFire("fire", true);
    // 239 pushes are needed, and 79 steps of three give only 237, so the 80th step completes the
    // count at 240; its last push is ignored.
    EXPECT_EQ(PushesUntilOut(f, fire, 3), 240);  // the same pushes, a third of the steps
}

TEST(Fire, AWeakerFireShrinksItsFlamesAndGlowAndPuffsSteamWhenOut) {
    SceneFixture f;
    auto obj = std::make_unique<GameObject>("fire");
    auto& flames = obj->AddComponent<platform::ParticleEffect>();
    flames.startSize = 1.0f;
    flames.startSpeed = 2.0f;
    GameObject& glow = obj->AdoptChild(std::make_unique<GameObject>("glow"));
    glow.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto& steam = obj->AdoptChild(std::make_unique<GameObject>("steam"))
                      .AddComponent<platform::ParticleEffect>();
    // With no steady emission, any steam particle counted later must come from the puff.
    steam.rateOverTime = 0.0f;
    steam.maxParticles = 40;
    auto& made = obj->AddComponent<Fire>();
    made.glow = &glow;
    made.steam = &steam;
    Fire& fire = *GameObject::Create("holder").AdoptChild(std::move(obj)).GetComponent<Fire>();
    fire.Init();

    fire.ChangeVolume(0.5f);
    // The parts shrink by different amounts: at half volume the size keeps 0.7 of its start value,
    // the speed 0.8 (1.6 of 2) and the glow 0.675 (1.35 of 2).
    EXPECT_FLOAT_EQ(flames.startSize, 0.7f);
    EXPECT_FLOAT_EQ(flames.startSpeed, 1.6f);
    EXPECT_FLOAT_EQ(glow.GetTransform().LocalScale().x, 2.0f * 0.675f);
    EXPECT_FLOAT_EQ(steam.startSize, 1.0f) << "the steam is not the fire's to scale";
    EXPECT_EQ(steam.ParticleCount(), 0u);

    PushesUntilOut(f, fire);
    // No frame has run since the fire went out, so the whole puff is still there to count.
    EXPECT_EQ(steam.ParticleCount(), static_cast<size_t>(Fire::STEAM_PUFF));
    ASSERT_TRUE(glow.ActiveSelf()) << "the glow flares as the fire goes out";
    // The flare is animated over frames: one step shows it growing, and after OUT_FLARE_SECONDS
    // more the glow must be switched off.
    f.Step();
    EXPECT_GT(glow.GetTransform().LocalScale().x, 2.0f) << "larger than the full fire's";
    f.StepSeconds(Fire::OUT_FLARE_SECONDS);
    EXPECT_FALSE(glow.ActiveSelf());
}
