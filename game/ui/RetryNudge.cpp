#include "game/ui/RetryNudge.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/core/IHintCheckPoint.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/hazards/Bomb.h"
#include "game/hazards/WoodBlock.h"

using namespace qm;

namespace {
constexpr float CHECK_EVERY = 0.25f; // seconds between looks at the world

LevelMap* PlayedMap()
{
    GameController* gc = GameController::Instance;
    if (!gc || gc->isLevelDone || !gc->levelManager) return nullptr;
    return gc->levelManager->selectedLevelMap.Get();
}
} // namespace

bool RetryNudge::AtRest(LevelMap& map)
{
    if (GameController::Instance && GameController::Instance->isLevelDone) return false;
    SceneObject* content = map.content.Get(); // the live copy being played
    if (!content || !content->activeInHierarchy()) return false;
    const GameMode mode = GameController::Instance ? GameController::Instance->currentMode : GameMode::Block;
    const bool blocksAreMoves = mode == GameMode::Tower || mode == GameMode::Goblin;
    for (Component* c : content->GetComponentsInChildren<Component>()) {
        if (!c->isActiveAndEnabled()) continue;
        // A move left (a pin — also one sliding out or back —, a rope, a door's switch, a block to tap)
        // is the player's, not a dead end.
        if (auto* step = dynamic_cast<IHintCheckPoint*>(c); step && !step->IsPassed()) return false;
        if (blocksAreMoves && dynamic_cast<WoodBlock*>(c)) return false;
        if (auto* bomb = dynamic_cast<Bomb*>(c); bomb && bomb->IsArmed()) return false; // its blast is a frame away
    }
    // Liquids and pieces live in the pools, outside the level: ask the whole world.
    return PhysicsWorld::Of(map.scene()).MovingDynamicCount(REST_SPEED, REST_TURN) == 0;
}

RectTransform* RetryNudge::Rect() { return GetComponent<RectTransform>(); }

void RetryNudge::OnDisable() { StopPulse(); }

void RetryNudge::StopPulse()
{
    quiet_ = 0;
    phase_ = 0;
    if (pulsing_)
        if (RectTransform* r = Rect()) r->animScale = 1;
    pulsing_ = false;
}

void RetryNudge::Update()
{
    const float dt = scene().clock().deltaTime;
    checkTimer_ -= dt;
    if (checkTimer_ <= 0) {
        checkTimer_ = CHECK_EVERY;
        LevelMap* map = PlayedMap();
        if (map && AtRest(*map)) {
            quiet_ += CHECK_EVERY;
        } else {
            StopPulse();
        }
        pulsing_ = pulsing_ || quiet_ >= QUIET_SECONDS;
    }
    if (!pulsing_) return;
    phase_ += dt * PULSE_HZ * 2 * PI;
    // The button's layout owns its scale; the pulse goes through the animation factor it multiplies in.
    if (RectTransform* r = Rect()) r->animScale = 1 + PULSE_SIZE * std::sin(phase_);
}

QM_COMPONENT(RetryNudge)
