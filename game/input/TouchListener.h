#pragma once
// TouchListener: lets a child collider take presses for the touch-driven part
// above it (the nearest ITouchPress among its parents).
#include "engine/scene/ComponentType.h"

class TouchListener : public qm::Component {
public:
    /// Hands a press to the part above; also called by MouseDectector.
    void Forward();

    static void Describe(qm::FieldTable<TouchListener>&) {}

    // ---- engine callbacks ----
    void OnPointerDown() override { Forward(); }
    /// Tells the part above that the press was let go.
    void OnPointerUp() override;
};
