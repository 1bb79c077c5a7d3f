/*
 * Reaches the systems below an effect's object as well, so that its layers start together and the
 * last one alive decides.
 */
#include "game/hazards/EffectPlay.h"

#include "engine/scene/SceneObject.h"

namespace effect {
void PlayAll(qm::ParticleSystem& ps)
{
    for (qm::ParticleSystem* p : ps.object().GetComponentsInChildren<qm::ParticleSystem>()) p->Play();
}

bool AnyAlive(const qm::ParticleSystem& ps)
{
    for (qm::ParticleSystem* p : ps.object().GetComponentsInChildren<qm::ParticleSystem>())
        if (p->IsAlive()) return true;
    return false;
}
} // namespace effect
