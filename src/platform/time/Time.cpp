/*
 * Keeps one set of clocks in a file-wide struct that the static Time methods read and write.
 * BeginFrame moves the clocks forward, and the getters return what it stored until the next frame.
 * The fixed-step flag changes DeltaTime alone, not the stored delta.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace platform {
namespace {

struct Clock {
    float timeScale = 1.0f;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    double levelLoadTime = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
};

Clock clock;

}  // namespace

float Time::DeltaTime() {
    return clock.inFixedStep ? FIXED_STEP : clock.delta;
}
float Time::UnscaledDeltaTime() {
    return clock.unscaledDelta;
}
float Time::TimeScale() {
    return clock.timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so game time cannot be scaled backwards. The current delta stays
    // as it is; the new scale counts from the next BeginFrame.
    clock.timeScale = std::max(0.0f, scale);
}
double Time::GameTime() {
    return clock.gameTime;
}
double Time::RealTimeSinceStartup() {
    return clock.realTime;
}
double Time::TimeSinceLevelLoad() {
    return clock.gameTime - clock.levelLoadTime;
}
int64_t Time::FrameCount() {
    return clock.frameCount;
}
int Time::TargetFrameRate() {
    return clock.targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    clock.targetFrameRate = fps;
}

void Time::Reset() {
    // Also restores the time scale, target frame rate and fixed-step flag to their defaults.
    clock = Clock{};
}

void Time::BeginFrame(float realDelta) {
    clock.frameCount++;
    clock.unscaledDelta = realDelta;
    // At scale 0.5 a 0.02 s frame adds 0.01 s to game time and 0.02 s to real time.
    clock.delta = realDelta * clock.timeScale;
    clock.realTime += realDelta;
    clock.gameTime += clock.delta;
}

void Time::SetInFixedStep(bool inFixedStep) {
    clock.inFixedStep = inFixedStep;
}
void Time::MarkLevelLoaded() {
    clock.levelLoadTime = clock.gameTime;
}

}  // namespace platform
