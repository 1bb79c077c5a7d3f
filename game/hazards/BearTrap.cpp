/*
 * Latches on the first living Character to enter the trigger, then lets DoSnap turn the two jaws
 * over several frames and kill the victim once they have closed.
 */
#include "game/hazards/BearTrap.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/Character.h"

using namespace qm;

void BearTrap::Start()
{
    t1 = node().GetChild(1);
    t2 = node().GetChild(2);
}

void BearTrap::OnTriggerEnter(Collider2D& other)
{
    if (isActivated) return;
    auto* victim = other.object().GetComponent<Character>();
    if (!victim || victim->isDead) return;
    isActivated = true;
    StartRoutine(DoSnap(Ref<Character>(victim)));
}

Routine BearTrap::DoSnap(Ref<Character> victim)
{
    actors::PlayClip(clip, 1.0f);
    // The first jaw times both: from 0 it reaches 70 in seven steps; without it the kill comes at
    // once.
    while (t1 && t1->LocalRotation() < CLOSED) {
        t1->SetLocalRotation(t1->LocalRotation() + JAW_STEP);
        if (t2) t2->SetLocalRotation(t2->LocalRotation() - JAW_STEP);
        co_await NextFrame();
    }
    // The victim may have died or gone in the meantime.
    if (victim && !victim->isDead) {
        Body2D* b = victim->GetRB();
        victim->Kill(b ? Vec3(b->Position()) : victim->node().Position());
    }
}

QM_COMPONENT(BearTrap)
