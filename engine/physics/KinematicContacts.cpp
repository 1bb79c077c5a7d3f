// PhysicsWorld: contacts of kinematic bodies with "full kinematic contacts" against
// static and kinematic colliders, which Box2D itself never makes. Found after each
// step by overlap tests; reported like Box2D's own (without contact points).
#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactBuffer.h"
#include "engine/physics/PhysicsWorld.h"

namespace qm {

namespace {
// Gathers the fixtures whose broad-phase boxes meet the queried box; returning true keeps the
// query going. These are only candidates, and one may appear more than once.
struct OverlapQuery final : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override
    {
        found.push_back(f);
        return true;
    }
};
} // namespace

// Marks the known pairs unseen, marks or adds those that overlap now, then ends the ones left
// unmarked. Pairs are kept per collider, not per fixture, so a collider of several shapes begins
// and ends once.
void PhysicsWorld::UpdateKinematicContacts()
{
    for (KinematicPair& p : kinematicPairs_) p.seen = false;
    OverlapQuery q;
    for (Body2D* body : bodies_) {
        if (!body->fullKinematicContacts_ || body->bodyType_ != BodyType2D::Kinematic || !body->body_ ||
            !body->body_->IsEnabled()) {
            continue;
        }
        for (Collider2D* c : body->colliders_) {
            for (b2Fixture* f : c->fixtures_) {
                q.found.clear();
                for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) world_->QueryAABB(&q, f->GetAABB(child));
                for (b2Fixture* g : q.found) {
                    b2Body* other = g->GetBody();
                    if (other == body->body_ || other->GetType() == b2_dynamicBody) continue; // Box2D's own
                    // The group index carries the collider's layer (see Refilter), so the matrix
                    // is asked about layers here.
                    if (!matrix_.Collides(f->GetFilterData().groupIndex, g->GetFilterData().groupIndex)) continue;
                    if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->body_->GetTransform(), other->GetTransform())) continue;
                    Collider2D* d = ContactBuffer::ColliderOf(g);
                    auto it = std::find_if(kinematicPairs_.begin(), kinematicPairs_.end(),
                                           [&](const KinematicPair& p) { return p.a == c && p.b == d && *p.cellA && *p.cellB; });
                    if (it != kinematicPairs_.end()) {
                        it->seen = true;
                        continue;
                    }
                    const bool sensor = f->IsSensor() || g->IsSensor();
                    // Added as already seen, so the loop below does not end the pair in the step
                    // it began.
                    kinematicPairs_.push_back({c, d, c->Handle(), d->Handle(), sensor, true});
                    ContactEvent& e = buffer_->Events().emplace_back();
                    e.kind = sensor ? ContactEvent::TriggerEnter : ContactEvent::Begin;
                    e.a = c;
                    e.b = d;
                    e.cellA = c->Handle();
                    e.cellB = d->Handle();
                    e.frame = FrameNumber();
                    // Velocity of a relative to b, the sense in which Deliver reads it.
                    const b2Vec2 rv = body->body_->GetLinearVelocity() - other->GetLinearVelocity();
                    e.relativeVelocity = {rv.x, rv.y};
                }
            }
        }
    }
    // Pairs no longer overlapping, or whose colliders left the world, end.
    for (std::size_t i = 0; i < kinematicPairs_.size();) {
        KinematicPair& p = kinematicPairs_[i];
        // The handles are tested first, because p.a and p.b may only be followed while their
        // colliders exist.
        const bool inWorld = *p.cellA && *p.cellB && p.a->body_ && p.b->body_;
        if (p.seen && inWorld) {
            ++i;
            continue;
        }
        ContactEvent& e = buffer_->Events().emplace_back();
        e.kind = p.sensor ? ContactEvent::TriggerExit : ContactEvent::End;
        e.a = p.a;
        e.b = p.b;
        e.cellA = p.cellA;
        e.cellB = p.cellB;
        e.frame = FrameNumber();
        // The last pair fills the gap and i stays where it is, so the moved pair is checked next.
        kinematicPairs_[i] = std::move(kinematicPairs_.back());
        kinematicPairs_.pop_back();
    }
}

} // namespace qm
