/*
 * Looks up each mode's name and level count by its enum number, and turns text back into a mode.
 */
#include "game/core/GameMode.h"

namespace {
// Both tables follow the enum's order. Raising GAME_MODE_COUNT without adding entries would leave
// a null name and a count of 0.
constexpr std::array<const char*, GAME_MODE_COUNT> NAMES{"Block", "Gold", "Tower", "Goblin", "Sword"};
constexpr std::array<int, GAME_MODE_COUNT> COUNTS{275, 70, 70, 60, 60};
} // namespace

const char* ModeName(GameMode mode)
{
    const int i = static_cast<int>(mode);
    return i >= 0 && i < GAME_MODE_COUNT ? NAMES[static_cast<std::size_t>(i)] : "Block";
}

int ModeLevelCount(GameMode mode)
{
    const int i = static_cast<int>(mode);
    return i >= 0 && i < GAME_MODE_COUNT ? COUNTS[static_cast<std::size_t>(i)] : 0;
}

// Takes an exact name or a plain number, so "Tower" and "2" give the same mode. On failure out is
// left untouched.
bool ParseMode(const std::string& text, GameMode& out)
{
    for (int i = 0; i < GAME_MODE_COUNT; ++i) {
        if (text == NAMES[static_cast<std::size_t>(i)] || text == std::to_string(i)) {
            out = static_cast<GameMode>(i);
            return true;
        }
    }
    return false;
}
