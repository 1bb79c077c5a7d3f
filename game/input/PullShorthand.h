#pragma once
// "pull <pin name> at <t>" for input scripts: a swipe along the named pin, from
// its handle in its pull direction, as a player pulls it. Registered with the
// input scripts when the game is linked in, so `sim --input` and the level
// verifier can pull pins by name.
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace PullShorthand {

constexpr float SWIPE_LENGTH = 1.5f;   ///< world units along the pin
constexpr float SWIPE_SECONDS = 0.2f;

/// The swipe that pulls the live pin named `name` (the words of the name joined by spaces). Throws
/// InputScriptError when no pin of the level being played has that name, when several have, or when
/// it is already out of its slot.
std::vector<qm::InputAction> Expand(qm::Scene& scene, const std::vector<std::string>& args);

} // namespace PullShorthand
