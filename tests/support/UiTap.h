#pragma once
// A finger on an interface element: the screen point over its centre, and a tap there
// that goes through the input system like a real press.
#include "engine/core/Math.h"

namespace qm {
class Scene;
class SceneObject;
} // namespace qm

namespace qm::test {

/// The screen point (pixels of the scene's screen, origin top-left) over the centre of `o`. Its
/// canvas is the nearest one among its parents, laid out first. Fails the test without one.
Vec2 ScreenPointOf(SceneObject& o);
/// Presses the centre of `o`, runs a frame, releases, then runs `framesAfter` frames.
void TapElement(Scene& scene, SceneObject* o, int framesAfter = 1);

} // namespace qm::test
