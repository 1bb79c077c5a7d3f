#pragma once
// Affine2: a 2D affine transform [a c tx; b d ty], for composing part poses.
#include <cmath>

#include "engine/core/Math.h"

namespace qm {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Translate · rotate (degrees, counter-clockwise) · scale.
    static Affine2 FromTRS(Vec2 t, float degrees, Vec2 s)
    {
        const float cs = std::cos(degrees * DEG2RAD), sn = std::sin(degrees * DEG2RAD);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Affine2 operator*(const Affine2& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 Translation() const { return {tx, ty}; }
    /// The rotation of the x axis, degrees.
    float Rotation() const { return std::atan2(b, a) * RAD2DEG; }
    /// Lengths of the axes; x carries the sign of a mirror (negative determinant).
    Vec2 Scale() const
    {
        const float sx = std::sqrt(a * a + b * b), sy = std::sqrt(c * c + d * d);
        return {a * d - b * c < 0 ? -sx : sx, sy};
    }
};

} // namespace qm
