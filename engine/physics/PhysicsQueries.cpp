// PhysicsWorld: ray and point queries and the debug outlines.
#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactBuffer.h"
#include "engine/physics/PhysicsWorld.h"

namespace qm {
namespace {
// Stands for an infinite ray and caps longer finite ones, since Box2D needs a real end point.
constexpr float LONGEST_RAY = 1e5f;
b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }

// The filter's group index holds the collider's layer, put there by Refilter.
bool Accepts(const b2Fixture* f, LayerMask mask, bool hitTriggers)
{
    return mask.Contains(f->GetFilterData().groupIndex) && (hitTriggers || !f->IsSensor());
}

template <class F> struct QueryCallback final : b2QueryCallback {
    F f;
    explicit QueryCallback(F fn) : f(std::move(fn)) {}
    bool ReportFixture(b2Fixture* fixture) override { return f(fixture); }
};
// Runs f on each fixture whose broad-phase box meets lo..hi. f returns true to go on and false to
// stop, and must do the exact shape test itself.
template <class F> void Query(b2World& w, Vec2 lo, Vec2 hi, F f)
{
    QueryCallback<F> cb(std::move(f));
    b2AABB box;
    box.lowerBound = B2(lo);
    box.upperBound = B2(hi);
    w.QueryAABB(&cb, box);
}
} // namespace

// Returns the first match in the order the broad phase reports them, which is not a drawing or
// distance order; nullptr when nothing is there.
Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask)
{
    // Brings in bodies, colliders and joints that are waiting to be made. Nodes moved since the
    // last full sync are not followed, so the query sees them at their old place.
    Sync(0, false);
    Collider2D* found = nullptr;
    const b2Vec2 p = B2(point);
    // A point has no area, so the broad phase gets a tiny box around it; TestPoint then decides on
    // the exact point.
    const Vec2 e{1e-4f, 1e-4f};
    Query(*world_, point - e, point + e, [&](b2Fixture* f) {
        if (!Accepts(f, mask, queriesHitTriggers) || !f->TestPoint(p)) return true;
        found = ContactBuffer::ColliderOf(f);
        return false;
    });
    return found;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask)
{
    Sync(0, false);
    std::vector<Collider2D*> out;
    const b2Vec2 p = B2(point);
    const Vec2 e{1e-4f, 1e-4f};
    Query(*world_, point - e, point + e, [&](b2Fixture* f) {
        if (!Accepts(f, mask, queriesHitTriggers) || !f->TestPoint(p)) return true;
        Collider2D* c = ContactBuffer::ColliderOf(f);
        // A collider may own several fixtures under the point but is listed once.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return true;
    });
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask)
{
    Sync(0, false);
    std::vector<Collider2D*> out;
    // Written as a negation so that a NaN radius is refused along with negative ones.
    if (!(radius >= 0)) return out;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at;
    at.Set(B2(center), 0);
    const Vec2 e{radius, radius};
    Query(*world_, center - e, center + e, [&](b2Fixture* f) {
        if (!Accepts(f, mask, queriesHitTriggers)) return true;
        Collider2D* c = ContactBuffer::ColliderOf(f);
        // One overlapping fixture is enough, so further fixtures of a listed collider skip the
        // shape test.
        if (std::find(out.begin(), out.end(), c) != out.end()) return true;
        // A shape may have several children, and each must be tested until one overlaps.
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            if (b2TestOverlap(&circle, 0, f->GetShape(), child, at, f->GetBody()->GetTransform())) {
                out.push_back(c);
                break;
            }
        }
        return true;
    });
    return out;
}

// Finds the nearest accepted collider. The direction may have any length: (3, 4) with distance 10
// becomes (0.6, 0.8) and a ray ending at origin + (6, 8), where a hit at fraction 0.5 has distance
// 5. A miss returns a default hit, whose collider is empty.
RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask)
{
    Sync(0, false);
    RaycastHit2D hit;
    const float len = direction.Length();
    if (len < 1e-6f) {
        // No direction: whatever is at the origin.
        if ((hit.collider = OverlapPoint(origin, mask))) {
            hit.point = origin;
            hit.body = hit.collider->attachedBody();
        }
        return hit;
    }
    const Vec2 dir = direction / len;
    const float reach = std::isfinite(distance) ? std::min(distance, LONGEST_RAY) : LONGEST_RAY;
    // A negative distance finds nothing, not even a collider at the origin.
    if (!(reach >= 0)) return hit;
    // Box2D does not report a solid shape that the ray starts inside, so the origin is tested
    // apart. Such a hit has no surface, and the normal is made to face back along the ray.
    if (queriesStartInColliders) {
        if ((hit.collider = OverlapPoint(origin, mask))) {
            hit.point = origin;
            hit.normal = -dir;
            hit.body = hit.collider->attachedBody();
            return hit;
        }
    }
    // With distance 0 only the origin test above counts; Box2D needs a ray with some length.
    if (reach <= 0) return hit;
    struct Callback final : b2RayCastCallback {
        LayerMask mask;
        bool hitTriggers;
        b2Fixture* best = nullptr;
        b2Vec2 point{0, 0}, normal{0, 0};
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override
        {
            if (!Accepts(f, mask, hitTriggers)) return -1; // not this one: go on unchanged
            // Box2D reports fixtures in no distance order, so the first one reported need not be
            // the nearest.
            if (!best || frac < fraction) {
                best = f;
                point = p;
                normal = n;
                fraction = frac;
            }
            // The returned fraction cuts the ray there: after a hit at 0.4, fixtures beyond 0.4
            // are no longer reached.
            return frac; // look only for nearer ones
        }
    } cb;
    cb.mask = mask;
    cb.hitTriggers = queriesHitTriggers;
    world_->RayCast(&cb, B2(origin), B2(origin + dir * reach));
    if (!cb.best) return hit;
    hit.collider = ContactBuffer::ColliderOf(cb.best);
    hit.body = hit.collider->attachedBody();
    hit.point = V2(cb.point);
    hit.normal = V2(cb.normal);
    hit.fraction = std::isfinite(distance) ? cb.fraction : cb.fraction * reach / LONGEST_RAY;
    hit.distance = cb.fraction * reach;
    if (!std::isfinite(distance)) hit.fraction = 0; // no finite length to be a fraction of
    return hit;
}

