#pragma once
// UINotEnoughCoins: tells the player how many coins are missing. No game flow
// opens it; its shop button only closes it.
#include "engine/ui/UILabel.h"
#include "game/ui/Panel.h"

class UINotEnoughCoins : public Panel {
public:
    static UINotEnoughCoins* instance;
    qm::Ref<qm::UILabel> coinText;

    void SetUp(int coin);
    void GotoShopBtClk() { Close(); }
    void GetFreeGift() {}
    void PostInit() override { instance = this; }
    void OnDestroy() override;
    static void Describe(qm::FieldTable<UINotEnoughCoins>& f);
};
