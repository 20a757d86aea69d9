// Tweens and delayed calls on game or real time, their callbacks, kills and dead targets.
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenRunner.h"
#include "support/SceneFixture.h"

namespace emberhold::test {
namespace {

using platform::Ease;
using platform::GameObject;
using platform::Time;

// Runs tweens through a whole engine, where one step is a frame of 1/60 s, so 60 steps make a
// second at time scale 1.
class TweenTest : public ::testing::Test {
protected:
    platform::TweenRunner& Tweens() { return f.Engine().Tweens(); }
    SceneFixture f;
    // Starts outside the 0 to 10 range used by the tests, so a setter that never ran can be told
    // from one that applied 0.
    float value = -1.0f;
    int completions = 0;
};

TEST_F(TweenTest, FloatTweenRunsItsDurationAndLandsOnTheEnd) {
    auto t = Tweens().Float(0.0f, 10.0f, 1.0f, [this](float v) { value = v; });
    t->SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    EXPECT_TRUE(t->IsPlaying());
    // 30 frames are 0.5 s of a 1 s linear tween, so the value is halfway, at 5. After 29 more it
    // is about 9.83 and still playing.
    f.Step(30);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    f.Step(29);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(value, 10.0f);
    f.Step();  // 60 frames of 1/60 s make the second
    EXPECT_EQ(completions, 1);
    // An exact comparison: the last step has to deliver the end value itself, not a rounded
    // interpolation near it.
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(t->IsPlaying());
    // A tween that ends by itself leaves the list in the same frame, while a killed one waits for
    // the next pass.
    EXPECT_EQ(Tweens().Count(), 0u);
    f.Step(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, NewTweensUseTheDefaultEase) {
    Tweens().Float(0.0f, 10.0f, 1.0f, [this](float v) { value = v; });
    f.Step(30);
    // Half of the duration has passed, so the expected value is the default curve at 0.5, scaled
    // to the range.
    EXPECT_NEAR(value, 10.0f * platform::Evaluate(platform::DEFAULT_EASE, 0.5f), 1e-3f);
}

TEST_F(TweenTest, MoveAndScaleStartFromTheCurrentValue) {
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetLocalPosition({0, 5, 0});
    GameObject& obj = GameObject::Create("obj", &parent);
    obj.GetTransform().SetLocalPosition({1, 0, 0});
    // Move works in world space. The object starts at (1, 5, 0) through its parent, so x runs from
    // 1 to 11 and is 6 after 15 of 30 frames, while the scale goes from 1 to 3 and passes 2.
    Tweens().Move(obj.GetTransform(), {11, 5, 0}, 0.5f)->SetEase(Ease::Linear);
    Tweens().Scale(obj.GetTransform(), {3, 3, 3}, 0.5f)->SetEase(Ease::Linear);
    f.Step(15);
    EXPECT_NEAR(obj.GetTransform().Position().x, 6.0f, 1e-3f);
    EXPECT_NEAR(obj.GetTransform().LocalScale().y, 2.0f, 1e-3f);
    f.Step(15);
    EXPECT_EQ(obj.GetTransform().Position(), glm::vec3(11, 5, 0));
    EXPECT_EQ(obj.GetTransform().LocalScale(), glm::vec3(3, 3, 3));

    // The local variant ends at the parent's origin, which is (0, 5, 0) in the world.
    Tweens().MoveLocal(obj.GetTransform(), {0, 0, 0}, 0.25f);
    f.Step(15);
    EXPECT_EQ(obj.GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(obj.GetTransform().Position(), glm::vec3(0, 5, 0));
}

TEST_F(TweenTest, DelayCountsAsPlayingAndTheStartIsTakenAfterIt) {
    GameObject& obj = GameObject::Create("obj");
    int starts = 0;
    auto t = Tweens().Move(obj.GetTransform(), {0, 10, 0}, 0.5f);
    t->SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&starts] { ++starts; });
    // The delay is 30 frames long, so after 29 the tween counts as playing but has not touched its
    // target.
    f.Step(29);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(obj.GetTransform().Position(), glm::vec3(0));
    // The start position is read when the delay ends, not when the tween is created, so the move
    // begins at z = 4.
    obj.GetTransform().SetPosition({0, 0, 4});  // moved during the delay
    f.Step(16);                                 // the delay ends in the first of these
    EXPECT_EQ(starts, 1);
    // One frame ends the delay and 15 more cover 0.25 s of the 0.5 s move, so z is about half of
    // 4. A frame moves z by about 0.13, so the tolerance allows for one frame of difference.
    EXPECT_NEAR(obj.GetTransform().Position().z, 2.0f, 0.2f);
    f.Step(15);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(obj.GetTransform().Position(), glm::vec3(0, 10, 0));
    EXPECT_EQ(starts, 1);
}

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
    using platform::Evaluate;
    struct Case {
        Ease ease;
        float half;  // value at t = 0.5
        // True for curves that leave the range 0 to 1 on their way, which also means that they
        // turn back at some point.
        bool overshoots;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, false},       {Ease::InQuad, 0.25f, false},
        {Ease::OutQuad, 0.75f, false},     {Ease::InOutQuad, 0.5f, false},
        {Ease::OutCubic, 0.875f, false},   {Ease::InOutSine, 0.5f, false},
        {Ease::OutBack, 1.0876975f, true}, {Ease::InOutBack, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(c.ease, -3.0f), 0.0f, 1e-6f);  // clamped outside 0..1
        EXPECT_NEAR(Evaluate(c.ease, 3.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
        // The extremes start at the curve's two end values, so they move only when a sample lies
        // outside them.
        float lo = 0.0f, hi = 1.0f, prev = 0.0f;
        bool monotonic = true;
        for (int i = 1; i <= 100; ++i) {
            const float v = Evaluate(c.ease, i / 100.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            // The small allowance keeps rounding on flat stretches from counting as a step back.
            monotonic = monotonic && v >= prev - 1e-6f;
            prev = v;
        }
        // InOutBack is exactly 0.5 in the middle, so the overshoot shows only in the samples
        // around it.
        EXPECT_EQ(lo < -1e-3f || hi > 1.0f + 1e-3f, c.overshoots);
        EXPECT_EQ(monotonic, !c.overshoots);
    }
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    int gameDone = 0, realDone = 0;
    Tweens().Float(0, 1, 1.0f, [](float) {})->OnComplete([&gameDone] { ++gameDone; });
    Tweens().Float(0, 1, 1.0f, [](float) {})->SetRealTime().OnComplete([&realDone] { ++realDone; });
    Time::SetTimeScale(0.5f);
    // At half speed, 60 frames are 1 s of real time but 0.5 s of game time, so the game tween
    // needs 60 more.
    f.Step(60);
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(gameDone, 0);
    f.Step(60);
    EXPECT_EQ(gameDone, 1);
}

TEST_F(TweenTest, DelayedCallOnRealTimeRunsWhileTheGameIsPaused) {
    int realCalls = 0, gameCalls = 0;
    Tweens().DelayedCall(1.0f, [&realCalls] { ++realCalls; })->SetRealTime();
    auto game = Tweens().DelayedCall(1.0f, [&gameCalls] { ++gameCalls; });
    Time::SetTimeScale(0.0f);
    f.Step(59);
    EXPECT_EQ(realCalls, 0);
    f.Step();
    EXPECT_EQ(realCalls, 1);
    // Ten more seconds of real time must neither advance the paused call nor repeat the one that
    // has already run.
    f.Step(600);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_TRUE(game->IsPlaying());
    Time::SetTimeScale(1.0f);
    // The game call had gained nothing while paused, so it still needs its full second.
    f.Step(60);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenTest, CallbacksRunInOrderEveryStepAndOnceAtTheEnd) {
    std::vector<std::string> calls;
    auto t = Tweens().Float(0, 1, 0.1f, [&calls](float) { calls.push_back("apply"); });
    t->SetDelay(1.0f / 60.0f)
        .OnStart([&calls] { calls.push_back("start"); })
        .OnUpdate([&calls] { calls.push_back("update"); })
        .OnComplete([&calls] { calls.push_back("complete"); });
    // Seven frames finish the tween; the eighth shows that no callback follows the completion.
    f.Step(8);
    // Frame 1 uses up the delay and applies the start; frames 2-7 advance by 1/60 s each and
    // the last of them reaches 0.1 s.
    std::vector<std::string> expected = {"start"};
    // Seven pairs: one for the start value in frame 1 and six for the steps of 1/60 s that make up
    // 0.1 s.
    for (int i = 0; i < 7; ++i) expected.insert(expected.end(), {"apply", "update"});
    expected.push_back("complete");
    EXPECT_EQ(calls, expected);
}

TEST_F(TweenTest, KillStopsWithoutCompleting) {
    auto t = Tweens().Float(0, 10, 1.0f, [this](float v) { value = v; });
    t->SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    f.Step(30);
    // The value stays where the last step left it, and the completion callback is skipped.
    t->Kill();
    const float stopped = value;
    EXPECT_FALSE(t->IsPlaying());
    f.Step(60);
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens().Count(), 0u);
    // Asking for completion does not revive a tween that was killed without it.
    t->Kill(true);  // already stopped: nothing more happens
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillByTargetCanCompleteAndSparesOtherTargets) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    int aDone = 0, bDone = 0;
    Tweens().Move(a.GetTransform(), {10, 0, 0}, 1.0f)->OnComplete([&aDone] { ++aDone; });
    Tweens().Scale(a.GetTransform(), {2, 2, 2}, 1.0f)->OnComplete([&aDone] { ++aDone; });
    Tweens().Move(b.GetTransform(), {0, 10, 0}, 1.0f)->OnComplete([&bDone] { ++bDone; });
    f.Step(10);
    // The tweens were made from the transform but are found through its object. Both jump to their
    // end values and complete inside this call, without waiting for a frame.
    Tweens().Kill(a, true);
    EXPECT_EQ(aDone, 2);
    EXPECT_EQ(a.GetTransform().Position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(a.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    // Killed tweens stay listed until the next pass, so the count is taken after a step.
    f.Step();
    EXPECT_EQ(Tweens().Count(), 1u);
    Tweens().Kill(b);
    f.Step(60);
    EXPECT_EQ(bDone, 0);
    EXPECT_LT(b.GetTransform().Position().y, 10.0f);
}

TEST_F(TweenTest, KillBeforeTheFirstStepCompletesWithStart) {
    std::vector<std::string> calls;
    auto t = Tweens().Float(0, 10, 1.0f, [this](float v) { value = v; });
    t->SetDelay(5.0f).OnStart([&calls] { calls.push_back("start"); }).OnComplete([&calls] {
        calls.push_back("complete");
    });
    // Completing early skips the 5 s delay but keeps the order of callbacks: start still comes
    // before complete, and the end value is applied although no frame has run.
    t->Kill(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
    GameObject& obj = GameObject::Create("obj");
    auto t = Tweens().Move(obj.GetTransform(), {10, 0, 0}, 1.0f);
    t->OnComplete([this] { ++completions; });
    f.Step(10);
    platform::Destroy(obj);
    // The object dies at the end of this frame, so it takes a later pass to notice that and drop
    // the tween.
    f.Step();
    f.Step(60);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens().Count(), 0u);
}

TEST_F(TweenTest, CompletingAfterTheTargetIsGoneDoesNothing) {
    // The target dies at the end of a frame; a kill with completion before the tweens run
    // again must not touch it.
    GameObject& obj = GameObject::Create("obj");
    auto t = Tweens().Move(obj.GetTransform(), {10, 0, 0}, 1.0f);
    t->OnComplete([this] { ++completions; });
    f.Step(10);
    platform::Destroy(obj);
    f.Step();
    // The tween is still listed here and has not yet seen that its target is gone, so the kill
    // itself has to check before applying the end value.
    t->Kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t->IsPlaying());
}

TEST_F(TweenTest, ReplayRestartsWithItsSettingsOnceListedAfterAKillOrItsEnd) {
    std::vector<std::string> calls;
    auto t = Tweens().Float(0, 10, 0.5f, [this](float v) { value = v; });
    t->SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&calls] { calls.push_back("start"); });
    t->OnComplete([this] { ++completions; });
    // 15 frames of delay and 15 of the 30 frames of movement bring the value to 5.
    f.Step(30);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    t->Kill();
    Tweens().Replay(t, value, 0.0f);  // still listed until the next pass drops the killed tween
    EXPECT_TRUE(t->IsPlaying());
    // Replaying a tween that is still listed must reuse its entry. A second entry would step it
    // twice a frame.
    EXPECT_EQ(Tweens().Count(), 1u);
    f.Step(15);
    EXPECT_NEAR(value, 5.0f, 1e-3f) << "the delay is waited again";
    // Halfway from 5 to 0 gives 2.5; with two steps a frame the tween would already have reached
    // 0.
    f.Step(15);
    EXPECT_NEAR(value, 2.5f, 1e-3f) << "stepped once a frame";
    f.Step(15);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens().Count(), 0u);
    // The finished tween has left the list, so this replay has to add it again. Delay and duration
    // carry over: 15 + 30 frames make the 45 below.
    Tweens().Replay(t, 0.0f, 4.0f);
    f.Step(45);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 2);
    // One start for each of the three runs, the killed one included.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "start", "start"}));
}

TEST_F(TweenTest, TweensStartedFromCallbacksRunFromTheNextFrame) {
    int followUps = 0;
    Tweens().DelayedCall(
        0.0f, [this, &followUps] { Tweens().DelayedCall(0.0f, [&followUps] { ++followUps; }); });
    // The outer call runs in this frame and adds the inner one, which must wait although its delay
    // is zero. The count of 1 is that waiting call.
    f.Step();
    EXPECT_EQ(followUps, 0);
    EXPECT_EQ(Tweens().Count(), 1u);
    f.Step();
    EXPECT_EQ(followUps, 1);
}

}  // namespace
}  // namespace emberhold::test
