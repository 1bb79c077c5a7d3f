/*
 * Sets up the hinge as a Box2D revolute joint, turning degrees into radians on the way in and back
 * on the way out. CreateJoint copies the fields when the joint is made; later changes to the
 * limits or the motor reach a joint already in the world through Apply.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

namespace qm {

void HingeJoint2D::Describe(FieldTable<HingeJoint2D>& f)
{
    f.Base<Joint2D>()
        .Field("useLimits", &HingeJoint2D::useLimits)
        .Field("lowerAngle", &HingeJoint2D::lowerAngle)
        .Field("upperAngle", &HingeJoint2D::upperAngle)
        .Field("useMotor", &HingeJoint2D::useMotor)
        .Field("motorSpeed", &HingeJoint2D::motorSpeed)
        .Field("maxMotorTorque", &HingeJoint2D::maxMotorTorque);
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body& a, b2Body& b, Vec2 localAnchorA, Vec2 localAnchorB)
{
    // Taken once and kept when the joint is removed and made again, so angles and limits still
    // count from the first pose and not from the pose at re-creation.
    if (!referenceSet_) {
        referenceSet_ = true;
        referenceAngle_ = b.GetAngle() - a.GetAngle();
    }
    b2RevoluteJointDef d;
    d.bodyA = &a;
    d.bodyB = &b;
    d.localAnchorA = {localAnchorA.x, localAnchorA.y};
    d.localAnchorB = {localAnchorB.x, localAnchorB.y};
    d.referenceAngle = referenceAngle_;
    d.collideConnected = enableCollision;
    d.enableLimit = useLimits;
    d.lowerAngle = lowerAngle * DEG2RAD;
    d.upperAngle = upperAngle * DEG2RAD;
    d.enableMotor = useMotor;
    d.motorSpeed = motorSpeed * DEG2RAD;
    d.maxMotorTorque = maxMotorTorque;
    return world.CreateJoint(&d);
}

void HingeJoint2D::Apply()
{
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    // Out of the world there is nothing to update; the next CreateJoint reads the same fields.
    if (!j) return;
    j->EnableLimit(useLimits);
    j->SetLimits(lowerAngle * DEG2RAD, upperAngle * DEG2RAD);
    j->EnableMotor(useMotor);
    j->SetMotorSpeed(motorSpeed * DEG2RAD);
    j->SetMaxMotorTorque(maxMotorTorque);
}

float HingeJoint2D::JointAngle() const
{
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * RAD2DEG : 0.0f;
}

float HingeJoint2D::JointSpeed() const
{
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * RAD2DEG : 0.0f;
}

QM_COMPONENT(HingeJoint2D)

} // namespace qm
