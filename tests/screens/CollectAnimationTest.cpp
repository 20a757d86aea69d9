/*
 * Pins the timing and the callbacks of the icon flight. Collect shows the icons, scatters them
 * inside a radius and flies them to the target; the step callback comes at each landing, and the
 * completion comes once from a timer of its own. Tests load MetaScreens, call Collect and then
 * step frames, since the callbacks arrive during those steps.
 */
#include <gtest/gtest.h>

#include "platform/scene/Lifetime.h"
#include "platform/time/Time.h"
#include "screens/CollectAnimation.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;
using platform::Time;

namespace {

// What the callbacks reported in one run. Times are seconds since the Collect call, and a
// completeTime of -1 means that no completion came.
struct Heard {
    std::vector<float> steps;
    std::vector<double> stepTimes;
    double completeTime = -1.0;
    int completions = 0;
};

// Starts a collect and steps frames until its completion and every landing were heard.
void CollectAll(SceneFixture& f, CollectAnimation& anim, Heard& run, float moveSpeed) {
    const double t0 = Time::RealTimeSinceStartup();
    // The callbacks hold run by reference, so it has to outlive the frames in which they fire.
    anim.Collect(
        [&run, t0] {
            ++run.completions;
            run.completeTime = Time::RealTimeSinceStartup() - t0;
        },
        [&run, t0](float p) {
            run.steps.push_back(p);
            run.stepTimes.push_back(Time::RealTimeSinceStartup() - t0);
        },
        moveSpeed);
    // 240 frames at 60 a second are 4 seconds, well past the last landing at 2.32.
    f.Step(240);
}

constexpr double FRAME = 1.0 / 60.0;

}  // namespace

TEST(CollectAnimation, MakesHiddenIconsFromItsTemplate) {
    SceneFixture f;
    f.LoadScene("MetaScreens");
    CollectAnimation* anim = platform::FindObjectOfType<CollectAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->icons.size(), 10u);
    // Ten icons and the template they are made from, which stays hidden as well.
    EXPECT_EQ(anim->Owner().Children().size(), 11u);
    for (const auto& child : anim->Owner().Children()) EXPECT_FALSE(child->ActiveSelf());
}

TEST(CollectAnimation, IconsLandOneAfterAnotherAndTheCompletionComesOnItsOwnTimer) {
    // The same flight in canvas units on a screen of twice the reference size.
    for (int width : {540, 1080}) {
        SceneFixture f(platform::EngineSettings{width, width * 16 / 9});
        f.LoadScene("MetaScreens");
        CollectAnimation& anim = *platform::FindObjectOfType<CollectAnimation>();
        // At 1100 units a second this makes the way about 1100 canvas units on both screen sizes.
        EXPECT_NEAR(anim.FlightTime(1100.0f), 1.0f, 1e-4f);
        Heard run;
        Time::SetTimeScale(0.6f);  // a slow motion does not stretch it
        CollectAll(f, anim, run, 1100.0f);
        Time::SetTimeScale(1.0f);
        ASSERT_EQ(run.steps.size(), 10u) << width;
        for (size_t k = 0; k < 10; ++k) {
            // The value is the share of icons that landed before this one: 0 at the first landing
            // and 0.9 at the last, so it does not reach 1.
            EXPECT_FLOAT_EQ(run.steps[k], static_cast<float>(k) / 10.0f);
            const double lands = 1.6 + 0.08 * static_cast<double>(k);
            // A callback can only come on a frame, so it may be up to 1/60 s late; 1e-3 absorbs
            // rounding. Icon 5, for example, is due at 1.6 + 0.08 * 5 = 2.0 s.
            EXPECT_GE(run.stepTimes[k], lands - 1e-3) << k;
            EXPECT_LT(run.stepTimes[k], lands + FRAME + 1e-3) << k;
        }
        EXPECT_EQ(run.completions, 1);
        EXPECT_GE(run.completeTime, 2.1 - 1e-3);
        EXPECT_LT(run.completeTime, 2.1 + FRAME + 1e-3);
        // At 2.1 s icon 6 is down, due at 2.08, but icon 7 is not due until 2.16. Callers must not
        // take the completion as the last landing.
        EXPECT_LT(run.completeTime, run.stepTimes.back());  // before the last icons land
        const glm::vec2 goal = anim.target->Position();
        for (const auto& icon : anim.icons) {
            EXPECT_FALSE(icon->ActiveSelf());
            const glm::vec2 at = icon->GetComponent<platform::RectTransform>()->Position();
            EXPECT_NEAR(at.x, goal.x, 0.01f);
            EXPECT_NEAR(at.y, goal.y, 0.01f);
        }
    }
}

TEST(CollectAnimation, BurstStaysInsideItsRadius) {
    SceneFixture f;
    f.LoadScene("MetaScreens");
    CollectAnimation& anim = *platform::FindObjectOfType<CollectAnimation>();
    anim.Collect(nullptr, nullptr, 1100.0f);
    f.Step(36);  // the burst is over, the flight not begun
    bool moved = false;
    for (const auto& icon : anim.icons) {
        EXPECT_TRUE(icon->ActiveSelf());
        const glm::vec2 p = icon->GetComponent<platform::RectTransform>()->anchoredPosition;
        EXPECT_LE(glm::length(p), anim.radius + 1e-4f);
        moved = moved || glm::length(p) > 0.0f;
    }
    // Without this, icons that never left the centre would pass the radius check.
    EXPECT_TRUE(moved);
}

TEST(CollectAnimation, SecondCallRunsAlongsideTheFirst) {
    SceneFixture f;
    f.LoadScene("MetaScreens");
    CollectAnimation& anim = *platform::FindObjectOfType<CollectAnimation>();
    int completions = 0, steps = 0;
    anim.Collect([&] { ++completions; }, [&](float) { ++steps; }, 1100.0f);
    // Half a second in, the first run has landed nothing, so the two overlap. Neither cancels the
    // other: 2 runs of 10 steps make 20.
    f.Step(30);
    anim.Collect([&] { ++completions; }, [&](float) { ++steps; }, 1100.0f);
    f.Step(240);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(steps, 20);
}

TEST(CollectAnimation, WithoutIconsOrSpeedItStillCompletes) {
    SceneFixture f;
    f.LoadScene("MetaScreens");
    CollectAnimation& anim = *platform::FindObjectOfType<CollectAnimation>();
    LogCapture logs;
    Heard run;
    CollectAll(f, anim, run, 0.0f);
    EXPECT_TRUE(logs.HasError({"move speed"}));
    EXPECT_EQ(run.steps.size(), 10u);
    EXPECT_EQ(run.completions, 1);
    // With no usable speed the flight takes no time, so the completion comes at 1.1 s instead of
    // 2.1.
    EXPECT_NEAR(run.completeTime, 1.1, FRAME + 1e-3);

    auto& bare = platform::GameObject::Create("Bare").AddComponent<CollectAnimation>();
    EXPECT_TRUE(logs.HasError({"Bare", "icon template"}));
    int done = 0;
    // No icon can land here, yet the completion must come, or a caller waiting for it would never
    // go on.
    bare.Collect([&] { ++done; }, nullptr, 100.0f);
    f.Step(60);
    EXPECT_EQ(done, 1);
}
