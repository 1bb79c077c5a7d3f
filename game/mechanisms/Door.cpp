/*
 * A shut door swaps its placed pose with its target in Awake, so the one glide in DoMove serves
 * both kinds of door. OnActive starts that routine, which moves node and collider together until
 * the node is near its end.
 */
#include "game/mechanisms/Door.h"

#include "engine/scene/Node.h"

using namespace qm;

namespace {
Vec2 Lerp2(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
} // namespace

void Door::Awake()
{
    bc = GetComponent<BoxCollider2D>();
    if (!isShut) {
        if (virtualDoor) virtualDoor->SetActive(false);
        return;
    }
    // Remember where the door was placed, go to the other end, and open back to it.
    fromPos = node().LocalPosition();
    if (bc) {
        fromBoxOffset = bc->offset();
        fromBoxSize = bc->size();
        bc->SetSize(boxSize);
        bc->SetOffset(boxOffset);
    }
    node().SetLocalPosition(toPos);
    // The old toPos has just been used as the start; from here on it holds the placed position,
    // where DoMove ends.
    toPos = {fromPos.x, fromPos.y, 0};
    boxSize = fromBoxSize;
    boxOffset = fromBoxOffset;
    if (virtualDoor) virtualDoor->SetActive(true);
}

void Door::OnActive()
{
    // The flag is never cleared, so a repeated signal cannot start a second glide.
    if (isActive) return;
    isActive = true;
    StartRoutine(DoMove());
}

Routine Door::DoMove()
{
    isMoving = true;
    if (virtualDoor) virtualDoor->SetActive(false);
    // Only the node's distance ends the loop. From 1 unit away it leaves 0.8, then 0.64, and stops
    // after 18 steps at about 0.018.
    while (Vec2(node().LocalPosition() - toPos).Length() > ARRIVED) {
        const Vec3 p = node().LocalPosition();
        node().SetLocalPosition(p + (toPos - p) * GLIDE);
        if (bc) {
            bc->SetSize(Lerp2(bc->size(), boxSize, GLIDE));
            bc->SetOffset(Lerp2(bc->offset(), boxOffset, GLIDE));
        }
        co_await NextPhysicsStep();
    }
    isMoving = false;
}

void Door::Describe(FieldTable<Door>& f)
{
    f.Field("toPos", &Door::toPos)
        .Field("boxOffset", &Door::boxOffset)
        .Field("boxSize", &Door::boxSize)
        .Field("virtualDoor", &Door::virtualDoor)
        .Field("isShut", &Door::isShut);
}

QM_COMPONENT(Door)
