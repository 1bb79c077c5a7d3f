#pragma once
// LayerMask: a set of physics layers (0-31) as bits. In templates either a whole
// number (the bits) or a list of layer numbers: "mask": [0, 21].
#include <cstdint>
#include <initializer_list>

#include "engine/scene/FieldCodec.h"

namespace qm {

struct LayerMask {
    std::uint32_t value = 0xFFFFFFFFu;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {} // NOLINT: masks are written as numbers too
    static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask None() { return LayerMask(0u); }
    /// The mask of the given layers; numbers outside 0-31 are ignored.
    static constexpr LayerMask Of(std::initializer_list<int> layers)
    {
        std::uint32_t bits = 0;
        for (int l : layers) {
            if (l >= 0 && l < 32) bits |= 1u << l;
        }
        return LayerMask(bits);
    }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0; }
    constexpr bool operator==(const LayerMask&) const = default;
};

template <> struct FieldCodec<LayerMask> : PlainCodec<LayerMask> {
    static void Load(LayerMask& v, const nlohmann::json& j, FieldLoadContext&);
    static nlohmann::json Save(LayerMask v) { return v.value; }
};

} // namespace qm
