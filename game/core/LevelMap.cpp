/*
 * Supplies the shared steps that map rules build on: TakeMasterCopy finds and switches off the
 * master copy, NumberLiquidBodies numbers its emitters, Attach clones it as the live copy and
 * CleanUpLiveCopy destroys that clone. TakeMasterCopy has to come first, since numbering and
 * Attach return without effect while their master references are empty. SetUp here records the
 * level and activates the map object; it makes no live copy.
 */
#include "game/core/LevelMap.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/actors/Hero.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameController.h"
#include "game/liquid/Dropwell_Spawner.h"

void LevelMap::OnDrag(IHintCheckPoint*) {}
void LevelMap::ShowHint() {}
void LevelMap::Check() {}

void LevelMap::Init()
{
    if (!isInit) isInit = true;
}

void LevelMap::Finish()
{
    if (!isFinished) isFinished = true;
}

void LevelMap::Lose()
{
    if (!isFinished) isFinished = true;
}

void LevelMap::SetUp(int lvl)
{
    qm::Log::Info("SETUP ", name());
    level = lvl;
    object().SetActive(true);
}

void LevelMap::Show() { Active(); }
void LevelMap::Active() { object().SetActive(true); }
void LevelMap::Deactive() { object().SetActive(false); }

void LevelMap::TakeMasterCopy()
{
    // Repeated calls are harmless: the master found first is kept and not searched for again.
    if (tempMap) return;
    qm::Node* first = node().GetChild(0);
    if (!first) {
        qm::Log::Error("level '", object().Path(), "' has no master copy (its first child)");
        return;
    }
    tempMap = &first->object();
    tempMap->SetActive(false);
    qm::Node* dyn = first->GetChild(0);
    if (dyn && dyn->object().name == "Dynamic") dynamicObj = &dyn->object();
    else qm::Log::Error("level '", object().Path(), "': the master copy's first child is not \"Dynamic\"");
}

void LevelMap::NumberLiquidBodies()
{
    if (!dynamicObj) return;
    int lava = 0, water = 0;
    for (Dropwell_Spawner* e : dynamicObj->GetComponentsInChildren<Dropwell_Spawner>()) {
        // Lava and water count separately: two "Magma" emitters and one "blue" get 0, 1 and 0. A
        // name with both words counts as lava, and one with neither keeps its id.
        const std::string& n = e->object().name;
        if (n.find("Magma") != std::string::npos) e->id = lava++;
        else if (n.find("blue") != std::string::npos) e->id = water++;
    }
}

void LevelMap::CleanUpLiveCopy()
{
    if (content) scene().Destroy(content.Get());
    if (dynamicContent) scene().Destroy(dynamicContent.Get());
    content.Reset();
    dynamicContent.Reset();
    isAttached = false;
}

void LevelMap::Attach(qm::SceneObject*)
{
    if (!tempMap) return;
    qm::SceneObject* copy = scene().Instantiate(*tempMap, &node());
    copy->name = "map" + std::to_string(t);
    // The previous reference is overwritten, not destroyed, so CleanUpLiveCopy must run before
    // another Attach.
    content = copy;
    if (qm::Node* first = copy->node().GetChild(0)) {
        dynamicContent = &first->object();
        dynamicContent->SetActive(true);
    }
    ++t;
    copy->SetActive(true);
    if (dynamicContent) dynamicContent->SetActive(true);
    isAttached = true;
}

void LevelMap::DestroyCoin()
{
    if (canPlaySFX) {
        if (SoundManager::Instance) SoundManager::Instance->PlayCoinDestroyClip(0.05f);
        canPlaySFX = false;
        // Coins destroyed within 0.7 seconds of a played clip stay silent, but still count below
        // while the level is undecided.
        Invoke("ResetPlaySFX", 0.7f);
    }
    const GameController* gc = GameController::Instance;
    if (!isFinished && !(gc && gc->isLevelDone)) {
        if (++totalDestroyedCoin == 4) {
            if (auto* h = dynamic_cast<Hero*>(hero.Get())) h->SadFace();
            Lose();
        }
    }
}

void LevelMap::ResetPlaySFX() { canPlaySFX = true; }

void LevelMap::Describe(qm::FieldTable<LevelMap>& f)
{
    f.Field("mechanics", &LevelMap::mechanics).Method("ResetPlaySFX", &LevelMap::ResetPlaySFX);
}
