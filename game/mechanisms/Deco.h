#pragma once
// Deco: marks a piece of scenery. It does nothing.
#include "engine/scene/ComponentType.h"

class Deco : public qm::Component {};
