#include "game/input/MoveablePad.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/input/PinKit.h"
#include "game/input/TouchHandler.h"
#include "game/input/TrackLayout.h"

using namespace qm;

void MoveablePad::Describe(FieldTable<MoveablePad>& f)
{
    f.Field("rb", &MoveablePad::rb)
        .Field("pointA", &MoveablePad::pointA)
        .Field("pointB", &MoveablePad::pointB)
        .Field("pad", &MoveablePad::pad)
        .Field("touchBox", &MoveablePad::touchBox)
        .Field("track", &MoveablePad::track)
        .Field("trackMargin", &MoveablePad::trackMargin);
}

void MoveablePad::Start()
{
    if (!rb || !pointA || !pointB) Log::Warn("pad '", object().Path(), "' needs its platform (rb) and both ends (pointA, pointB)");
    vel = Vec3(node().Right());
    a = pointA ? pointA->Position() : node().Position();
    b = pointB ? pointB->Position() : node().Position();
    a.z = b.z = 0;
    center = (a + b) * 0.5f;
    radius = Distance(Vec2(a), Vec2(b)) / 2;
    vertical = std::abs(a.x - b.x) < VERTICAL_SLACK;
    useY = std::abs(a.x - b.x) < STEEP_SLACK && std::abs(a.y - b.y) > 1e-4f;
    if (!touchBox && rb) touchBox = rb->object().GetComponentInChildren<BoxCollider2D>();
    if (rb) {
        // A platform laid at an angle stays level; only its picture keeps the angle.
        if (rb->node().Rotation() != 0) {
            const float padTurn = pad ? pad->Rotation() : 0;
            rb->node().SetRotation(0);
            if (pad && pad.Get() != &rb->node()) pad->SetRotation(padTurn);
        }
        restingEnd = EndAt(rb->Position());
    }
    LayTrack(track.Get(), Vec2(a), Vec2(b), trackMargin);
}

int MoveablePad::EndAt(Vec2 p) const
{
    if (Distance(p, Vec2(a)) <= END_DISTANCE) return 0;
    if (Distance(p, Vec2(b)) <= END_DISTANCE) return 1;
    return -1;
}

Vec2 MoveablePad::GrabPoint() const
{
    if (touchBox) return touchBox->node().Position2D() + touchBox->offset();
    return rb ? rb->Position() : node().Position2D();
}

void MoveablePad::Press()
{
    if (!pins::CanDraw() || !rb) return;
    offsetTouch = TouchHandler::GetMousePosition() - Vec3(rb->Position());
    offsetTouch.z = 0;
    isPressing = true;
}

void MoveablePad::Release() { isPressing = false; }

void MoveablePad::Update()
{
    if (!isPressing || !rb) return;
    // A press that ended somewhere the pad did not hear of (the level closed, the finger left the
    // window) lets go of the pad all the same.
    if (!pins::CanDraw() || !scene().System<InputSystem>().Pointer().isDown) {
        isPressing = false;
        return;
    }
    const Vec3 p = TouchHandler::GetMousePosition() - offsetTouch;
    Vec3 q;
    if (vertical) {
        q = {a.x, p.y, 0};
        offsetTouch.x = 0;
    } else if (useY) {
        q = {a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y), p.y, 0};
    } else {
        q = {p.x, a.y + (p.x - a.x) * (b.y - a.y) / (b.x - a.x), 0};
    }
    offset = q - center;
    offset.z = 0;
    if (const float len = Vec2(offset).Length(); len > radius) offset = len > 0 ? offset * (radius / len) : Vec3();
    const Vec2 goal = Vec2(center + offset);
    const Vec2 now = rb->Position();
    const Vec2 next = (now + goal) * 0.5f;
    rb->MovePosition(next);
    moveTarget = next;
    moveQueued = true;

    // One clunk as the pad comes up against an end; it has to leave that end before it clunks there again.
    const int at = EndAt(next);
    if (at >= 0 && at != restingEnd) {
        if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::switchpad, END_VOLUME, 0);
        restingEnd = at;
    } else if (at < 0 && restingEnd >= 0 && Distance(next, End(restingEnd)) > LEAVE_DISTANCE) {
        restingEnd = -1;
    }
}

void MoveablePad::FixedUpdate()
{
    // The move the last frame asked for happens in this step: what stands on the pad goes with it.
    if (!moveQueued || !rb) return;
    moveQueued = false;
    CarryRiders(moveTarget - rb->Position());
}

void MoveablePad::CarryRiders(Vec2 delta)
{
    if (std::abs(delta.x) < 1e-6f) return;
    auto* top = rb->object().GetComponent<BoxCollider2D>();
    Vec2 lo, hi;
    if (!top || !top->WorldBounds(lo, hi)) return;
    // Whatever a row of points just above the top lies in stands on the pad.
    std::vector<Body2D*> riders;
    PhysicsWorld& world = scene().System<PhysicsWorld>();
    for (int i = 0; i < RIDER_PROBES; ++i) {
        const float x = Lerp(lo.x + RIDER_INSET, hi.x - RIDER_INSET, static_cast<float>(i) / (RIDER_PROBES - 1));
        for (Collider2D* c : world.OverlapPointAll({x, hi.y + RIDER_HEIGHT}, LayerMask::All())) {
            Body2D* body = c->isTrigger() ? nullptr : c->attachedBody();
            if (body && body != rb.Get() && body->bodyType() == BodyType2D::Dynamic &&
                std::find(riders.begin(), riders.end(), body) == riders.end())
                riders.push_back(body);
        }
    }
    // Across only: the pad lifts what it carries by pushing it, and lets it down under its own weight.
    for (Body2D* rider : riders) {
        const Vec3 p = rider->node().Position();
        rider->node().SetPosition({p.x + delta.x, p.y, p.z});
    }
}

QM_COMPONENT(MoveablePad)
