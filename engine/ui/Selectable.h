#pragma once
// Selectable: the pressable part of a button or toggle. A press on its object
// (or on a graphic below it that catches the pointer) shows the pressed look:
// the target graphic tinted by `pressedColor` and the element shrunk to
// `pressedScale`. Releasing over the same element clicks it; releasing elsewhere
// only restores the look. A selectable that is not interactable shows
// `disabledColor` and swallows presses without clicking.
#include "engine/scene/ComponentType.h"
#include "engine/ui/Graphic.h"

namespace qm {

class Selectable : public Component {
public:
    bool interactable = true;
    /// The graphic that shows the look; empty: the first graphic on this object.
    Ref<Graphic> targetGraphic;
    Rgba normalColor = Rgba::White();
    Rgba pressedColor{0.78f, 0.78f, 0.78f, 1};
    Rgba disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    float pressedScale = 0.94f;

    bool IsPressed() const { return pressed_; }
    void SetInteractable(bool on);

    void OnEnable() override { ApplyLook(); }
    void OnDisable() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    static void Describe(FieldTable<Selectable>& f);

protected:
    /// A press that began here was released over it.
    virtual void OnClick() = 0;

private:
    void ApplyLook();
    bool pressed_ = false;
};

} // namespace qm
