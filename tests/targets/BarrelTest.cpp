/*
 * Checks what barrels do to stickmen in the yard: when one goes off, whom it launches or kills,
 * and when it starts the level's slow motion. Tests spawn stickmen and barrels, set off a blast by
 * contact, by Blow or by a fake barrel attacker, then step the engine. Results are read both from
 * live objects and from the trace file, whose "barrel", "slow_motion" and "stickman" lines record
 * what happened.
 */
#include <gtest/gtest.h>

#include "characters/CharacterController.h"
#include "core/Gameplay.h"
#include "platform/character/BalanceBehaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/time/Time.h"
#include "player/CameraController.h"
#include "support/StickmanYard.h"
#include "targets/Barrel.h"

using namespace emberhold;
using namespace emberhold::test;
using platform::GameObject;

namespace {

class BarrelTest : public StickmanYard {
protected:
    Barrel& PlaceBarrel(const std::string& name, const glm::vec3& at) {
        GameObject& o = f.Spawn("Prefabs/ExplosiveBarrel");
        o.SetName(name);
        o.GetTransform().SetPosition(at);
        return *o.GetComponentInChildren<Barrel>();
    }
    std::vector<nlohmann::json> Lines(const char* type) {
        return TraceReader(dir.File("trace.jsonl")).OfType(type);
    }
};

TEST_F(BarrelTest, BlastOnABalancedPlayerStickmanOnlyLaunchesItOffBalanceItKills) {
    struct Case {
        bool offBalance;
        std::vector<std::string> events;
    };
    // The same upward blast hits both stickmen; only the Unpin call below makes the second one off
    // balance and its outcome fatal.
    const Case cases[] = {{false, {"launch"}}, {true, {"die"}}};
    for (const Case& c : cases) {
        const std::string name = c.offBalance ? "Tumbling Player" : "Standing Player";
        CharacterController& s = Spawn(name, {0, 0, 0});
        s.IsPlayer = true;
        if (c.offBalance) s.Behaviour()->Unpin();
        const float startY = s.Character()->Position().y;
        FakeAttacker barrel(AtackerType::Barrel);
        s.TakeDamage(barrel, {0, 1000, 0});
        float highest = startY;
        // Half a second of frames, sampled one by one to catch the peak of the flight. With the
        // 2.5 s that follow, the total of 3 s passes the 2 s before which no death may come.
        for (int i = 0; i < 30; ++i) {
            f.Step(1);
            highest = std::max(highest, s.Character()->Position().y);
        }
        EXPECT_EQ(s.Dead(), false) << name << ": no death before 2 s";
        f.StepSeconds(2.5f);
        EXPECT_EQ(Events(name), c.events) << name;
        if (!c.offBalance) {
            EXPECT_GT(highest, startY + 1.0f) << "launched upward";
        }
        // Takes this stickman out of the way, since the next case spawns at the same spot.
        s.Owner().SetActive(false);
    }
}

TEST_F(BarrelTest, StandingStickmanWalkingIntoABarrelSetsNothingOff) {
    Barrel& barrel = PlaceBarrel("Barrel", {0, 0, 2});
    CharacterController& s = Spawn("Walker", {0, 0, -1});
    // With the controller off, its own updates cannot compete with the direction set by hand in
    // each frame.
    s.SetEnabled(false);  // steered by hand: straight at the barrel
    for (int i = 0; i < 150; ++i) {
        s.Character()->SetMovementDirection({0, 0, 1});
        f.Step(1);
    }
    // Guards the two checks below: without proof that the walker covered at least 1.3 m from z =
    // -1, an untouched barrel would mean nothing.
    EXPECT_GT(s.Character()->Position().z, 0.3f) << "walked up to the barrel";
    EXPECT_TRUE(barrel.Owner().ActiveSelf());
    EXPECT_TRUE(Lines("barrel").empty());
}

TEST_F(BarrelTest, TumblingStickmanSetsItOffSlowsTheLevelOnItAndKicksTheStickmenInReach) {
    Barrel& barrel = PlaceBarrel("Barrel", {0, 0, 1.2f});
    CharacterController& s = Spawn("Faller", {0, 0, 0});
    s.Behaviour()->Unpin();
    // Pushes every muscle towards the barrel for at most 20 frames, a third of a second, and stops
    // as soon as the blast switches the barrel off.
    for (int i = 0; i < 20 && barrel.Owner().ActiveSelf(); ++i) {
        for (int m = 0; m < s.Ragdoll()->MuscleCount(); ++m)
            s.Ragdoll()->GetMuscle(m)->Body()->AddForce({0, 0, 600});
        f.Step(1);
    }
    ASSERT_FALSE(barrel.Owner().ActiveSelf()) << "the body crashed into the barrel";
    EXPECT_TRUE(barrel.fx->ActiveSelf());
    EXPECT_TRUE(Gameplay::Instance()->IsSlowing());
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.6f);
    const auto blasts = Lines("barrel");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]["stickmen"], 1);
    EXPECT_EQ(blasts[0]["slow_motion"], true);
    EXPECT_EQ(Lines("slow_motion").at(0)["target"], "Character");
    // Long enough for both the slow motion to end and the knocked-out stickman to die.
    f.StepSeconds(3.0f);
    EXPECT_EQ(Events("Faller"), (std::vector<std::string>{"knock_out", "die"}));
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f) << "1.4 s of real time later";
}

