/*
 * Turns a fast enough landing on certain tagged objects into a thud, then mutes the weight until
 * the delayed ResetSFX call arms it again.
 */
#include "game/mechanisms/Weight.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/core/Impact.h"

using namespace qm;

void Weight::OnContactBegin(const Contact2D& c)
{
    if (!c.object || !canPlaySFX || !rb) return;
    SceneObject& o = *c.object;
    if (!(o.CompareTag("Ground") || o.CompareTag("Rock") || o.CompareTag("Goblin") || o.CompareTag("Hero") || o.CompareTag("Princess")))
        return;
    // The speed as they met: after the step the landing has already stopped the weight.
    if (!(std::fabs(c.relativeVelocity.y) > THUD_SPEED)) return;
    // At change 1 no random number is drawn; at 0.25 about one landing in four thuds, and one that
    // loses the draw leaves the sound armed.
    if (change != 1 && !(Random::Value() < change)) return;
    canPlaySFX = false;
    actors::PlayRandomClip(rockSFXS, 1.0f);
    impact::Feel(impact::Kind::Thud);
    Invoke("ResetSFX", 0.6f);
}

void Weight::Describe(FieldTable<Weight>& f)
{
    f.Field("rockSFXS", &Weight::rockSFXS).Field("change", &Weight::change).Method("ResetSFX", &Weight::ResetSFX);
}

QM_COMPONENT(Weight)
