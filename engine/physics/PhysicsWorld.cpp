#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/ContactBuffer.h"
#include "engine/physics/Joint2D.h"
#include "engine/scene/Scene.h"

namespace qm {
namespace {
b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }
b2BodyType B2Type(BodyType2D t)
{
    switch (t) {
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}
} // namespace

// Removes in constant time by moving the last item into the gap: taking A from [A, B, C] leaves
// [C, B] with C's index 0. Order is not kept. An index of -1 means not listed, which makes a
// second removal harmless.
template <class T> void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item)
{
    const int i = item.index_;
    if (i < 0) return;
    auto ui = static_cast<std::size_t>(i);
    assert(ui < list.size() && list[ui] == &item);
    list[ui] = list.back();
    list[ui]->index_ = i;
    list.pop_back();
    // Comes last because, when the item is itself the last one, the line that renumbers the moved
    // item has just written to it.
    item.index_ = -1;
}

namespace {
bool Near(Vec2 a, Vec2 b, float eps) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; }
} // namespace

PhysicsWorld::PhysicsWorld()
{
    const PhysicsSettings s = PhysicsSettings::LoadProject();
    matrix_ = s.matrix;
    velocityIterations_ = s.velocityIterations;
    positionIterations_ = s.positionIterations;
    restSpeed_ = s.restSpeed;
    restTime_ = s.restTime;
    buffer_ = std::make_unique<ContactBuffer>(*this, matrix_);
    MakeWorld(s.gravity, true);
}

void PhysicsWorld::MakeWorld(Vec2 gravity, bool continuous)
{
    world_.reset(); // frees every body, fixture, contact and joint of the old one, telling nobody
    world_ = std::make_unique<b2World>(B2(gravity));
    world_->SetContinuousPhysics(continuous);
    world_->SetContactListener(buffer_.get());
    world_->SetContactFilter(buffer_.get());
    world_->SetDestructionListener(buffer_.get());
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

void PhysicsWorld::RenewIfEmpty()
{
    bodyLeft_ = false;
    if (world_->GetJointCount() > 0) return;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_staticBody) return;
    }
    // Only static colliders on bodies of their own: they attach again to the new world below.
    for (Collider2D* c : colliders_) {
        if (!c->body_) continue;
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->owner_ = nullptr;
        c->ownsBody_ = false;
        c->dirty_ = false;
    }
    for (Body2D* b : bodies_) { // static ones only: any other would have stopped us
        b->colliders_.clear();
        b->body_ = nullptr;
    }
    MakeWorld(Gravity(), ContinuousCollision());
    pending_ = true;
}

// Components are torn down by the scene before its systems; Box2D frees its own memory.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) { return scene.System<PhysicsWorld>(); }

std::uint64_t PhysicsWorld::FrameNumber() const { return scene_ ? scene_->clock().frameCount : 0; }

Vec2 PhysicsWorld::Gravity() const { return V2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(B2(g)); }
// Values outside 1-100 are pulled to the nearest end.
void PhysicsWorld::SetIterations(int velocity, int position)
{
    velocityIterations_ = std::clamp(velocity, 1, 100);
    positionIterations_ = std::clamp(position, 1, 100);
}
bool PhysicsWorld::ContinuousCollision() const { return world_->GetContinuousPhysics(); }
void PhysicsWorld::SetContinuousCollision(bool on) { world_->SetContinuousPhysics(on); }

void PhysicsWorld::SetMatrix(const CollisionMatrix& m)
{
    matrix_ = m;
    // Contacts that already exist keep their old verdict until the next full Sync refilters every
    // collider.
    refilterAll_ = true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore)
{
    matrix_.SetIgnore(a, b, ignore);
    refilterAll_ = true;
}

int PhysicsWorld::BodyCount() const { return world_->GetBodyCount() - 1; } // without the ground

int PhysicsWorld::ContactCount() const { return world_->GetContactCount(); }

