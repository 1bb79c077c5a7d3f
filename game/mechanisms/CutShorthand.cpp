#include "game/mechanisms/CutShorthand.h"

#include "engine/scene/Scene.h"
#include "game/input/Moves.h"
#include "game/mechanisms/Rope.h"

using namespace qm;

namespace CutShorthand {

std::vector<InputAction> Expand(Scene& scene, const std::vector<std::string>& args)
{
    std::string name;
    for (const std::string& w : args) name += (name.empty() ? "" : " ") + w;
    // Only ropes in play count: the master copy of a level holds switched-off twins.
    Rope* rope = Moves::FindTarget<Rope>(scene, name, "cut");
    if (rope->IsSliced()) throw InputScriptError("cut: rope '" + name + "' is already cut");
    const Vec2 mid = rope->GetPos();
    const Vec2 along = rope->Direction();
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
    // A rope the solution leaves alone must be a trap; a cut rope is gone, so it is cut once.
    return Moves::Register({.word = "cut",
                            .component = "Rope",
                            .mechanic = "rope",
                            .trapIfUnused = true,
                            .repeatable = false,
                            .choices = {},
                            .expand = [](Scene& s, const std::string& rope, const std::string&) { return Expand(s, {rope}); }});
}();
} // namespace

} // namespace CutShorthand
