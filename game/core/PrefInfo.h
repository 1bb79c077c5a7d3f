#pragma once
// PrefInfo: the player's progress in the preference store. No cache: every
// getter reads the store and every setter writes it at once (or with the rest
// of its step, under a Prefs::Transaction). A stored value outside its range
// reads as the nearest value that costs the player nothing and gives nothing:
// hearts 0 to 3, an unlocked count from 1 to every level won, no negative balance.
#include <string>

#include "engine/core/WallClock.h"
#include "game/core/GameMode.h"

class PrefInfo {
public:
    using DateTime = qm::WallClock::TimePoint;

    static constexpr int MAX_HEARTS = 3;

    /// From 1 to the mode's level count + 1 (every level won).
    static int GetTotalUnlockedLevel(GameMode mode);
    static void SetTotalUnlockedLevel(int total, GameMode mode);
    static int GetTotalStar(GameMode mode);
    static void SetTotalStar(int totalStar, GameMode mode);
    /// The level record: star digit then unlocked digit ("31", "01", "00"). A stored record shorter
    /// than two characters reads as the default record.
    static std::string GetLevelStats(int level, GameMode mode);
    static void SetLevelStats(int level, GameMode mode, int totalStar, bool isUnlocked);
    /// The star count of a level: the first digit of its record.
    static int GetLevelStars(int level, GameMode mode);

    static int GetCoin();
    static void SetCoin(int total);
    /// Adds to the balance, which stays between 0 and the largest int instead of wrapping round.
    static void AddCoin(int total);
    static int SaturatedSum(int balance, int amount);
    static int GetGem();
    static void SetGem(int total);
    static void AddGem(int total);
    static int GetSpin();
    static void SetSpin(int total);
    /// Hearts left, 0 to 3: a stored negative value reads as 0, a larger one as 3.
    static int GetHeart();
    static void SetHeart(int c);
    /// The time from which the next heart refill is counted; now when missing. Stored as ISO-8601 text
    /// with its UTC offset ("2026-12-23T17:40:05+00:00"); an unreadable value reads as now (logged).
    static DateTime GetLastDieTime();
    static void SetLastDieTime(DateTime time);
    static float GetIQ();
    static void SetIQ(float iq);
    static std::string GetName();
    static void SetName(const std::string& name);
    static float GetSensitivity();
    static void SetSensitivity(float s);
    static int GetCurrentSkin();
    static void SetCurrentSkin(int skin);
    static bool GetItemStatus(int id);
    static void SetItemStatus(int id, bool status);
    static bool IsInlocked(int id, int type);
    static void SetUnlocked(int id, bool active, int type);
    static int GetPlayTime(const std::string& id);
    static void SetPlayTime(int c, const std::string& id);
    static void IncreasePlayTime(int am, const std::string& id);

    /// The text form of a date-time in the store, and its parse (false when unreadable).
    static std::string FormatDateTime(DateTime t);
    static bool ParseDateTime(const std::string& text, DateTime& out);
    static std::string StatsKey(int level, GameMode mode);
};
