/*
 * Writes the amount into the label and plays a short scale pulse on the icon. The text is set even
 * while the counter is hidden, so it is right when shown.
 */
#include "game/ui/CoinPanel.h"

#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.h"

void CoinPanel::UpdateCoin(const std::string& amount)
{
    if (coinText) coinText->text = amount;
    CoinEffect();
}

void CoinPanel::CoinEffect()
{
    if (!object().activeInHierarchy() || !coinTransform) return;
    // Two pulses running together would both write animScale, so the old one is stopped first.
    StopRoutine(pulse_);
    pulse_ = StartRoutine(Pulse());
}

qm::Routine CoinPanel::Pulse()
{
    constexpr float PI = std::numbers::pi_v<float>;
    for (float p = PI / 4; p < 3 * PI / 4;) {
        // The angle goes from 45 to 135 degrees in steps of 18: the scale runs 1.23, 1.33, 1.33,
        // 1.23, 1.05 and is then set to exactly 1.
        p += PI / 10;
        if (coinTransform) coinTransform->animScale = std::sin(p) + 0.34f;
        co_await qm::NextFrame();
    }
    if (coinTransform) coinTransform->animScale = 1;
}

void CoinPanel::Describe(qm::FieldTable<CoinPanel>& f)
{
    f.Field("coinText", &CoinPanel::coinText).Field("coinTransform", &CoinPanel::coinTransform);
    f.Method("OpenShop", &CoinPanel::OpenShop);
}

QM_COMPONENT(CoinPanel)
