/*
 * Hands the component to the engine; no behaviour is defined here.
 */
#include "game/services/screenshot.h"

QM_COMPONENT(screenshot)
