/*
 * Maps points between the world and the screen for an orthographic camera, and picks a scene's
 * main camera. WorldToClip combines pose, size and aspect, WorldToScreen stacks the pixel
 * rectangle on top, and the point functions apply that map or its inverse. OnEnable and OnDisable
 * keep a list of enabled cameras across all scenes, which Main filters by scene.
 */
#include "engine/render/Camera.h"

#include <vector>

#include "engine/render/ScreenLayout.h"
#include "engine/scene/Scene.h"

namespace qm {

PixelRect Camera::pixelRect() const
{
    if (fixedRect_) return rect_;
    const ScreenLayout* layout = ScreenLayout::Find(scene());
    return layout ? layout->Rect() : PixelRect{};
}

Affine2D Camera::WorldToClip() const
{
    // Inverse of the camera's own pose, then scale the view box to -1..1.
    const Vec3 c = node().Position();
    const float r = -node().Rotation() * DEG2RAD, cs = std::cos(r), sn = std::sin(r);
    // orthographicSize is half the view's height: at 5, sy is 0.2 and a point 5 units above an
    // unrotated camera lands on clip y 1. A size near zero or negative falls back to a scale of 1.
    const float sy = orthographicSize > 1e-6f ? 1.0f / orthographicSize : 1.0f;
    const float sx = sy / Aspect();
    Affine2D m;
    m.a = cs * sx;
    m.b = -sn * sx;
    m.d = sn * sy;
    m.e = cs * sy;
    // The offsets are chosen so that the camera's own position lands on clip (0, 0).
    m.c = -(m.a * c.x + m.b * c.y);
    m.f = -(m.d * c.x + m.e * c.y);
    return m;
}

Affine2D Camera::WorldToScreen() const
{
    const PixelRect r = pixelRect();
    const float hw = 0.5f * static_cast<float>(r.width), hh = 0.5f * static_cast<float>(r.height);
    // For a rectangle 800 wide at x 0, clip -1, 0 and 1 become 0, 400 and 800.
    const Affine2D clipToScreen{hw, 0, static_cast<float>(r.x) + hw, 0, hh, static_cast<float>(r.y) + hh};
    return clipToScreen.After(WorldToClip());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const
{
    const Vec2 p = WorldToScreen().Apply(world);
    return {p.x, p.y, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const
{
    // A singular map inverts to the identity, so the screen x and y then come back unchanged.
    const Vec2 p = WorldToScreen().Inverse().Apply(screen);
    return {p.x, p.y, 0};
}

namespace {
std::vector<Camera*>& EnabledCameras()
{
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::Main(const Scene& scene)
{
    // One enabled camera tagged "MainCamera" in the scene answers at once; several (the first in
    // scene order wins) or none (the lowest depth wins, ties in scene order) need the search.
    Camera* tagged = nullptr;
    int taggedCount = 0, inScene = 0;
    for (Camera* cam : EnabledCameras()) {
        if (&cam->scene() != &scene) continue;
        ++inScene;
        if (cam->CompareTag("MainCamera")) {
            tagged = cam;
            ++taggedCount;
        }
    }
    if (taggedCount == 1) return tagged;
    if (inScene == 0) return nullptr;
    Camera* best = nullptr;
    for (Node* root : scene.Roots()) {
        for (Camera* cam : root->object().GetComponentsInChildren<Camera>()) {
            if (!cam->isActiveAndEnabled()) continue;
            if (cam->CompareTag("MainCamera")) return cam;
            // The strict comparison keeps the earlier camera on a tie: depths 1, 0, 0 pick the
            // second.
            if (!best || cam->depth < best->depth) best = cam;
        }
    }
    return best;
}

void Camera::Describe(FieldTable<Camera>& f)
{
    f.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("targetTexture", &Camera::targetTexture);
}

QM_COMPONENT(Camera)

} // namespace qm
