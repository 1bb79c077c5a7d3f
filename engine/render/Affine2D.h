#pragma once
// Affine2D: a 2D affine map (2×3 matrix), used for world → clip and world → screen.
#include "engine/core/Math.h"

namespace qm {

struct Affine2D {
    // x' = a*x + b*y + c ; y' = d*x + e*y + f
    float a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    /// The inverse map; identity when this one is singular.
    Affine2D Inverse() const
    {
        const float det = a * e - b * d;
        if (det == 0) return {};
        const float id = 1.0f / det;
        Affine2D r;
        r.a = e * id;
        r.b = -b * id;
        r.d = -d * id;
        r.e = a * id;
        r.c = -(r.a * c + r.b * f);
        r.f = -(r.d * c + r.e * f);
        return r;
    }
    /// This map after `first`: (this ∘ first)(p) = this(first(p)).
    constexpr Affine2D After(const Affine2D& first) const
    {
        return {a * first.a + b * first.d, a * first.b + b * first.e, a * first.c + b * first.f + c,
                d * first.a + e * first.d, d * first.b + e * first.e, d * first.c + e * first.f + f};
    }
};

} // namespace qm
