#pragma once
// The moves of the side pin and the pad, for input scripts and `verify`:
//   push <side pin> at <t>            a tap on the side pin's bar (again and again: each tap is a move)
//   drag <pad> to start|end at <t>    the finger takes the pad and draws it to that end of its track
// Both look their target up when they fall due, among the parts in play.
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace SlideMoves {

constexpr float DRAG_SPEED = 2.5f;    ///< world units per second the finger draws a pad
constexpr float DRAG_MIN_SECONDS = 0.3f;
constexpr float DRAG_HOLD = 0.25f;    ///< the finger rests at the end this long before it lifts
constexpr float DRAG_STEP = 1.0f / 30; ///< the finger's moves, this far apart

/// The tap on the live side pin named `name`. Throws InputScriptError when none or several are in play.
std::vector<qm::InputAction> Push(qm::Scene& scene, const std::string& name);
/// The drag of the live pad named `name` to `choice` ("to start" or "to end"). Throws InputScriptError
/// when no pad or several are in play, or for another choice.
std::vector<qm::InputAction> Drag(qm::Scene& scene, const std::string& name, const std::string& choice);

} // namespace SlideMoves
