#pragma once
// Body2D: a 2D rigid body on a scene object. It joins the physics world when the
// component becomes active (at its object's pose) and leaves it when it becomes
// inactive; its colliders are the Collider2D components on its object and on
// children that have no Body2D of their own. After each physics step the body
// writes its pose to its object; setting the object's pose by hand teleports the
// body before the next step.
//
// Every setter works whether or not the body is in the world: values are kept and
// applied when it (re)joins. Angles are degrees, angular velocities degrees/s.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

class b2Body;

namespace qm {

class Collider2D;
class PhysicsWorld;
class Joint2D;

enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class SleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };

class Body2D : public Component {
public:
    BodyType2D bodyType() const { return bodyType_; }
    /// Switches at once; contacts are rebuilt (end callbacks for those that stop).
    void SetBodyType(BodyType2D type);
    /// A body that is not simulated stays in place, has no contacts and is not found by queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    /// Total mass of a dynamic body, whatever its colliders' areas (default 1).
    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);
    /// Kinematic bodies only: also report contacts with static and kinematic colliders.
    bool useFullKinematicContacts() const { return fullKinematicContacts_; }
    void SetUseFullKinematicContacts(bool on);
    /// Continuous collision against other dynamic bodies too (it is always on against static ones).
    bool bullet() const { return bullet_; }
    void SetBullet(bool on);
    SleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(SleepMode2D m);
    /// Put to sleep by the world once it and everything it touches have been at rest for the
    /// project's `restTime` (looser than Box2D's own sleeping, which a heap of jostling droplets
    /// never reaches). Anything that moves it, or lands on or leaves what it rests on, wakes it.
    bool settles() const { return settles_; }
    void SetSettles(bool on) { settles_ = on; }
    /// The material of colliders that have none of their own.
    const SharedMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(SharedMaterial2D m);

    // ---- pose and motion ----
    /// The body's position (its object's while it is not in the world).
    Vec2 Position() const;
    float Rotation() const;
    /// Teleports the body and its object.
    void SetPosition(Vec2 p);
    void SetRotation(float degrees);
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Velocity of the body's material at a world point.
    Vec2 PointVelocity(Vec2 worldPoint) const;
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to `p` during the next physics step, pushing what is in the way (meant for
    /// kinematic bodies). Its velocity is back to what it was after that step.
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();
    /// In the physics world now (active, enabled, and made by the world).
    bool IsInWorld() const { return body_ != nullptr; }
    /// Colliders currently attached to this body.
    const std::vector<Collider2D*>& AttachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(FieldTable<Body2D>& f);

private:
    friend class PhysicsWorld;
    friend class Joint2D;

    BodyType2D bodyType_ = BodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool fullKinematicContacts_ = false;
    bool bullet_ = false;
    SleepMode2D sleepMode_ = SleepMode2D::StartAwake;
    bool settles_ = false;
    SharedMaterial2D material_;
    Vec2 velocity_;
    float angularVelocity_ = 0; // degrees/s

    // Kept by the world.
    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    std::vector<Collider2D*> colliders_;
    std::uint64_t syncedStamp_ = 0;
    Vec3 syncedScale_{1, 1, 1};
    int index_ = -1;
    bool massDirty_ = false;
    bool wasAwake_ = true; // awake after the previous step: its last move still needs writing
    bool handled_ = false; // moved, pushed or teleported by hand since the last step
    float restFor_ = 0;    // seconds awake and slower than the rest speed
    bool moveQueued_ = false, rotateQueued_ = false;
    Vec2 moveTarget_;
    float rotateTarget_ = 0;
    Vec2 velocityBeforeMove_;
    float angularBeforeMove_ = 0;
};

template <> struct FieldCodec<BodyType2D> : PlainCodec<BodyType2D> {
    static void Load(BodyType2D& v, const nlohmann::json& j, FieldLoadContext&);
    static nlohmann::json Save(BodyType2D v);
};

} // namespace qm

QM_ENUM_VALUES(qm::BodyType2D, 0, 2)
QM_ENUM_VALUES(qm::ForceMode2D, 0, 1)
QM_ENUM_VALUES(qm::SleepMode2D, 0, 2)
