/*
 * Registers both map components, whose behaviour comes entirely from LevelMap.
 */
#include "game/maps/DigLevelMap.h"

QM_COMPONENT(DigLevelMap)
QM_COMPONENT(RopeLevelMap)
