#pragma once
// Game and real clocks for the one running engine. The engine advances them; everything else reads.
// Headless runs feed a virtual real clock of exactly 1/60 s a frame, so runs are reproducible.
#include <cstdint>

namespace platform {

class Time {
public:
    /// Length of a physics step in game time (s).
    static constexpr float FIXED_STEP = 0.02f;
    /// Real and game length of every frame of a run on the fixed clock (s).
    static constexpr float FIXED_CLOCK_FRAME = 1.0f / 60.0f;

    /// Scaled length of the current frame (s); reads as the fixed step inside FixedUpdate.
    static float DeltaTime();
    /// Unscaled length of the current frame (s).
    static float UnscaledDeltaTime();
    /// Physics step length in game time (s).
    static float FixedDeltaTime() { return FIXED_STEP; }
    /// Factor between real and game time; 1 is normal speed, 0 pauses game time.
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// Game time since start (s), advanced by scaled frames.
    static double GameTime();
    /// Real time since start (s), unaffected by the time scale.
    static double RealTimeSinceStartup();
    /// Game time since the last single scene load (s).
    static double TimeSinceLevelLoad();
    /// Frames begun since start; the first frame is 1.
    static int64_t FrameCount();
    /// Wanted frames per second of the window loop (-1: as fast as vsync allows).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Driven by the engine only.
    static void Reset();
    static void BeginFrame(float realDelta);
    static void SetInFixedStep(bool inFixedStep);
    static void MarkLevelLoaded();
};

}  // namespace platform
