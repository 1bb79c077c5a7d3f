#pragma once
// Toggle: a selectable switch. A click flips `isOn`, shows `onGraphic` (and hides
// `offGraphic`) while on, and calls the bound methods ("onValueChanged") and then
// the listeners with the new value. SetIsOn changes it from code; with `notify`
// false nothing is called (settings panels setting their switches at start).
#include <functional>
#include <vector>

#include "engine/ui/MethodCall.h"
#include "engine/ui/Selectable.h"

namespace qm {

class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<SceneObject> onGraphic;
    Ref<SceneObject> offGraphic;
    std::vector<MethodCall> onValueChanged;

    void SetIsOn(bool on, bool notify = true);
    void AddListener(std::function<void(bool)> f) { listeners_.push_back(std::move(f)); }

    void Start() override { ShowState(); }
    static void Describe(FieldTable<Toggle>& f);

protected:
    void OnClick() override { SetIsOn(!isOn); }

private:
    void ShowState();
    std::vector<std::function<void(bool)>> listeners_;
};

} // namespace qm
