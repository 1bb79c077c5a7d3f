#include "game/liquid/RawGoldSpawner.h"

#include "engine/core/Random.h"
#include "game/core/GameController.h"
#include "game/liquid/RockSpawner.h"

using namespace qm;

namespace {
constexpr int RAW_ORE = 4;
}

void RawGoldSpawner::Awake() { Gen(); }

// The treasure mode's nine extra pieces are added here rather than to `amount`: a level's live
// copy is cloned from its master copy, which has woken already, and would add them twice.
void RawGoldSpawner::Gen()
{
    if (!RockSpawner::Instance) return;
    const bool treasure = GameController::Instance && GameController::Instance->currentMode == GameMode::Gold;
    const int count = amount + (treasure ? 9 : 0);
    const Vec3 at = node().Position();
    for (int i = 0; i < count; ++i) {
        SceneObject* piece = RockSpawner::Instance->Get(RAW_ORE);
        if (!piece) return;
        const Vec2 jitter = Random::InsideUnitCircle() / 10.0f;
        piece->node().SetPosition({at.x + jitter.x, at.y + jitter.y, 0});
        piece->SetActive(true);
    }
}

QM_COMPONENT(RawGoldSpawner)
