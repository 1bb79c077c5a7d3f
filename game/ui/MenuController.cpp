#include "game/ui/MenuController.h"
#include "engine/scene/ComponentType.h"

#include "game/audio/SoundManager.h"
#include "game/ui/BackGroundManager.h"

MenuController* MenuController::Instance = nullptr;

void MenuController::Awake() { Instance = this; }

void MenuController::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void MenuController::SetUp()
{
    if (BackGroundManager::Instance) BackGroundManager::Instance->Set(0);
    if (SoundManager::Instance) SoundManager::Instance->PlayMusic(SFX::menutheme, 1.0f);
    isStarted = false;
    homeShown = true;
}

void MenuController::HideHome() { homeShown = false; }

QM_COMPONENT(MenuController)
