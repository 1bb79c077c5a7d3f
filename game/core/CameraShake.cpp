/*
 * Moves and resizes a camera rig: routines zoom it onto a point and back, while Update refits the
 * sizes to the screen and applies or settles a shake. Zooming moves the rig's own node and shaking
 * moves the camera nodes below it, so the two don't overwrite each other's positions. Start has to
 * run first, as it collects the cameras, the rest position and the first fit.
 */
#include "game/core/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

CameraShake* CameraShake::Instance = nullptr;

namespace {
constexpr float ARRIVED = 0.03f; // how near the rig counts as there
} // namespace

void CameraShake::Start()
{
    cameras.clear();
    // A missing node still adds an empty entry, so cameras and cams keep matching indexes.
    for (const Ref<Node>& n : cams) cameras.emplace_back(n ? n->object().GetComponent<Camera>() : nullptr);
    _transform = &node();
    Instance = this;
    if (!cams.empty() && cams[0]) defaultPos = cams[0]->LocalPosition();
    FitToScreen();
}

void CameraShake::FitToScreen()
{
    const ScreenLayout* layout = ScreenLayout::Find(scene());
    const float fit = layout ? layout->WorldFit() : 1.0f;
    if (fit == fit_) return;
    // Scales by the change since the last fit, so repeated calls don't add up: going from fit 1 to
    // 1.2 turns size 5 into 6, and going back turns 6 into 5. A running zoom keeps its
    // proportions.
    const float k = fit / fit_;
    fit_ = fit;
    for (const Ref<Camera>& c : cameras)
        if (c) c->orthographicSize *= k;
    defaultSize *= k;
    zoomTarget_ *= k;
}

void CameraShake::OnDestroy()
{
    // A later rig may have taken over Instance in its Start and must keep it.
    if (Instance == this) Instance = nullptr;
}

float CameraShake::FirstSize() const { return !cameras.empty() && cameras[0] ? cameras[0]->orthographicSize : defaultSize; }

void CameraShake::AddToSizes(float delta)
{
    for (const Ref<Camera>& c : cameras)
        if (c) c->orthographicSize += delta;
}

void CameraShake::SetSizes(float size)
{
    for (const Ref<Camera>& c : cameras)
        if (c) c->orthographicSize = size;
}

void CameraShake::ZoomIn(Vec3 pos, float size)
{
    zoomed_ = true;
    if (shakeTimer > 0) shakeTimer = -1; // the win zoom is never shaken: the cameras settle home
    StartRoutine(ZoomInRoutine(pos, size));
}

void CameraShake::ZoomOut() { StartRoutine(ZoomOutRoutine()); }

// Sizes and speeds are the reference screen's times the fit, so the zoom frames the actor alike and
// takes as long at every shape of screen.
Routine CameraShake::ZoomInRoutine(Vec3 pos, float toSize)
{
    // The size at this moment becomes the one ZoomOut and Restore return to, so a zoom should
    // begin from the full view.
    defaultSize = FirstSize();
    zoomTarget_ = toSize * fit_;
    for (;;) {
        if (FirstSize() <= zoomTarget_ && (node().Position() - pos).Length() <= ARRIVED) {
            node().SetPosition(pos);
            co_return;
        }
        // Keeps 85% of the remaining distance each frame: 1 unit becomes 0.85, then 0.72, and is
        // within ARRIVED after 22 frames. The size shrinks by time instead, so the loop waits for
        // both.
        node().SetPosition(Lerp(pos, node().Position(), 0.85f));
        if (FirstSize() > zoomTarget_) AddToSizes(-1.5f * fit_ * scene().clock().deltaTime);
        co_await NextFrame();
    }
}

Routine CameraShake::ZoomOutRoutine()
{
    const Vec3 origin{};
    for (;;) {
        if (FirstSize() >= defaultSize && node().Position().Length() <= ARRIVED) {
            node().SetPosition(origin);
            // The last step can overshoot, so the exact size is set here.
            SetSizes(defaultSize);
            zoomed_ = false;
            co_return;
        }
        node().SetPosition(Lerp(origin, node().Position(), 0.9f));
        if (FirstSize() < defaultSize) AddToSizes(2 * fit_ * scene().clock().deltaTime);
        co_await NextFrame();
    }
}

void CameraShake::Restore()
{
    // A zoom left running would move the rig away again on its next frame.
    StopAllRoutines();
    zoomed_ = false;
    node().SetPosition({});
    SetSizes(defaultSize);
}

void CameraShake::Shake(float power, float seconds)
{
    shakePower = power;
    shakeTimer = seconds;
}

void CameraShake::Update()
{
    FitToScreen();
    if (shakeTimer >= 0) {
        const Vec3 offset = Random::InsideUnitSphere() * shakePower;
        // One offset for all cameras keeps their pictures aligned; z is left alone.
        for (const Ref<Node>& n : cams)
            if (n) n->SetPosition(n->Position() + Vec3{offset.x, offset.y, 0});
        shakeTimer -= scene().clock().deltaTime;
    }
    if (shakeTimer < 0 && !cams.empty() && cams[0] && cams[0]->LocalPosition().x != 0) {
        // Halves the distance to the first camera's rest position each frame, 0.4 to 0.2 to 0.1,
        // for as long as that camera's x is not 0.
        for (const Ref<Node>& n : cams)
            if (n) n->SetLocalPosition(Lerp(defaultPos, n->LocalPosition(), 0.5f));
    }
}

void CameraShake::Describe(FieldTable<CameraShake>& f)
{
    f.Field("cams", &CameraShake::cams).Field("defaultSize", &CameraShake::defaultSize);
    f.Method("ZoomOut", &CameraShake::ZoomOut);
}

QM_COMPONENT(CameraShake)