TEST_F(BarrelTest, SecondBlastDuringPendingSlowMotionNeitherRestartsNorRetargetsIt) {
    // The pairs stand 8 m apart with each barrel 1 m from its own stickman, so the second blast
    // reaches one stickman only.
    CharacterController& a = Spawn("First", {-4, 0, 0});
    CharacterController& b = Spawn("Second", {4, 0, 0});
    Barrel& one = PlaceBarrel("One", {-4, 0, 1});
    Barrel& two = PlaceBarrel("Two", {4, 0, 1});
    one.Blow(nullptr);
    const platform::TweenHandle pending = Gameplay::Instance()->slowTween;
    // Half a second passes, so the second blast falls inside the slow motion the first one
    // started.
    f.Step(30);
    two.Blow(nullptr);
    // An unchanged handle shows the tween was not replaced, and the camera target shows it still
    // follows the first stickman.
    EXPECT_EQ(Gameplay::Instance()->slowTween, pending);
    EXPECT_EQ(Gameplay::Instance()->cameraController->target.Get(), &a.Character()->Owner());
    EXPECT_EQ(Lines("slow_motion").size(), 1u);
    const auto blasts = Lines("barrel");
    ASSERT_EQ(blasts.size(), 2u);
    EXPECT_EQ(blasts[1]["slow_motion"], false);
    EXPECT_EQ(blasts[1]["stickmen"], 1);
    f.StepSeconds(3.0f);
    EXPECT_TRUE(a.Dead());
    EXPECT_TRUE(b.Dead()) << "kicked all the same";
}

TEST_F(BarrelTest, LastColliderInReachWithoutAStickmanStartsNoSlowMotion) {
    CharacterController& s = Spawn("Bystander", {0, 0, 0});
    // A collider with no stickman behind it, 1 m to the side of the barrel and so within reach of
    // the blast along with the bystander.
    GameObject& post = GameObject::Create("Post");
    post.SetLayer(9);
    post.GetTransform().SetPosition({1, 0.5f, 1});
    post.AddComponent<platform::BoxCollider>().size = {0.2f, 1, 0.2f};
    Barrel& barrel = PlaceBarrel("Barrel", {0, 0, 1});
    f.Step(1);
    barrel.Blow(nullptr);
    EXPECT_FALSE(Gameplay::Instance()->IsSlowing());
    EXPECT_TRUE(Lines("slow_motion").empty());
    // The missing slow motion does not spare the bystander, who is still counted and knocked out.
    // No frame runs after Blow, so the knock-out has to be traced within the call, while death is
    // still to come.
    EXPECT_EQ(Lines("barrel").at(0)["stickmen"], 1);
    EXPECT_EQ(Events("Bystander").at(0), "knock_out");
    EXPECT_FALSE(s.Dead());
}

}  // namespace
