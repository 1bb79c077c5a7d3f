/*
 * Passes the touch of a flame particle on to Burn of the actor or sword it hit, matching tags
 * before components; an object without either is left alone.
 */
#include "game/actors/DragonFire.h"

#include "engine/scene/SceneObject.h"
#include "game/actors/Character.h"
#include "game/actors/Sword.h"

using namespace qm;

void DragonFire::OnParticleCollision(SceneObject& other)
{
    for (const char* tag : {"Hero", "Princess", "Goblin", "Spider", "Chest"}) {
        if (!other.CompareTag(tag)) continue;
        if (Character* actor = other.GetComponent<Character>()) actor->Burn();
        return;
    }
    if (other.CompareTag("Sword"))
        if (Sword* sword = other.GetComponent<Sword>()) sword->Burn();
}

QM_COMPONENT(DragonFire)
