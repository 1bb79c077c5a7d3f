#pragma once
// The wall clock (date and time), which tests can set.
#include <chrono>
#include <optional>

namespace qm {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    /// Fixes "now" (tests, and runs that must be reproducible); nullopt goes back to the system clock.
    static void Set(std::optional<TimePoint> fixed);
    /// Moves a fixed clock on.
    static void Advance(std::chrono::seconds by);
};

} // namespace qm
