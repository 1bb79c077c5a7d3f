#include "game/ui/FinishChallengePanel.h"
#include "engine/scene/ComponentType.h"

FinishChallengePanel* FinishChallengePanel::Instance = nullptr;

void FinishChallengePanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void FinishChallengePanel::SetUp(GameMode m)
{
    mode = m;
    Show();
}

QM_COMPONENT(FinishChallengePanel)
