#pragma once
#include "engine/physics/Joint2D.h"

namespace qm {

/// Lets the body turn about the anchor. The joint angle is the body's rotation relative to the
/// connected body, counted from when the joint was first made; limits and motor speed are in
/// degrees and degrees/s.
class HingeJoint2D : public Joint2D {
public:
    bool useLimits = false;
    float lowerAngle = 0, upperAngle = 0;
    bool useMotor = false;
    float motorSpeed = 0;
    float maxMotorTorque = 10000;

    float JointAngle() const;
    float JointSpeed() const;
    /// Applies the limit and motor fields to the joint in the world now.
    void Apply();

    static void Describe(FieldTable<HingeJoint2D>& f);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& a, b2Body& b, Vec2 localAnchorA, Vec2 localAnchorB) override;

private:
    float referenceAngle_ = 0; // radians, fixed at the first creation
    bool referenceSet_ = false;
};

} // namespace qm
