#include "game/liquid/RockSpawner.h"

#include "engine/scene/ComponentType.h"

RockSpawner* RockSpawner::Instance = nullptr;

void RockSpawner::Awake()
{
    if (!Instance) Instance = this;
}

void RockSpawner::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void RockSpawner::ClearAll() { ++clearCount; }

QM_COMPONENT(RockSpawner)
