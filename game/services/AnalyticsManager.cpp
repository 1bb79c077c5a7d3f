#include "game/services/AnalyticsManager.h"

#include "engine/core/Log.h"

std::string AnalyticsManager::GetLevel(int level)
{
    if (level < 10) return "00" + std::to_string(level);
    if (level < 100) return "0" + std::to_string(level);
    return std::to_string(level);
}

void AnalyticsManager::LogLevel(int level, GameMode mode) { LogEvent(std::string("STARTLEVEL_") + ModeName(mode) + "_" + GetLevel(level)); }

void AnalyticsManager::LogEvent(const std::string& name) { qm::Log::Info("analytics: ", name); }
