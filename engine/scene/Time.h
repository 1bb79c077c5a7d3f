#pragma once
// Time of the current scene. Frame time, the fixed physics step, the time scale,
// unscaled time and the frame count.
#include <cstdint>

namespace qm {

struct Clock {
    double time = 0;              ///< game time: sum of scaled frame times
    double unscaledTime = 0;      ///< sum of unscaled frame times (goes on while paused)
    float deltaTime = 0;          ///< this frame's scaled time
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f; ///< the physics step
    double fixedTime = 0;         ///< game time at the current physics step
    float maximumDeltaTime = 0.1f; ///< longer frames are cut to this (scaled)
    std::uint64_t frameCount = 0;
    std::uint64_t physicsStepCount = 0;
    bool inFixedStep = false;
};

/// Static accessors over the current scene's clock, as game code expects them.
class Time {
public:
    /// The frame's scaled time; inside a physics step, the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeSinceStart();          ///< game time
    static float UnscaledTimeSinceStart();
    static float RealtimeSinceStartup();    ///< as unscaled time: reproducible in headless runs
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
};

} // namespace qm
