#pragma once
// OpenGates: two gate leaves that swing open, a third of a degree a frame
// each, in opposite directions, once something in the level starts them: a
// level switch that names them, or a call of SetRotateOn.
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IOnActivated.h"

class OpenGates : public qm::Component, public IOnActivated {
public:
    qm::Ref<qm::SceneObject> Gate1, Gate2;

    static constexpr float TURN_PER_FRAME = 0.3f;
    /// The second leaf's angle, in whole degrees, at which the gates are open.
    static constexpr int OPEN_ANGLE = 345;

    void SetRotateOn() { isRotate = true; }
    /// A switch naming the gates opens them.
    void OnActive() override { SetRotateOn(); }
    bool IsOpen() const { return breakUpdate; }

    void Update() override;
    static void Describe(qm::FieldTable<OpenGates>& f);

private:
    bool isRotate = false;
    bool breakUpdate = false;
};
