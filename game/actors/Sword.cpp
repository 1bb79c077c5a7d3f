/*
 * Sounds a lying sword's hard landings and handles its burning in lava. A lava contact leads to
 * Burn, which takes effect once: it marks the sword dead, moves it to the dead layer and loses the
 * level. From then on contacts are ignored.
 */
#include "game/actors/Sword.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/actors/Character.h"
#include "game/core/LevelMap.h"

void Sword::Start() { firePS = GetComponentInChildren<qm::ParticleSystem>(true); }

void Sword::Burn()
{
    if (isDead) return;
    actors::PlaySFX(SFX::smoke, 0.3f);
    actors::PlayEffect(0, node().Position());
    if (firePS) firePS->Play();
    isDead = true;
    actors::SetLayer(object(), Character::DEAD_LAYER);
    if (LevelMap* map = actors::MapOf(*this)) map->Lose();
}

void Sword::OnContactBegin(const qm::Contact2D& c)
{
    if (isDead || !c.object) return;
    if (actors::IsLava(c)) Burn();
    if ((actors::HasTag(c, "Ground") || actors::HasTag(c, "Pin")) && actors::LargestImpulse(c) > CLANK_IMPULSE && canPlaySFX) {
        // The flag mutes further clanks until ResetSFX raises it again 0.6 s later, so a bouncing
        // sword does not rattle.
        canPlaySFX = false;
        actors::PlayRandomClip(dropSFXs, 0.5f);
        Invoke("ResetSFX", 0.6f);
    }
}

void Sword::Describe(qm::FieldTable<Sword>& f)
{
    f.Field("dropSFXs", &Sword::dropSFXs).Method("ResetSFX", &Sword::ResetSFX);
}

QM_COMPONENT(Sword)
