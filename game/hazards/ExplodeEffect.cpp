/*
 * Runs a blast from Active, which places the object, starts the particles and sets isUsing, to
 * DonePlay, which releases the entry for EffectManager::Get.
 */
#include "game/hazards/ExplodeEffect.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

// A tinted start is ignored and leaves the entry free.
void ExplodeEffect::Active(Vec3, Rgba) {}

void ExplodeEffect::Active(Vec3 pos)
{
    object().SetActive(true);
    node().SetPosition(pos);
    if (ps) ps->Play();
    isUsing = true;
    for (const Ref<ParticleSystem>& d : debris)
        if (d) d->Play();
}

void ExplodeEffect::Active(Vec3, Vec3) { Log::Error(Type().name, " '", object().name, "': a directed start is not supported"); }

void ExplodeEffect::DonePlay()
{
    isUsing = false;
    Deactive();
}

void ExplodeEffect::Describe(FieldTable<ExplodeEffect>& f)
{
    // The main particle system reaches DonePlay by its name, so it must be listed here.
    f.Base<EffectAbstract>()
        .Field("ps", &ExplodeEffect::ps)
        .Field("debris", &ExplodeEffect::debris)
        .Method("DonePlay", &ExplodeEffect::DonePlay);
}

QM_COMPONENT(ExplodeEffect)
