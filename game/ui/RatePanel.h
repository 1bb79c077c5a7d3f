#pragma once
// RatePanel: asks the player to rate the game.
#include "engine/scene/ComponentType.h"
#include "game/ui/Panel.h"

class RatePanel : public Panel {
public:
    static RatePanel* Instance;
    void PostInit() override { Instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~RatePanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    void SetUp() { Show(); }
    /// The player chose to rate: remembered so the prompt never comes back.
    void Rate();
    static void Describe(qm::FieldTable<RatePanel>& f);
};
