/*
 * Registers the component; its behaviour is inherited from ExplodeEffect.
 */
#include "game/hazards/SmokeEffect2.h"

QM_COMPONENT(SmokeEffect2)
