#pragma once
// NewChallengePanel: announces that a challenge mode has new levels.
#include "game/core/GameMode.h"
#include "game/ui/Panel.h"

class NewChallengePanel : public Panel {
public:
    static NewChallengePanel* Instance;
    GameMode currentMode = GameMode::Gold;
    static void Describe(qm::FieldTable<NewChallengePanel>& f) { f.Base<Panel>(); }
    void PostInit() override { Instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~NewChallengePanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    void SetUp(GameMode mode);
};
