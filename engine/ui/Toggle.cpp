/*
 * Keeps the two state objects in step with `isOn` and tells the bindings, then the listeners,
 * about a change.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/SceneObject.h"

namespace qm {

void Toggle::ShowState()
{
    if (SceneObject* o = onGraphic.Get()) o->SetActive(isOn);
    if (SceneObject* o = offGraphic.Get()) o->SetActive(!isOn);
}

void Toggle::SetIsOn(bool on, bool notify)
{
    const bool changed = on != isOn;
    isOn = on;
    ShowState();
    if (!changed || !notify) return;
    // Both lists are copied, as a handler may change them while they run. Listeners get `on`, not
    // the field, which a handler may have flipped again.
    const std::vector<MethodCall> calls = onValueChanged;
    const auto listeners = listeners_;
    for (const MethodCall& c : calls) c.Call();
    for (const auto& f : listeners) f(on);
}

void Toggle::Describe(FieldTable<Toggle>& f)
{
    f.Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("onGraphic", &Toggle::onGraphic)
        .Field("offGraphic", &Toggle::offGraphic)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

QM_COMPONENT(Toggle)

} // namespace qm
