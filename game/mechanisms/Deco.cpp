/*
 * Registers a marker component that has no fields, callbacks or state.
 */
#include "game/mechanisms/Deco.h"

QM_COMPONENT(Deco)
