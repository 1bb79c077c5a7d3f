// What burns, blows up and opens, as `verify` sees it in a level file, and the
// move that breaks a wooden block: "break <block> at <t>", a tap on it.
#include "engine/scene/Scene.h"
#include "game/hazards/WoodBlock.h"
#include "game/input/Moves.h"

using namespace qm;

namespace {
[[maybe_unused]] const bool registered = [] {
    Moves::RegisterMechanicByComponent("bomb", "Bomb");
    Moves::RegisterMechanicByTag("broken wall", "BrokenWall");
    Moves::RegisterMechanicByComponent("wood plank", "WoodPlank");
    Moves::RegisterMechanicByComponent("wood door", "BurningDoor");
    Moves::RegisterMechanicByComponent("door", "Door");
    Moves::RegisterMechanicByComponent("switch", "Level");
    Moves::RegisterMechanicByComponent("gates", "OpenGates");
    Moves::RegisterMechanicByComponent("plate", "Plane");
    Moves::RegisterMechanicByTag("fire", "Fire"); // a brazier: what it touches of wood burns
    // A tower may hold blocks that do not matter: a block the solution leaves alone is no trap.
    return Moves::Register({.word = "break",
                            .component = "WoodBlock",
                            .mechanic = "wood block",
                            .trapIfUnused = false,
                            .repeatable = false,
                            .choices = {},
                            .hinted = false,
                            .expand = [](Scene& s, const std::string& name, const std::string&) {
                                WoodBlock* block = Moves::FindTarget<WoodBlock>(s, name, "break");
                                InputAction tap;
                                tap.kind = InputAction::Tap;
                                tap.from = tap.to = Vec2(block->node().Position());
                                return std::vector<InputAction>{tap};
                            }});
}();
} // namespace
