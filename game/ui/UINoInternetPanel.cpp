/*
 * Defines the shared panel pointer and clears it on destruction, unless another panel has taken it
 * over.
 */
#include "game/ui/UINoInternetPanel.h"
#include "engine/scene/SceneObject.h"

UINoInternetPanel* UINoInternetPanel::instance = nullptr;

void UINoInternetPanel::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

QM_COMPONENT(UINoInternetPanel)
