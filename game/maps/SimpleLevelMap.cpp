/*
 * Replays a level from its master copy and passes the verdict straight to GameController. SetUp
 * removes the old live copy and loose liquid before it attaches and activates a new one. Finish
 * and Lose go through LevelMap first and report without delay.
 */
#include "game/maps/SimpleLevelMap.h"

#include "game/actors/Hero.h"
#include "game/core/GameController.h"
#include "game/liquid/GoldSpawner.h"
#include "game/liquid/RockSpawner.h"

void SimpleLevelMap::Init()
{
    if (isInit) return;
    TakeMasterCopy();
    if (dynamicObj) dynamicObj->SetActive(false);
    LevelMap::Init();
}

void SimpleLevelMap::SetUp(int lvl)
{
    CleanUpLiveCopy();
    if (RockSpawner::Instance) RockSpawner::Instance->ClearAll();
    if (GoldSpawner::Instance) GoldSpawner::Instance->ClearAll();
    Init();
    totalDestroyedCoin = 0;
    LevelMap::SetUp(lvl);
    Attach();
    isFinished = false;
    Active();
    if (dynamicContent) {
        // The zoom target may be any Character, while `hero` has to be a Hero.
        zoomInCharacter = dynamicContent->GetComponentInChildren<Character>();
        hero = dynamicContent->GetComponentInChildren<Hero>();
    }
}

void SimpleLevelMap::Finish()
{
    if (isFinished) return;
    LevelMap::Finish();
    if (GameController::Instance) GameController::Instance->FinishLevel();
}

void SimpleLevelMap::Lose()
{
    if (isFinished) return;
    LevelMap::Lose();
    if (GameController::Instance) GameController::Instance->GameOver();
}

QM_COMPONENT(SimpleLevelMap)
