/*
 * Only registers the component; the cloud's behaviour lives in its headers.
 */
#include "game/mechanisms/ToxicCloud.h"

QM_COMPONENT(ToxicCloud)
