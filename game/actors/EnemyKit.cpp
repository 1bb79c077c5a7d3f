/*
 * Patrol and sight helpers that keep no state: the caller owns the point index, timer, flag and
 * angles, and passes them by reference on each step.
 */
#include "game/actors/EnemyKit.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/Character.h"

namespace enemies {

std::vector<qm::Vec3> PatrolPoints(const qm::Node* waypoint)
{
    std::vector<qm::Vec3> points;
    if (!waypoint) return points;
    for (qm::Node* p : waypoint->Children()) points.push_back(p->LocalPosition());
    return points;
}

void StepPatrol(qm::Node& self, qm::Body2D& rb, qm::SkeletonAnimation* anim, const char* run,
                const std::vector<qm::Vec3>& points, int& count, float& idleTimer, bool& first, float dt)
{
    if (idleTimer > 0) {
        idleTimer -= dt;
        return;
    }
    if (count >= static_cast<int>(points.size())) count = 0;
    // The list must not be empty, since both this index and the remainder below need at least one
    // point.
    const qm::Vec2 point = points[static_cast<std::size_t>(count)];
    const qm::Vec2 pos = rb.Position();
    if (qm::Distance(pos, point) < 0.4f) {
        count = (count + 1) % static_cast<int>(points.size());
        SetVelocityX(&rb, 0);
        Play(anim, "idle", true);
        idleTimer = 3;
        // Makes the first step after the rest turn the actor and start the run animation, once per
        // leg rather than on every step.
        first = true;
        return;
    }
    if (first) {
        first = false;
        actors::Face(self, !(pos.x > point.x));
        Play(anim, run, true);
    }
    SetVelocityX(&rb, pos.x > point.x ? -WALK_SPEED : WALK_SPEED);
}

void AdvanceSweep(float& angle, float& deltaAngle)
{
    if (angle < deltaAngle + SWEEP_END) return;
    angle = deltaAngle + SWEEP_RESTART;
    deltaAngle += SWEEP_SHIFT;
    // The small tolerance absorbs rounding from the repeated additions, so the shift still wraps
    // to 0 on the intended pass.
    if (deltaAngle >= SWEEP_SHIFT_MAX - 1e-6f) deltaAngle = 0;
}

qm::RaycastHit2D Look(qm::Vec2 origin, qm::Vec2 dir, qm::LayerMask mask)
{
    return qm::Physics2D::Raycast(origin, dir, SCAN_LENGTH, mask);
}

Character* ActorOf(qm::Node& n) { return n.object().GetComponentInParent<Character>(); }

void SendBack(qm::SkeletonAnimation* a, int order)
{
    if (a) a->sortingOrder = order;
}

} // namespace enemies
