#pragma once
// Connects a scene's pointer to the rest of the engine: presses hit the
// colliders under the finger (physics), the one drawn on top wins (sprite
// sorting), and screen points map through the main camera.
namespace qm {

class Scene;

/// Installs the physics hit test, the draw-order key and the main camera's mapping on the scene's
/// InputSystem. Pointer positions are screen pixels from the top-left (scaled by `pixelsPerPoint`
/// when given in window points); cameras count from the bottom-left. `outputHeight` fixes the
/// screen's height for that flip; 0 (the usual) reads it from the scene's ScreenLayout at each
/// event, so taps follow the screen through every resize.
void ConnectPointer(Scene& scene, int outputHeight = 0, float pixelsPerPoint = 1.0f);

} // namespace qm
