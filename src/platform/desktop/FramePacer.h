#pragma once
// Real frame times and frame pacing for the window loop: each frame's length is measured on the
// steady clock (capped, so a stall or a breakpoint does not fling the game forward), and the
// loop sleeps until the next frame is due at the target rate.
#include <chrono>

namespace platform {

class FramePacer {
public:
    /// Longest frame the game is told about (s).
    static constexpr float MAX_DELTA = 0.1f;

    /// Starts a frame; returns the real seconds since the previous one (the first: 1/60).
    float BeginFrame();
    /// Sleeps until the next frame is due at `framesPerSecond` (≤ 0: returns at once). A loop
    /// that fell more than a frame behind starts counting afresh instead of rushing.
    void WaitForNextFrame(int framesPerSecond);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_{};
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace platform
