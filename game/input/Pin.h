#pragma once
// Pin: the jam detector on a pin's bar. While its pin is being pulled, any
// other pin's bar that it touches blocks it.
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"

class TouchPin;

class Pin : public qm::Component {
public:
    /// Armed when a pull starts; cleared when a blocked pin is back at rest.
    bool canDetect = false;

    static void Describe(qm::FieldTable<Pin>& f);

    // ---- engine callbacks ----
    void OnTriggerEnter(qm::Collider2D& other) override;
    // The bar lies inside its pin's touch area; a press that lands on the bar is the pin's.
    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    qm::Ref<TouchPin> touchPin;
    qm::Ref<qm::Collider2D> parent; ///< the bar's own collider, never another pin
};
