#pragma once
// Joint2D: the base of joints between the Body2D on this object and
// `connectedBody` (or a fixed point of the world when that is empty). A joint is
// in the world while it, its body and the connected body are all active; it is
// taken out when any of them leaves and put back when they are all back.
// Anchors are in each object's local space; with autoConfigureConnectedAnchor the
// connected anchor is set, when the joint is first made, to where `anchor` is.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

class b2Body;
class b2Joint;
class b2World;

namespace qm {

class Body2D;
class PhysicsWorld;

class Joint2D : public Component {
public:
    Ref<Body2D> connectedBody;
    Vec2 anchor;
    /// In the connected body's local space, or a world point without a connected body.
    Vec2 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    /// Whether the two joined bodies still collide with each other.
    bool enableCollision = false;

    /// The Body2D this joint moves (on the same object).
    Body2D* body() const;
    bool IsInWorld() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(FieldTable<Joint2D>& f);

protected:
    /// Makes the Box2D joint between `a` (connected body or the world's ground) and `b` (own
    /// body) with the anchors as local points of a and b.
    virtual b2Joint* CreateJoint(b2World& world, b2Body& a, b2Body& b, Vec2 localAnchorA, Vec2 localAnchorB) = 0;
    b2Joint* joint_ = nullptr;

private:
    friend class PhysicsWorld;
    friend class ContactBuffer;
    PhysicsWorld* world_ = nullptr;
    Body2D* linkedA_ = nullptr; // bodies the b2Joint was made with (nullptr: ground)
    Body2D* linkedB_ = nullptr;
    int index_ = -1;
    bool configured_ = false;
};

} // namespace qm
