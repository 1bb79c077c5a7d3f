/*
 * Works out and counts down the wait for the next heart without keeping state of its own: the
 * timer and span belong to the calling panel and are passed by reference. Refresh measures the
 * span from the stored time, and Tick then lowers it second by second and credits the heart.
 */
#include "game/ui/HeartClock.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/core/GameController.h"
#include "engine/store/PrefStore.h"
#include "game/core/PrefInfo.h"
#include "game/localization/LocID.h"
#include "game/ui/UIText.h"

namespace HeartClock {

std::chrono::seconds SpanToNextHeart()
{
    using namespace std::chrono;
    const auto refill = minutes(GameController::REFILLTIME);
    const auto now = qm::WallClock::Now();
    const auto last = std::min(PrefInfo::GetLastDieTime(), now);
    // Rounded up, so a part of a second still counts as one. An overdue refill gives a negative
    // span, which the next Tick turns into a heart.
    return ceil<seconds>(last + refill - now);
}

void ShowSpan(qm::UILabel* label, std::chrono::seconds span)
{
    if (!label) return;
    label->text = UIText::Format(UIText::Localized(label, Loc::ID::Result::LiveInText), {UIText::Clock(span.count())});
}

int Tick(float& timer, std::chrono::seconds& span, qm::UILabel* label, float dt)
{
    if (timer > 0) {
        timer -= dt;
        return 0;
    }
    timer = 1;
    span -= std::chrono::seconds(1);
    ShowSpan(label, span);
    // A span of 2 drops to 1 and stops here; a span of 1 drops to 0 and goes on to the credit.
    if (span.count() > 0) return 0;
    qm::Prefs::Transaction record; // the heart and the next refill's start, together
    const int hearts = std::min(PrefInfo::GetHeart() + 1, MAX_HEARTS);
    PrefInfo::SetHeart(hearts);
    if (hearts >= MAX_HEARTS) {
        if (label) label->text.clear();
        // Near 1e7 neighbouring floats are 1 apart, so subtracting an ordinary frame time changes
        // nothing and the countdown stands still until the timer is set anew.
        timer = 1e7f;
    } else {
        PrefInfo::SetLastDieTime(qm::WallClock::Now());
        span += std::chrono::minutes(GameController::REFILLTIME);
    }
    return hearts;
}

void Refresh(float& timer, std::chrono::seconds& span)
{
    qm::Log::Info("SET TIME");
    if (PrefInfo::GetHeart() < MAX_HEARTS) {
        // Makes the next Tick act at once, and restarts a clock that had stopped at a full stock.
        timer = 0;
        span = SpanToNextHeart();
    }
}

} // namespace HeartClock
