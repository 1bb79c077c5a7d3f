#include "game/liquid/GoldSpot.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/liquid/GoldSpawner.h"

using namespace qm;

// The treasure mode's extra coins are added here rather than to `amount`: a live copy is cloned
// from its master copy, and adding them when each copy is created would count them twice.
int GoldSpot::Poured() const { return amount + (actors::CurrentMode() == GameMode::Gold ? TREASURE_EXTRA : 0); }

void GoldSpot::Gen()
{
    if (!GoldSpawner::Instance) return;
    const Vec3 at = node().Position();
    const int count = Poured();
    for (int i = 0; i < count; ++i) {
        SceneObject* coin = GoldSpawner::Instance->Get(Random::Range(from, to + 1));
        if (!coin) return;
        const Vec2 jitter = Random::InsideUnitCircle() / 10.0f;
        coin->node().SetPosition({at.x + jitter.x, at.y + jitter.y, 0});
        coin->SetActive(true);
    }
}

QM_COMPONENT(GoldSpot)
