#include "game/hazards/BurningWood.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"

using namespace qm;

namespace {
constexpr int FLAMES_EFFECT = 10; // fire along the wood's sprite
constexpr int ASH_EFFECT = 9;     // burnt remains
constexpr float CATCH_DELAY = 0.3f;

// Lava burns wood as fire does: a lava droplet, or a body of lava.
bool IsLava(const SceneObject& o) { return o.CompareTag("Magma") || actors::IsLavaDrop(o); }
} // namespace

void BurningWood::OnContactBegin(const Contact2D& c)
{
    if (c.object) Touched(*c.object);
}

void BurningWood::OnTriggerEnter(Collider2D& other) { Touched(other.object()); }

void BurningWood::Touched(const SceneObject& other)
{
    if (isDead || !(other.layer == FIRE_LAYER || IsLava(other))) return;
    StartRoutine(DoBurnt());
}

Routine BurningWood::DoBurnt()
{
    isDead = true;
    actors::PlayEffect(FLAMES_EFFECT, sr.Get());
    co_await Seconds(CATCH_DELAY);
    if (sr) {
        Rgba c = sr->color;
        while (c.a > 0) {
            c.a -= FADE_PER_FRAME;
            sr->color = c;
            co_await NextFrame();
        }
    }
    actors::PlayEffect(ASH_EFFECT, sr.Get());
    object().SetActive(false);
}
