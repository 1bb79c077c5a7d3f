#pragma once
// "cut <rope name> at <t>" for input scripts: a swipe across the named rope at
// its middle, as a player cuts it. A move kind of its own (game/input/Moves.h),
// so `sim --input`, `shot`, the solutions and `verify` cut ropes by name, and
// verify explores cuts like pin pulls.
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace CutShorthand {

constexpr float SWIPE_HALF = 0.6f;      ///< world units either side of the rope
constexpr float SWIPE_SECONDS = 0.15f;

/// The swipe that cuts the live rope named `name` (the words of the name joined by spaces). Throws
/// InputScriptError when no rope in play has that name, when several have, or when it is already cut.
std::vector<qm::InputAction> Expand(qm::Scene& scene, const std::vector<std::string>& args);

} // namespace CutShorthand
