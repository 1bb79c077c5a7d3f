#include "game/input/TouchPin.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/input/Pin.h"
#include "game/input/PinKit.h"
#include "game/input/TouchHandler.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

namespace {

void PlaySound(SFX sfx)
{
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(sfx, 1, 0);
}

// Share of the remaining distance kept per physics step. With a 0.02 s step it runs 0.9, 0.88,
// 0.86, 0.84 and then stays at 0.82, so a bar 2 units away goes to 1.8, then 1.584.
constexpr float KEEP_START = 0.9f, KEEP_MIN = 0.82f;
constexpr float RETURN_CLOSE = 0.04f;
constexpr float ANGLE_SLACK = 1e-5f; // relative: about 0.0003 degrees
} // namespace

void TouchPin::Describe(FieldTable<TouchPin>& f)
{
    f.Field("box", &TouchPin::box)
        .Field("from", &TouchPin::from)
        .Field("to", &TouchPin::to)
        .Field("pin", &TouchPin::pin)
        .Field("pinTransform", &TouchPin::pinTransform)
        .Field("spark", &TouchPin::spark)
        .Field("mat", &TouchPin::mat)
        .Field("handle", &TouchPin::handle);
}

void TouchPin::Start()
{
    // The resting scale is the base of the hold pulse, and Release puts it back.
    if (pinTransform) scaleVt = pinTransform->LocalScale();
}

Vec2 TouchPin::BarPosition() const { return box ? box->Position() : Vec2(node().Position()); }

void TouchPin::SetBar(Vec2 p)
{
    if (box) box->SetPosition(p);
}

Vec2 TouchPin::PullDirection() const
{
    const Vec2 up = node().Up();
    const float len = up.Length();
    // A node scaled to nothing has no up vector, so world up stands in and the result stays a unit
    // vector.
    return len > 0 ? up / len : Vec2{0, 1};
}

Vec2 TouchPin::HandlePoint() const
{
    if (handle) return handle->Position2D();
    if (box) {
        if (auto* c = box->object().GetComponent<BoxCollider2D>()) {
            const Vec3 s = box->node().LossyScale();
            // Half the collider's world height along the pull: size 2 at scale 0.5 gives 0.5
            // units. The absolute value keeps a mirrored bar from pointing the wrong way.
            return BarPosition() + PullDirection() * (0.5f * c->size().y * std::abs(s.y));
        }
    }
    return BarPosition();
}

void TouchPin::Press()
{
    if (!pins::CanDraw()) return;
    isHolding = true;
    touchPos = TouchHandler::GetMousePosition();
}

void TouchPin::Update()
{
    if (!isHolding) return;
    // The sine divided by 40 swells and shrinks the graphic by at most 0.025 around its resting
    // scale.
    const float s = std::sin(a) / 40;
    vt = {s, s, vt.z};
    a += PULSE_STEP;
    if (pinTransform) pinTransform->SetLocalScale({scaleVt.x + s, scaleVt.y + s, scaleVt.z});
}

void TouchPin::Release()
{
    if (!pins::CanDraw()) return;
    // Only the release of a press the pin took counts: one that began while pins could not be drawn
    // would otherwise be measured from a stale press point.
    if (!isHolding) return;
    isHolding = false;
    if (pinTransform) pinTransform->SetLocalScale(scaleVt);
    a = 0;
    if (isMoving) return;

    const Vec3 here = TouchHandler::GetMousePosition();
    const Vec2 d = Vec2(here) - Vec2(touchPos);
    const Vec2 up = node().Up();
    // Strictly within 45 degrees of the pull direction: the along-component beats the across one.
    // A swipe at 45 degrees wobbles even after the camera's mapping has rounded its end points.
    const float along = Vec2::Dot(up, d), across = std::abs(Vec2::Cross(up, d));
    const bool alongPin = along > 0 && along > across * (1 + ANGLE_SLACK);
    const bool tap = d.Length() < TAP_DISTANCE;
    if (alongPin || tap) {
        if (box && mat) box->SetSharedMaterial(mat);
        isMoving = true;
        StartRoutine(DoMove());
        if (pin) pin->canDetect = true;
        PlaySound(SFX::dragpin);
        // Dust and glints where the bar scrapes out, at once (the reduced-effects setting leaves them out).
        if (spark && !SettingPanel::IsLowSettings()) {
            const Vec2 bar = BarPosition(); // where the bar lies in its slot now (levels move `from`)
            spark->node().SetPosition({bar.x, bar.y, spark->node().Position().z});
            spark->Play();
        }
    } else {
        StartRoutine(DoShake());
    }
    ReportDrag();
}

void TouchPin::ReportDrag()
{
    GameController* gc = GameController::Instance;
    if (!gc || !gc->levelManager) return;
    if (LevelMap* map = gc->levelManager->selectedLevelMap.Get()) map->OnDrag(this);
}

Routine TouchPin::DoMove()
{
    if (!box || !to) co_return;
    const Vec2 target = to->Position2D();
    float keep = KEEP_START;
    while (Distance(BarPosition(), target) > ARRIVE_DISTANCE) {
        SetBar(target + (BarPosition() - target) * keep);
        keep = std::max(keep - Time::FixedDeltaTime(), KEEP_MIN);
        if (isJam) {
            PlaySound(SFX::pinBlock);
            co_await NextFrame();
            StartRoutine(DoShake());
            co_await Seconds(0.1f);
            StartRoutine(DoMoveBack());
            co_return;
        }
        co_await NextPhysicsStep();
    }

    // Out of the slot: the pin counts as pulled, takes no more presses, and flies off out of sight.
    if (auto* touch = GetComponent<BoxCollider2D>()) touch->SetEnabled(false);
    isDone = true;
    const Vec2 away = BarPosition() + PullDirection() * LEAVE_DISTANCE;
    float timer = LEAVE_SECONDS;
    while (timer > 0) {
        timer -= Time::FixedDeltaTime();
        if (box) SetBar(MoveTowards(BarPosition(), away, LEAVE_STEP));
        co_await NextPhysicsStep();
    }
    if (box) box->object().SetActive(false);
}

Routine TouchPin::DoMoveBack()
{
    if (!box || !from) co_return;
    const Vec2 target = from->Position2D();
    while (Distance(BarPosition(), target) > RETURN_CLOSE) {
        SetBar(MoveTowards(BarPosition(), target, RETURN_STEP));
        co_await NextPhysicsStep();
    }
    isJam = false;
    isMoving = false;
    if (pin) pin->canDetect = false;
    SetBar(target);
}

Routine TouchPin::DoShake() { return pins::Wobble(pinTransform); }

QM_COMPONENT(TouchPin)
