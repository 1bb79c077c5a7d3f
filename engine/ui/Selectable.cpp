/*
 * Turns pointer presses into a look and a click. A press sets `pressed_`; the release clears it
 * and calls the derived class's OnClick only if the hit test still finds this object.
 */
#include "engine/ui/Selectable.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"

namespace qm {

void Selectable::SetInteractable(bool on)
{
    interactable = on;
    // Drops a press under way, so its release returns early and doesn't click.
    if (!on) pressed_ = false;
    ApplyLook();
}

void Selectable::ApplyLook()
{
    Graphic* g = targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
    // The disabled colour wins over the pressed one.
    if (g) g->tint = !interactable ? disabledColor : (pressed_ ? pressedColor : normalColor);
    if (auto* rt = GetComponent<RectTransform>()) rt->pressScale = pressed_ ? pressedScale : 1.0f;
}

void Selectable::OnDisable()
{
    pressed_ = false;
    ApplyLook();
}

void Selectable::OnPointerDown()
{
    if (!interactable) return;
    pressed_ = true;
    ApplyLook();
}

void Selectable::OnPointerUp()
{
    if (!pressed_) return;
    pressed_ = false;
    ApplyLook();
    // `interactable` is a public field and may have been cleared directly during the press, so it
    // is tested again.
    if (!interactable) return;
    // A click needs the finger still on this element when it lifts.
    const Vec2 at = scene().System<InputSystem>().Pointer().screen;
    if (scene().System<UISystem>().HitTest(at) == &object()) OnClick();
}

void Selectable::Describe(FieldTable<Selectable>& f)
{
    f.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("pressedScale", &Selectable::pressedScale);
}

} // namespace qm
