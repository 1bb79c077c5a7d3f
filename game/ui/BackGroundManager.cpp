#include "game/ui/BackGroundManager.h"
#include "engine/scene/ComponentType.h"

#include <algorithm>

#include "engine/core/Log.h"

BackGroundManager* BackGroundManager::Instance = nullptr;

void BackGroundManager::Awake() { Instance = this; }

void BackGroundManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void BackGroundManager::Set(int id)
{
    current = id;
    currentMode = -1;
}

void BackGroundManager::Set(GameMode mode)
{
    qm::Log::Info("set by mode: ", ModeName(mode));
    currentMode = static_cast<int>(mode);
}

int BackGroundManager::MainBackground(int level) { return std::max(0, (level - 1) / 5) % 4 + 1; }

QM_COMPONENT(BackGroundManager)
