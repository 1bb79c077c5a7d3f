/*
 * Runs a tower level: SetUp prepares a fresh live copy and chooses the camera's start, then Update
 * moves the rig each frame until Finish or Lose sets isFinished. MoveRig moves the camera first
 * and PlaceBackground then derives the background from its new height through bgPos. isHigh
 * selects between gliding to a high chest and following it, and canDestroy stays false while the
 * glide lasts. didMoveCam outlives a retry, so the glide belongs to the first set-up alone.
 */
#include "game/maps/TowerMode.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/actors/TreasureChest.h"
#include "game/actors/Hero.h"
#include "game/core/CameraShake.h"
#include "game/core/GameController.h"
#include "game/hazards/WoodBlock.h"
#include "game/input/HandTut.h"
#include "game/liquid/GoldSpawner.h"
#include "game/liquid/RockSpawner.h"
#include "game/ui/BackGroundManager.h"

using namespace qm;

namespace {
constexpr float FOLLOW = 0.1f;     // the rig closes a tenth of the gap each frame
// The weight starts at 0.99 and loses 0.005 a frame, so it reaches this floor after about eight
// frames.
constexpr float PAN_WEIGHT_MIN = 0.95f;
constexpr float PAN_WEIGHT_STEP = 0.005f;
constexpr float PAN_ARRIVED = 0.1f; // the glide ends this far below the chest
} // namespace

Node* TowerMode::TowerBackground()
{
    if (!BackGroundManager::Instance) return nullptr;
    return BackGroundManager::Instance->node().GetChild(TOWER_BACKGROUND);
}

void TowerMode::Init()
{
    // SetUp calls Init on every retry; this guard keeps it from taking another master copy.
    if (isInit) return;
    isInit = true;
    TakeMasterCopy();
    NumberLiquidBodies();
    if (dynamicObj) dynamicObj->SetActive(false);
}

void TowerMode::SetUp(int lvl)
{
    CleanUpLiveCopy();
    Init();
    if (RockSpawner::Instance) RockSpawner::Instance->ClearAll();
    if (GoldSpawner::Instance) GoldSpawner::Instance->ClearAll();
    level = lvl;
    Attach();
    isFinished = false;

    cam = CameraShake::Instance ? &CameraShake::Instance->node() : nullptr;
    zoomInCharacter = content ? content->GetComponentInChildren<Hero>() : nullptr;
    followChest = content ? content->GetComponentInChildren<TreasureChest>() : nullptr;
    canDestroy = false;
    isHigh = false;
    if (didMoveCam) {
        // A retry: the camera starts on the chest.
        canDestroy = true;
        if (cam && followChest) {
            const Vec3 chest = followChest->node().LocalPosition();
            cam->SetLocalPosition({0, std::max(0.0f, chest.y), cam->LocalPosition().z});
            bgPos.y = cam->LocalPosition().y;
        }
        bg = TowerBackground();
        PlaceBackground();
    } else {
        a = 0.99f;
        // A chest at y 6 is above the limit of 4: the glide starts from the camera's present
        // place, and taps wait until it ends. A chest at exactly 4, a lower one or none opens the
        // blocks at once.
        if (followChest && followChest->node().LocalPosition().y > HIGH_CHEST) {
            isHigh = true;
            if (cam) defaultPos = cam->LocalPosition();
        } else {
            canDestroy = true;
        }
        didMoveCam = true;
    }
    Active();
    if (Node* b = TowerBackground()) {
        bg = b;
        b->object().SetActive(true);
    }
    blocks.clear();
    if (content) {
        for (WoodBlock* w : content->GetComponentsInChildren<WoodBlock>()) blocks.emplace_back(w);
    }
    if (HandTut::Instance) HandTut::Instance->Hide();
    if (tutObj) tutObj->SetActive(true);
}

// Closes a tenth of the gap per call: from y 10 towards 0 the camera goes to 9, then 8.1. Targets
// below 0 count as 0, x is drawn towards 0 and z is kept.
void TowerMode::MoveRig(float targetY)
{
    pos = {0, std::max(0.0f, targetY), 0};
    if (!cam) return;
    const Vec3 now = cam->LocalPosition();
    cam->SetLocalPosition({now.x + (pos.x - now.x) * FOLLOW, now.y + (pos.y - now.y) * FOLLOW, now.z});
    bgPos.y = cam->LocalPosition().y;
    PlaceBackground();
}

