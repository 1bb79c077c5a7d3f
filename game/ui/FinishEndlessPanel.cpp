#include "game/ui/FinishEndlessPanel.h"
#include "engine/scene/ComponentType.h"

FinishEndlessPanel* FinishEndlessPanel::Instance = nullptr;

void FinishEndlessPanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void FinishEndlessPanel::SetUp(const std::string& text)
{
    message = text;
    Show();
}

QM_COMPONENT(FinishEndlessPanel)
