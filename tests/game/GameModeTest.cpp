/*
 * Pins the key name and level count of five game modes, and checks that each name parses back to
 * its own mode while a name outside the catalogue is refused.
 */
#include <gtest/gtest.h>

#include "game/core/GameMode.h"

TEST(GameMode, NamesAndCountsMatchTheKeysAndCatalogue)
{
    const struct { GameMode mode; const char* name; int count; } cases[] = {
        {GameMode::Block, "Block", 275}, {GameMode::Gold, "Gold", 70}, {GameMode::Tower, "Tower", 70},
        {GameMode::Goblin, "Goblin", 60}, {GameMode::Sword, "Sword", 60}};
    for (auto& c : cases) {
        EXPECT_STREQ(ModeName(c.mode), c.name);
        EXPECT_EQ(ModeLevelCount(c.mode), c.count);
        GameMode parsed{};
        ASSERT_TRUE(ParseMode(c.name, parsed));
        EXPECT_EQ(parsed, c.mode);
    }
    GameMode m{};
    EXPECT_FALSE(ParseMode("Treasure", m));
}
