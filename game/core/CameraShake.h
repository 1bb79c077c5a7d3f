#pragma once
// CameraShake: the camera rig, parent of the game's orthographic cameras. It
// zooms onto the actor that decided a level, puts the view back when a level
// starts, and can shake the cameras for a while.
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
    bool zoomed_ = false;
};
