/*
 * Lights a fire by placing the entry, activating it and playing its particle layers; the tinted
 * and directed starts only log an error.
 */
#include "game/hazards/FirePS.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/hazards/EffectPlay.h"

using namespace qm;

void FirePS::Active(Vec3, Rgba) { Log::Error("FirePS '", object().name, "': a tinted start is not supported"); }

void FirePS::Active(Vec3 pos)
{
    node().SetLocalPosition(pos);
    object().SetActive(true);
    if (ps) effect::PlayAll(*ps);
}

void FirePS::Active(Vec3, Vec3) { Log::Error("FirePS '", object().name, "': a directed start is not supported"); }

// isUsing is not set here, so this answer does not stop EffectManager::Get from lending the entry
// again.
bool FirePS::IsUsing() { return ps && ps->IsPlaying(); }

void FirePS::Describe(FieldTable<FirePS>& f) { f.Base<EffectAbstract>().Field("ps", &FirePS::ps); }

QM_COMPONENT(FirePS)
