#pragma once
// AnalyticsManager: game events by name. They go to the log for now.
#include <string>

#include "game/core/GameMode.h"

class AnalyticsManager {
public:
    /// "001" for 1, "042" for 42, "275" for 275.
    static std::string GetLevel(int level);
    static void LogLevel(int level, GameMode mode);
    static void LogEvent(const std::string& name);
};
