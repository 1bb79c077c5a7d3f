/*
 * Looks up a sprite among the children at start, unless one is already set, for BurningWood to
 * fade.
 */
#include "game/hazards/BurningDoor.h"

#include "engine/scene/SceneObject.h"

void BurningDoor::Start()
{
    if (!sr) sr = GetComponentInChildren<qm::SpriteView>(true);
}

void BurningDoor::Describe(qm::FieldTable<BurningDoor>&) {}

QM_COMPONENT(BurningDoor)
