#pragma once
// FinishChallengePanel: every open level of a challenge mode has been played.
#include "game/core/GameMode.h"
#include "game/ui/Panel.h"

class FinishChallengePanel : public Panel {
public:
    static FinishChallengePanel* Instance;
    GameMode mode = GameMode::Gold;
    static void Describe(qm::FieldTable<FinishChallengePanel>& f) { f.Base<Panel>(); }
    void PostInit() override { Instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~FinishChallengePanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    void SetUp(GameMode m);
};
