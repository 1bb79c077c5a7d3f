/*
 * Builds the Box2D distance joint from the component's fields, either holding two anchors at a set
 * distance or only capping how far apart they get.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

namespace qm {

void DistanceJoint2D::Describe(FieldTable<DistanceJoint2D>& f)
{
    f.Base<Joint2D>()
        .Field("distance", &DistanceJoint2D::distance)
        .Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance)
        .Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly)
        .Field("frequency", &DistanceJoint2D::frequency)
        .Field("dampingRatio", &DistanceJoint2D::dampingRatio);
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, b2Body& a, b2Body& b, Vec2 localAnchorA, Vec2 localAnchorB)
{
    b2DistanceJointDef d;
    d.bodyA = &a;
    d.bodyB = &b;
    d.localAnchorA = {localAnchorA.x, localAnchorA.y};
    d.localAnchorB = {localAnchorB.x, localAnchorB.y};
    d.collideConnected = enableCollision;
    // Anchors found 3 units apart store distance 3 and clear the flag, so a joint made again later
    // returns to 3 even if the bodies have drifted.
    if (autoConfigureDistance) {
        autoConfigureDistance = false; // measured once; a re-made joint keeps it
        distance = b2Distance(a.GetWorldPoint(d.localAnchorA), b.GetWorldPoint(d.localAnchorB));
    }
    // The length is kept at or above Box2D's linear slop, so coinciding anchors do not give zero.
    d.length = std::max(distance, b2_linearSlop);
    // With distance 3, maxDistanceOnly allows 0 to 3, like a rope; otherwise both limits are 3.
    d.minLength = maxDistanceOnly ? 0.0f : d.length;
    d.maxLength = d.length;
    if (frequency > 0) b2LinearStiffness(d.stiffness, d.damping, frequency, dampingRatio, &a, &b);
    return world.CreateJoint(&d);
}

QM_COMPONENT(DistanceJoint2D)

} // namespace qm
