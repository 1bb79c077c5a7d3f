#include "game/ui/NewChallengePanel.h"
#include "engine/scene/ComponentType.h"

NewChallengePanel* NewChallengePanel::Instance = nullptr;

void NewChallengePanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void NewChallengePanel::SetUp(GameMode mode)
{
    currentMode = mode;
    Show();
}

QM_COMPONENT(NewChallengePanel)
