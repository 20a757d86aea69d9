/*
 * Measures frame lengths and sleeps between frames, using two separate marks: last_ is when the
 * previous frame began, due_ is when the next one should.
 */
#include "platform/desktop/FramePacer.h"

#include <algorithm>
#include <thread>

namespace platform {

float FramePacer::BeginFrame() {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = due_ = now;
        return 1.0f / 60.0f;
    }
    const float delta = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return std::clamp(delta, 0.0f, MAX_DELTA);
}

void FramePacer::WaitForNextFrame(int framesPerSecond) {
    if (framesPerSecond <= 0) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
    due_ += period;
    const Clock::time_point now = Clock::now();
    // Being slightly late keeps the schedule, so the next sleep is shorter; at 60 fps, 10 ms late
    // is caught up, 50 ms late restarts from now.
    if (due_ < now - period) due_ = now;
    std::this_thread::sleep_until(due_);
}

}  // namespace platform
