#include "game/input/PullShorthand.h"

#include "engine/scene/Scene.h"
#include "game/input/Moves.h"
#include "game/input/TouchPin.h"

using namespace qm;

namespace PullShorthand {

std::vector<InputAction> Expand(Scene& scene, const std::vector<std::string>& args)
{
    std::string name;
    for (const std::string& w : args) name += (name.empty() ? "" : " ") + w;
    if (name.empty()) throw InputScriptError("pull: which pin? (pull <pin name> at <seconds>)");
    // Only pins in play count: the master copy of a level holds switched-off twins of every pin.
    TouchPin* found = nullptr;
    int count = 0;
    for (Node* root : scene.Roots()) {
        for (TouchPin* p : root->object().GetComponentsInChildren<TouchPin>()) {
            if (p->isActiveAndEnabled() && p->name() == name) {
                found = p;
                ++count;
            }
        }
    }
    if (count == 0) throw InputScriptError("pull: no pin named '" + name + "' in play");
    if (count > 1) throw InputScriptError("pull: " + std::to_string(count) + " pins are named '" + name + "'");
    // A pin on its way back from a jam still takes the swipe (and ignores it, as it would a finger's).
    if (found->isDone) throw InputScriptError("pull: pin '" + name + "' is already pulled");
    InputAction swipe;
    swipe.kind = InputAction::Swipe;
    swipe.time = 0;
    swipe.from = found->HandlePoint();
    swipe.to = swipe.from + found->PullDirection() * SWIPE_LENGTH;
    swipe.duration = SWIPE_SECONDS;
    return {swipe};
}

namespace {
[[maybe_unused]] const bool registered = [] {
    // Every pin outside a level's solution must be a trap; a pulled pin is gone, so it is pulled once.
    return Moves::Register({.word = "pull",
                            .component = "TouchPin",
                            .mechanic = "pin",
                            .trapIfUnused = true,
                            .repeatable = false,
                            .choices = {},
                            .expand = [](Scene& s, const std::string& pin, const std::string&) { return Expand(s, {pin}); }});
}();
} // namespace

} // namespace PullShorthand
