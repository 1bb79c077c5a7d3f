#include "game/liquid/RawGoldSpawner.h"

#include "engine/core/Random.h"
#include "game/core/GameController.h"
#include "game/liquid/RockSpawner.h"

using namespace qm;

namespace {
constexpr int RAW_ORE = 4;
}

void RawGoldSpawner::Awake()
{
    if (GameController::Instance && GameController::Instance->currentMode == GameMode::Gold) amount += 9;
    Gen();
}

void RawGoldSpawner::Gen()
{
    if (!RockSpawner::Instance) return;
    const Vec3 at = node().Position();
    for (int i = 0; i < amount; ++i) {
        SceneObject* piece = RockSpawner::Instance->Get(RAW_ORE);
        if (!piece) return;
        const Vec2 jitter = Random::InsideUnitCircle() / 10.0f;
        piece->node().SetPosition({at.x + jitter.x, at.y + jitter.y, 0});
        piece->SetActive(true);
    }
}

QM_COMPONENT(RawGoldSpawner)
