/*
 * Watches a line ahead of the trap and shoots when an actor is met. Update moves the trap between
 * its waypoints, then casts a ray from the new position; a hit on an actor clears isActive, which
 * stops both the movement and the watching, and starts DoDrawBow. After 0.2 seconds that routine
 * hides the bow, plays the clip and launches up to three pooled arrows.
 */
#include "game/hazards/ArrowTrap.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/hazards/Arrow.h"
#include "game/liquid/RockSpawner.h"

namespace {
constexpr int ARROW_TYPE = 3;
constexpr float SIGHT = 10.0f;

bool IsActor(const qm::SceneObject& o)
{
    return o.CompareTag("Hero") || o.CompareTag("Princess") || o.CompareTag("Spider") || o.CompareTag("Goblin");
}
} // namespace

void ArrowTrap::Start()
{
    _transform = &node();
    position = node().LocalPosition();
    vec = node().Right();
    wps.clear();
    if (waypoint) {
        for (qm::Node* p : waypoint->Children()) wps.push_back(p->LocalPosition());
    }
}

void ArrowTrap::Update()
{
    if (!isActive) return;
    if (waypoint && !wps.empty()) {
        position = _transform->LocalPosition();
        // Only the first two waypoints are used: count 0, 1, 2 picks entry 0, 1, 0. A single
        // waypoint gives modulo 1, so the trap goes there and stays.
        const qm::Vec3 goal = wps[static_cast<std::size_t>(count % static_cast<int>(wps.size() < 2 ? wps.size() : 2))];
        const qm::Vec2 to = qm::Vec2(goal) - qm::Vec2(position);
        const float d = to.Length();
        if (d < 0.1f) {
            ++count;
        } else {
            // speed is the longest move per Update: 0.5 away at speed 0.1 scales the vector by
            // 0.2, while a distance within speed is covered whole, so the goal is not overshot.
            const qm::Vec2 step = d > speed ? to * (speed / d) : to;
            position = {position.x + step.x, position.y + step.y, 0};
            _transform->SetLocalPosition(position);
        }
    }
    const qm::Vec2 from = qm::Vec2(position) + qm::Vec2(vec) * offset;
    const qm::RaycastHit2D hit = qm::Physics2D::Raycast(from, qm::Vec2(vec), SIGHT, mask);
    if (hit && IsActor(hit.collider->object())) {
        isActive = false;
        StartRoutine(DoDrawBow());
    }
}

qm::Routine ArrowTrap::DoDrawBow()
{
    co_await qm::Seconds(0.2f);
    if (qm::Node* bow = node().GetChild(0)) bow->object().SetActive(false);
    if (clip && SoundManager::Instance) SoundManager::Instance->PlaySFX(clip, 1, 0);
    const qm::Vec3 right = node().Right(), up = node().Up();
    for (float lift : {0.0f, 0.186f, -0.186f}) {
        qm::SceneObject* o = RockSpawner::Instance ? RockSpawner::Instance->Get(ARROW_TYPE) : nullptr;
        Arrow* arrow = o ? o->GetComponent<Arrow>() : nullptr;
        // When no arrow is obtained, only this shot is skipped; the loop goes on to the next lift.
        if (!arrow) continue;
        const qm::Vec3 p = position + up * lift + right * 0.3f;
        arrow->ShootAngle(p, right, right * ARROW_FORCE);
    }
}

void ArrowTrap::Describe(qm::FieldTable<ArrowTrap>& f)
{
    f.Field("mask", &ArrowTrap::mask)
        .Field("offset", &ArrowTrap::offset)
        .Field("clip", &ArrowTrap::clip)
        .Field("waypoint", &ArrowTrap::waypoint)
        .Field("speed", &ArrowTrap::speed)
        .Method("ResetArrow", &ArrowTrap::ResetArrow);
}

QM_COMPONENT(ArrowTrap)