int PhysicsWorld::AwakeDynamicCount() const
{
    int n = 0;
    for (const Body2D* b : bodies_) n += b->body_ && b->body_->GetType() == b2_dynamicBody && b->body_->IsAwake() ? 1 : 0;
    return n;
}

int PhysicsWorld::MovingDynamicCount(float speed, float turn) const
{
    int n = 0;
    for (const Body2D* b : bodies_) {
        const b2Body* body = b->body_;
        if (!body || body->GetType() != b2_dynamicBody || !body->IsAwake()) continue;
        n += body->GetLinearVelocity().LengthSquared() > speed * speed || std::fabs(body->GetAngularVelocity()) > turn ? 1 : 0;
    }
    return n;
}

// Negative values count as 0, and a rest time of 0 turns SettleResting off.
void PhysicsWorld::SetRest(float speed, float seconds)
{
    restSpeed_ = std::max(speed, 0.0f);
    restTime_ = std::max(seconds, 0.0f);
}

int PhysicsWorld::TouchingContactCount() const
{
    int n = 0;
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::AddBody(Body2D& b)
{
    // Only enlists the body; its b2Body is made in the next Sync, from the node's pose at that
    // time.
    b.world_ = this;
    b.index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    pending_ = true;
    // Colliders below that hang on a body further up (or on none) now belong to this one.
    for (Collider2D* c : b.GetComponentsInChildren<Collider2D>(true)) {
        // A detached collider stays in colliders_ without a body, so the next Sync attaches it
        // again and then finds this body.
        if (c->world_ == this && c->body_ && c->owner_ != &b && NearestBody(*c) == &b) Detach(*c);
    }
}

void PhysicsWorld::RemoveBody(Body2D& b)
{
    if (b.body_) {
        b.velocity_ = V2(b.body_->GetLinearVelocity());
        b.angularVelocity_ = b.body_->GetAngularVelocity() * RAD2DEG;
        for (Collider2D* c : b.colliders_) {
            c->fixtures_.clear();
            c->body_ = nullptr;
            c->owner_ = nullptr;
        }
        if (!b.colliders_.empty()) pending_ = true; // still-active colliders find another body
        b.colliders_.clear();
        world_->DestroyBody(b.body_); // ends its contacts and takes its joints
        b.body_ = nullptr;
        bodyLeft_ = true;
    }
    if (b.massDirty_) {
        b.massDirty_ = false;
        std::erase(massDirty_, &b);
    }
    b.moveQueued_ = b.rotateQueued_ = false;
    SwapRemove(bodies_, b);
    b.world_ = nullptr;
}

void PhysicsWorld::AddCollider(Collider2D& c)
{
    c.world_ = this;
    c.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    pending_ = true;
}

void PhysicsWorld::RemoveCollider(Collider2D& c)
{
    if (c.body_) Detach(c);
    SwapRemove(colliders_, c);
    c.world_ = nullptr;
}

void PhysicsWorld::AddJoint(Joint2D& j)
{
    j.world_ = this;
    j.index_ = static_cast<int>(joints_.size());
    joints_.push_back(&j);
    pending_ = true;
}

void PhysicsWorld::RemoveJoint(Joint2D& j)
{
    // configured_ is left alone, so a joint that returns keeps the connected anchor found the
    // first time.
    if (j.joint_) {
        world_->DestroyJoint(j.joint_);
        j.joint_ = nullptr;
        j.linkedA_ = j.linkedB_ = nullptr;
    }
    SwapRemove(joints_, j);
    j.world_ = nullptr;
}

void PhysicsWorld::MarkMass(Body2D& b)
{
    // The flag keeps a body in the list once, however many of its colliders change.
    if (b.massDirty_) return;
    b.massDirty_ = true;
    massDirty_.push_back(&b);
    pending_ = true;
}

// Climbs from the collider's own node to the root. Disabled bodies and bodies not enlisted here
// are passed over, so the collider may hang on one further up; nullptr means it gets a static body
// of its own.
Body2D* PhysicsWorld::NearestBody(Collider2D& c) const
{
    for (Node* n = &c.node(); n; n = n->Parent()) {
        if (Body2D* b = n->object().GetComponent<Body2D>(); b && b->isActiveAndEnabled() && b->world_ == this) return b;
    }
    return nullptr;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::CreateBody(Body2D& b)
{
    Node& n = b.node();
    b2BodyDef d;
    d.type = B2Type(b.bodyType_);
    d.position = B2(n.Position2D());
    d.angle = n.Rotation() * DEG2RAD;
    d.linearVelocity = B2(b.velocity_);
    d.angularVelocity = b.angularVelocity_ * DEG2RAD;
    d.linearDamping = b.drag_;
    d.angularDamping = b.angularDrag_;
    d.gravityScale = b.gravityScale_;
    d.fixedRotation = b.freezeRotation_;
    d.bullet = b.bullet_;
    d.allowSleep = b.sleepMode_ != SleepMode2D::NeverSleep;
    d.awake = b.sleepMode_ != SleepMode2D::StartAsleep;
    d.enabled = b.simulated_;
    // The way back from Box2D to the component. The ground and the static bodies made for lone
    // colliders have none, which SettleResting checks for.
    d.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body_ = world_->CreateBody(&d);
    b.restFor_ = 0;
    // The body already has this pose, so recording the stamp keeps the next full Sync from
    // following the node for nothing.
    b.syncedStamp_ = n.ChangeStamp();
    b.syncedScale_ = n.LossyScale();
    // Lets WriteBack treat the body as having just been awake, even when it starts asleep.
    b.wasAwake_ = true;
    MarkMass(b);
}

void PhysicsWorld::FollowNode(Body2D& b)
{
    Node& n = b.node();
    b.syncedStamp_ = n.ChangeStamp();
    const Vec3 scale = n.LossyScale();
    // The scale is built into the fixtures, so a new one means rebuilding them; moving and turning
    // does not.
    if (!(scale == b.syncedScale_)) {
        b.syncedScale_ = scale;
        for (Collider2D* c : b.colliders_) c->dirty_ = true;
    }
    const Vec2 p = n.Position2D();
    const float angle = n.Rotation() * DEG2RAD;
    b2Body& body = *b.body_;
    // The pose went through degrees and back, so tiny differences are expected; without the margin
    // they would wake sleeping bodies.
    if (!Near(p, V2(body.GetPosition()), 1e-5f) || std::fabs(angle - body.GetAngle()) > 1e-6f) {
        body.SetTransform(B2(p), angle);
        body.SetAwake(true);
        // Tells SettleResting not to count this step as rest, even though the body's velocity may
        // be zero.
        b.handled_ = true;
        WakeTouching(body);
    }
}

// Turns a queued move into the velocity that covers the way in one step: from x = 1 to 1.5 with dt
// 0.02 is 25 units/s. Contacts then see a moving body instead of a jump. PhysicsStep puts the
// saved velocity back after the step.
void PhysicsWorld::ApplyMove(Body2D& b, float dt)
{
    b2Body& body = *b.body_;
    if (b.moveQueued_) {
        b.velocityBeforeMove_ = V2(body.GetLinearVelocity());
        body.SetLinearVelocity(B2((b.moveTarget_ - V2(body.GetPosition())) / dt));
    }
    if (b.rotateQueued_) {
        b.angularBeforeMove_ = body.GetAngularVelocity();
        body.SetAngularVelocity((b.rotateTarget_ * DEG2RAD - body.GetAngle()) / dt);
    }
}

// The fixtures decide the centre and the spread of the mass, and mass_ decides its amount. If the
// fixtures give mass 2 and inertia 0.5 while mass_ is 6, the inertia becomes 0.5 * 3 = 1.5.
void PhysicsWorld::ApplyMass(Body2D& b)
{
    b.massDirty_ = false;
    if (!b.body_ || b.bodyType_ != BodyType2D::Dynamic) return;
    b2Body& body = *b.body_;
    // Starts from the fixtures again; otherwise the scaling below would build on values set by an
    // earlier call.
    body.ResetMassData();
    b2MassData md;
    body.GetMassData(&md);
    const float mass = std::max(b.mass_, 1e-4f);
    if (md.mass > 0) {
        md.I *= mass / md.mass; // about the body origin: scales with density like the mass
    } else {
        // No fixture has any mass, so there is nothing to scale and no inertia to give.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass;
    body.SetMassData(&md);
}

void PhysicsWorld::WriteBack()
{
    for (Body2D* b : bodies_) {
        b2Body* body = b->body_;
        if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        const bool awake = body->IsAwake();
        // A body that fell asleep since the last write is still written once, so its node gets the
        // final pose.
        if (!awake && !b->wasAwake_) continue; // asleep since before this step: nothing moved
        b->wasAwake_ = awake;
        Node& n = b->node();
        n.SetWorldPoseSilently(V2(body->GetPosition()), body->GetAngle() * RAD2DEG);
        // Without the new stamp the next Sync would take this write for a move by hand and follow
        // it.
        b->syncedStamp_ = n.ChangeStamp();
    }
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::Attach(Collider2D& c)
{
    Body2D* owner = NearestBody(c);
    if (owner) {
        // The collider needs a b2Body to put its fixtures on, so one is made now if the owner has
        // none yet.
        if (!owner->body_) CreateBody(*owner);
        c.owner_ = owner;
        c.body_ = owner->body_;
        c.ownsBody_ = false;
        owner->colliders_.push_back(&c);
        // On the body's own object FollowNode already handles movement and scale; only a collider
        // on a child can shift against its body.
        c.followsNode_ = &owner->node() != &c.node();
    } else {
        Node& n = c.node();
        b2BodyDef d;
        d.type = b2_staticBody;
        d.position = B2(n.Position2D());
        d.angle = n.Rotation() * DEG2RAD;
        // No body above: a static body carries the collider, and the collider must destroy it in
        // Detach.
        c.body_ = world_->CreateBody(&d);
        c.owner_ = nullptr;
        c.ownsBody_ = true;
        c.followsNode_ = true;
    }
    c.layer_ = c.object().layer;
    Build(c);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c)
{
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f); // ends the fixture's contacts
    c.fixtures_.clear();
}

void PhysicsWorld::Detach(Collider2D& c)
{
    if (!c.body_) return;
    if (c.ownsBody_) {
        // Destroying the body frees its fixtures too, so the list is only cleared.
        world_->DestroyBody(c.body_);
        c.fixtures_.clear();
    } else {
        DestroyFixtures(c);
        if (Body2D* owner = c.owner_) {
            std::erase(owner->colliders_, &c);
            // The fixtures' share of the mass and inertia has gone, so both must be worked out
            // again.
            MarkMass(*owner);
        }
    }
    c.body_ = nullptr;
    c.owner_ = nullptr;
    c.ownsBody_ = false;
    c.dirty_ = false;
    if (c.isActiveAndEnabled()) pending_ = true; // re-homed: attach again before the next step
}

// Makes the fixtures anew in the body's space. The frame holds the collider's origin and the
// images of its x and y axes, which carry scale and, on a child, relative rotation. A copy stays
// in the collider for FollowCollider to compare with.
void PhysicsWorld::Build(Collider2D& c)
{
    DestroyFixtures(c);
    Node& n = c.node();
    c.syncedStamp_ = n.ChangeStamp();
    Collider2D::Frame f;
    // The b2Body already has this node's position and rotation, so only the scale remains to be
    // built in.
    if (!c.followsNode_ || c.ownsBody_) {
        const Vec3 s = n.LossyScale();
        f.origin = {0, 0};
        f.x = {s.x, 0};
        f.y = {0, s.y};
    } else {
        // A collider on a child of its body's object: its local space seen from the body.
        const Node& bn = c.owner_->node();
        const Vec2 bp = bn.Position2D();
        const float br = bn.Rotation();
        const Vec2 o = n.TransformPoint({0, 0});
        // With the body at (2, 0) turned 90 degrees and the child at (2, 1), the offset (0, 1)
        // turns back to (1, 0) in the body's space.
        f.origin = Rotate(o - bp, -br);
        f.x = Rotate(Vec2(n.TransformPoint({1, 0})) - o, -br);
        f.y = Rotate(Vec2(n.TransformPoint({0, 1})) - o, -br);
    }
    // A circle cannot be stretched, so a radius takes the larger axis: a scale of 2 by 3 gives 3.
    f.radiusScale = std::max(f.x.Length(), f.y.Length());
    c.frameOrigin_ = f.origin;
    c.frameX_ = f.x;
    c.frameY_ = f.y;
    // Points to a local, so it is valid only while BuildShapes runs and is cleared right after.
    c.building_ = &f;
    c.BuildShapes();
    c.building_ = nullptr;
    c.dirty_ = false;
    if (c.owner_) MarkMass(*c.owner_);
}

void PhysicsWorld::FollowCollider(Collider2D& c)
{
    Node& n = c.node();
    c.syncedStamp_ = n.ChangeStamp();
    if (c.ownsBody_) {
        const Vec2 p = n.Position2D();
        const float angle = n.Rotation() * DEG2RAD;
        if (!Near(p, V2(c.body_->GetPosition()), 1e-5f) || std::fabs(angle - c.body_->GetAngle()) > 1e-6f) {
            c.body_->SetTransform(B2(p), angle);
            WakeTouching(*c.body_); // what slept on it (a chest on a trapdoor) falls when it swings away
        }
        const Vec3 s = n.LossyScale();
        if (!Near(c.frameX_, {s.x, 0}, 1e-6f) || !Near(c.frameY_, {0, s.y}, 1e-6f)) Build(c);
        return;
    }
    const Node& bn = c.owner_->node();
    const float br = bn.Rotation();
    const Vec2 o = n.TransformPoint({0, 0});
    const Vec2 origin = Rotate(o - bn.Position2D(), -br);
    const Vec2 x = Rotate(Vec2(n.TransformPoint({1, 0})) - o, -br);
    const Vec2 y = Rotate(Vec2(n.TransformPoint({0, 1})) - o, -br);
    if (!Near(origin, c.frameOrigin_, 1e-5f) || !Near(x, c.frameX_, 1e-5f) || !Near(y, c.frameY_, 1e-5f)) Build(c);
}

// Stores the object's layer as the group index of each fixture, where the queries and
// UpdateKinematicContacts read it back.
void PhysicsWorld::Refilter(Collider2D& c)
{
    c.layer_ = c.object().layer;
    for (b2Fixture* f : c.fixtures_) {
        b2Filter filter = f->GetFilterData();
        filter.groupIndex = static_cast<int16>(c.layer_);
        f->SetFilterData(filter); // also asks the filter again for existing contacts
    }
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::TryCreateJoint(Joint2D& j)
{
    Body2D* own = j.body();
    // Not an error: the joint stays listed without a b2Joint, and later syncs try again until both
    // bodies are there.
    if (!own || !own->isActiveAndEnabled() || !own->body_) return;
    Body2D* connected = j.connectedBody.Get();
    if (connected && (!connected->isActiveAndEnabled() || !connected->body_)) return;
    if (connected == own) {
        Log::Error("joint on '", j.object().Path(), "' is connected to its own body; it is left out");
        return;
    }
    const Vec2 ownAnchorWorld = own->node().TransformPoint(j.anchor);
    // Done once, so a joint put back after its bodies have moved apart still pulls towards the
    // original anchor.
    if (!j.configured_) {
        j.configured_ = true;
        if (j.autoConfigureConnectedAnchor) {
            j.connectedAnchor = connected ? Vec2(connected->node().InverseTransformPoint(ownAnchorWorld)) : ownAnchorWorld;
        }
    }
    b2Body& a = connected ? *connected->body_ : *ground_;
    b2Body& b = *own->body_;
    const Vec2 connectedWorld = connected ? Vec2(connected->node().TransformPoint(j.connectedAnchor)) : j.connectedAnchor;
    // Goes through world space because a node's local points include its scale, while a b2Body
    // knows only position and rotation.
    const Vec2 localA = V2(a.GetLocalPoint(B2(connectedWorld)));
    const Vec2 localB = V2(b.GetLocalPoint(B2(ownAnchorWorld)));
    j.joint_ = j.CreateJoint(*world_, a, b, localA, localB);
    if (j.joint_) {
        j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
        j.linkedA_ = connected;
        j.linkedB_ = own;
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Sync(float dt, bool full)
{
    if (full && bodyLeft_) RenewIfEmpty();
    if (!full && !pending_) return;
    pending_ = false;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Body2D& b = *bodies_[i];
        if (!b.body_) {
            CreateBody(b);
            continue;
        }
        if (!full) continue;
        if (b.node().ChangeStamp() != b.syncedStamp_) FollowNode(b);
        if (b.moveQueued_ || b.rotateQueued_) ApplyMove(b, dt);
    }
    const bool refilterAll = full && refilterAll_;
    if (refilterAll) refilterAll_ = false;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        if (!c.body_) {
            Attach(c);
            continue;
        }
        if (c.dirty_) {
            // Reshaped and moved in one step (a sliding door): a static collider's own body follows too.
            const bool moved = c.ownsBody_ && c.node().ChangeStamp() != c.syncedStamp_;
            Build(c);
            if (moved) FollowCollider(c);
            continue;
        }
        if (!full) continue;
        if (c.object().layer != c.layer_ || refilterAll) Refilter(c);
        if (c.followsNode_ && c.node().ChangeStamp() != c.syncedStamp_) FollowCollider(c);
    }
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        if (!joints_[i]->joint_) TryCreateJoint(*joints_[i]);
    }
    for (std::size_t i = 0; i < massDirty_.size(); ++i) ApplyMass(*massDirty_[i]);
    massDirty_.clear();
}

void PhysicsWorld::PhysicsStep(float dt)
{
    if (!autoSimulation_) return;
    Sync(dt, true);
    if (!buffer_->Events().empty()) {
        Dispatch(); // reports raised since the last delivery
        // The callbacks may have added or removed components, so these are brought in before the
        // step.
        Sync(dt, false);
    }
    buffer_->StepStarted();
    world_->Step(dt, velocityIterations_, positionIterations_);
    buffer_->StepFinished();
    for (Body2D* b : bodies_) {
        if (!b->body_ || !(b->moveQueued_ || b->rotateQueued_)) continue;
        // The move's velocity was only a means to reach the target; left in place, the body would
        // fly on.
        if (b->moveQueued_) b->body_->SetLinearVelocity(B2(b->velocityBeforeMove_));
        if (b->rotateQueued_) b->body_->SetAngularVelocity(b->angularBeforeMove_);
        b->moveQueued_ = b->rotateQueued_ = false;
    }
    WriteBack();
    SettleResting(dt);
    UpdateKinematicContacts();
    // Delivered last, so callbacks see the nodes where this step has put them.
    Dispatch();
}

// Box2D would wake them in the next step (the island of a moved body takes in what touches it);
// waking them now means a heap reads awake in the frame its pin moves.
void PhysicsWorld::WakeTouching(b2Body& moved)
{
    // Walks outwards from the moved body over solid touching contacts. Only bodies found asleep
    // are woken and walked from, so each is entered at most once and the walk ends.
    wakeStack_.clear();
    wakeStack_.push_back(&moved);
    while (!wakeStack_.empty()) {
        b2Body* b = wakeStack_.back();
        wakeStack_.pop_back();
        for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) {
            const b2Contact* c = ce->contact;
            if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
            b2Body* other = ce->other;
            if (other->GetType() == b2_staticBody || other->IsAwake() || !other->IsEnabled()) continue;
            other->SetAwake(true);
            wakeStack_.push_back(other);
        }
    }
}

// Box2D puts an island to sleep only once every body in it is nearly still (1 cm/s) for half a
// second, which a heap of droplets jostling each other never is. Here a group of bodies touching
// each other (the island Box2D would build: through dynamic and kinematic bodies, never static
// ones) goes to sleep once every body in it has been slower than the rest speed (and 30 degrees/s,
// and not moved by hand) for the rest time, provided each dynamic body in it settles. A kinematic
// body in the group (a pin under the heap) sleeps with it, or it would wake the heap again in the
// next step. Waking is Box2D's: a body moved by hand, a body landing on the group, or a contact
// that stops touching wakes the island.
void PhysicsWorld::SettleResting(float dt)
{
    if (restTime_ <= 0) return;
    const float speed2 = restSpeed_ * restSpeed_;
    constexpr float TURN = 30 * DEG2RAD;
    bool candidate = false;
    for (Body2D* b : bodies_) {
        b2Body* body = b->body_;
        const bool handled = b->handled_;
        b->handled_ = false;
        if (!body || body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) {
            b->restFor_ = 0;
            continue;
        }
        const bool slow = !handled && body->GetLinearVelocity().LengthSquared() <= speed2 && std::fabs(body->GetAngularVelocity()) <= TURN;
        // One fast step, or one move by hand, starts the count again from zero.
        b->restFor_ = slow ? b->restFor_ + dt : 0;
        candidate = candidate || (b->settles_ && b->restFor_ >= restTime_);
    }
    // The grouping below is the costly part and is skipped until some settling body has rested
    // long enough.
    if (!candidate) return;

    const std::size_t n = bodies_.size();
    // Union-find over body indices: each entry names a parent, and a root names itself. Everyone
    // starts as a group of one.
    restGroup_.resize(n);
    for (std::size_t i = 0; i < n; ++i) restGroup_[i] = static_cast<int>(i);
    auto find = [&](int i) {
        while (restGroup_[static_cast<std::size_t>(i)] != i) {
            int& up = restGroup_[static_cast<std::size_t>(i)];
            // Shortens the path while walking: with 3 -> 2 -> 1 -> 1, looking up 3 leaves it
            // pointing straight at 1.
            up = restGroup_[static_cast<std::size_t>(up)];
            i = up;
        }
        return i;
    };
    auto join = [&](b2Body* a, b2Body* b) {
        // Static bodies join nothing; otherwise all heaps on the same floor would be one group.
        if (a->GetType() == b2_staticBody || b->GetType() == b2_staticBody) return;
        auto* ba = reinterpret_cast<Body2D*>(a->GetUserData().pointer);
        auto* bb = reinterpret_cast<Body2D*>(b->GetUserData().pointer);
        if (!ba || !bb || ba->index_ < 0 || bb->index_ < 0) return;
        const int ra = find(ba->index_), rb = find(bb->index_);
        if (ra != rb) restGroup_[static_cast<std::size_t>(ra)] = rb;
    };
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        join(c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody());
    }
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) join(j->GetBodyA(), j->GetBodyB());

    // Per group root: 1 while every member may sleep, 2 once a settling member is seen too.
    restOk_.assign(n, 1);
    for (std::size_t i = 0; i < n; ++i) {
        const Body2D& b = *bodies_[i];
        const b2Body* body = b.body_;
        if (!body || body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
        char& ok = restOk_[static_cast<std::size_t>(find(static_cast<int>(i)))];
        const bool dynamic = body->GetType() == b2_dynamicBody;
        // A single restless member vetoes the whole group, and the veto holds because a 0 is not
        // raised again below. A group of kinematic bodies alone stays at 1 and is not put to
        // sleep.
        if (b.restFor_ < restTime_ || !body->IsSleepingAllowed() || (dynamic && !b.settles_)) ok = 0;
        else if (ok && dynamic) ok = 2;
    }
    for (std::size_t i = 0; i < n; ++i) {
        Body2D& b = *bodies_[i];
        if (!b.body_ || !b.body_->IsAwake() || b.body_->GetType() == b2_staticBody) continue;
        if (restOk_[static_cast<std::size_t>(find(static_cast<int>(i)))] != 2) continue;
        b.body_->SetAwake(false); // stops it; WriteBack writes its pose once more next step
        b.restFor_ = 0;
    }
}

void PhysicsWorld::EndOfFrame()
{
    // Delivers reports raised after the last step, or in a frame without one.
    if (!buffer_->Events().empty()) Dispatch();
}

// ---------------------------------------------------------------- reports

void PhysicsWorld::Dispatch()
{
    if (dispatching_) return; // reports raised by callbacks join the running loop
    dispatching_ = true;
    std::vector<ContactEvent>& events = buffer_->Events();
    // The size is read anew each round and the event is moved out first, because callbacks may
    // append events and so move the vector's storage.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ContactEvent e = std::move(events[i]);
        Deliver(e, true);
        Deliver(e, false);
    }
    events.clear();
    dispatching_ = false;
}

