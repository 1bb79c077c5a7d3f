/*
 * Registers the Enemy marker component and adds no behaviour.
 */
#include "game/actors/Enemy.h"

QM_COMPONENT(Enemy)
