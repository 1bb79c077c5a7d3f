#pragma once
// PhysicsWorld: the scene's 2D physics (Box2D 2.4), a SceneSystem made on first
// use by scene.System<PhysicsWorld>() or PhysicsWorld::Of(scene).
//
// Each physics step: bring Box2D up to date with the scene (bodies and colliders
// that became active, objects moved or scaled by hand, changed layers, pending
// joints, masses), deliver reports raised since the last delivery, step Box2D
// (fixed dt, the project's iterations), write the bodies' poses to their objects,
// then deliver the step's reports: contact begin/end and trigger enter/exit, to
// the components of both objects. Reports raised outside a step (a collider
// disabled in a frame step ends its contacts) are delivered at the end of the
// frame, before destroyed objects are freed.
//
// Callbacks may create, destroy, activate, deactivate and move objects. A report
// never reaches a component whose collider or object was destroyed or deactivated
// before it was its turn; a report whose other side was destroyed is still
// delivered in the frame it happened (the other collider reads as destroyed).
// Layer-versus-layer collision is decided by the CollisionMatrix in a contact
// filter (Box2D's 16 category bits are not used).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"

class b2World;
class b2Body;

namespace qm {

class Scene;
class Body2D;
class Collider2D;
class Joint2D;
class ContactBuffer;
struct ContactEvent;

/// One line of a collider outline, in world space.
struct OutlineSegment {
    Vec2 a, b;
    Rgba colour;
};

class PhysicsWorld final : public SceneSystem {
public:
    /// Reads the project's physics settings (settings/Physics2D.json).
    PhysicsWorld();
    ~PhysicsWorld() override;
    static PhysicsWorld& Of(Scene& scene);

    Vec2 Gravity() const;
    void SetGravity(Vec2 g);
    int VelocityIterations() const { return velocityIterations_; }
    int PositionIterations() const { return positionIterations_; }
    void SetIterations(int velocity, int position);
    /// Time-of-impact solving against static and kinematic bodies (on by default).
    bool ContinuousCollision() const;
    void SetContinuousCollision(bool on);
    /// While off, physics steps do nothing (bodies stay where they are).
    bool AutoSimulation() const { return autoSimulation_; }
    void SetAutoSimulation(bool on) { autoSimulation_ = on; }
    /// Whether ray and point queries report triggers (default true).
    bool queriesHitTriggers = true;
    /// Whether a ray that starts inside a collider reports it at distance 0 (default true).
    bool queriesStartInColliders = true;

    const CollisionMatrix& Matrix() const { return matrix_; }
    /// Replaces the matrix; existing contacts are filtered again before the next step.
    void SetMatrix(const CollisionMatrix& m);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);

    // ---- queries (they see bodies made so far; objects moved by hand after the next step) ----
    /// The first collider on the layers of `mask` along the ray. A zero direction asks for a
    /// collider at `origin`. `distance` may be infinite.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    /// Every collider on the layers of `mask` that the ray crosses within `distance`, nearest first, at
    /// most `maxHits` of them (each collider once, at the point where the ray enters it).
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask, std::size_t maxHits);
    /// A collider containing `point` on the layers of `mask`, or nullptr.
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask);
    /// Every collider containing `point` on the layers of `mask`, each once.
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask);
    /// Every collider overlapping the circle, each once, on the layers of `mask`.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask);

    /// Outlines of every collider in the world, world space: triggers yellow, static green,
    /// kinematic violet, dynamic blue (grey while asleep).
    std::vector<OutlineSegment> DebugOutlines() const;

    /// Box2D bodies in the world (static colliders have one each).
    int BodyCount() const;
    /// Contacts whose shapes touch now.
    int TouchingContactCount() const;
    /// Contacts Box2D keeps (shapes whose bounding boxes overlap).
    int ContactCount() const;
    /// Dynamic bodies in the world that are awake now.
    int AwakeDynamicCount() const;
    /// Dynamic bodies awake now and moving faster than `speed` (m/s) or turning faster than `turn`
    /// (rad/s): how much of the world is still on the move.
    int MovingDynamicCount(float speed, float turn) const;
    /// The rest rule for bodies that settle (see Body2D::settles); speed in m/s, time in seconds.
    float RestSpeed() const { return restSpeed_; }
    float RestTime() const { return restTime_; }
    void SetRest(float speed, float seconds);

    // ---- SceneSystem ----
    void PhysicsStep(float dt) override;
    void EndOfFrame() override;
    int Order() const override { return -100; }

private:
    friend class Body2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class ContactBuffer;

    void AddBody(Body2D& b);
    void RemoveBody(Body2D& b);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void AddJoint(Joint2D& j);
    void RemoveJoint(Joint2D& j);
    void MarkPending() { pending_ = true; }
    template <class T> static void SwapRemove(std::vector<T*>& list, T& item);
    void MarkMass(Body2D& b);

    void Sync(float dt, bool full);
    void CreateBody(Body2D& b);
    void FollowNode(Body2D& b);
    void ApplyMove(Body2D& b, float dt);
    void ApplyMass(Body2D& b);
    void Attach(Collider2D& c);
    void Detach(Collider2D& c);
    void Build(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    void FollowCollider(Collider2D& c);
    void Refilter(Collider2D& c);
    void TryCreateJoint(Joint2D& j);
    void WriteBack();
    /// A fresh Box2D world once nothing but static colliders is left in this one (a level was
    /// left): a world that has made and freed thousands of bodies and contacts keeps them
    /// scattered in memory and steps a fifth slower than a new one.
    void RenewIfEmpty();
    void MakeWorld(Vec2 gravity, bool continuous);
    void SettleResting(float dt);
    /// Wakes the sleeping bodies resting on `moved`, and those resting on them.
    void WakeTouching(b2Body& moved);
    void UpdateKinematicContacts();
    Body2D* NearestBody(Collider2D& c) const;

    void Dispatch();
    void Deliver(const ContactEvent& e, bool sideA);
    std::uint64_t FrameNumber() const;

    std::unique_ptr<ContactBuffer> buffer_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr; // joints without a connected body hang on it
    CollisionMatrix matrix_;
    int velocityIterations_ = 8, positionIterations_ = 3;
    float restSpeed_ = 0.1f, restTime_ = 0.5f;
    std::vector<int> restGroup_; // per body: its group's root while settling is decided
    std::vector<char> restOk_;
    std::vector<b2Body*> wakeStack_;
    bool autoSimulation_ = true;
    bool pending_ = false;
    bool bodyLeft_ = false; // a body left the world since it was last renewed
    bool refilterAll_ = false;
    bool dispatching_ = false;
    std::vector<Body2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Body2D*> massDirty_;
    struct KinematicPair {
        Collider2D* a;
        Collider2D* b;
        std::shared_ptr<Object*> cellA, cellB;
        bool sensor;
        bool seen;
    };
    std::vector<KinematicPair> kinematicPairs_;
};

} // namespace qm
