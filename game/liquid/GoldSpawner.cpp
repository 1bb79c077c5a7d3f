#include "game/liquid/GoldSpawner.h"

GoldSpawner* GoldSpawner::Instance = nullptr;

// Published at once as well, so that a level set up before the build starts finds the pool.
void GoldSpawner::Awake()
{
    if (!Instance) Instance = this;
}

void GoldSpawner::Init()
{
    Instance = this;
    Spawner::Init();
}

void GoldSpawner::Forget()
{
    if (Instance == this) Instance = nullptr;
}

QM_COMPONENT(GoldSpawner)
