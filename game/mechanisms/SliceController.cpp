/*
 * Turns pointer movement into rope cuts. A press that starts off the interface sets the stroke's
 * first point, each later frame casts from the last point to the new one, and a release ends the
 * stroke. The ropes hit are sliced first; Announce then runs once for the frame, however many were
 * cut.
 */
#include "game/mechanisms/SliceController.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/ActorSupport.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/mechanisms/Rope.h"

using namespace qm;

SliceController* SliceController::Instance = nullptr;

void SliceController::Awake()
{
    // The first one to wake keeps the slot, and OnDestroy empties it only for that one, so a
    // duplicate's end changes nothing.
    if (!Instance) Instance = this;
    trailDelay = timer;
}

void SliceController::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void SliceController::Active() { object().SetActive(true); }

void SliceController::Deactive()
{
    if (pointer) pointer->object().SetActive(false);
}

void SliceController::RegisterSliceEvent(std::function<void()> a) { act = std::move(a); }

void SliceController::Update()
{
    if (!canSlice) return;
    const InputSystem& input = scene().System<InputSystem>();
    const PointerState& p = input.Pointer();
    if (input.PointerWentDown() && !p.pressOnInterface) {
        held = true;
        lastPos = Vec3(p.world);
        if (pointer) {
            pointer->object().SetActive(true);
            pointer->SetPosition(lastPos);
        }
        timer = 0;
        // Clearing drops the last stroke's points, so no streak joins them to the new press.
        if (tr) {
            tr->emitting = false;
            tr->Clear();
        }
        return;
    }
    if (!held) return;
    if (!p.isDown) {
        held = false;
        if (tr) tr->emitting = false;
        return;
    }
    newPos = Vec3(p.world);
    from = lastPos;
    to = newPos;
    const Vec2 d = Vec2(newPos) - Vec2(lastPos);
    // A resting finger gives the ray no direction, so nothing is cast.
    if (d.Length() > 1e-5f) {
        const auto hits = scene().System<PhysicsWorld>().RaycastAll(lastPos, d, d.Length(), mask, MAX_HITS);
        bool cut = false;
        for (const RaycastHit2D& h : hits) {
            Rope* rope = h.collider ? h.collider->object().GetComponentInParent<Rope>() : nullptr;
            if (!rope) continue;
            // The body tells the rope which segment was hit. The hits were gathered before the
            // first cut, so one stroke can slice a rope at several segments.
            rope->Slice(h.collider->attachedBody());
            cut = true;
        }
        if (cut) Announce();
    }
    if (pointer) pointer->SetPosition(newPos);
    lastPos = newPos;
    if (timer <= 0) {
        if (tr) tr->emitting = true;
    } else {
        timer -= scene().clock().deltaTime;
    }
}

void SliceController::Announce()
{
    Log::Info("ON SLICE");
    // Counts frames with a cut, not ropes: two ropes in one frame add 1.
    ++cuts;
    actors::PlaySFX(SFX::slice, 1.0f);
    GameController* gc = GameController::Instance;
    if (gc && gc->levelManager && gc->levelManager->selectedLevelMap) gc->levelManager->selectedLevelMap->OnDrag(nullptr);
    for (auto& f : callback) {
        if (f) f();
    }
    if (act) {
        // Moved out and emptied before the call, so the callback can register a new one without
        // losing it.
        auto once = std::move(act);
        act = nullptr;
        once();
    }
}

void SliceController::Describe(FieldTable<SliceController>& f)
{
    f.Field("pointer", &SliceController::pointer)
        .Field("tr", &SliceController::tr)
        .Field("mask", &SliceController::mask)
        .Field("canSlice", &SliceController::canSlice)
        .Field("timer", &SliceController::timer);
}

QM_COMPONENT(SliceController)
