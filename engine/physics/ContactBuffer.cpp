#include "engine/physics/ContactBuffer.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace qm {

bool ContactBuffer::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    // The layer travels in the fixture's group index (Box2D's own filter bits are unused).
    return matrix_.Collides(a->GetFilterData().groupIndex, b->GetFilterData().groupIndex);
}

void ContactBuffer::ReadManifold(b2Contact* c, ContactEvent& e)
{
    const b2Manifold* m = c->GetManifold();
    e.pointCount = m->pointCount;
    if (m->pointCount == 0) return;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    e.normal = {wm.normal.x, wm.normal.y};
    for (int i = 0; i < m->pointCount; ++i) {
        e.points[i] = {wm.points[i].x, wm.points[i].y};
        e.separation[i] = wm.separations[i];
        e.normalImpulse[i] = m->points[i].normalImpulse;
        e.tangentImpulse[i] = m->points[i].tangentImpulse;
    }
}

bool ContactBuffer::CountPair(Collider2D* a, Collider2D* b, bool begin)
{
    if (a->fixtures_.size() <= 1 && b->fixtures_.size() <= 1 && shapePairs_.empty()) return true;
    const auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    if (begin) return ++shapePairs_[key] == 1;
    auto it = shapePairs_.find(key);
    if (it == shapePairs_.end()) return true;
    if (--it->second > 0) return false;
    shapePairs_.erase(it);
    return true;
}

ContactEvent* ContactBuffer::Record(b2Contact* c, bool begin)
{
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    if (!CountPair(ColliderOf(fa), ColliderOf(fb), begin)) return nullptr;
    const bool sensor = fa->IsSensor() || fb->IsSensor();
    ContactEvent& e = events_.emplace_back();
    e.kind = sensor ? (begin ? ContactEvent::TriggerEnter : ContactEvent::TriggerExit)
                    : (begin ? ContactEvent::Begin : ContactEvent::End);
    e.a = ColliderOf(fa);
    e.b = ColliderOf(fb);
    e.cellA = e.a->Handle();
    e.cellB = e.b->Handle();
    e.frame = world_.FrameNumber();
    if (!sensor) ReadManifold(c, e);
    return &e;
}

void ContactBuffer::BeginContact(b2Contact* c)
{
    ContactEvent* recorded = Record(c, true);
    if (!recorded || recorded->kind != ContactEvent::Begin) return;
    ContactEvent& e = *recorded;
    // How fast they met: velocities before the solver acts on the new contact.
    b2Body* ba = c->GetFixtureA()->GetBody();
    b2Body* bb = c->GetFixtureB()->GetBody();
    const b2Vec2 p = e.pointCount > 0 ? b2Vec2(e.points[0].x, e.points[0].y) : 0.5f * (ba->GetPosition() + bb->GetPosition());
    const b2Vec2 rv = ba->GetLinearVelocityFromWorldPoint(p) - bb->GetLinearVelocityFromWorldPoint(p);
    e.relativeVelocity = {rv.x, rv.y};
    if (inStep_) begunInStep_[c] = events_.size() - 1;
}

void ContactBuffer::EndContact(b2Contact* c)
{
    if (!begunInStep_.empty()) {
        // Begun and ended within one step: keep what the begin report can still learn.
        if (auto it = begunInStep_.find(c); it != begunInStep_.end()) {
            ContactEvent& begun = events_[it->second];
            const Vec2 rv = begun.relativeVelocity;
            ReadManifold(c, begun);
            begun.relativeVelocity = rv;
            begunInStep_.erase(it);
        }
    }
    Record(c, false);
}

void ContactBuffer::PostSolve(b2Contact* c, const b2ContactImpulse* impulse)
{
    // Contacts met during time-of-impact solving keep no impulses in their manifold: take
    // the largest the solver reports for a contact begun in this step.
    if (begunInStep_.empty()) return;
    auto it = begunInStep_.find(c);
    if (it == begunInStep_.end()) return;
    ContactEvent& e = events_[it->second];
    for (int i = 0; i < impulse->count && i < 2; ++i) {
        e.normalImpulse[i] = std::max(e.normalImpulse[i], impulse->normalImpulses[i]);
        e.tangentImpulse[i] = std::max(e.tangentImpulse[i], impulse->tangentImpulses[i]);
    }
}

void ContactBuffer::StepFinished()
{
    inStep_ = false;
    for (auto& [contact, index] : begunInStep_) {
        ContactEvent& e = events_[index];
        const float reported[2] = {e.normalImpulse[0], e.normalImpulse[1]};
        const Vec2 rv = e.relativeVelocity;
        ReadManifold(contact, e); // points and the impulses the solver stored
        e.relativeVelocity = rv;
        for (int i = 0; i < 2; ++i) e.normalImpulse[i] = std::max(e.normalImpulse[i], reported[i]);
    }
    begunInStep_.clear();
}

void ContactBuffer::SayGoodbye(b2Joint* joint)
{
    // Box2D destroys the joints of a body it destroys; the component waits to be made again.
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        j->joint_ = nullptr;
        j->linkedA_ = j->linkedB_ = nullptr;
        world_.MarkPending();
    }
}

} // namespace qm
