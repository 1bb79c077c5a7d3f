#include "game/mechanisms/CutShorthand.h"

#include "engine/scene/Scene.h"
#include "game/mechanisms/Rope.h"

using namespace qm;

namespace CutShorthand {

std::vector<InputAction> Expand(Scene& scene, const std::vector<std::string>& args)
{
    std::string name;
    for (const std::string& w : args) name += (name.empty() ? "" : " ") + w;
    if (name.empty()) throw InputScriptError("cut: which rope? (cut <rope name> at <seconds>)");
    // Only ropes in play count: the master copy of a level holds switched-off twins.
    Rope* found = nullptr;
    int count = 0;
    for (Node* root : scene.Roots()) {
        for (Rope* r : root->object().GetComponentsInChildren<Rope>()) {
            if (r->isActiveAndEnabled() && r->name() == name) {
                found = r;
                ++count;
            }
        }
    }
    if (count == 0) throw InputScriptError("cut: no rope named '" + name + "' in play");
    if (count > 1) throw InputScriptError("cut: " + std::to_string(count) + " ropes are named '" + name + "'");
    if (found->IsSliced()) throw InputScriptError("cut: rope '" + name + "' is already cut");
    const Vec2 mid = found->GetPos();
    const Vec2 along = found->Direction();
    const Vec2 across{-along.y, along.x};
    InputAction swipe;
    swipe.kind = InputAction::Swipe;
    swipe.time = 0;
    swipe.from = mid - across * SWIPE_HALF;
    swipe.to = mid + across * SWIPE_HALF;
    swipe.duration = SWIPE_SECONDS;
    return {swipe};
}

namespace {
[[maybe_unused]] const bool registered = [] {
    InputScript::RegisterShorthand("cut", Expand);
    return true;
}();
} // namespace

} // namespace CutShorthand
