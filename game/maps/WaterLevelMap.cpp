/*
 * Runs a water level from set-up to verdict. Init reads the goal and the enemy count from the
 * master copy's "Dynamic" group once; SetUp prepares a live copy, collects its steps and starts
 * the tutorial. Tutorial and hints share one hand, and PointHand, PointHandAtPad and HideHand keep
 * handStep matching it. Finish and Lose settle the verdict at once through isFinished, while
 * coroutines report it to GameController later. The coroutines hold Refs and test them again after
 * waiting, because a step or pad may be gone by then.
 */
#include "game/maps/WaterLevelMap.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/actors/Hero.h"
#include "game/core/GameController.h"
#include "game/input/HandTut.h"
#include "game/input/MoveablePad.h"
#include "game/mechanisms/Rope.h"
#include "game/liquid/Dropwell_Spawner.h"
#include "game/liquid/GoldSpawner.h"
#include "game/liquid/RockSpawner.h"

namespace {

// Returns a reference, so the static empty string stands in when p is null or is not a component.
const std::string& StepName(IHintCheckPoint* p)
{
    static const std::string none;
    auto* c = dynamic_cast<qm::Component*>(p);
    return c ? c->object().name : none;
}

bool IsEnemy(const qm::SceneObject& o) { return o.CompareTag("Goblin") || o.CompareTag("Spider") || o.CompareTag("Niffle"); }

} // namespace

void WaterLevelMap::Init()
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
    // An empty group lets the counting below run unchanged for a level without one.
    if (!group) group = scene().CreateObject("Dynamic", &tempMap->node()); // nothing to count
    for (qm::Node* c : group->node().Children()) {
        const qm::SceneObject& o = c->object();
        if (!o.activeSelf()) continue;
        if (IsEnemy(o)) {
            isGoblin = true;
            ++goblinCount;
        }
        if (o.name.find("GoalSpawner") != std::string::npos) isGold = true;
        // Order among the children matters: a chest or princess after the gold spawner clears
        // isGold, while a spawner after them sets it again.
        if (o.CompareTag("Chest")) {
            isGold = false;
            isChest = true;
        }
        if (o.CompareTag("Princess")) {
            isGold = false;
            isPrincess = true;
        }
        if (o.CompareTag("Lavawall")) isDoor = true;
    }
    // The tutorial names the master copy's objects; each live copy has its own of the same names.
    tutNames.clear();
    // SetUp overwrites tutObjs with live objects, so the names must be taken here. A null entry
    // gives an empty name, which keeps both lists matched index by index.
    for (const auto& o : tutObjs) tutNames.push_back(o ? o->name : std::string());
}

void WaterLevelMap::SetUp(int lvl)
{
    CleanUpLiveCopy();
    // The tallies restart with each try; goblinCount stays as Init counted it, since Init does its
    // work once.
    totalDestroyedCoin = 0;
    totalGoblinKilled = 0;
    if (RockSpawner::Instance) RockSpawner::Instance->ClearAll();
    if (GoldSpawner::Instance) GoldSpawner::Instance->ClearAll();
    Init();
    level = lvl;
    Attach();
    isFinished = false;

    checkPoints.clear();
    if (dynamicContent) {
        for (IHintCheckPoint* p : dynamicContent->GetComponentsInChildren<IHintCheckPoint>()) checkPoints.emplace_back(p);
    }
    Active();
    HideHand();
    hintRoutine = {};
    zoomInCharacter = content ? content->GetComponentInChildren<Hero>() : nullptr;
    if (isCheckWinManual) StartRoutine(DoManualStart());

    tutCheckPoints.clear();
    tutPads.clear();
    for (std::size_t i = 0; i < tutNames.size(); ++i) {
        qm::SceneObject* live = nullptr;
        if (dynamicContent) {
            for (qm::Node* c : dynamicContent->node().Children()) {
                if (c->object().name == tutNames[i]) {
                    live = &c->object();
                    break;
                }
            }
        }
        if (i < tutObjs.size()) tutObjs[i] = live;
        IHintCheckPoint* step = live ? live->GetComponent<IHintCheckPoint>() : nullptr;
        // A pad has no check point, so it takes an empty slot in tutCheckPoints and sits at the
        // same index in tutPads. For pin, pad, pin the lists have three and two entries;
        // DoTutorial's size test covers the shorter one.
        if (MoveablePad* pad = live && !step ? live->GetComponent<MoveablePad>() : nullptr) {
            tutCheckPoints.emplace_back();
            tutPads.resize(tutCheckPoints.size());
            tutPads.back() = pad;
            continue;
        }
        // The unmatched name is left out of both lists, so the following steps move up and the
        // tutorial goes on.
        if (!step) {
            qm::Log::Warn("level '", object().Path(), "': tutorial step '", tutNames[i], "' is not a step of the live copy's Dynamic group");
            continue;
        }
        tutCheckPoints.emplace_back(step);
    }
    StartRoutine(DoTutorial());
    if (tutObj) tutObj->SetActive(true);
}

