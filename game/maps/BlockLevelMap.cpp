/*
 * Runs one level from set-up to verdict. SetUp clears the previous run, has Init scan the master
 * copy for the level's goals, then attaches and activates the level. Afterwards Check counts kills
 * towards `goblinCount`, while Finish and Lose end the level. Both share `isFinished`, so
 * whichever comes first starts its delayed routine and the other does nothing until the next
 * SetUp.
 */
#include "game/maps/BlockLevelMap.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/GameController.h"
#include "game/input/HandTut.h"
#include "game/liquid/Dropwell_Spawner.h"
#include "game/liquid/GoldSpawner.h"
#include "game/liquid/RockSpawner.h"

// Scans the children of "Dynamic" under the master copy to set the goal flags. `goblinCount` is
// only added to here, so the `isInit` guard also keeps a replay from counting the same goblins
// twice.
void BlockLevelMap::Init()
{
    if (isInit) return;
    isGoblin = isGold = isPrincess = isChest = false;
    isInit = true;
    if (!tempMap) {
        TakeMasterCopy();
        NumberLiquidBodies();
        if (dynamicObj) dynamicObj->SetActive(false);
    }
    if (!tempMap) return;
    qm::SceneObject* group = nullptr;
    for (qm::Node* c : tempMap->node().Children()) {
        if (c->object().name == "Dynamic") {
            group = &c->object();
            break;
        }
    }
    if (!group) group = scene().CreateObject("Dynamic", &tempMap->node());
    for (qm::Node* c : group->node().Children()) {
        const qm::SceneObject& o = c->object();
        // Inactive children are no goal: three goblins with one switched off give a `goblinCount`
        // of 2.
        if (!o.activeSelf()) continue;
        if (o.CompareTag("Goblin") || o.CompareTag("Spider")) {
            isGoblin = true;
            ++goblinCount;
        }
        if (o.name.find("GoalSpawner") != std::string::npos) isGold = true;
        if (o.CompareTag("Chest")) {
            isGold = false;
            isChest = true;
        }
        if (o.CompareTag("Princess")) {
            isGold = false;
            isPrincess = true;
        }
    }
}

void BlockLevelMap::SetUp(int lvl)
{
    CleanUpLiveCopy();
    totalDestroyedCoin = 0;
    totalGoblinKilled = 0;
    if (RockSpawner::Instance) RockSpawner::Instance->ClearAll();
    if (GoldSpawner::Instance) GoldSpawner::Instance->ClearAll();
    Init();
    level = lvl;
    Attach();
    isFinished = false;
    Active();
    if (HandTut::Instance) HandTut::Instance->Hide();
    zoomInCharacter = content ? content->GetComponentInChildren<Character>() : nullptr;
}

void BlockLevelMap::OnDrag(IHintCheckPoint*)
{
    if (tutObj) tutObj->SetActive(false);
}

void BlockLevelMap::Check()
{
    if (isFinished || !IsKillAllLevel()) return;
    // With a `goblinCount` of 3, the third counted call finishes the level; later calls stop at
    // `isFinished` above.
    if (++totalGoblinKilled == goblinCount) Finish();
}

void BlockLevelMap::Finish()
{
    if (isFinished) return;
    isFinished = true;
    StartRoutine(DoVerdict());
}

qm::Routine BlockLevelMap::DoVerdict()
{
    float timer = 1.0f;
    while (timer > 0) {
        co_await qm::NextFrame();
        timer -= qm::Time::DeltaTime();
    }
    // The outcome is judged after the wait, not when Finish was called, so a hero who dies within
    // that second still loses the level.
    const Character* z = zoomInCharacter.Get();
    // The zoomed character's death counts only when it is tagged Hero or Princess; any other dead
    // character there does not turn a win into a loss.
    const bool lost = (hero && hero->isDead) ||
                      (z && z->isDead && (z->object().CompareTag("Hero") || z->object().CompareTag("Princess")));
    if (GameController* gc = GameController::Instance) {
        if (lost) gc->GameOver();
        else gc->FinishLevel();
    }
}

void BlockLevelMap::Lose()
{
    if (isFinished) return;
    // Set before the routine starts, so a kill that Check receives during the one-second wait
    // cannot start DoVerdict as well.
    isFinished = true;
    StartRoutine(DoLose());
}

qm::Routine BlockLevelMap::DoLose()
{
    co_await qm::Seconds(1.0f);
    if (GameController::Instance) GameController::Instance->GameOver();
}

void BlockLevelMap::Describe(qm::FieldTable<BlockLevelMap>& f) { f.Base<LevelMap>().Field("tutObj", &BlockLevelMap::tutObj); }

QM_COMPONENT(BlockLevelMap)
