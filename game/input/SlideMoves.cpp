/*
 * Turns the script words push and drag into finger actions, timed from the moment the move falls
 * due. A static initialiser registers both kinds with Moves; their expand callbacks then look up
 * the live target by name and build the actions from where it stands at that moment. Both throw
 * InputScriptError when the name does not settle on one target.
 */
#include "game/input/SlideMoves.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "game/input/MoveablePad.h"
#include "game/input/Moves.h"
#include "game/input/TouchSidePin.h"

using namespace qm;

namespace SlideMoves {

std::vector<InputAction> Push(Scene& scene, const std::string& name)
{
    TouchSidePin* pin = Moves::FindTarget<TouchSidePin>(scene, name, "push");
    InputAction tap;
    tap.kind = InputAction::Tap;
    tap.from = tap.to = pin->TapPoint();
    return {tap};
}

std::vector<InputAction> Drag(Scene& scene, const std::string& name, const std::string& choice)
{
    MoveablePad* pad = Moves::FindTarget<MoveablePad>(scene, name, "drag");
    if (choice != "to start" && choice != "to end") throw InputScriptError("drag " + name + ": to start or to end?");
    const Vec2 grab = pad->GrabPoint();
    const Vec2 body = pad->Body() ? pad->Body()->Position() : grab;
    const Vec2 end = pad->End(choice == "to start" ? 0 : 1);
    // The finger keeps its hold on the pad where it took it.
    const Vec2 to = end + (grab - body);
    // A goal 2 units from the grab takes 2 / 2.5 = 0.8 s; one 0.5 units away would take 0.2 s and
    // is held to 0.3 s.
    const float seconds = std::max(DRAG_MIN_SECONDS, Distance(grab, to) / DRAG_SPEED);
    std::vector<InputAction> out;
    InputAction press;
    press.kind = InputAction::Press;
    press.from = press.to = grab;
    out.push_back(press);
    // Stops short of the full time, so the move after the loop lands exactly on the goal whatever
    // the step leaves over.
    for (float t = DRAG_STEP; t < seconds; t += DRAG_STEP) {
        InputAction move;
        move.kind = InputAction::Move;
        move.time = t;
        move.from = move.to = Lerp(grab, to, t / seconds);
        out.push_back(move);
    }
    InputAction last;
    last.kind = InputAction::Move;
    last.time = seconds;
    last.from = last.to = to;
    out.push_back(last);
    InputAction lift;
    lift.kind = InputAction::Release;
    // The pad closes half its gap to the finger each frame and stops following on release, so the
    // finger stays down while it catches up.
    lift.time = seconds + DRAG_HOLD;
    lift.from = lift.to = to;
    out.push_back(lift);
    return out;
}

namespace {
// The returned value only gives the static initialiser something to hold while it makes both
// calls.
[[maybe_unused]] const bool registered = [] {
    // A side pin the solution leaves alone must be a trap; it may be tapped again and again.
    Moves::Register({.word = "push",
                     .component = "TouchSidePin",
                     .mechanic = "side pin",
                     .trapIfUnused = true,
                     .repeatable = true,
                     .choices = {},
                     .expand = [](Scene& s, const std::string& pin, const std::string&) { return Push(s, pin); }});
    // A pad may be there to be left alone; the hint never points at one.
    Moves::Register({.word = "drag",
                     .component = "MoveablePad",
                     .mechanic = "pad",
                     .trapIfUnused = false,
                     .repeatable = false,
                     .choices = {"to start", "to end"},
                     .hinted = false,
                     .expand = [](Scene& s, const std::string& pad, const std::string& choice) { return Drag(s, pad, choice); }});
    return true;
}();
} // namespace

} // namespace SlideMoves
