/*
 * Checks when an air blower switches on and off and what it pushes, counted in physics steps
 * rather than frames. The fixture builds a blower with a trigger zone, an air effect and a sound,
 * and each test places targets in the zone and advances with `PhysicsStep`. Detection and pushing
 * are one step apart, so a test must step once for the blower to notice a change and once more to
 * see its effect on the pushes.
 */
#include <gtest/gtest.h>

#include "core/ITarget.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/GameObject.h"
#include "player/AirThrower.h"
#include "support/SceneFixture.h"

using namespace emberhold;
using namespace emberhold::test;
using platform::GameObject;

namespace {

// A target that counts the physics steps it was pushed in.
class CountedTarget : public platform::Component, public ITarget {
public:
    // Changed by the tests while the target stays in the zone, so a fire can go out without the
    // target leaving.
    bool burning = false;
    int pushes = 0;
    glm::vec3 lastForce{0.0f};
    bool EmptyFire() const override { return !burning; }
    glm::vec3 Position() const override { return GetTransform().Position(); }
    void Blow(glm::vec3 force) override {
        ++pushes;
        lastForce = force;
    }
    void Stop() override {}
};

// Its count is how `PhysicsStep` learns that a frame really ran a physics step.
class StepCounter : public platform::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// A blower at the origin looking along +z; its zone is 2 x 2 x 6 m in front of it.
class AirThrowerTest : public ::testing::Test {
protected:
    AirThrowerTest() {
        counter = &GameObject::Create("Counter").AddComponent<StepCounter>();
        GameObject& blower = GameObject::Create("Blower");
        GameObject& zone = GameObject::Create("Zone");
        zone.SetParent(&blower);
        // Centred at z = 3 with a length of 6, the zone starts at the blower itself and ends at z
        // = 6.
        zone.GetTransform().SetLocalPosition({0, 0, 3});
        zone.GetTransform().SetLocalScale({2, 2, 6});
        blower.AddComponent<platform::AudioSource>();
        GameObject& air = GameObject::Create("Air");
        air.SetParent(&blower);
        auto& fx = air.AddComponent<platform::ParticleEffect>();
        // These three are the full-blow values. The blower must remember them when it wakes,
        // because it turns the rate to 0 and has to restore 2 later.
        fx.rateOverTimeMultiplier = 2.0f;
        fx.startSize = 0.3f;
        fx.startSpeed = 14.0f;
        blower.SetActive(false);  // configured before it wakes; its children are already there
        thrower = &blower.AddComponent<AirThrower>();
        thrower->attackCollider = &zone;
        // Bit 10 matches the layer `Target` assigns. Change one without the other and no target is
        // found.
        thrower->blowMask.value = 1u << 10;
        blower.SetActive(true);
        effect = air.GetComponent<platform::ParticleEffect>();
    }

    CountedTarget& Target(const char* name, const glm::vec3& at, bool burning) {
        GameObject& o = GameObject::Create(name);
        o.SetLayer(10);
        o.GetTransform().SetPosition(at);
        o.AddComponent<platform::SphereCollider>().radius = 0.3f;
        auto& t = o.AddComponent<CountedTarget>();
        t.burning = burning;
        return t;
    }
    // A frame may run no physics step, so frames are played until the count moves. It never
    // returns if physics is paused.
    void PhysicsStep() {
        const int n = counter->steps;
        while (counter->steps == n) f.Step(1);
    }

    SceneFixture f;
    StepCounter* counter = nullptr;
    AirThrower* thrower = nullptr;
    platform::ParticleEffect* effect = nullptr;
};

// Prop and fire lie at different depths, 2 m and 4 m, to compare force by distance. The prop alone
// must not start the blower, but it is pushed along once a fire has.
TEST_F(AirThrowerTest, PushesFromTheStepAfterAFireEntersUntilOneStepAfterTheLastGoesOut) {
    EXPECT_FLOAT_EQ(effect->rateOverTimeMultiplier, 0.0f) << "off until a fire shows";
    CountedTarget& prop = Target("Prop", {0.5f, 0, 2}, false);
    PhysicsStep();
    EXPECT_EQ(prop.pushes, 0) << "nothing burns: no push";
    CountedTarget& fire = Target("Fire", {0, 0, 4}, true);
    PhysicsStep();
    EXPECT_FLOAT_EQ(effect->rateOverTimeMultiplier, 2.0f) << "on in the step the fire came";
    EXPECT_FLOAT_EQ(effect->startSize, 0.3f) << "the air's own size at full blow";
    EXPECT_FLOAT_EQ(effect->startSpeed, 14.0f);
    EXPECT_EQ(fire.pushes, 0);
    EXPECT_EQ(prop.pushes, 0);
    PhysicsStep();
    EXPECT_EQ(fire.pushes, 1);
    EXPECT_EQ(prop.pushes, 1) << "everything in the zone is pushed";
    EXPECT_GT(prop.lastForce.z, 0.0f) << "away from the blower";
    EXPECT_GT(glm::length(prop.lastForce), glm::length(fire.lastForce)) << "nearer, harder";

    fire.burning = false;
    PhysicsStep();
    EXPECT_FLOAT_EQ(effect->rateOverTimeMultiplier, 0.0f);
    // The effect stops in the step that finds no fire, while the push still follows what the
    // previous step found. That gives 1 + 1 = 2 pushes and then no more.
    EXPECT_EQ(fire.pushes, 2) << "one more push after the last fire went out";
    PhysicsStep();
    EXPECT_EQ(fire.pushes, 2);
}

TEST_F(AirThrowerTest, AnEmptyZoneKeepsTheBlowerAsItWas) {
    CountedTarget& fire = Target("Fire", {0, 0, 4}, true);
    for (int i = 0; i < 20; ++i) PhysicsStep();
    // At x = 20 the fire is far outside the zone, which reaches 1 m to each side. It still burns,
    // so the zone is empty rather than full of extinguished targets.
    fire.Owner().GetTransform().SetPosition({20, 0, 0});
    PhysicsStep();  // the move reaches the physics world in this step
    // Read after the step that empties the zone, so any later fade would show as a difference.
    const float sound = thrower->audioSource->Volume();
    for (int i = 0; i < 5; ++i) PhysicsStep();
    EXPECT_FLOAT_EQ(effect->rateOverTimeMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(thrower->audioSource->Volume(), sound);
    EXPECT_TRUE(thrower->prevDetectFire);
}

TEST_F(AirThrowerTest, ABlowerWithoutAirEffectsStillPushes) {
    // The air object lives on but is no longer below the blower, so gathering the effects again
    // finds none.
    effect->Owner().SetParent(nullptr);
    thrower->InitThower();
    EXPECT_TRUE(thrower->particleControls.empty());
    CountedTarget& fire = Target("Fire", {0, 0, 2}, true);
    // The first step notices the fire, the second pushes it.
    PhysicsStep();
    PhysicsStep();
    EXPECT_EQ(fire.pushes, 1);
}

}  // namespace
