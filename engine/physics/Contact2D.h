#pragma once
// Contact2D: what a contact callback is told. Delivered after the physics step
// to the components of both objects, each seeing the other side as `collider`.
// The pointers are valid during the callback; keep a Ref to hold on to one.
#include <array>

#include "engine/core/Math.h"

namespace qm {

class Collider2D;
class Body2D;
class SceneObject;

struct ContactPoint2D {
    Vec2 point;               ///< world position
    Vec2 normal;              ///< unit, from the other collider towards this one
    float normalImpulse = 0;  ///< N·s the solver applied along the normal in the reported step
    float tangentImpulse = 0;
    float separation = 0;     ///< negative when overlapping
};

struct Contact2D {
    Collider2D* collider = nullptr;    ///< the other collider
    Collider2D* ownCollider = nullptr; ///< this side's collider
    SceneObject* object = nullptr;     ///< the other collider's object
    Body2D* body = nullptr;            ///< the other collider's body; nullptr for a static collider
    Vec2 normal;                       ///< as the first point's normal (zero without points)
    /// This side's velocity minus the other's at the contact, as they met (before the solver).
    Vec2 relativeVelocity;
    int pointCount = 0;
    std::array<ContactPoint2D, 2> points{};

    float RelativeSpeed() const { return relativeVelocity.Length(); }
    /// Sum of the points' normal impulses.
    float NormalImpulse() const { return points[0].normalImpulse + points[1].normalImpulse; }
};

} // namespace qm
