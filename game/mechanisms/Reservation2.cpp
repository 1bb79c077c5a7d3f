/*
 * Registers a component that adds no fields, callbacks or state.
 */
#include "game/mechanisms/Reservation2.h"

QM_COMPONENT(Reservation2)
