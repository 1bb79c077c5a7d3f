/*
 * Registers the plank and exposes its inherited picture field, sr.
 */
#include "game/hazards/WoodPlank.h"

#include "engine/scene/SceneObject.h"

void WoodPlank::Describe(qm::FieldTable<WoodPlank>& f) { f.Field("sr", &WoodPlank::sr); }

QM_COMPONENT(WoodPlank)
