#pragma once
// The five play modes. The enumerator names are part of preference keys and
// level paths ("TotalUnlockedLevel_Gold", "Block/Level 12").
#include "engine/scene/FieldCodec.h"
#include <array>
#include <string>

enum class GameMode : int { Block = 0, Gold = 1, Tower = 2, Goblin = 3, Sword = 4 };

constexpr int GAME_MODE_COUNT = 5;

/// "Block", "Gold", "Tower", "Goblin", "Sword".
const char* ModeName(GameMode mode);
/// Levels in each mode: 275, 70, 70, 60, 60.
int ModeLevelCount(GameMode mode);
/// Parses a mode by enumerator name or number; false when it is neither.
bool ParseMode(const std::string& text, GameMode& out);

QM_ENUM_VALUES(GameMode, 0, 4)
