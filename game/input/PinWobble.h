#pragma once
// The wobble of a pin that will not move: its picture rocks 1.5° either way
// twice over, then stands straight. Pull pins and side pins share it.
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace pins {
qm::Routine Wobble(qm::Ref<qm::Node> graphic);
} // namespace pins
