#include "game/ui/HeartPanel.h"
#include "engine/scene/SceneObject.h"

HeartPanel* HeartPanel::Instance = nullptr;

void HeartPanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

QM_COMPONENT(HeartPanel)
