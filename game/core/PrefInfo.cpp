/*
 * Maps each piece of progress to a key in the preference store. Setters write what they are given
 * without range checks; several getters clamp or replace what they read, so code that reads a key
 * directly loses that protection. The Add methods read through the getter, add and write back.
 * Per-mode and per-level keys are built from ModeName, so changing those names would orphan saved
 * progress. The last death time is kept as text, written by FormatDateTime and read by
 * ParseDateTime.
 */
#include "game/core/PrefInfo.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"

using qm::Prefs;

namespace {
std::string ModeKey(const char* prefix, GameMode mode) { return std::string(prefix) + ModeName(mode); }
} // namespace

// Level 12 of Block is kept under "Stats_12_Block".
std::string PrefInfo::StatsKey(int level, GameMode mode) { return "Stats_" + std::to_string(level) + "_" + ModeName(mode); }

// Block has 275 levels, so a stored 900 reads as 276 and a stored 0 as 1.
int PrefInfo::GetTotalUnlockedLevel(GameMode mode)
{
    // At least the first level; at most every level won (a damaged count opens nothing for free).
    return std::clamp(Prefs::GetInt(ModeKey("TotalUnlockedLevel_", mode), 1), 1, ModeLevelCount(mode) + 1);
}
void PrefInfo::SetTotalUnlockedLevel(int total, GameMode mode) { Prefs::SetInt(ModeKey("TotalUnlockedLevel_", mode), total); }
int PrefInfo::GetTotalStar(GameMode mode) { return Prefs::GetInt(ModeKey("TotalStar_", mode), 0); }
void PrefInfo::SetTotalStar(int totalStar, GameMode mode) { Prefs::SetInt(ModeKey("TotalStar_", mode), totalStar); }

std::string PrefInfo::GetLevelStats(int level, GameMode mode)
{
    // Without a record, level 1 is unlocked with no stars and every other level is locked.
    const std::string def = level == 1 ? "01" : "00";
    std::string stats = Prefs::GetString(StatsKey(level, mode), def);
    // Readers take the first digit as the stars and rely on two characters; a damaged record
    // reads as a fresh one instead of breaking them.
    if (stats.size() < 2 || stats[0] < '0' || stats[0] > '9') {
        qm::Log::Warn("level record ", StatsKey(level, mode), " is damaged (\"", stats, "\"); reading it as \"", def, "\"");
        return def;
    }
    return stats;
}

void PrefInfo::SetLevelStats(int level, GameMode mode, int totalStar, bool isUnlocked)
{
    // The star count has to be a single digit, since readers take the first character as the
    // stars: 3 and true give "31", but 12 would read back as 1.
    Prefs::SetString(StatsKey(level, mode), std::to_string(totalStar) + (isUnlocked ? "1" : "0"));
}

// GetLevelStats guarantees a digit in first place, so subtracting '0' gives 0 to 9; a stored 7
// then counts as 3.
int PrefInfo::GetLevelStars(int level, GameMode mode) { return std::min(GetLevelStats(level, mode)[0] - '0', 3); }

int PrefInfo::SaturatedSum(int balance, int amount)
{
    // The sum is made in long long so it cannot overflow before the clamp: the largest int plus 10
    // stays the largest int, and 5 plus -8 gives 0.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(balance) + amount, 0, std::numeric_limits<int>::max()));
}
int PrefInfo::GetCoin() { return std::max(Prefs::GetInt("Coin", 0), 0); }
void PrefInfo::SetCoin(int total) { Prefs::SetInt("Coin", total); }
void PrefInfo::AddCoin(int total) { SetCoin(SaturatedSum(GetCoin(), total)); }
int PrefInfo::GetGem() { return std::max(Prefs::GetInt("Gem", 0), 0); }
void PrefInfo::SetGem(int total) { Prefs::SetInt("Gem", total); }
void PrefInfo::AddGem(int total) { SetGem(SaturatedSum(GetGem(), total)); }
int PrefInfo::GetSpin() { return Prefs::GetInt("Spin", 0); }
void PrefInfo::SetSpin(int total) { Prefs::SetInt("Spin", total); }
// A new player, with no stored value, starts with three hearts.
int PrefInfo::GetHeart() { return std::clamp(Prefs::GetInt("Heart", 3), 0, MAX_HEARTS); }
void PrefInfo::SetHeart(int c) { Prefs::SetInt("Heart", c); }

