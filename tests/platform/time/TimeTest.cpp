// The frame clock: fixed physics steps of 0.02 s game time, time scale, real and game clocks.
#include <gtest/gtest.h>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/SceneFixture.h"

namespace emberhold::test {
namespace {

using platform::Time;

/// Counts physics steps per frame and keeps what Time read inside each hook.
class Clockwork : public platform::Component {
public:
    std::vector<int> stepsPerFrame;
    std::vector<float> fixedDeltas;
    float updateDelta = -1.0f;
    float lateDelta = -1.0f;
    int64_t updateFrame = -1;

protected:
    void FixedUpdate() override {
        ++steps_;
        fixedDeltas.push_back(Time::DeltaTime());
    }
    void Update() override {
        updateDelta = Time::DeltaTime();
        updateFrame = Time::FrameCount();
    }
    void LateUpdate() override {
        lateDelta = Time::DeltaTime();
        stepsPerFrame.push_back(steps_);
        steps_ = 0;
    }

private:
    int steps_ = 0;
};

class TimeTest : public ::testing::Test {
protected:
    int TotalSteps() const {
        int n = 0;
        for (int s : clock.stepsPerFrame) n += s;
        return n;
    }
    SceneFixture f;
    Clockwork& clock = platform::GameObject::Create("clock").AddComponent<Clockwork>();
};

struct ScaleCase {
    float scale;
    int frames;
    int steps;  // 50 a second of game time
};

TEST_F(TimeTest, PhysicsStepsFollowGameTime) {
    for (const ScaleCase c :
         {ScaleCase{1.0f, 300, 250}, ScaleCase{0.6f, 300, 150}, ScaleCase{0.5f, 600, 250},
          ScaleCase{2.0f, 60, 100}, ScaleCase{0.0f, 120, 0}}) {
        SCOPED_TRACE(c.scale);
        clock.stepsPerFrame.clear();
        Time::SetTimeScale(c.scale);
        f.Step(c.frames);
        // The leftover of the accumulator may carry one step across the boundary.
        EXPECT_NEAR(TotalSteps(), c.steps, 1);
        for (int s : clock.stepsPerFrame) EXPECT_LE(s, c.scale <= 1.0f ? 1 : 3);
    }
}

TEST_F(TimeTest, FrameDeltaReadsAsTheFixedStepInsideFixedUpdate) {
    Time::SetTimeScale(0.5f);
    f.Step(10);
    ASSERT_FALSE(clock.fixedDeltas.empty());
    for (float d : clock.fixedDeltas) EXPECT_FLOAT_EQ(d, Time::FIXED_STEP);
    EXPECT_FLOAT_EQ(clock.updateDelta, 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(clock.lateDelta, 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(TimeTest, GameAndRealClocksAndFrameCount) {
    EXPECT_EQ(Time::FrameCount(), 0);
    f.Step(60);
    Time::SetTimeScale(0.25f);
    f.Step(60);
    Time::SetTimeScale(-3.0f);  // clamped: game time never runs backwards
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    f.Step(60);
    EXPECT_EQ(Time::FrameCount(), 180);
    EXPECT_EQ(clock.updateFrame, 180);
    EXPECT_NEAR(Time::RealTimeSinceStartup(), 3.0, 1e-5);
    EXPECT_NEAR(Time::GameTime(), 1.25, 1e-5);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 1.25, 1e-5);  // no level loaded since start
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
}

TEST_F(TimeTest, LongFrameRunsABoundedNumberOfSteps) {
    f.Step();
    clock.stepsPerFrame.clear();
    f.Engine().Frame(0.1f);
    EXPECT_EQ(clock.stepsPerFrame.back(), 5);
    f.Engine().Frame(3.0f);  // a stall: at most the configured steps, the rest dropped
    EXPECT_EQ(clock.stepsPerFrame.back(), f.Engine().Settings().maxStepsPerFrame);
    f.Engine().Frame(1.0f / 60.0f);
    EXPECT_LE(clock.stepsPerFrame.back(), 1);
}

TEST(TimeRestart, NewEngineStartsTheClocksAgain) {
    {
        SceneFixture first;
        first.Step(30);
        Time::SetTimeScale(0.5f);
    }
    SceneFixture second;
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GameTime(), 0.0);
    EXPECT_EQ(Time::RealTimeSinceStartup(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace emberhold::test
