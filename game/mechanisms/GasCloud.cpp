#include "game/mechanisms/GasCloud.h"

#include "engine/core/Random.h"
#include "engine/physics/Body2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/liquid/RockSpawner.h"

using namespace qm;

void GasCloud::Gen()
{
    if (!RockSpawner::Instance) return;
    const Vec3 at = node().Position();
    for (int i = 0; i < amount; ++i) {
        SceneObject* puff = RockSpawner::Instance->Get(PoolType());
        if (!puff) return;
        const Vec2 jitter = Random::InsideUnitCircle() / 10.0f;
        puff->node().SetPosition({at.x + jitter.x, at.y + jitter.y, 0});
        Body2D* body = puff->GetComponent<Body2D>();
        // A puff back from an earlier play must not drift off with the speed it had then.
        if (body) {
            body->SetVelocity({});
            body->SetAngularVelocity(0);
        }
        puff->SetActive(true);
        if (body) body->SetGravityScale(gravity);
    }
}
