/*
 * Starts the same particles in three ways: under a parent, over a sprite's shape or at a world
 * position. Each makes the object active before PlayAll, and IsUsing asks the particles rather
 * than the flag.
 */
#include "game/hazards/SmokeEffect.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/hazards/EffectPlay.h"

using namespace qm;

void SmokeEffect::Active(Node& parent)
{
    // It plays where the parent is and follows it from there.
    node().SetParent(&parent, false);
    // Clears any offset left by an earlier start, so the smoke sits exactly on the parent.
    node().SetLocalPosition({0, 0, 0});
    object().SetActive(true);
    if (ps) effect::PlayAll(*ps);
}

void SmokeEffect::Active(SpriteView& sr)
{
    object().SetActive(true);
    // The shape is set before PlayAll, so the first particles already come from the sprite.
    if (ps) ps->EmitFromSprite(sr);
    for (const Ref<ParticleSystem>& o : otherPS)
        if (o) o->EmitFromSprite(sr);
    if (ps) effect::PlayAll(*ps);
}

void SmokeEffect::Active(Vec3, Rgba) { Log::Error("SmokeEffect '", object().name, "': a tinted start is not supported"); }

void SmokeEffect::Active(Vec3 pos)
{
    // World space, because an earlier start may have left the entry under another parent.
    node().SetPosition(pos);
    object().SetActive(true);
    if (ps) effect::PlayAll(*ps);
}

void SmokeEffect::Active(Vec3, Vec3) { Log::Error("SmokeEffect '", object().name, "': a directed start is not supported"); }

bool SmokeEffect::IsUsing() { return ps && effect::AnyAlive(*ps); }

void SmokeEffect::Describe(FieldTable<SmokeEffect>& f)
{
    f.Base<EffectAbstract>().Field("ps", &SmokeEffect::ps).Field("otherPS", &SmokeEffect::otherPS);
}

QM_COMPONENT(SmokeEffect)
