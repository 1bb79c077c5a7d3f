/*
 * Puts the given coin amount into a localized sentence, then shows the panel. The shared pointer
 * is set in PostInit and cleared here only if it still refers to this panel.
 */
#include "game/ui/UINotEnoughCoins.h"

#include "game/localization/LocID.h"
#include "game/localization/LocalizableLabel.h"
#include "game/localization/Localization.h"
#include "game/ui/UIText.h"

UINotEnoughCoins* UINotEnoughCoins::instance = nullptr;

void UINotEnoughCoins::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

void UINotEnoughCoins::SetUp(int coin)
{
    if (coinText) {
        LocalizableLabel target(*coinText);
        const std::string format = Localization::GetEntry(&target, Loc::ID::Result::NotEnoughCoinsText, "You only need {0} <sprite=0>").Content;
        // With the fallback text, 50 coins give "You only need 50 <sprite=0>".
        coinText->text = UIText::Format(format, {std::to_string(coin)});
    }
    // The panel opens even when no label is assigned.
    Show();
}

void UINotEnoughCoins::Describe(qm::FieldTable<UINotEnoughCoins>& f)
{
    f.Base<Panel>().Field("coinText", &UINotEnoughCoins::coinText);
    f.Method("GotoShopBtClk", &UINotEnoughCoins::GotoShopBtClk).Method("GetFreeGift", &UINotEnoughCoins::GetFreeGift);
}

QM_COMPONENT(UINotEnoughCoins)
