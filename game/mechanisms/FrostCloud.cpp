/*
 * Registers the FrostCloud component; its behaviour comes from the header and GasCloud.
 */
#include "game/mechanisms/FrostCloud.h"

QM_COMPONENT(FrostCloud)
