#include "game/liquid/WaterSpawner.h"

WaterSpawner* WaterSpawner::Instance = nullptr;

// Published at once as well, so that a level set up before the build starts finds the pool.
void WaterSpawner::Awake()
{
    if (!Instance) Instance = this;
}

void WaterSpawner::Init()
{
    Instance = this;
    Spawner::Init();
}

void WaterSpawner::Forget()
{
    if (Instance == this) Instance = nullptr;
}

QM_COMPONENT(WaterSpawner)
