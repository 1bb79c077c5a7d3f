#pragma once
#include "engine/physics/Joint2D.h"

namespace qm {

/// Keeps the anchors `distance` apart (at most that far with maxDistanceOnly, like a rope).
/// With autoConfigureDistance the distance is the one found when the joint is first made.
/// frequency 0 is rigid; otherwise a spring of that frequency (Hz) and damping ratio.
class DistanceJoint2D : public Joint2D {
public:
    float distance = 1;
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = false;
    float frequency = 0;
    float dampingRatio = 0;

    static void Describe(FieldTable<DistanceJoint2D>& f);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& a, b2Body& b, Vec2 localAnchorA, Vec2 localAnchorB) override;
};

} // namespace qm
