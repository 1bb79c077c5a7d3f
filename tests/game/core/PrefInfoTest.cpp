/*
 * Checks the saved player values from both sides: some tests write through PrefInfo and read the
 * raw Prefs keys, others plant raw values and read them through PrefInfo. This pins the key names
 * and text formats that existing saves depend on, as well as the limits applied on reading. Time
 * does not run by itself here: WallClock gives the same instant until Set moves it, so times can
 * be compared exactly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/store/PrefStore.h"
#include "game/core/PrefInfo.h"
#include "support/GameFixture.h"

using namespace qm;
using PrefInfoTest = test::GameFixture;

// Level stats are two characters, the stars and then the unlocked flag: "01" is an unlocked level
// without stars, and two stars on an unlocked level are stored as "21".
TEST_F(PrefInfoTest, FreshInstallDefaultsAndKeysPerMode)
{
    EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 1);
    EXPECT_EQ(PrefInfo::GetLevelStats(1, GameMode::Block), "01");
    EXPECT_EQ(PrefInfo::GetLevelStats(2, GameMode::Block), "00");
    EXPECT_EQ(PrefInfo::GetHeart(), 3);
    EXPECT_EQ(PrefInfo::GetCoin(), 0);
    EXPECT_FLOAT_EQ(PrefInfo::GetIQ(), 85.0f);
    EXPECT_EQ(PrefInfo::GetLastDieTime(), WallClock::Now());

    // The keys are spelled out instead of built from the mode, so a changed mode name or key
    // format fails here.
    const struct { GameMode mode; const char* unlockKey; const char* statsKey; } keys[] = {
        {GameMode::Block, "TotalUnlockedLevel_Block", "Stats_3_Block"}, {GameMode::Gold, "TotalUnlockedLevel_Gold", "Stats_3_Gold"},
        {GameMode::Tower, "TotalUnlockedLevel_Tower", "Stats_3_Tower"}, {GameMode::Goblin, "TotalUnlockedLevel_Goblin", "Stats_3_Goblin"},
        {GameMode::Sword, "TotalUnlockedLevel_Sword", "Stats_3_Sword"}};
    for (auto& k : keys) {
        PrefInfo::SetTotalUnlockedLevel(7, k.mode);
        PrefInfo::SetLevelStats(3, k.mode, 2, true);
        EXPECT_EQ(Prefs::GetInt(k.unlockKey), 7) << k.unlockKey;
        EXPECT_EQ(Prefs::GetString(k.statsKey), "21") << k.statsKey;
    }
    // Level numbers go into the key without padding, whatever their length.
    PrefInfo::SetLevelStats(120, GameMode::Block, 0, false);
    EXPECT_EQ(Prefs::GetString("Stats_120_Block"), "00");
    // The given name follows "PlayTime" directly, with no separator.
    PrefInfo::SetPlayTime(4, "abc");
    EXPECT_EQ(Prefs::GetInt("PlayTimeabc"), 4);
    EXPECT_TRUE(PrefInfo::GetItemStatus(0));
    EXPECT_TRUE(PrefInfo::IsInlocked(0, 5));
    EXPECT_FALSE(PrefInfo::IsInlocked(1, 5));
}

// Limits are applied by the getters, not the setters, so a bad value can be in the store and must
// still read as a usable one.
TEST_F(PrefInfoTest, StoredOddValuesReadSafely)
{
    PrefInfo::SetHeart(-1);
    EXPECT_EQ(PrefInfo::GetHeart(), 0);
    EXPECT_EQ(Prefs::GetInt("Heart"), -1) << "SetHeart stores what it is given";

    // Empty, too short, and not starting with a digit: each reads as a locked level with no stars.
    for (const char* damaged : {"", "3", "x1"}) {
        Prefs::SetString("Stats_4_Block", damaged);
        EXPECT_EQ(PrefInfo::GetLevelStats(4, GameMode::Block), "00") << '"' << damaged << '"';
        EXPECT_EQ(PrefInfo::GetLevelStars(4, GameMode::Block), 0);
    }
}

TEST_F(PrefInfoTest, LastDieTimeKeepsTheInstantAcrossOffsetsAndUnreadableTextReadsAsNow)
{
    const auto t = WallClock::Now() - std::chrono::minutes(65);
    PrefInfo::SetLastDieTime(t);
    EXPECT_EQ(PrefInfo::GetLastDieTime(), t);
    // The text carries an explicit UTC offset, so it names the same instant in any time zone.
    EXPECT_NE(Prefs::GetString("LastDieTime").find("+00:00"), std::string::npos);

    Prefs::SetString("LastDieTime", "2026-12-23T14:00:00+02:00"); // 12:00 UTC
    EXPECT_EQ(PrefInfo::GetLastDieTime(), WallClock::Now());
    Prefs::SetString("LastDieTime", "2026-12-23T11:30:00Z");
    // The fixture's clock stands at noon UTC, half an hour after the stored time.
    EXPECT_EQ(WallClock::Now() - PrefInfo::GetLastDieTime(), std::chrono::minutes(30));
    Prefs::SetString("LastDieTime", "23/12/2026 11:30");
    EXPECT_EQ(PrefInfo::GetLastDieTime(), WallClock::Now());
}

// Read as now and written back: otherwise every later read starts a new "now" and no heart ever returns.
TEST_F(PrefInfoTest, AnUnreadableLastDieTimeIsRepairedSoTheRefillCountsFromTheRepair)
{
    Prefs::SetString("LastDieTime", "23/12/2026 11:30");
    // Taken before the clock moves, as the value both reads must return.
    const auto repairedAt = WallClock::Now();
    EXPECT_EQ(PrefInfo::GetLastDieTime(), repairedAt);
    EXPECT_NE(Prefs::GetString("LastDieTime"), "23/12/2026 11:30");
    // Moving the clock tells a repair from a mere fallback: without the write-back, the next read
    // would return the new time, 61 minutes later.
    WallClock::Set(repairedAt + std::chrono::minutes(61));
    EXPECT_EQ(PrefInfo::GetLastDieTime(), repairedAt) << "two refill periods have passed since the repair";
}

// Hearts read within 0 to 3, coins never below 0, and the unlocked level from 1 to one past the
// mode's last level.
TEST_F(PrefInfoTest, StoredValuesOutsideTheirRangeReadOnTheHarmlessSideAndBalancesNeverWrap)
{
    // The lambdas capture nothing, so they convert to the plain function pointer the table holds.
    const struct { const char* key; int stored; int (*read)(); int expected; } cases[] = {
        {"Heart", 7, [] { return PrefInfo::GetHeart(); }, 3},
        {"Heart", -4, [] { return PrefInfo::GetHeart(); }, 0},
        {"TotalUnlockedLevel_Block", 0, [] { return PrefInfo::GetTotalUnlockedLevel(GameMode::Block); }, 1},
        {"TotalUnlockedLevel_Block", -9, [] { return PrefInfo::GetTotalUnlockedLevel(GameMode::Block); }, 1},
        {"TotalUnlockedLevel_Gold", 1000000, [] { return PrefInfo::GetTotalUnlockedLevel(GameMode::Gold); }, ModeLevelCount(GameMode::Gold) + 1},
        {"Coin", -50, [] { return PrefInfo::GetCoin(); }, 0},
    };
    for (const auto& c : cases) {
        Prefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " stored as " << c.stored;
    }
    Prefs::SetString("Stats_9_Block", "91");
    EXPECT_EQ(PrefInfo::GetLevelStars(9, GameMode::Block), 3) << "at most three stars";

    PrefInfo::SetCoin(10);
    PrefInfo::AddCoin(5);
    EXPECT_EQ(PrefInfo::GetCoin(), 15);
    // Ten below the largest int, plus 30, would overflow by 20; the sum has to stop at the
    // maximum.
    PrefInfo::SetCoin(std::numeric_limits<int>::max() - 10);
    PrefInfo::AddCoin(30);
    EXPECT_EQ(PrefInfo::GetCoin(), std::numeric_limits<int>::max()) << "a full purse stays full instead of wrapping to a debt";
    // Spending 50 out of 20 stops at zero instead of leaving -30.
    PrefInfo::SetCoin(20);
    PrefInfo::AddCoin(-50);
    EXPECT_EQ(PrefInfo::GetCoin(), 0);
}
