#pragma once
// CoinPanel: one coin (or gem) counter: the number, and the icon that pulses
// when the number changes.
#include <string>

#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILabel.h"

class CoinPanel : public qm::Component {
public:
    qm::Ref<qm::UILabel> coinText;
    qm::Ref<qm::RectTransform> coinTransform;

    /// Shows `amount` and pulses the icon.
    void UpdateCoin(const std::string& amount);
    /// The pulse (about five frames, peaking near 1.33), when the counter is on screen.
    void CoinEffect();
    void Show() { object().SetActive(true); }
    void Active() { Show(); }
    void Hide() { object().SetActive(false); }
    void Deactive() { Hide(); }
    void OpenShop() {}

    static void Describe(qm::FieldTable<CoinPanel>& f);

private:
    qm::Routine Pulse();
    qm::RoutineHandle pulse_;
};
