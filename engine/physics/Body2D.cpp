/*
 * Keeps a body's settings and motion and passes changes on to the Box2D body while there is one.
 * Property setters store the value and touch Box2D only when the body exists, so calls made
 * outside the world aren't lost; forces and torques are, as they have nowhere to be kept. Calls
 * that move or push also set handled_, and changes that affect mass are left to the world through
 * MarkMass. Angles are degrees here and radians in Box2D, converted at each crossing.
 */
#include "engine/physics/Body2D.h"

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace qm {
namespace {
b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }
} // namespace

void Body2D::Describe(FieldTable<Body2D>& f)
{
    f.Field("bodyType", &Body2D::bodyType_)
        .Field("simulated", &Body2D::simulated_)
        .Field("gravityScale", &Body2D::gravityScale_)
        .Field("mass", &Body2D::mass_)
        .Field("drag", &Body2D::drag_)
        .Field("angularDrag", &Body2D::angularDrag_)
        .Field("freezeRotation", &Body2D::freezeRotation_)
        .Field("useFullKinematicContacts", &Body2D::fullKinematicContacts_)
        .Field("bullet", &Body2D::bullet_)
        .Field("sleepMode", &Body2D::sleepMode_)
        .Field("settles", &Body2D::settles_)
        .Field("sharedMaterial", &Body2D::material_)
        .Field("velocity", &Body2D::velocity_)
        .Field("angularVelocity", &Body2D::angularVelocity_)
        .Method("WakeUp", &Body2D::WakeUp)
        .Method("Sleep", &Body2D::Sleep);
}

void Body2D::OnEnable() { PhysicsWorld::Of(scene()).AddBody(*this); }
void Body2D::OnDisable()
{
    if (world_) world_->RemoveBody(*this);
}

void Body2D::SetBodyType(BodyType2D type)
{
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(type == BodyType2D::Static ? b2_staticBody : type == BodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody);
    // Box2D recomputes mass from the fixtures when the type changes, so the configured mass has to
    // be applied again. Changing fixed rotation resets the mass data in the same way.
    world_->MarkMass(*this);
}

void Body2D::SetSimulated(bool on)
{
    simulated_ = on;
    if (body_) body_->SetEnabled(on);
}

