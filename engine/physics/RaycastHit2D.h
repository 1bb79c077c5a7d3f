#pragma once
#include "engine/core/Math.h"

namespace qm {

class Collider2D;
class Body2D;

/// The first collider a ray query met; empty (false) when it met none.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Body2D* body = nullptr; ///< the collider's body; nullptr for a static collider
    Vec2 point;             ///< world point where the ray entered the collider
    Vec2 normal;            ///< surface normal there
    float distance = 0;     ///< from the ray's origin
    float fraction = 0;     ///< distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace qm
