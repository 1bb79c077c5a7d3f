#include "game/ui/Panel.h"

#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/ui/BackButtonController.h"

void Panel::Show()
{
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::popUpOpen, 0.5f, 0);
    Active();
}

void Panel::Hide()
{
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::popUpClose, 0.5f, 0);
    if (BackButtonController::Instance) BackButtonController::Instance->UnRegister(this);
    // The closing animation ends by deactivating the panel; without one it closes at once.
    OnCloseAnimationEnd();
}

void Panel::Deactive() { object().SetActive(false); }

void Panel::Active()
{
    if (BackButtonController::Instance) BackButtonController::Instance->Register(this, overrideBack);
    object().SetActive(true);
    overrideBack = false;
}

void Panel::Close() { Hide(); }
void Panel::OnBack() { Close(); }

void Panel::Init()
{
    _transform = &node();
    PostInit();
}

bool Panel::IsShown() const { return object().activeInHierarchy(); }
