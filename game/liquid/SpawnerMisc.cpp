/*
 * Makes the component type known to the engine, nothing more.
 */
#include "game/liquid/SpawnerMisc.h"

QM_COMPONENT(SpawnerMisc)
