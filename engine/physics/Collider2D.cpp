/*
 * Holds the state and geometry helpers shared by the colliders. Enabling registers the collider
 * with the scene's physics world and disabling removes it. Setters that alter geometry only mark
 * the shapes as stale, while a material change is written straight into the live fixtures. Derived
 * classes describe their form through the Add* calls, which map local points into the body's
 * frame, drop degenerate input and record each fixture made.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace qm {
namespace {
b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
const PhysicsMaterial2D DEFAULT_MATERIAL{};
} // namespace

void Collider2D::Describe(FieldTable<Collider2D>& f)
{
    f.Field("offset", &Collider2D::offset_).Field("isTrigger", &Collider2D::isTrigger_).Field("sharedMaterial", &Collider2D::material_);
}

void Collider2D::OnEnable() { PhysicsWorld::Of(scene()).AddCollider(*this); }
void Collider2D::OnDisable()
{
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::ShapeChanged()
{
    // Without a body there are no shapes to refresh. With one, world_ is dereferenced unchecked,
    // so the two pointers must be set and cleared together.
    if (body_) {
        dirty_ = true;
        world_->MarkPending();
    }
}

void Collider2D::SetOffset(Vec2 o)
{
    offset_ = o;
    ShapeChanged();
}

void Collider2D::SetTrigger(bool on)
{
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged(); // rebuilt: solid contacts end and trigger overlaps begin, each reported as such
}

void Collider2D::SetSharedMaterial(SharedMaterial2D m)
{
    material_ = std::move(m);
    if (!body_) return;
    // Resolved after the assignment, so passing an empty material falls back to the body's
    // material or the default.
    const PhysicsMaterial2D& mat = EffectiveMaterial();
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(mat.friction);
        f->SetRestitution(mat.bounciness);
    }
    // Existing contacts keep the friction and restitution mixed when they began, so those
    // involving this collider are mixed again. The body may carry other colliders' fixtures, hence
    // the test on both sides.
    for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        if (reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer) == this ||
            reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer) == this) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const
{
    for (const b2Fixture* f : fixtures_) {
        if (f->TestPoint(B2(worldPoint))) return true;
    }
    return false;
}

bool Collider2D::WorldBounds(Vec2& min, Vec2& max) const
{
    bool any = false;
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int i = 0; i < shape->GetChildCount(); ++i) {
            b2AABB box;
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
            // The first box initialises min and max, so the caller's old values never leak in;
            // with no fixtures both stay untouched and the result is false.
            if (!any) {
                min = {box.lowerBound.x, box.lowerBound.y};
                max = {box.upperBound.x, box.upperBound.y};
                any = true;
            } else {
                min = {std::min(min.x, box.lowerBound.x), std::min(min.y, box.lowerBound.y)};
                max = {std::max(max.x, box.upperBound.x), std::max(max.y, box.upperBound.y)};
            }
        }
    }
    return any;
}

namespace {
b2Fixture* MakeFixture(Collider2D& c, b2Body& body, const b2Shape& shape, const PhysicsMaterial2D& mat, bool sensor, int layer)
{
    b2FixtureDef d;
    d.shape = &shape;
    d.density = 1; // the body's mass is set as a whole; density only spreads it over the shapes
    d.friction = mat.friction;
    d.restitution = mat.bounciness;
    d.isSensor = sensor;
    // The group index carries the layer number for ContactBuffer::ShouldCollide, which replaces
    // Box2D's usual group rule.
    d.filter.groupIndex = static_cast<int16>(layer);
    d.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    return body.CreateFixture(&d);
}
} // namespace

const PhysicsMaterial2D& Collider2D::EffectiveMaterial() const
{
    if (material_) return *material_;
    if (owner_ && owner_->sharedMaterial()) return *owner_->sharedMaterial();
    return DEFAULT_MATERIAL;
}

void Collider2D::AddCircle(Vec2 center, float radius)
{
    // The Add* helpers need building_ and body_ set, so they may run only during a build. Radius
    // 0.5 at radiusScale 2 gives 1.
    const float r = radius * building_->radiusScale;
    // Written as a negation so that NaN is refused along with zero and negative radii.
    if (!(r > 0.0f)) return;
    b2CircleShape s;
    s.m_p = B2(building_->Map(center));
    s.m_radius = r;
    fixtures_.push_back(MakeFixture(*this, *body_, s, EffectiveMaterial(), isTrigger_, layer_));
}

void Collider2D::AddConvex(const Vec2* points, int count)
{
    if (count < 3 || count > b2_maxPolygonVertices) return;
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) v[i] = B2(building_->Map(points[i]));
    // Box2D replaces a degenerate polygon by a unit box: refuse slivers and welded points first.
    float area = 0;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& a = v[i];
        const b2Vec2& b = v[(i + 1) % count];
        area += b2Cross(a, b);
        if (b2DistanceSquared(a, b) < 4 * b2_linearSlop * b2_linearSlop) return;
    }
    // The absolute value accepts either winding, since a mirrored frame turns counter-clockwise
    // corners clockwise.
    if (std::fabs(area) * 0.5f < 1e-5f) return;
    b2PolygonShape s;
    s.Set(v, count);
    fixtures_.push_back(MakeFixture(*this, *body_, s, EffectiveMaterial(), isTrigger_, layer_));
}

void Collider2D::AddEdge(Vec2 a, Vec2 b)
{
    const b2Vec2 pa = B2(building_->Map(a)), pb = B2(building_->Map(b));
    if (b2DistanceSquared(pa, pb) < b2_linearSlop * b2_linearSlop) return;
    b2EdgeShape s;
    // A two-sided edge collides from both sides and has no ghost vertices.
    s.SetTwoSided(pa, pb);
    fixtures_.push_back(MakeFixture(*this, *body_, s, EffectiveMaterial(), isTrigger_, layer_));
}


} // namespace qm
