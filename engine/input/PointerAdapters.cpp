/*
 * Joins a scene's pointer input to physics, drawing, the camera and the interface by handing
 * callbacks to its systems. A press is turned from screen to world, tested against the colliders
 * there, and the hits are ranked by draw key. The callbacks look up the world, camera and layout
 * when they run, so a changed main camera needs no second call.
 */
#include "engine/input/PointerAdapters.h"

#include <algorithm>
#include <limits>

#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"

namespace qm {
namespace {
// The highest sorting key of what an object (or, failing that, its parents) draws.
float DrawKey(const SceneObject& o)
{
    float best = -std::numeric_limits<float>::infinity();
    for (Drawable* d : o.GetComponentsInChildren<Drawable>()) {
        // The layer outweighs the order while orders span less than 65536: layer 2, order 5 gives
        // 131077, above layer 1, order 900 at 66436.
        best = std::max(best, static_cast<float>(d->sortingLayer) * 65536.0f + static_cast<float>(d->sortingOrder));
    }
    if (best > -std::numeric_limits<float>::infinity()) return best;
    if (Drawable* d = o.GetComponentInParent<Drawable>()) return static_cast<float>(d->sortingLayer) * 65536.0f + static_cast<float>(d->sortingOrder);
    // Drawing nothing ranks an object below whatever draws, but it stays a candidate.
    return -std::numeric_limits<float>::infinity();
}
} // namespace

void ConnectPointer(Scene& scene, int outputHeight, float pixelsPerPoint)
{
    InputSystem& input = scene.System<InputSystem>();
    Scene* s = &scene;
    input.SetHitTest(
        [s](Vec2 world) {
            std::vector<SceneObject*> out;
            for (Collider2D* c : s->System<PhysicsWorld>().OverlapPointAll(world, LayerMask::All())) {
                SceneObject* o = &c->object();
                // An object with several colliders at the point is listed once, at its first
                // position, which matters because ties go to the earlier candidate.
                if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
            }
            return out;
        },
        [](const SceneObject& o) { return DrawKey(o); });
    // The screen's height as it is when the pointer moves: the mapping follows every resize.
    auto height = [s, outputHeight] {
        if (outputHeight > 0) return static_cast<float>(outputHeight);
        const ScreenLayout* layout = ScreenLayout::Find(*s);
        return static_cast<float>(layout ? layout->Size().height : ScreenLayout::REFERENCE.height);
    };
    input.SetMapping(
        [s, height, pixelsPerPoint](Vec2 screen) {
            const Camera* cam = Camera::Main(*s);
            if (!cam) return screen;
            const Vec2 px = screen * pixelsPerPoint;
            // Scale first, then flip, as the height is in pixels: at height 720 and scale 2, y 100
            // becomes 200, then 520.
            return Vec2(cam->ScreenToWorldPoint({px.x, height() - px.y, 0}));
        },
        [s, height, pixelsPerPoint](Vec2 world) {
            const Camera* cam = Camera::Main(*s);
            if (!cam) return world;
            const Vec3 p = cam->WorldToScreenPoint({world.x, world.y, 0});
            // The inverse runs backwards, flip then divide: 520 becomes 200, then 100.
            return Vec2{p.x, height() - p.y} / pixelsPerPoint;
        });
    // The interface reads the same pointer in output pixels.
    scene.System<UISystem>().SetScreenMapping([height, pixelsPerPoint](Vec2 screen) {
        const Vec2 px = screen * pixelsPerPoint;
        return Vec2{px.x, height() - px.y};
    });
}

} // namespace qm
