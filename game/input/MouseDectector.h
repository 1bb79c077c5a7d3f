#pragma once
// MouseDectector: finds a TouchListener under a fresh press by a point query,
// for colliders that the press itself does not reach (another object drawn on
// top of them takes it).
#include "engine/physics/LayerMask.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"

namespace qm {
class Camera;
}

class MouseDectector : public qm::Component {
public:
    qm::Ref<qm::Camera> myCam; ///< kept for scenes that name it; the pointer is already in world space

    static void Describe(qm::FieldTable<MouseDectector>& f);

    // ---- engine callbacks ----
    void Update() override;

private:
    qm::LayerMask _layerMask = qm::LayerMask::All(); ///< layers searched under the pointer
};
