/*
 * Plays each attempt on a fresh live copy and reports a single verdict to GameController. SetUp
 * clears loose liquid and the old copy, lets Init prepare the master copy once, then attaches a
 * new copy and finds its spikes, chest and hero. Finish and Lose share `isFinished`, so whichever
 * comes first decides.
 */
#include "game/maps/GoldMap.h"

#include "engine/scene/Scene.h"
#include "game/actors/Hero.h"
#include "game/core/GameController.h"
#include "game/hazards/SpikeTrap2.h"
#include "game/input/HandTut.h"
#include "game/liquid/GoldSpawner.h"
#include "game/liquid/RockSpawner.h"
#include "game/mechanisms/WeightChest.h"

void GoldMap::Init()
{
    if (isInit) return;
    TakeMasterCopy();
    if (tempMap && !dynamicObj) {
        // A master copy without a "Dynamic" group gets an empty one, so the rules find nothing rather than fail.
        qm::SceneObject* dyn = scene().CreateObject("Dynamic", &tempMap->node());
        dynamicObj = dyn;
    }
    if (dynamicObj) dynamicObj->SetActive(false);
    LevelMap::Init();
}

void GoldMap::SetUp(int lvl)
{
    if (RockSpawner::Instance) RockSpawner::Instance->ClearAll();
    if (GoldSpawner::Instance) GoldSpawner::Instance->ClearAll();
    CleanUpLiveCopy();
    Init();
    level = lvl;
    // Each play starts with no lost coins: a retry is a fresh chance.
    totalDestroyedCoin = 0;
    // The lookups below need the new copy, so they come after this. They overwrite the previous
    // play's references even when nothing is found.
    Attach();
    isFinished = false;
    Active();
    spikeTrap = content ? content->GetComponentInChildren<SpikeTrap2>() : nullptr;
    chest = dynamicContent ? dynamicContent->GetComponentInChildren<WeightChest>() : nullptr;
    hero = dynamicContent ? dynamicContent->GetComponentInChildren<Hero>() : nullptr;
    zoomInCharacter = hero;
    if (spikeTrap) spikeTrap->Clear();
    if (HandTut::Instance) HandTut::Instance->Hide();
}

void GoldMap::OnDrag(IHintCheckPoint*)
{
    if (tutObj) tutObj->SetActive(false);
}

void GoldMap::Finish()
{
    if (isFinished) return;
    isFinished = true;
    // Finish sinks the spikes before reporting the win, and unlike Lose it does not wait.
    if (spikeTrap) spikeTrap->Deactive();
    if (GameController::Instance) GameController::Instance->FinishLevel();
}

void GoldMap::Lose()
{
    if (isFinished) return;
    // Set before the delay starts, so a chest that fills during that second can no longer win.
    isFinished = true;
    StartRoutine(DoLose());
}

qm::Routine GoldMap::DoLose()
{
    co_await qm::Seconds(LOSE_DELAY);
    if (GameController::Instance) GameController::Instance->GameOver();
}

void GoldMap::Describe(qm::FieldTable<GoldMap>& f) { f.Base<LevelMap>().Field("tutObj", &GoldMap::tutObj); }

QM_COMPONENT(GoldMap)