void WaterLevelMap::OnDrag(IHintCheckPoint*)
{
    if (tutObj) tutObj->SetActive(false);
}

qm::Routine WaterLevelMap::DoTutorial()
{
    co_await qm::Seconds(0.2f);
    for (std::size_t i = 0; i < tutCheckPoints.size(); ++i) {
        if (qm::Ref<MoveablePad> pad = i < tutPads.size() ? tutPads[i] : qm::Ref<MoveablePad>()) {
            // Shown until the pad rests at the far end of its track.
            const int end = PointHandAtPad(*pad);
            // Reaching the end is not enough: the player must also have let go. A pad that
            // disappears ends the wait too.
            while (pad && !(pad->Body() && Distance(pad->Body()->Position(), pad->End(end)) <= MoveablePad::END_DISTANCE * 2 && !pad->IsPressing()))
                co_await qm::NextFrame();
            HideHand();
            co_await qm::Seconds(0.4f);
            continue;
        }
        qm::Ref<IHintCheckPoint> step = tutCheckPoints[i];
        if (!step) continue;
        PointHand(step);
        while (step && !step->IsPassed()) co_await qm::NextFrame();
        HideHand();
        co_await qm::Seconds(0.4f);
    }
}

// Returns the first step, in list order, that is not passed. nullptr means either that all are
// passed or that a dotted name was met; that name is tested first, so it stops the search even
// when its own step is done.
IHintCheckPoint* WaterLevelMap::NextOpenStep() const
{
    for (const auto& p : checkPoints) {
        if (!p) continue;
        // A step named with a "." ends the part of the solution the hint may give away.
        if (StepName(p).find('.') != std::string::npos) return nullptr;
        if (!p->IsPassed()) return p;
    }
    return nullptr;
}

void WaterLevelMap::ShowHint()
{
    // Stops the running hint first, so that two DoHint routines do not move the hand at once.
    if (hintRoutine) StopRoutine(hintRoutine);
    hintRoutine = {};
    if (IHintCheckPoint* step = NextOpenStep()) {
        hintRoutine = StartRoutine(DoHint(step));
        return;
    }
    HideHand();
}

qm::Routine WaterLevelMap::DoHint(qm::Ref<IHintCheckPoint> step)
{
    PointHand(step);
    while (step && !step->IsPassed()) co_await qm::NextFrame();
    // Cleared before ShowHint, which would otherwise stop the very routine that is calling it.
    hintRoutine = {};
    ShowHint(); // on to the next open step
}

// Looks for an open step after half a second and then about once a second. When none is left the
// hero sets off, so a level without steps sends him after the first half second. A verdict reached
// while steps are open ends the routine.
qm::Routine WaterLevelMap::DoManualStart()
{
    for (;;) {
        co_await qm::Seconds(0.5f);
        if (!NextOpenStep()) break;
        co_await qm::Seconds(0.5f);
        if (isFinished) co_return;
    }
    Character* h = hero ? hero.Get() : zoomInCharacter.Get();
    if (auto* walker = dynamic_cast<Hero*>(h)) walker->FollowPoint();
}

