#pragma once
// Connects a scene's pointer to the rest of the engine: presses hit the
// colliders under the finger (physics), the one drawn on top wins (sprite
// sorting), and screen points map through the main camera.
namespace qm {

class Scene;

/// Installs the physics hit test, the draw-order key and the main camera's mapping on the scene's
/// InputSystem. `outputHeight` is the height in pixels of what the renderer draws into (window
/// pixels run down from the top, the camera's up from the bottom); 0 means the camera's own view.
/// `pixelsPerPoint` scales pointer positions given in window points to output pixels.
void ConnectPointer(Scene& scene, int outputHeight = 0, float pixelsPerPoint = 1.0f);

} // namespace qm
