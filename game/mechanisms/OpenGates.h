#pragma once
// OpenGates: two gate leaves that swing open, a third of a degree a frame
// each, in opposite directions, once something in the level starts them.
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"

class OpenGates : public qm::Component {
public:
    qm::Ref<qm::SceneObject> Gate1, Gate2;

    static constexpr float TURN_PER_FRAME = 0.3f;
    /// The second leaf's angle, in whole degrees, at which the gates are open.
    static constexpr int OPEN_ANGLE = 345;

    void SetRotateOn() { isRotate = true; }
    bool IsOpen() const { return breakUpdate; }

    void Update() override;
    static void Describe(qm::FieldTable<OpenGates>& f);

private:
    bool isRotate = false;
    bool breakUpdate = false;
};