void WaterLevelMap::Check()
{
    if (isFinished || !IsKillAllLevel()) return;
    // Each call counts as one death. With three enemies counted by Init, the third call wins; the
    // test for equality makes that happen on one call.
    if (++totalGoblinKilled == goblinCount) Finish();
}

void WaterLevelMap::Finish()
{
    if (isFinished) return;
    // From here on Lose is ignored, even during the second of grace, which is why DoVerdict has to
    // look at isDead itself.
    isFinished = true;
    StartRoutine(DoVerdict());
}

qm::Routine WaterLevelMap::DoVerdict()
{
    // A second of grace: a hero who dies in it has not won after all.
    float timer = 1.0f;
    while (timer > 0) {
        co_await qm::NextFrame();
        timer -= qm::Time::DeltaTime();
    }
    const bool lost = (hero && hero->isDead) || (zoomInCharacter && zoomInCharacter->isDead);
    if (GameController* gc = GameController::Instance) {
        if (lost) gc->GameOver();
        else gc->FinishLevel();
    }
    // The cheer is for a won kill-all level and comes a second after the controller was told.
    if (lost || !IsKillAllLevel()) co_return;
    co_await qm::Seconds(1.0f);
    Character* h = hero ? hero.Get() : zoomInCharacter.Get();
    if (auto* cheering = dynamic_cast<Hero*>(h)) cheering->Joy();
}

void WaterLevelMap::Lose()
{
    if (isFinished) return;
    // The loss is fixed now and reported a second later, so a Finish in between changes nothing.
    isFinished = true;
    StartRoutine(DoLose());
}

qm::Routine WaterLevelMap::DoLose()
{
    co_await qm::Seconds(1.0f);
    if (GameController::Instance) GameController::Instance->GameOver();
}

IHintCheckPoint* WaterLevelMap::HandStep() const { return handStep.Get(); }

void WaterLevelMap::PointHand(IHintCheckPoint* step)
{
    // Recorded even when there is no hand to show, so HandStep still names the step.
    handStep = step;
    if (!HandTut::Instance || !step) return;
    if (auto* rope = dynamic_cast<Rope*>(step)) {
        const qm::Vec2 along = rope->Direction();
        // The swipe runs at right angles to the rope, 0.6 times the length of its direction: (1,
        // 0) gives (0, 0.6).
        HandTut::Instance->SetUpSwipe(step->GetPos(), qm::Vec2(-along.y, along.x) * 0.6f);
    } else {
        HandTut::Instance->SetUp(step->GetPos());
    }
}

// Points from the grab point towards the farther end of the track and returns that end's index,
// which DoTutorial waits on. A pad at x 1 on a track from 0 to 5 is 1 and 4 away, so end 1 is
// chosen with a drag of 4; a tie picks end 0.
int WaterLevelMap::PointHandAtPad(MoveablePad& pad)
{
    handStep.Reset();
    const qm::Vec2 at = pad.Body() ? pad.Body()->Position() : pad.GrabPoint();
    const int end = Distance(at, pad.End(0)) >= Distance(at, pad.End(1)) ? 0 : 1;
    const qm::Vec2 grab = pad.GrabPoint();
    if (HandTut::Instance) HandTut::Instance->SetUpDrag({grab.x, grab.y, 0}, pad.End(end) - at);
    return end;
}

void WaterLevelMap::HideHand()
{
    handStep.Reset();
    if (HandTut::Instance) HandTut::Instance->Hide();
}

void WaterLevelMap::Describe(qm::FieldTable<WaterLevelMap>& f)
{
    f.Base<LevelMap>()
        .Field("isCheckWinManual", &WaterLevelMap::isCheckWinManual)
        .Field("tutObj", &WaterLevelMap::tutObj)
        .Field("tutObjs", &WaterLevelMap::tutObjs);
}

QM_COMPONENT(WaterLevelMap)
