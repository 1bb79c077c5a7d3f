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
constexpr float ARRIVE = 0.30f; // the fingertip reaches the spot
constexpr float PRESSED = 0.42f; // fully pressed
constexpr float LIFT = 0.58f;   // starts to lift
constexpr float LEAVE = 0.70f;  // back at full size, drifting away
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

void HandTut::Hide() { object().SetActive(false); }

void HandTut::Update()
{
    phase = std::fmod(phase + Time::DeltaTime(), CYCLE);
    Pose();
}

void HandTut::Pose()
{
    const float u = phase / CYCLE;
    // Fingertip: in from the rest offset, on the spot while pressing, then away again.
    float away;
    if (u < ARRIVE) away = 1 - Smooth(u / ARRIVE);
    else if (u < LEAVE) away = 0;
    else away = Smooth((u - LEAVE) / (1 - LEAVE));
    float scale = 1;
    if (u >= ARRIVE && u < PRESSED) scale = Lerp(1.0f, PRESS_SCALE, Smooth((u - ARRIVE) / (PRESSED - ARRIVE)));
    else if (u >= PRESSED && u < LIFT) scale = PRESS_SCALE;
    else if (u >= LIFT && u < LEAVE) scale = Lerp(PRESS_SCALE, 1.0f, Smooth((u - LIFT) / (LEAVE - LIFT)));
    Vec2 stroke;
    if (swiping) {
        // Pressed on one side of the rope, drawn across it, lifted on the other side.
        const float t = Smooth((u - ARRIVE) / (LEAVE - ARRIVE));
        stroke = u < ARRIVE ? -swipeAcross : u < LEAVE ? Lerp(-swipeAcross, swipeAcross, t) : swipeAcross;
    }
    if (Node* h = hand.Get()) {
        h->SetLocalPosition(Vec3(restOffset * away + stroke));
        h->SetLocalScale({scale, scale, 1});
    }
    if (SpriteView* r = ripple.Get()) {
        const float since = (u - PRESSED) * CYCLE; // seconds since the press landed
        const bool on = since >= 0 && since < RIPPLE_SECONDS;
        const float t = on ? since / RIPPLE_SECONDS : 1;
        const float s = 0.25f + 0.95f * Smooth(t);
        r->node().SetLocalScale({s, s, 1});
        r->color.a = on ? 0.85f * (1 - t) : 0;
    }
}

QM_COMPONENT(HandTut)
