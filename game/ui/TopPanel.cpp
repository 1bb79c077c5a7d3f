/*
 * Registers TopPanel as a component type; there is nothing else to define.
 */
#include "game/ui/TopPanel.h"

QM_COMPONENT(TopPanel)
