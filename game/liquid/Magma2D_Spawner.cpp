/*
 * The first emitter to wake holds `instance` until it is destroyed; then the base's OnDestroy
 * runs.
 */
#include "game/liquid/Magma2D_Spawner.h"

Magma2D_Spawner* Magma2D_Spawner::instance = nullptr;

void Magma2D_Spawner::Awake()
{
    if (!instance) instance = this;
}

void Magma2D_Spawner::OnDestroy()
{
    if (instance == this) instance = nullptr;
    Dropwell_Spawner::OnDestroy();
}

QM_COMPONENT(Magma2D_Spawner)
