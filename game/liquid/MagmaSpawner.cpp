#include "game/liquid/MagmaSpawner.h"

MagmaSpawner* MagmaSpawner::Instance = nullptr;

// Published at once as well, so that a level set up before the build starts finds the pool.
void MagmaSpawner::Awake()
{
    if (!Instance) Instance = this;
}

void MagmaSpawner::Init()
{
    Instance = this;
    Spawner::Init();
}

void MagmaSpawner::Forget()
{
    if (Instance == this) Instance = nullptr;
}

QM_COMPONENT(MagmaSpawner)
