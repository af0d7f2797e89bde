// Time as the running world keeps it. Game time is scaled time since the scene started;
// inside a physics step it is that step's time and the frame time is the step length.
#pragma once

#include <cstdint>

namespace sf {

class Time {
public:
    static float GameTime();
    static float FrameTime();          // scaled seconds of this frame (step length in a step)
    static float UnscaledFrameTime();
    static float StepTime();           // the physics step, 0.02 s by default
    static void SetStepTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double RealTime();          // unscaled seconds since the world started
    static std::uint64_t FrameCount();
    static bool InFixedStep();
};

}  // namespace sf
