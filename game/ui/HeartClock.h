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
/// One frame of a panel's ticking wait (`timer`: seconds to the next tick; `span`: the wait). Once a
/// second the label is rewritten; when the wait runs out a heart is credited (never above three)
/// and the next wait starts, or, at a full stock, the label clears and the clock stops. Returns
/// the new heart count when a heart was credited this frame, else 0.
int Tick(float& timer, std::chrono::seconds& span, qm::UILabel* label, float dt);
/// Back in focus: the wait is measured again from the stored time, unless the stock is full.
void Refresh(float& timer, std::chrono::seconds& span);
} // namespace HeartClock
