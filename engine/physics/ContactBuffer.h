#pragma once
// ContactBuffer (inside the physics bridge): Box2D's listener, contact filter and
// destruction listener. It only records: reports are queued while Box2D is busy
// and handed out by PhysicsWorld once it is safe to call game code. Fixture user
// data holds the Collider2D that owns the fixture; the two live and die together.
// Colliders made of several shapes report once per collider pair: begin when the
// first of their shapes touch, end when the last stop.
#include <memory>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace qm {

class Collider2D;
class CollisionMatrix;
class PhysicsWorld;

struct ContactEvent {
    enum Kind : std::uint8_t { Begin, End, TriggerEnter, TriggerExit };
    Kind kind = Begin;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    std::shared_ptr<Object*> cellA, cellB; // read empty once the collider is destroyed
    std::uint64_t frame = 0;
    Vec2 relativeVelocity; // a minus b, as they met
    Vec2 normal;           // from a towards b
    int pointCount = 0;
    Vec2 points[2];
    float normalImpulse[2] = {0, 0};
    float tangentImpulse[2] = {0, 0};
    float separation[2] = {0, 0};
};

class ContactBuffer final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    ContactBuffer(PhysicsWorld& world, const CollisionMatrix& matrix) : world_(world), matrix_(matrix) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;
    void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    /// Around b2World::Step: contacts begun during the step get their impulses after it.
    void StepStarted() { inStep_ = true; }
    void StepFinished();

    std::vector<ContactEvent>& Events() { return events_; }

    static Collider2D* ColliderOf(const b2Fixture* f)
    {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

private:
    ContactEvent* Record(b2Contact* c, bool begin);
    bool CountPair(Collider2D* a, Collider2D* b, bool begin);
    static void ReadManifold(b2Contact* c, ContactEvent& e);

    PhysicsWorld& world_;
    const CollisionMatrix& matrix_;
    std::vector<ContactEvent> events_;
    std::unordered_map<b2Contact*, std::size_t> begunInStep_;
    // Touching shape pairs of colliders made of several shapes: one report per collider pair.
    std::map<std::pair<Collider2D*, Collider2D*>, int> shapePairs_;
    bool inStep_ = false;
};

} // namespace qm
