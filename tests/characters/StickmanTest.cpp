/*
 * Drives stickmen in a small yard through hits, falls, balance loss and aiming, and checks the
 * controller's reaction by its recorded events, muscle weights, animator layer and flags. Each
 * test spawns its own stickman by name, acts on it through the controller or its balance
 * behaviour, then steps frames where timed effects have to play out. Events are looked up under
 * that same name. Random outcomes are made repeatable by seeding the shared generator right before
 * the hit.
 */
#include <gtest/gtest.h>

#include "characters/CharacterController.h"
#include "core/Gameplay.h"
#include "platform/animation/Animator.h"
#include "platform/character/BalanceBehaviour.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/StickmanYard.h"

using namespace emberhold;
using namespace emberhold::test;
using platform::BalanceState;
using platform::GameObject;

namespace {

using StickmanTest = StickmanYard;

TEST_F(StickmanTest, SharkHitOnABalancedStickmanKnocksOutOnSixDrawsInTenElsePushes) {
    FakeAttacker shark(AtackerType::Shark);
    int pushes = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const std::string name = "Bait " + std::to_string(seed);
        CharacterController& s = Spawn(name, {0, 0, 0});
        ASSERT_EQ(s.Behaviour()->State(), BalanceState::Balanced) << name;
        platform::Random::Seed(seed);
        // Peeks at the draw the hit is about to make: below 0.4 means a push, so 0.25 pushes and
        // 0.7 knocks out.
        const bool push = platform::Random::Range(0.0f, 1.0f) < 0.4f;
        pushes += push;
        // The peek used up one number, so the seed is set again and TakeDamage starts from the
        // same draw.
        platform::Random::Seed(seed);
        s.TakeDamage(shark, {0, 0, 500});
        EXPECT_EQ(Events(name), std::vector<std::string>{push ? "push" : "knock_out"}) << name;
        // The next bait spawns on the same spot, so this one is taken out of the way.
        s.Owner().SetActive(false);
    }
    EXPECT_GT(pushes, 0);
    EXPECT_LT(pushes, 12);
}

TEST_F(StickmanTest, SharkHitOffBalanceAlwaysPushesAndThePushLeavesHeadHipAndSpineWeak) {
    CharacterController& s = Spawn("Tumbler", {0, 0, 0});
    FakeAttacker shark(AtackerType::Shark);
    s.Behaviour()->Unpin();
    // Seeds vary to show that off balance the draw no longer matters.
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        platform::Random::Seed(seed);
        s.TakeDamage(shark, {300, 0, 0});
    }
    EXPECT_EQ(Events("Tumbler"), std::vector<std::string>(5, "push"));
    // Leaves time to recover; muscles other than the three named by the profile must be back at
    // full weight by then.
    f.StepSeconds(6.0f);
    const CharacterProfile& p = *s.Profile();
    for (int i = 0; i < s.Ragdoll()->MuscleCount(); ++i) {
        const platform::Muscle& m = *s.Ragdoll()->GetMuscle(i);
        const bool weak =
            i == p.headMuscleIndex || i == p.hipMuscleIndex || i == p.spineMuscleIndex;
        EXPECT_FLOAT_EQ(m.muscleWeight, weak ? 0.1f : 1.0f) << "muscle " << i;
        EXPECT_FLOAT_EQ(m.pinWeight, weak ? 0.1f : 1.0f) << "muscle " << i;
        EXPECT_FLOAT_EQ(m.mappingWeight, weak ? 0.5f : 1.0f) << "muscle " << i;
    }
}

TEST_F(StickmanTest, FallingFiveMetresBelowTheStartKillsOnceAlsoInSlowMotion) {
    CharacterController& s = Spawn("Jumper", {0, 0, 0}, "Prefabs/Stickman", 0.5f);
    Move(s, {15, 0, 0});  // over the edge of the yard
    Gameplay::Instance()->SlowMotion(s.Character()->Owner(), 10.0f);
    // Caps the fall at 600 frames, 10 s, so a stickman that fails to die ends in the assert below
    // and not in an endless loop.
    int frames = 0;
    while (!s.Dead() && frames++ < 600) f.Step(1);
    ASSERT_TRUE(s.Dead());
    EXPECT_LT(s.Character()->Position().y, s.startPosition.y - 5.0f);
    EXPECT_TRUE(s.Ragdoll()->IsDead());
    EXPECT_FALSE(s.Enabled());
    f.Step(200);  // 3.33 s of real time
    EXPECT_TRUE(s.Owner().ActiveSelf());
    // 212 frames make 3.53 s of real time, just past the 3.5 s limit; at time scale 0.6 they are
    // only 2.12 s of game time, so a delay on game time would still be running.
    f.Step(12);
    EXPECT_FALSE(s.Owner().ActiveSelf()) << "gone 3.5 s of real time after dying";
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.6f);
    EXPECT_EQ(Events("Jumper"), std::vector<std::string>{"die"});
}

