// The gas clouds as `verify` sees them in a level file. A cloud whose gravity is
// below 0 rises: such a level also declares "rising gas", since the gas then
// comes up from below, where a falling cloud could never reach.
#include "engine/scene/ComponentType.h"
#include "game/input/Moves.h"

namespace {

bool IsRisingCloud(const qm::TemplateNode& n)
{
    for (const qm::TemplateComponent& c : n.components) {
        if (!c.type || (c.type->name != "ToxicCloud" && c.type->name != "FrostCloud")) continue;
        const auto it = c.fields.find("gravity");
        if (it != c.fields.end() && it->is_number() && it->get<float>() < 0) return true;
    }
    return false;
}

[[maybe_unused]] const bool registered = [] {
    Moves::RegisterMechanicByComponent("toxic cloud", "ToxicCloud");
    Moves::RegisterMechanicByComponent("frost cloud", "FrostCloud");
    Moves::RegisterMechanic("rising gas", IsRisingCloud);
    return true;
}();

} // namespace
