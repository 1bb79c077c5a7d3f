// The gold economy, its mechanisms and hazards as `verify` sees them in a level
// file: a level that holds one declares it among its map's "mechanics". Ropes
// register with their move ("cut", CutShorthand.cpp).
#include "engine/scene/ComponentType.h"
#include "game/input/Moves.h"

namespace {

/// A spike trap that can retract: the row of spikes guarding the treasure carries one that cannot
/// (its "height" is 0) and counts as the spikes, not as a trap of its own.
bool IsRetractingSpikeTrap(const qm::TemplateNode& n)
{
    for (const qm::TemplateComponent& c : n.components) {
        if (!c.type || c.type->name != "SpikeTrap") continue;
        const auto it = c.fields.find("height");
        return !(it != c.fields.end() && it->is_number() && it->get<double>() == 0);
    }
    return false;
}

[[maybe_unused]] const bool registered = [] {
    Moves::RegisterMechanicByComponent("gold", "GoldSpot");
    Moves::RegisterMechanicByComponent("ore", "RawGoldSpawner");
    Moves::RegisterMechanicByComponent("rock block", "RockBlock");
    Moves::RegisterMechanicByComponent("weight", "Weight");
    Moves::RegisterMechanicByComponent("weighing chest", "WeightChest");
    Moves::RegisterMechanicByComponent("saw", "Saw");
    Moves::RegisterMechanicByComponent("bear trap", "BearTrap");
    Moves::RegisterMechanic("spike trap", IsRetractingSpikeTrap);
    Moves::RegisterMechanicByComponent("spikes", "SpikeTrap2");
    Moves::RegisterMechanicByComponent("gold goblin", "GoldGoblin");
    return true;
}();

} // namespace
