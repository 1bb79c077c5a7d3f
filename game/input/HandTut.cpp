#include "game/input/HandTut.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

using namespace qm;

HandTut* HandTut::Instance = nullptr;

namespace {
// Shape of one tap, as fractions of the cycle.
struct Shape {
    float arrive;  // the fingertip reaches the spot
    float pressed; // fully pressed
    float lift;    // starts to lift
    float leave;   // back at full size, drifting away
};
constexpr Shape TAP{0.30f, 0.42f, 0.58f, 0.70f};
// A drag holds the press for most of its longer cycle.
constexpr Shape DRAG{0.16f, 0.24f, 0.74f, 0.84f};
constexpr float PRESS_SCALE = 0.86f;
constexpr float RIPPLE_SECONDS = 0.55f;

float Smooth(float t)
{
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}
} // namespace

void HandTut::Describe(FieldTable<HandTut>& f)
{
    f.Field("hand", &HandTut::hand).Field("ripple", &HandTut::ripple).Field("restOffset", &HandTut::restOffset);
}

void HandTut::Awake()
{
    // Published as soon as it exists, so that a map can show it in the frame the game scene starts.
    Instance = this;
}

void HandTut::Start()
{
    Instance = this;
    if (!wasSetUp) Hide();
}

void HandTut::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void HandTut::SetUp(Vec3 pos)
{
    swiping = false;
    dragging = false;
    wasSetUp = true;
    node().SetLocalPosition(pos);
    phase = 0;
    Pose();
    object().SetActive(true);
}

void HandTut::SetUpSwipe(Vec3 pos, Vec2 across)
{
    SetUp(pos);
    swiping = true;
    swipeAcross = across;
    Pose();
}

void HandTut::SetUpDrag(Vec3 pos, Vec2 by)
{
    SetUp(pos);
    dragging = true;
    dragBy = by;
    Pose();
}

void HandTut::Hide() { object().SetActive(false); }

void HandTut::Update()
{
    phase = std::fmod(phase + Time::DeltaTime(), dragging ? DRAG_CYCLE : CYCLE);
    Pose();
}

void HandTut::Pose()
{
    const float cycle = dragging ? DRAG_CYCLE : CYCLE;
    const float u = phase / cycle;
    const Shape& k = dragging ? DRAG : TAP;
    // Fingertip: in from the rest offset, on the spot while pressing, then away again.
    float away;
    if (u < k.arrive) away = 1 - Smooth(u / k.arrive);
    else if (u < k.leave) away = 0;
    else away = Smooth((u - k.leave) / (1 - k.leave));
    float scale = 1;
    if (u >= k.arrive && u < k.pressed) scale = Lerp(1.0f, PRESS_SCALE, Smooth((u - k.arrive) / (k.pressed - k.arrive)));
    else if (u >= k.pressed && u < k.lift) scale = PRESS_SCALE;
    else if (u >= k.lift && u < k.leave) scale = Lerp(PRESS_SCALE, 1.0f, Smooth((u - k.lift) / (k.leave - k.lift)));
    Vec2 stroke;
    if (swiping) {
        // Pressed on one side of the rope, drawn across it, lifted on the other side.
        const float t = Smooth((u - k.arrive) / (k.leave - k.arrive));
        stroke = u < k.arrive ? -swipeAcross : u < k.leave ? Lerp(-swipeAcross, swipeAcross, t) : swipeAcross;
    } else if (dragging) {
        // Held down on the pad for the whole way, lifted at the far end.
        const float t = Smooth((u - k.pressed) / (k.lift - k.pressed));
        stroke = u < k.pressed ? Vec2() : u < k.lift ? Lerp(Vec2(), dragBy, t) : dragBy;
    }
    if (Node* h = hand.Get()) {
        h->SetLocalPosition(Vec3(restOffset * away + stroke));
        h->SetLocalScale({scale, scale, 1});
    }
    if (SpriteView* r = ripple.Get()) {
        const float since = (u - k.pressed) * cycle; // seconds since the press landed
        const bool on = since >= 0 && since < RIPPLE_SECONDS;
        const float t = on ? since / RIPPLE_SECONDS : 1;
        const float s = 0.25f + 0.95f * Smooth(t);
        r->node().SetLocalScale({s, s, 1});
        r->color.a = on ? 0.85f * (1 - t) : 0;
    }
}

QM_COMPONENT(HandTut)
