#pragma once
// HeartPanel: offers a heart when the player has none. A plain stand-in until the
// hearts panel proper lands: it opens and closes like any panel.
#include "game/ui/Panel.h"

class HeartPanel : public Panel {
public:
    static HeartPanel* Instance;
    void PostInit() override { Instance = this; }
    void OnDestroy() override;
    void SetUp() { Show(); }
    static void Describe(qm::FieldTable<HeartPanel>& f) { f.Base<Panel>().Method("SetUp", &HeartPanel::SetUp); }
};
