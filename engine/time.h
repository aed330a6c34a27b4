#pragma once
// Frame time of the running engine. Game time is scaled and stands still between frames;
// unscaled time sums the frames' unscaled deltas; real time runs on regardless (with the
// manual clock of tests it advances with each frame and with Engine::AdvanceRealtime).
// With no engine running every reading is 0.
#include <cstdint>

namespace engine {

class Time {
public:
    static std::int64_t FrameCount();
    static double GameTime();   // seconds of scaled game time
    static double DeltaTime();  // scaled delta of this frame
    static double UnscaledTime();
    static double UnscaledDeltaTime();
    static double RealtimeSinceStartup();
    // True while frames run on the real clock (Engine::RunRealtime); false with the manual one.
    static bool RealClock();
    static double FixedTime();       // game time of the last fixed step
    static double FixedDeltaTime();  // 0.02
    static double TimeScale();
    static void SetTimeScale(double scale);
    // A frame longer than this (a stall, a debugger) counts as this long for game time.
    static double MaximumDeltaTime();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
