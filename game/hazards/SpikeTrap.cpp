/*
 * Kills living Characters on touch, and on Shut lowers its own node over several frames to a
 * target fixed when the call is made.
 */
#include "game/hazards/SpikeTrap.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/Character.h"

using namespace qm;

void SpikeTrap::OnTriggerEnter(Collider2D& other)
{
    auto* victim = other.object().GetComponent<Character>();
    if (!victim || victim->isDead) return;
    victim->Kill(victim->node().LocalPosition());
}

void SpikeTrap::Shut()
{
    actors::PlayRandomClip(clips, 1.0f);
    StartRoutine(DoShut(node().LocalPosition().y - height));
}

Routine SpikeTrap::DoShut(float targetY)
{
    while (std::fabs(node().LocalPosition().y - targetY) > 0.02f) {
        const Vec3 p = node().LocalPosition();
        // The clamp shortens the last step: with height 1, eight steps of 0.12 cover 0.96 and a
        // ninth covers the remaining 0.04, with no overshoot.
        const float step = std::clamp(targetY - p.y, -STEP, STEP);
        node().SetLocalPosition({p.x, p.y + step, 0});
        co_await NextFrame();
    }
}

QM_COMPONENT(SpikeTrap)
