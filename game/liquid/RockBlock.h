#pragma once
// RockBlock: a rock that stops simulating while it lies far below the view
// (more than 5 units under the camera rig) and wakes when the view comes back,
// so tall levels pay only for the rocks on screen.
#include "engine/physics/Body2D.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"

class RockBlock : public qm::Component {
public:
    static constexpr float BELOW_VIEW = 5.0f;

    bool IsActive() const { return isActive; }

    static void Describe(qm::FieldTable<RockBlock>&) {}

    void Start() override;
    void Update() override;

private:
    qm::Routine DoStart();

    qm::Ref<qm::Body2D> rb;
    qm::Ref<qm::Node> cam;
    bool isActive = false;
};
