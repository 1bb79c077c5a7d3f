#include "game/actors/EnemyKit.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/Character.h"

namespace enemies {

std::vector<qm::Vec3> PatrolPoints(const qm::Node* waypoint)
{
    std::vector<qm::Vec3> points;
    if (!waypoint) return points;
    for (qm::Node* p : waypoint->Children()) points.push_back(p->LocalPosition());
    return points;
}

void AdvanceSweep(float& angle, float& deltaAngle)
{
    if (angle < deltaAngle + SWEEP_END) return;
    angle = deltaAngle + SWEEP_RESTART;
    deltaAngle += SWEEP_SHIFT;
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
