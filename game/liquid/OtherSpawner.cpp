/*
 * Takes pieces one at a time from the rock pool, places each within a tenth of a unit of this
 * node, then switches it on; a null from the pool ends the pouring early.
 */
#include "game/liquid/OtherSpawner.h"

#include "engine/core/Random.h"
#include "engine/physics/Body2D.h"
#include "game/liquid/RockSpawner.h"

using namespace qm;

void OtherSpawner::Gen()
{
    if (!RockSpawner::Instance) return;
    const Vec3 at = node().Position();
    for (int i = 0; i < amount; ++i) {
        SceneObject* piece = RockSpawner::Instance->Get(type);
        if (!piece) return;
        const Vec2 jitter = Random::InsideUnitCircle() / 10.0f;
        piece->node().SetPosition({at.x + jitter.x, at.y + jitter.y, 0});
        piece->SetActive(true);
        // A weight of 4 leaves the mass alone; 6 would set it to 6.0.
        if (weight != 4)
            if (Body2D* body = piece->GetComponent<Body2D>()) body->SetMass(static_cast<float>(weight));
    }
}

QM_COMPONENT(OtherSpawner)
