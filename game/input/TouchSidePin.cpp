/*
 * Slides a body between two stops in answer to taps. Start snaps the bar to the nearer stop and
 * lays the track; Tap then either refuses with a wobble or flips `count` and starts DoMove, which
 * steps the bar there over several frames. `isMoving` ties the two together: Tap sets it, DoMove
 * clears it on either way out, and taps in between are dropped.
 */
#include "game/input/TouchSidePin.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Time.h"
#include "game/input/TrackLayout.h"
#include "game/audio/SoundManager.h"
#include "game/input/PinKit.h"

using namespace qm;

namespace {

void PlaySound(SFX sfx, float volume)
{
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(sfx, volume, 0);
}

} // namespace

void TouchSidePin::Describe(FieldTable<TouchSidePin>& f)
{
    f.Field("rb", &TouchSidePin::rb)
        .Field("points", &TouchSidePin::points)
        .Field("speed", &TouchSidePin::speed)
        .Field("objects", &TouchSidePin::objects)
        .Field("graphic", &TouchSidePin::graphic)
        .Field("track", &TouchSidePin::track)
        .Field("trackMargin", &TouchSidePin::trackMargin);
}

Vec2 TouchSidePin::StopPosition(int i) const
{
    // A missing stop yields the bar's own position, so a slide towards it ends at once instead of
    // following a null reference.
    if (i < 0 || i >= static_cast<int>(points.size()) || !points[static_cast<std::size_t>(i)]) return rb ? rb->Position() : node().Position2D();
    return points[static_cast<std::size_t>(i)]->Position2D();
}

Vec3 TouchSidePin::GetPos()
{
    const Vec2 p = rb ? rb->Position() : node().Position2D();
    return {p.x, p.y, 0};
}

Vec2 TouchSidePin::TapPoint() const { return rb ? rb->Position() : node().Position2D(); }

bool TouchSidePin::IsBlocked() const
{
    // A blocker that is gone (destroyed) blocks nothing, like one switched off.
    for (const auto& o : objects)
        if (o && o->activeInHierarchy()) return true;
    return false;
}

void TouchSidePin::Start()
{
    if (!rb || points.size() != 2 || !points[0] || !points[1])
        Log::Warn("side pin '", object().Path(), "' needs its bar (rb) and two stops (points): it will not slide");
    // The stop nearer to the bar is where it rests; a tie goes to stop 1.
    if (rb && points.size() >= 2) {
        const Vec2 p = rb->Position();
        count = Distance(p, StopPosition(0)) < Distance(p, StopPosition(1)) ? 0 : 1;
        // Snapping makes `count` agree with where the bar lies, so the first accepted tap sends it
        // to the far stop.
        rb->SetPosition(StopPosition(count));
    }
    if (points.size() >= 2) LayTrack(track.Get(), StopPosition(0), StopPosition(1), trackMargin);
}

void TouchSidePin::Tap()
{
    if (!pins::CanDraw() || isMoving) return;
    if (IsBlocked()) {
        if (refusedFrame == Time::FrameCount()) return;
        refusedFrame = Time::FrameCount();
        PlaySound(SFX::pinBlock, 1);
        StartRoutine(DoShake());
        return;
    }
    PlaySound(SFX::switchpad, TAP_VOLUME);
    // Set before the routine starts, so a second report of the same press cannot flip `count`
    // back.
    isMoving = true;
    isDone = true;
    count = (count + 1) % 2;
    StartRoutine(DoMove());
}

Routine TouchSidePin::DoMove()
{
    if (!rb) {
        // Without this reset Tap would ignore every later press.
        isMoving = false;
        co_return;
    }
    const Vec2 target = StopPosition(count);
    while (Distance(rb->Position(), target) > ARRIVE_DISTANCE) {
        rb->MovePosition(MoveTowards(rb->Position(), target, speed));
        co_await NextFrame();
    }
    // The loop may stop up to 0.01 short; this lands the bar exactly on its stop.
    rb->SetPosition(target);
    isMoving = false;
}

Routine TouchSidePin::DoShake() { return pins::Wobble(graphic); }

QM_COMPONENT(TouchSidePin)
