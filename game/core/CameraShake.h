#pragma once
// CameraShake: the camera rig, parent of the game's orthographic cameras. It
// zooms onto the actor that decided a level, puts the view back when a level
// starts, and can shake the cameras for a while.
//
// Sizes in the scene and in calls (`defaultSize` as authored, ZoomIn's size) are
// those of the 9:16 reference screen. The rig keeps its cameras fitted to the
// screen it is shown on: on a taller screen every size is the reference size
// times the screen's WorldFit, so the whole play area stays in view at its
// full width; `defaultSize` is then the size that fits the screen.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace qm {
class Camera;
class Node;
} // namespace qm

class CameraShake : public qm::Component {
public:
    static CameraShake* Instance;

    /// The camera objects under the rig; the first one is the reference.
    std::vector<qm::Ref<qm::Node>> cams;
    qm::Ref<qm::Node> _transform;
    std::vector<qm::Ref<qm::Camera>> cameras;
    float shakeTimer = 0;
    float shakePower = 0;
    qm::Vec3 defaultPos;
    float defaultSize = 5;

    /// Moves the rig onto world point `pos` and zooms down to orthographic size `size`.
    void ZoomIn(qm::Vec3 pos, float size);
    /// Back to the whole level: the origin and `defaultSize`.
    void ZoomOut();
    /// Stops any zoom and puts the rig and every camera back at once.
    void Restore();
    void Shake(float power, float seconds);
    bool isShaking() const { return shakeTimer > 0; }
    /// Scales every size the rig keeps (the cameras', `defaultSize`, a zoom's goal) to the screen's
    /// shape as it is now. Runs every frame; call it after changing the screen to see it at once.
    void FitToScreen();
    /// The screen's WorldFit the sizes are scaled to (1 on the reference screen).
    float Fit() const { return fit_; }
    /// The view is zoomed onto an actor (from ZoomIn until the view is back).
    bool IsZoomed() const { return zoomed_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(qm::FieldTable<CameraShake>& f);

private:
    qm::Routine ZoomInRoutine(qm::Vec3 pos, float toSize);
    qm::Routine ZoomOutRoutine();
    float FirstSize() const;
    void AddToSizes(float delta);
    void SetSizes(float size);
    float fit_ = 1;
    float zoomTarget_ = 0; // the running zoom-in's goal, at the current fit
    bool zoomed_ = false;
};
