// The mechanics of the first levels, as `verify` sees them in a level file: a
// level declares the ones it uses in its map's "mechanics" and verify holds the
// declaration against these. Pins register with their move ("pull").
#include "engine/scene/ComponentType.h"
#include "game/input/Moves.h"

namespace {

bool IsLiquid(const qm::TemplateNode& n, const char* material)
{
    for (const qm::TemplateComponent& c : n.components) {
        if (!c.type || c.type->name != "Dropwell_Spawner") continue;
        const auto it = c.fields.find("WaterMaterial");
        if (it != c.fields.end() && it->is_string() && *it == material) return true;
    }
    return false;
}

[[maybe_unused]] const bool registered = [] {
    Moves::RegisterMechanic("water", [](const qm::TemplateNode& n) { return IsLiquid(n, "Water"); });
    Moves::RegisterMechanic("lava", [](const qm::TemplateNode& n) { return IsLiquid(n, "Lava"); });
    Moves::RegisterMechanicByTag("hero", "Hero");
    Moves::RegisterMechanicByTag("princess", "Princess");
    Moves::RegisterMechanicByTag("chest", "Chest");
    Moves::RegisterMechanicByTag("fake chest", "BombChest");
    Moves::RegisterMechanicByTag("sword", "Sword");
    Moves::RegisterMechanicByTag("lava wall", "Lavawall");
    return true;
}();

} // namespace
