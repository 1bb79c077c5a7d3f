#include "engine/ui/Button.h"

namespace qm {

void Button::OnClick()
{
    // Copies: a handler may change the bindings (or destroy the button).
    const std::vector<MethodCall> calls = onClick;
    const auto listeners = listeners_;
    for (const MethodCall& c : calls) c.Call();
    for (const auto& f : listeners) f();
}

void Button::Describe(FieldTable<Button>& f)
{
    f.Base<Selectable>().Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

QM_COMPONENT(Button)

} // namespace qm
