/*
 * Waits out the delay, then starts one effect from the pool and goes on while repeat is above
 * zero. With no pool in the scene Fire does nothing, but the loop still runs.
 */
#include "game/hazards/EffectDemo.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/hazards/EffectManager.h"

using namespace qm;

void EffectDemo::Describe(FieldTable<EffectDemo>& f)
{
    f.Field("effect", &EffectDemo::effect)
        .Field("delay", &EffectDemo::delay)
        .Field("repeat", &EffectDemo::repeat)
        .Field("sprite", &EffectDemo::sprite);
}

void EffectDemo::Start() { StartRoutine(Run()); }

Routine EffectDemo::Run()
{
    if (delay > 0) co_await Seconds(delay);
    do {
        Fire();
        if (repeat > 0) co_await Seconds(repeat);
    } while (repeat > 0);
}

void EffectDemo::Fire()
{
    EffectManager* pool = EffectManager::Instance;
    if (!pool) return;
    // The displays have no entry in the pool, and Get would log a negative number as an error.
    if (effect == -1) return pool->PlayFireWork();
    if (effect == -2) return pool->PlayFireWork2();
    EffectAbstract* e = pool->Get(effect);
    if (!e) return;
    if (sprite) e->Active(*sprite);
    else e->Active(node().Position());
}

QM_COMPONENT(EffectDemo)
