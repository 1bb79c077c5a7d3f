/*
 * Counts down to the next local new year and writes the remaining time to the labels about once a
 * second. Start fixes the target and clears the timer, so the first Update writes at once; later
 * ones spend the timer before reading the wall clock again. The target is not renewed, so once it
 * has passed the labels stay at 00.
 */
#include "game/ui/TimeCounter.h"

#include <algorithm>
#include <ctime>

#include "engine/scene/Time.h"

std::string TimeCounter::Convert(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

qm::WallClock::TimePoint TimeCounter::NextNewYear(qm::WallClock::TimePoint now)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    std::tm next{};
    next.tm_year = local.tm_year + 1;
    next.tm_mon = 0;
    next.tm_mday = 1;
    // Lets mktime decide whether daylight saving applies on that date, whatever the season is now.
    next.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&next));
}

void TimeCounter::Start()
{
    newYear = NextNewYear(qm::WallClock::Now());
    timer = 0;
}

void TimeCounter::Update()
{
    if (timer > 0) {
        timer -= qm::Time::DeltaTime();
        return;
    }
    using namespace std::chrono;
    // Clamped at zero once the target has passed. For example, 90061 seconds left read 01, 01, 01,
    // 01.
    const long long left = std::max<long long>(0, duration_cast<seconds>(newYear - qm::WallClock::Now()).count());
    if (dayText) dayText->text = Convert(static_cast<int>(left / 86400));
    if (hourText) hourText->text = Convert(static_cast<int>(left / 3600 % 24));
    if (minuteText) minuteText->text = Convert(static_cast<int>(left / 60 % 60));
    if (secondText) secondText->text = Convert(static_cast<int>(left % 60));
    timer = 1;
}

void TimeCounter::Describe(qm::FieldTable<TimeCounter>& f)
{
    f.Field("dayText", &TimeCounter::dayText)
        .Field("hourText", &TimeCounter::hourText)
        .Field("minuteText", &TimeCounter::minuteText)
        .Field("secondText", &TimeCounter::secondText);
}

QM_COMPONENT(TimeCounter)
