#pragma once
// FinishChallengePanel: every open level of a challenge mode has been played.
#include "game/core/GameMode.h"
#include "game/ui/Panel.h"

class FinishChallengePanel : public Panel {
public:
    static FinishChallengePanel* Instance;
    GameMode mode = GameMode::Gold;
    void PostInit() override { Instance = this; }
    void OnDestroy() override;
    void SetUp(GameMode m);
};
