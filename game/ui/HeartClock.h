#pragma once
// HeartClock: the time to the next heart, shared by the lose panel and the heart
// panel: one heart every 30 minutes from "LastDieTime", never more than three.
#include <chrono>

#include "engine/ui/UILabel.h"

namespace HeartClock {
constexpr int MAX_HEARTS = 3;
/// ("LastDieTime" + 30 minutes) - now. A last loss "in the future" (a clock set back) counts as now,
/// so the wait is never longer than one refill.
std::chrono::seconds SpanToNextHeart();
/// Writes "/Result/LiveInText" with the span as hh:mm:ss into `label`.
void ShowSpan(qm::UILabel* label, std::chrono::seconds span);
} // namespace HeartClock
