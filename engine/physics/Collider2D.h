#pragma once
// Collider2D: the base of the shapes that give a Body2D its form. A collider
// attaches to the nearest active Body2D on its object or its parents; without
// one it is static (it gets a static body of its own at its object's pose, which
// follows the object when it is moved). Geometry is given in the object's local
// space and follows its world scale: when the scale changes the shapes are
// rebuilt before the next step. The physics layer is the object's layer; a change
// of layer takes effect before the next step.
//
// A collider is part of the world while it is active and enabled; disabling it or
// its object ends its contacts (the other side gets end/exit callbacks).
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

class b2Body;
class b2Fixture;

namespace qm {

class Body2D;
class PhysicsWorld;

class Collider2D : public Component {
public:
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);
    /// A trigger (Box2D sensor) reports enter/exit and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    /// Friction and bounciness; without one, the body's material, else friction 0.4 and no bounce.
    const SharedMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(SharedMaterial2D m);
    /// The material in use: its own, else its body's, else the default.
    const PhysicsMaterial2D& EffectiveMaterial() const;

    /// The body this collider is attached to; nullptr when static or not in the world.
    Body2D* attachedBody() const { return owner_; }
    /// In the world now (its shapes are made).
    bool IsInWorld() const { return body_ != nullptr; }
    /// Whether a world point lies inside this collider's shapes (false while not in the world).
    bool OverlapPoint(Vec2 worldPoint) const;
    /// The world box around this collider's shapes as of the last step; false while not in the world.
    bool WorldBounds(Vec2& min, Vec2& max) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(FieldTable<Collider2D>& f);

protected:
    /// Adds this collider's shapes, in the object's local space, through the Add* calls.
    virtual void BuildShapes() = 0;
    void AddCircle(Vec2 center, float radius);
    /// A convex polygon of 3 to 8 points (a larger or concave one is split by the caller).
    void AddConvex(const Vec2* points, int count);
    void AddEdge(Vec2 a, Vec2 b);
    /// Marks the shapes for rebuilding before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactBuffer;
    /// Collider-local space as seen from the body carrying the fixtures.
    struct Frame {
        Vec2 origin, x{1, 0}, y{0, 1};
        float radiusScale = 1;
        Vec2 Map(Vec2 p) const { return origin + x * p.x + y * p.y; }
    };

    Vec2 offset_;
    bool isTrigger_ = false;
    SharedMaterial2D material_;

    // Kept by the world.
    PhysicsWorld* world_ = nullptr;
    Body2D* owner_ = nullptr;
    b2Body* body_ = nullptr;       // the b2Body carrying the fixtures
    bool ownsBody_ = false;        // a static body of its own
    std::vector<b2Fixture*> fixtures_;
    const Frame* building_ = nullptr;
    Vec2 frameOrigin_, frameX_{1, 0}, frameY_{0, 1}; // local → body frame, as last built
    std::uint64_t syncedStamp_ = 0;
    int layer_ = 0;
    int index_ = -1;
    bool dirty_ = false;
    bool followsNode_ = false; // static, or on a child of its body's object: watch the node
};

} // namespace qm
