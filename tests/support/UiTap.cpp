/*
 * Finds an object's screen point through its canvas, then feeds that point to the scene's input
 * system as a press and a release one frame apart.
 */
#include "support/UiTap.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace qm::test {

Vec2 ScreenPointOf(SceneObject& o)
{
    Canvas* canvas = nullptr;
    // The walk starts at the object's own node, so a Canvas on the object itself wins.
    for (Node* n = &o.node(); n && !canvas; n = n->Parent()) canvas = n->object().GetComponent<Canvas>();
    EXPECT_NE(canvas, nullptr) << o.name << " is not on a canvas";
    // EXPECT_NE records the failure but does not return, so this stops the null canvas being used
    // below.
    if (!canvas) return {};
    canvas->Layout();
    const Vec3 c = o.node().Position();
    return canvas->WorldToScreenTopLeft({c.x, c.y});
}

void TapElement(Scene& scene, SceneObject* o, int framesAfter)
{
    ASSERT_NE(o, nullptr);
    const Vec2 screen = ScreenPointOf(*o);
    scene.System<InputSystem>().PointerDown(screen);
    scene.Frame(1.0f / 60);
    scene.System<InputSystem>().PointerUp(screen);
    // With framesAfter at 0, no frame runs here after the release.
    for (int i = 0; i < framesAfter; ++i) scene.Frame(1.0f / 60);
}

} // namespace qm::test