void TowerMode::PlaceBackground()
{
    if (!bg) return;
    bg->SetLocalPosition(bgPos);
    Node* picture = bg->GetChild(0);
    auto* look = picture ? picture->object().GetComponent<SpriteView>() : nullptr;
    if (!look) return;
    // At the foot of the tower the picture's foot lies just below the view; it slides down the view as the
    // camera climbs, until its top edge meets the top of the view, and goes no further. Worked out from the
    // picture and the view every time, so one level's climb never shifts the next level's start.
    Vec2 lo, hi;
    look->LocalBounds(lo, hi);
    const Camera* view = cam ? cam->object().GetComponentInChildren<Camera>() : nullptr;
    const float viewHalf = view ? view->orthographicSize : 5.0f;
    // The floor keeps the divisions below from dividing by a scale of zero.
    const float s = std::max(1e-3f, bg->LocalScale().y);
    const float ps = picture->LocalScale().y;
    // Both limits are in the background's own units, hence the divisions by s. With viewHalf 5,
    // both scales 1 and picture bounds from -10 to 10, atFoot is 4.6 and lowest is -5. A camera at
    // height 8 gives 4.6 - 4 = 0.6, and from 19.2 upwards the picture stays at -5.
    const float atFoot = -(viewHalf + PICTURE_FOOT) / s - lo.y * ps;
    const float lowest = viewHalf / s - hi.y * ps;
    const float y = std::max(atFoot - PICTURE_PARALLAX * bgPos.y / s, lowest);
    picture->SetLocalPosition({picture->LocalPosition().x, y, picture->LocalPosition().z});
}

void TowerMode::Update()
{
    if (isFinished || !followChest) return;
    if (!isHigh) {
        Body2D* body = followChest->GetRB();
        MoveRig(body ? body->Position().y : followChest->node().Position().y);
        return;
    }
    // The rest before the glide. delay is not refilled, as the glide happens once per object.
    if (delay > 0) {
        delay -= Time::DeltaTime();
        return;
    }
    MoveRig(defaultPos.y);
    const float chestY = followChest->node().LocalPosition().y;
    // The rig chases a target that itself closes in on the chest. With the chest at 6 and a start
    // at 0, the target is 0.06 after the first frame (weight 0.99) and about 0.15 after the second
    // (0.985).
    defaultPos.y = chestY + (defaultPos.y - chestY) * a;
    a = std::max(a - PAN_WEIGHT_STEP, PAN_WEIGHT_MIN);
    // Tests the target, not the camera, which may still lag behind; following the chest closes the
    // rest. A start above the chest passes on the first glide frame.
    if (defaultPos.y > chestY - PAN_ARRIVED) {
        canDestroy = true;
        isHigh = false;
    }
}

void TowerMode::DestroyAllBlock()
{
    for (auto& b : blocks) {
        if (b) b->Destroy();
    }
}

void TowerMode::OnDisable()
{
    // The background hangs under the manager, not under this map, so it has to be hidden
    // explicitly; SetUp shows it again.
    if (Node* b = TowerBackground()) b->object().SetActive(false);
}

void TowerMode::OnDrag(IHintCheckPoint*)
{
    if (tutObj) tutObj->SetActive(false);
}

void TowerMode::Finish()
{
    if (isFinished) return;
    // Set before the controller is told, so the first of Finish and Lose decides and a later call
    // to either does nothing.
    isFinished = true;
    if (GameController::Instance) GameController::Instance->FinishLevel();
}

void TowerMode::Lose()
{
    if (isFinished) return;
    isFinished = true;
    if (GameController::Instance) GameController::Instance->GameOver();
}

void TowerMode::Describe(FieldTable<TowerMode>& f)
{
    f.Base<LevelMap>().Field("tutObj", &TowerMode::tutObj);
}

QM_COMPONENT(TowerMode)