void Body2D::SetGravityScale(float s)
{
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Body2D::SetMass(float m)
{
    mass_ = m;
    if (world_) world_->MarkMass(*this);
}

void Body2D::SetDrag(float d)
{
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Body2D::SetAngularDrag(float d)
{
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Body2D::SetFreezeRotation(bool on)
{
    freezeRotation_ = on;
    if (body_) {
        body_->SetFixedRotation(on);
        world_->MarkMass(*this);
    }
}

void Body2D::SetUseFullKinematicContacts(bool on) { fullKinematicContacts_ = on; }

void Body2D::SetBullet(bool on)
{
    bullet_ = on;
    if (body_) body_->SetBullet(on);
}

void Body2D::SetSleepMode(SleepMode2D m)
{
    sleepMode_ = m;
    if (body_) body_->SetSleepingAllowed(m != SleepMode2D::NeverSleep);
}

void Body2D::SetSharedMaterial(SharedMaterial2D m)
{
    material_ = std::move(m);
    if (body_) {
        // Each collider is handed back its own material, so that its setter runs again with the
        // body's new one in place.
        for (Collider2D* c : colliders_) c->SetSharedMaterial(c->sharedMaterial());
    }
}

Vec2 Body2D::Position() const { return body_ ? V2(body_->GetPosition()) : node().Position2D(); }
float Body2D::Rotation() const { return body_ ? body_->GetAngle() * RAD2DEG : node().Rotation(); }

void Body2D::SetPosition(Vec2 p)
{
    handled_ = true;
    if (body_) {
        body_->SetTransform(B2(p), body_->GetAngle());
        // SetTransform doesn't wake a body, and neighbours that leaned on it could stay asleep
        // where they were, so both are woken.
        body_->SetAwake(true);
        world_->WakeTouching(*body_);
        node().SetWorldPoseSilently(p, body_->GetAngle() * RAD2DEG);
        // Read after the write, so the stamp includes this change and the pose just written
        // doesn't look like one set by hand.
        syncedStamp_ = node().ChangeStamp();
    } else {
        node().SetPosition(Vec3(p.x, p.y, node().Position().z));
    }
}

void Body2D::SetRotation(float degrees)
{
    handled_ = true;
    if (body_) {
        // Turns in place: 90 degrees reaches Box2D as about 1.571 radians.
        body_->SetTransform(body_->GetPosition(), degrees * DEG2RAD);
        body_->SetAwake(true);
        world_->WakeTouching(*body_);
        node().SetWorldPoseSilently(V2(body_->GetPosition()), degrees);
        syncedStamp_ = node().ChangeStamp();
    } else {
        node().SetRotation(degrees);
    }
}

Vec2 Body2D::Velocity() const { return body_ ? V2(body_->GetLinearVelocity()) : velocity_; }

void Body2D::SetVelocity(Vec2 v)
{
    handled_ = true;
    // Read back while there is no body; with one, Velocity() returns Box2D's live value, which may
    // have changed since.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(B2(v));
}

float Body2D::AngularVelocity() const { return body_ ? body_->GetAngularVelocity() * RAD2DEG : angularVelocity_; }

void Body2D::SetAngularVelocity(float degreesPerSecond)
{
    handled_ = true;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

Vec2 Body2D::PointVelocity(Vec2 worldPoint) const
{
    // Includes the spin at that point; without a body the point makes no difference.
    return body_ ? V2(body_->GetLinearVelocityFromWorldPoint(B2(worldPoint))) : velocity_;
}

void Body2D::AddForce(Vec2 force, ForceMode2D mode)
{
    handled_ = true;
    if (!body_) return;
    // An impulse changes velocity at once, so 4 on a mass of 2 adds 2 units/s, while a force acts
    // over the next step. The last argument wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(B2(force), true);
    else body_->ApplyForceToCenter(B2(force), true);
}

void Body2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode)
{
    handled_ = true;
    if (!body_) return;
    // Away from the centre of mass this also turns the body.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
    else body_->ApplyForce(B2(force), B2(worldPoint), true);
}

void Body2D::AddTorque(float torque, ForceMode2D mode)
{
    handled_ = true;
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

void Body2D::MovePosition(Vec2 p)
{
    handled_ = true;
    moveTarget_ = p;
    // The move waits for the next step, and a second call before then replaces the target. Without
    // a body the object moves at once and nothing stays queued.
    moveQueued_ = body_ != nullptr;
    if (!body_) node().SetPosition(Vec3(p.x, p.y, node().Position().z));
}

void Body2D::MoveRotation(float degrees)
{
    handled_ = true;
    rotateTarget_ = degrees;
    rotateQueued_ = body_ != nullptr;
    if (!body_) node().SetRotation(degrees);
}

bool Body2D::IsSleeping() const { return body_ ? !body_->IsAwake() : sleepMode_ == SleepMode2D::StartAsleep; }

void Body2D::Sleep()
{
    // Box2D also zeroes the velocities and pending forces of a body put to sleep.
    if (body_) body_->SetAwake(false);
}

void Body2D::WakeUp()
{
    handled_ = true;
    if (body_) body_->SetAwake(true);
}

void FieldCodec<BodyType2D>::Load(BodyType2D& v, const nlohmann::json& j, FieldLoadContext&)
{
    // A number such as 3 or 1.5 fails this test and ends at Expected below, with v left as it was.
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 2) {
        v = static_cast<BodyType2D>(j.get<int>());
        return;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "Dynamic") v = BodyType2D::Dynamic;
        else if (s == "Kinematic") v = BodyType2D::Kinematic;
        else if (s == "Static") v = BodyType2D::Static;
        else throw FieldError("unknown body type '" + s + "' (Dynamic, Kinematic, Static)");
        return;
    }
    detail::Expected("a body type: \"Dynamic\", \"Kinematic\" or \"Static\" (or 0-2)", j);
}

nlohmann::json FieldCodec<BodyType2D>::Save(BodyType2D v)
{
    // Names are written, so a type loaded as 1 is saved as "Kinematic".
    return v == BodyType2D::Dynamic ? "Dynamic" : v == BodyType2D::Kinematic ? "Kinematic" : "Static";
}

QM_COMPONENT(Body2D)

} // namespace qm
