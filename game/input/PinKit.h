#pragma once
// What pull pins, side pins and pads share: whether the player may move them
// now, and the wobble of one that will not move (its picture rocks 1.5° either
// way twice over, then stands straight).
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace pins {
/// Pins may be moved (the level is being played and not yet decided).
bool CanDraw();
qm::Routine Wobble(qm::Ref<qm::Node> graphic);
} // namespace pins
