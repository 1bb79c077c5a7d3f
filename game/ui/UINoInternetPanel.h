#pragma once
// UINoInternetPanel: tells the player the game needs a connection for this.
#include "game/ui/Panel.h"

class UINoInternetPanel : public Panel {
public:
    static UINoInternetPanel* instance;
    void PostInit() override { instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~UINoInternetPanel() override { if (instance == this) instance = nullptr; }
    void OnDestroy() override;
    void SetUp() { Show(); }
    static void Describe(qm::FieldTable<UINoInternetPanel>& f) { f.Base<Panel>(); }
};