// Tells one side of a contact about the other. Nothing is sent when the own collider is gone or
// switched off; a destroyed partner is still reported within the frame of the event.
void PhysicsWorld::Deliver(const ContactEvent& e, bool sideA)
{
    Collider2D* own = sideA ? e.a : e.b;
    Collider2D* other = sideA ? e.b : e.a;
    const auto& ownCell = sideA ? e.cellA : e.cellB;
    const auto& otherCell = sideA ? e.cellB : e.cellA;
    if (!*ownCell || !own->isActiveAndEnabled()) return;
    // A destroyed collider's memory lasts until the end of the frame it was destroyed in.
    if (!*otherCell && e.frame != FrameNumber()) return;

    Contact2D contact;
    const bool isContact = e.kind == ContactEvent::Begin || e.kind == ContactEvent::End;
    if (isContact) {
        // Both values are turned to the receiver's view. If a moves at (3, 0) against a resting b,
        // a gets (3, 0) and b gets (-3, 0). With the event's normal at (1, 0), a gets (-1, 0) and
        // b gets (1, 0), so the normal points towards the receiver.
        const float sign = sideA ? -1.0f : 1.0f; // e.normal points from a to b
        contact.collider = other;
        contact.ownCollider = own;
        contact.object = &other->object();
        // A collider already taken off its body has no owner, so the body is then looked up
        // through the scene.
        contact.body = other->owner_ ? other->owner_ : other->GetComponentInParent<Body2D>();
        contact.relativeVelocity = e.relativeVelocity * -sign;
        contact.pointCount = e.pointCount;
        contact.normal = e.pointCount > 0 ? e.normal * sign : Vec2{};
        for (int i = 0; i < e.pointCount; ++i) {
            contact.points[static_cast<std::size_t>(i)] = {e.points[i], e.normal * sign, e.normalImpulse[i],
                                                          e.tangentImpulse[i], e.separation[i]};
        }
    }
    // Indexed by e.kind, so the names must stay in the order of the ContactEvent kinds.
    static constexpr const char* NAMES[] = {"OnContactBegin", "OnContactEnd", "OnTriggerEnter", "OnTriggerExit"};
    const char* what = NAMES[e.kind];

    // The collider's object, then its body's object when that is another one.
    SceneObject* receivers[2] = {&own->object(), nullptr};
    if (own->owner_ && &own->owner_->object() != receivers[0]) receivers[1] = &own->owner_->object();
    for (SceneObject* o : receivers) {
        if (!o) continue;
        const auto& comps = o->Components();
        // Goes by index and rereads the size, since a callback may add components to this object.
        for (std::size_t k = 0; k < comps.size(); ++k) {
            Component* rc = comps[k].get();
            if (rc == &o->node() || !rc->isActiveAndEnabled()) continue;
            if (!own->isActiveAndEnabled()) return; // an earlier callback switched this side off
            scene_->Guard(*rc, what, [&] {
                switch (e.kind) {
                case ContactEvent::Begin: rc->OnContactBegin(contact); break;
                case ContactEvent::End: rc->OnContactEnd(contact); break;
                case ContactEvent::TriggerEnter: rc->OnTriggerEnter(*other); break;
                case ContactEvent::TriggerExit: rc->OnTriggerExit(*other); break;
                }
            });
        }
    }
}

} // namespace qm