std::string PrefInfo::FormatDateTime(DateTime t)
{
    // UTC with an explicit offset, so the value names the same instant wherever it is read.
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
    return buf;
}

bool PrefInfo::ParseDateTime(const std::string& text, DateTime& out)
{
    int y, mo, d, h, mi, s, n = 0;
    // %n stores how many characters were read and is not counted in the result, so six means a
    // full match; n then marks where the offset text starts.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &n) != 6) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0) return false;
    int offsetMinutes = 0;
    const std::string rest = text.substr(static_cast<std::size_t>(n));
    if (rest == "Z") {
        offsetMinutes = 0;
    } else {
        int oh, om, m = 0;
        char sign;
        // m has to reach the end of the text, so anything after the offset is refused: "+02:00"
        // passes, "+02:00x" does not.
        if (std::sscanf(rest.c_str(), "%c%2d:%2d%n", &sign, &oh, &om, &m) != 3 || (sign != '+' && sign != '-') ||
            static_cast<std::size_t>(m) != rest.size() || oh > 14 || om > 59) {
            return false;
        }
        offsetMinutes = (sign == '-' ? -1 : 1) * (oh * 60 + om);
    }
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(mo)),
                                          std::chrono::day(static_cast<unsigned>(d))};
    // Catches days that the 1 to 31 test lets through, such as 30 February.
    if (!ymd.ok()) return false;
    // Subtracting the offset gives UTC: 17:40 at +02:00 becomes 17 hours and 40 - 120 = -80
    // minutes, that is 15:40.
    out = std::chrono::sys_days(ymd) + std::chrono::hours(h) + std::chrono::minutes(mi - offsetMinutes) + std::chrono::seconds(s);
    return true;
}

PrefInfo::DateTime PrefInfo::GetLastDieTime()
{
    // A missing key yields the current time and stores nothing.
    if (!Prefs::HasKey("LastDieTime")) return qm::WallClock::Now();
    const std::string text = Prefs::GetString("LastDieTime", "");
    DateTime t;
    if (!ParseDateTime(text, t)) {
        // Written back, or every later read would start from a new "now" and the refill never come.
        qm::Log::Warn("LastDieTime \"", text, "\" cannot be read; counting from now");
        const DateTime now = qm::WallClock::Now();
        SetLastDieTime(now);
        return now;
    }
    return t;
}

void PrefInfo::SetLastDieTime(DateTime time) { Prefs::SetString("LastDieTime", FormatDateTime(time)); }
float PrefInfo::GetIQ() { return std::max(Prefs::GetFloat("IQ", 85.0f), 0.0f); }
void PrefInfo::SetIQ(float iq) { Prefs::SetFloat("IQ", iq); }
std::string PrefInfo::GetName() { return Prefs::GetString("PlayerName", "You"); }
void PrefInfo::SetName(const std::string& name) { Prefs::SetString("PlayerName", name); }
float PrefInfo::GetSensitivity() { return Prefs::GetFloat("Sensitivity", 0.5f); }
void PrefInfo::SetSensitivity(float s) { Prefs::SetFloat("Sensitivity", s); }
int PrefInfo::GetCurrentSkin() { return Prefs::GetInt("Skin", 0); }
void PrefInfo::SetCurrentSkin(int skin) { Prefs::SetInt("Skin", skin); }
// Item 0 reads as owned whatever the store says.
bool PrefInfo::GetItemStatus(int id) { return id == 0 || Prefs::GetInt("Equipment_" + std::to_string(id), 0) != 0; }
void PrefInfo::SetItemStatus(int id, bool status) { Prefs::SetInt("Equipment_" + std::to_string(id), status ? 1 : 0); }
bool PrefInfo::IsInlocked(int id, int type)
{
    return id == 0 || Prefs::GetInt("Lock_" + std::to_string(type) + "_" + std::to_string(id), 0) != 0;
}
void PrefInfo::SetUnlocked(int id, bool active, int type)
{
    Prefs::SetInt("Lock_" + std::to_string(type) + "_" + std::to_string(id), active ? 1 : 0);
}
int PrefInfo::GetPlayTime(const std::string& id) { return Prefs::GetInt("PlayTime" + id, 0); }
void PrefInfo::SetPlayTime(int c, const std::string& id) { Prefs::SetInt("PlayTime" + id, c); }
void PrefInfo::IncreasePlayTime(int am, const std::string& id) { SetPlayTime(GetPlayTime(id) + am, id); }
