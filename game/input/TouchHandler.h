#pragma once
// TouchHandler: where the finger is, in world space. The pins, pads and side
// pins read the pointer through it.
#include "engine/core/Math.h"
#include "engine/scene/ComponentType.h"

namespace qm {
class Camera;
}

class TouchHandler : public qm::Component {
public:
    /// The main camera, taken when a TouchHandler starts.
    static qm::Camera* cam;

    /// The primary pointer (the mouse, or the first touch) in world space, z = 0. The scene's input
    /// maps screen points through the main camera, so this holds with or without a TouchHandler.
    static qm::Vec3 GetMousePosition();

    static void Describe(qm::FieldTable<TouchHandler>&) {}

    // ---- engine callbacks ----
    void Start() override;
    void OnDestroy() override;
};
