/*
 * Returns the system time unless a fixed time is set, which stands still until Set or Advance
 * changes it.
 */
#include "engine/core/WallClock.h"

namespace qm {
namespace {
std::optional<WallClock::TimePoint>& Fixed()
{
    static std::optional<WallClock::TimePoint> fixed;
    return fixed;
}
} // namespace

WallClock::TimePoint WallClock::Now() { return Fixed() ? *Fixed() : std::chrono::system_clock::now(); }
void WallClock::Set(std::optional<TimePoint> fixed) { Fixed() = fixed; }
void WallClock::Advance(std::chrono::seconds by)
{
    // A running clock is frozen at the present first, so Advance also stops it.
    if (!Fixed()) Fixed() = std::chrono::system_clock::now();
    *Fixed() += by;
}

} // namespace qm
