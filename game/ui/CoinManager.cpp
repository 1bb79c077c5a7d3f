#include "game/ui/CoinManager.h"
#include "engine/scene/ComponentType.h"

#include "game/core/PrefInfo.h"

CoinManager* CoinManager::Instance = nullptr;

void CoinManager::Awake() { Instance = this; }

void CoinManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void CoinManager::AddCoin(int amount) { PrefInfo::AddCoin(amount); }

QM_COMPONENT(CoinManager)
