#pragma once
// Haptics: the device's vibration motor. On this machine that is the first SDL
// haptic device with rumble, or the rumble of a game controller; with neither
// (headless runs, most desktops) every request is silently dropped. A phone
// build swaps the backend, not the callers. Main thread only.
//
// A pattern is a list of alternating off and on times in milliseconds, starting
// with an off time; `repeat` is the index to loop back to at its end, or -1 to
// play it once. Patterns are stepped by Update() from the frame loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qm {

/// Where buzzes go. The default backend talks to SDL; tests install a recorder.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual bool Available() = 0;
    /// Buzzes at full strength for `milliseconds`, replacing any buzz in progress.
    virtual void Rumble(std::uint32_t milliseconds) = 0;
    virtual void Stop() = 0;
};

class Haptics {
public:
    /// A device that can buzz is present.
    static bool Available();
    /// One buzz of `milliseconds` (cancels a running pattern). Non-positive lengths do nothing.
    static void Vibrate(long milliseconds);
    /// Starts `pattern` (see above) now; an empty pattern or a repeat index outside it plays nothing
    /// or once respectively.
    static void Vibrate(const std::vector<long>& pattern, int repeat);
    /// Stops the buzz and any pattern.
    static void Cancel();
    /// Advances a running pattern to `realSeconds` (any monotonic clock in seconds).
    static void Update(double realSeconds);
    /// A pattern is running.
    static bool PatternRunning();

    /// Replaces the backend (nullptr restores the SDL one). Tests.
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
};

} // namespace qm
