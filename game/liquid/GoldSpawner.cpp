#include "game/liquid/GoldSpawner.h"

#include "engine/scene/ComponentType.h"

GoldSpawner* GoldSpawner::Instance = nullptr;

void GoldSpawner::Awake()
{
    if (!Instance) Instance = this;
}

void GoldSpawner::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void GoldSpawner::ClearAll() { ++clearCount; }

QM_COMPONENT(GoldSpawner)
