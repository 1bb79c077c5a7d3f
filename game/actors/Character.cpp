/*
 * Holds the landing sound and fire shared by actors. CheckGround closes canPlaySFX as it plays the
 * thud, and the delayed ResetSFX opens it again. The name passed to Invoke must match the one
 * listed in Describe.
 */
#include "game/actors/Character.h"

#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"

void Character::Kill(Character*) {}

void Character::CheckGround(const qm::Contact2D* collision)
{
    if (collision) {
        if (collision->pointCount == 0) return;
        if (actors::LargestImpulse(*collision) < LANDING_IMPULSE || !canPlaySFX || !rb) return;
        // The contact must be at or near the feet.
        if (!(collision->points[0].point.y < rb->Position().y + 0.1f)) return;
    } else if (!canPlaySFX || !rb || !(rb->Velocity().y > 0.5f)) {
        return;
    }
    canPlaySFX = false;
    actors::PlaySFX(SFX::drop, 1.0f);
    Invoke("ResetSFX", 0.6f);
}

void Character::SetFire()
{
    if (!firePS) return;
    // The object is activated before its particle systems are told to play.
    if (!firePS->object().activeSelf()) firePS->object().SetActive(true);
    for (qm::ParticleSystem* ps : firePS->GetComponentsInChildren<qm::ParticleSystem>()) ps->Play();
}

void Character::Describe(qm::FieldTable<Character>& f)
{
    f.Field("firePS", &Character::firePS).Method("ResetSFX", &Character::ResetSFX);
}

QM_COMPONENT(Character)
