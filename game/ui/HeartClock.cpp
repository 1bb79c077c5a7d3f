#include "game/ui/HeartClock.h"

#include <algorithm>

#include "engine/core/WallClock.h"
#include "game/core/GameController.h"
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
    return ceil<seconds>(last + refill - now);
}

void ShowSpan(qm::UILabel* label, std::chrono::seconds span)
{
    if (!label) return;
    label->text = UIText::Format(UIText::Localized(label, Loc::ID::Result::LiveInText), {UIText::Clock(span.count())});
}

} // namespace HeartClock
