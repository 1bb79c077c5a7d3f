/*
 * Registers the component type, which has no fields or behaviour of its own.
 */
#include "game/liquid/RawRockSpot.h"

QM_COMPONENT(RawRockSpot)