// Lists each collider once, nearest first. Unlike Raycast it makes no test at the origin, and a
// zero direction or a zero distance gives an empty list.
std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask, std::size_t maxHits)
{
    Sync(0, false);
    std::vector<RaycastHit2D> hits;
    const float len = direction.Length();
    if (len < 1e-6f || maxHits == 0) return hits;
    const Vec2 dir = direction / len;
    const float reach = std::isfinite(distance) ? std::min(distance, LONGEST_RAY) : LONGEST_RAY;
    if (!(reach > 0)) return hits;
    struct Callback final : b2RayCastCallback {
        LayerMask mask;
        bool hitTriggers;
        float reach;
        std::vector<RaycastHit2D>* out;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override
        {
            if (!Accepts(f, mask, hitTriggers)) return -1;
            Collider2D* c = ContactBuffer::ColliderOf(f);
            // A linear search through the hits so far, which also means fraction and distance in
            // the list must stay comparable until the cast ends.
            for (RaycastHit2D& h : *out) {
                if (h.collider != c) continue;
                // A collider of several shapes: keep its nearest entry.
                if (frac < h.fraction) {
                    h.point = V2(p);
                    h.normal = V2(n);
                    h.fraction = frac;
                    h.distance = frac * reach;
                }
                // 1 leaves the ray at full length; returning frac here would lose the colliders
                // farther on.
                return 1;
            }
            RaycastHit2D h;
            h.collider = c;
            h.body = c->attachedBody();
            h.point = V2(p);
            h.normal = V2(n);
            h.fraction = frac;
            h.distance = frac * reach;
            out->push_back(h);
            return 1; // go on: every crossing is wanted
        }
    } cb;
    cb.mask = mask;
    cb.hitTriggers = queriesHitTriggers;
    cb.reach = reach;
    cb.out = &hits;
    world_->RayCast(&cb, B2(origin), B2(origin + dir * reach));
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    // Cut only after sorting, so the hits kept are the nearest; stopping the cast at maxHits would
    // keep arbitrary ones.
    if (hits.size() > maxHits) hits.resize(maxHits);
    return hits;
}

std::vector<OutlineSegment> PhysicsWorld::DebugOutlines() const
{
    constexpr Rgba TRIGGER{1.0f, 0.85f, 0.2f, 1}, STATIC{0.35f, 0.85f, 0.35f, 1}, KINEMATIC{0.7f, 0.5f, 1.0f, 1},
        DYNAMIC{0.35f, 0.65f, 1.0f, 1}, ASLEEP{0.55f, 0.55f, 0.6f, 1};
    std::vector<OutlineSegment> out;
    for (const Collider2D* c : colliders_) {
        // Not attached yet, so there are no fixtures and no transform to draw with.
        if (!c->body_) continue;
        const b2Body& body = *c->body_;
        const b2Transform& xf = body.GetTransform();
        Rgba colour = body.GetType() == b2_staticBody ? STATIC : body.GetType() == b2_kinematicBody ? KINEMATIC
                      : body.IsAwake()                 ? DYNAMIC
                                                       : ASLEEP;
        // Comes after the choice by body type, so a trigger shows as one on whatever body it sits.
        if (c->isTrigger()) colour = TRIGGER;
        // Shape points are local to the body; the transform brings them into the world.
        auto line = [&](b2Vec2 a, b2Vec2 b) { out.push_back({V2(b2Mul(xf, a)), V2(b2Mul(xf, b)), colour}); };
        for (const b2Fixture* f : c->fixtures_) {
            const b2Shape* s = f->GetShape();
            switch (s->GetType()) {
            case b2Shape::e_circle: {
                const auto* cs = static_cast<const b2CircleShape*>(s);
                constexpr int SIDES = 24;
                // Side i runs from i/24 to (i + 1)/24 of a full turn, so side 0 covers 0 to 15
                // degrees and the last one closes the circle.
                for (int i = 0; i < SIDES; ++i) {
                    const float a0 = 2 * PI * static_cast<float>(i) / SIDES, a1 = 2 * PI * static_cast<float>(i + 1) / SIDES;
                    line(cs->m_p + cs->m_radius * b2Vec2(std::cos(a0), std::sin(a0)),
                         cs->m_p + cs->m_radius * b2Vec2(std::cos(a1), std::sin(a1)));
                }
                break;
            }
            case b2Shape::e_polygon: {
                const auto* ps = static_cast<const b2PolygonShape*>(s);
                // The remainder joins the last vertex to the first: with 4 vertices, side 3 runs
                // from 3 to 0.
                for (int i = 0; i < ps->m_count; ++i) line(ps->m_vertices[i], ps->m_vertices[(i + 1) % ps->m_count]);
                break;
            }
            case b2Shape::e_edge: {
                const auto* es = static_cast<const b2EdgeShape*>(s);
                line(es->m_vertex1, es->m_vertex2);
                break;
            }
            default: break;
            }
        }
    }
    return out;
}

} // namespace qm
