// The enemies, the dragon and the arrow trap as `verify` sees them in a level file: a level
// that holds one declares it among its map's "mechanics".
#include "game/input/Moves.h"

namespace {
[[maybe_unused]] const bool registered = [] {
    Moves::RegisterMechanicByComponent("goblin", "Goblin");
    Moves::RegisterMechanicByComponent("archer", "GoblinArrow");
    Moves::RegisterMechanicByComponent("spider", "Spider");
    Moves::RegisterMechanicByComponent("arrow trap", "ArrowTrap");
    Moves::RegisterMechanicByComponent("dragon", "Dragon");
    return true;
}();
} // namespace
