/*
 * Gives pool entries their shared reset: with the busy flag cleared, EffectManager::Get can hand
 * the entry out again.
 */
#include "game/hazards/EffectAbstract.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"

void EffectAbstract::Deactive()
{
    object().SetActive(false);
    isUsing = false;
}

void EffectAbstract::Describe(qm::FieldTable<EffectAbstract>& f)
{
    f.Field("isUsing", &EffectAbstract::isUsing).Method("Deactive", &EffectAbstract::Deactive);
}
