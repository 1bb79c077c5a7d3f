/*
 * Reads a layer mask from JSON, either as whole bits or as a list of layers.
 */
#include "engine/physics/LayerMask.h"

#include <string>

namespace qm {

void FieldCodec<LayerMask>::Load(LayerMask& v, const nlohmann::json& j, FieldLoadContext&)
{
    if (j.is_number_integer()) {
        const auto bits = j.get<std::int64_t>();
        // -1 is let through as the signed way to write all 32 bits.
        if (bits < -1 || bits > 0xFFFFFFFFll) throw FieldError("a layer mask must fit in 32 bits");
        v = LayerMask(bits == -1 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(bits));
        return;
    }
    if (!j.is_array()) detail::Expected("a layer mask (a whole number or a list of layers 0-31)", j);
    std::uint32_t bits = 0;
    for (const auto& item : j) {
        if (!item.is_number_integer()) detail::Expected("a layer number 0-31", item);
        const int layer = item.get<int>();
        if (layer < 0 || layer > 31) throw FieldError("layer " + std::to_string(layer) + " is outside 0-31");
        // [0, 21] gives 1 | 2097152 = 2097153; a repeated layer changes nothing, and an empty list
        // gives no layers.
        bits |= 1u << layer;
    }
    v = LayerMask(bits);
}

} // namespace qm
