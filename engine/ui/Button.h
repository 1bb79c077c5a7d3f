#pragma once
// Button: a selectable that, when clicked, calls the methods bound in its
// template ("onClick": [{"target": path, "method": name}, ...]) in order, then
// the listeners added in code. Click() does the same from code (tests, keys).
#include <functional>
#include <vector>

#include "engine/ui/MethodCall.h"
#include "engine/ui/Selectable.h"

namespace qm {

class Button : public Selectable {
public:
    std::vector<MethodCall> onClick;

    /// Called after the template's bindings on every click; returns nothing to remove it by.
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Click() { OnClick(); }

    static void Describe(FieldTable<Button>& f);

protected:
    void OnClick() override;

private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace qm