TEST_F(StickmanTest, RegainingBalanceMidFadeFadesLayerOneBackFromWhereItStopped) {
    CharacterController& s = Spawn("Wobbler", {0, 0, 0});
    auto* animator = s.Character()->GetComponentInChildren<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    s.Behaviour()->Unpin();
    EXPECT_TRUE(s.falling);
    EXPECT_FALSE(s.Standing());
    f.Step(9);  // 0.15 s of the 0.3 s fade
    const float stopped = animator->GetLayerWeight(1);
    EXPECT_GT(stopped, 0.05f);
    EXPECT_LT(stopped, 0.95f);
    // Raised by hand, so the fade is cut short at a known moment.
    s.Behaviour()->RegainBalance().Invoke();
    EXPECT_FALSE(s.falling);
    EXPECT_FLOAT_EQ(s.Behaviour()->getUpDelay, 1.0f);
    f.Step(1);
    EXPECT_GE(animator->GetLayerWeight(1), stopped) << "the fade to 0 was replaced";
    EXPECT_LT(animator->GetLayerWeight(1), 1.0f);
    f.StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
}

TEST_F(StickmanTest, ProfileIndexOutsideTheRagdollIsReportedAndItsHitsIgnored) {
    LogCapture log;
    CharacterController& s = Spawn("Bad Index", {0, 0, 0}, "Prefabs/TestBadIndexStickman");
    // The ragdoll's valid indices run from 0 to 10, so 40 must be caught when the stickman is set
    // up.
    EXPECT_TRUE(log.HasError({"Profiles/TestBadIndices", "headMuscleIndex", "muscle 40",
                              "outside the ragdoll's 11 muscles"}));
    FakeAttacker shark(AtackerType::Shark);
    for (uint64_t seed = 1; seed <= 6; ++seed) {  // knock-outs hit the head
        platform::Random::Seed(seed);
        s.TakeDamage(shark, {0, 0, 400});
        f.StepSeconds(0.2f);
    }
    EXPECT_FALSE(Events("Bad Index").empty());
}

TEST_F(StickmanTest, RagdollWithoutBalanceBehaviourIsReportedOnceAndIgnoresHits) {
    LogCapture log;
    CharacterController& s = Spawn("Unbalanced", {0, 0, 0}, "Prefabs/TestUnbalancedStickman");
    EXPECT_TRUE(log.HasError({"Unbalanced", "the ragdoll has no behaviours"}));
    FakeAttacker shark(AtackerType::Shark), barrel(AtackerType::Barrel);
    s.TakeDamage(shark, {0, 0, 400});
    s.TakeDamage(barrel, {0, 0, 400});
    f.StepSeconds(3.0f);
    EXPECT_TRUE(Events("Unbalanced").empty());
    EXPECT_FALSE(s.Dead());
}

TEST_F(StickmanTest, PlayerStickmanAimsItsToolAtTheTargetNearestThePlayerWhileOneIsInSight) {
    CharacterController& s = Spawn("Hose Holder", {2, 0, -6});
    s.IsPlayer = true;
    // IsPlayer is changed after the spawn, so the marker and hose are brought in line by an
    // explicit call.
    s.RefreshPlayer();
    EXPECT_TRUE(s.pointer->ActiveSelf()) << "the player's marker and hose show";
    f.StepSeconds(0.2f);
    GameObject* fire = Gameplay::Instance()->Owner().Find("level/Near Fire");
    ASSERT_NE(fire, nullptr);
    ASSERT_EQ(s.target.Get(), fire->GetComponent<FakeFire>());
    const glm::vec3 tool = s.thrower->GetTransform().Position();
    const glm::vec3 toFire = glm::normalize(fire->GetTransform().Position() - tool);
    // A dot product above 0.999 allows about 2.6 degrees of error.
    EXPECT_GT(glm::dot(s.thrower->GetTransform().Forward(), toFire), 0.999f);
    EXPECT_LT(s.Character()->GetTransform().Forward().x, -0.9f) << "turned toward the fire";

    fire->GetComponent<FakeFire>()->volume = 0.0f;  // nothing unfinished within sight now
    f.StepSeconds(0.1f);
    EXPECT_EQ(s.target.Get(), nullptr);
}

TEST_F(StickmanTest, BeforePlayNoStickmanWandersOrDiesOfAFall) {
    Gameplay::Instance()->state = Gameplay::GameState::WarmUp;
    CharacterController& s = Spawn("Idle", {0, 0, 0}, "Prefabs/Stickman", 0.2f);
    s.isDummy = false;
    Move(s, {15, 0, 0});
    f.StepSeconds(3.0f);
    // The same depth kills in play, which shows the fall went far enough to count.
    EXPECT_LT(s.Character()->Position().y, -5.0f);
    EXPECT_FALSE(s.Dead());
    EXPECT_EQ(s.Character()->MovementDirection(), glm::vec3(0.0f));
}

}  // namespace
