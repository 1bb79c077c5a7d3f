#include "game/actors/Hero.h"

#include "engine/scene/ComponentType.h"

QM_COMPONENT(Hero)
