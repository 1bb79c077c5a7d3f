#pragma once
// Reservation2: marks a scenery object kept for later use. It does nothing.
#include "engine/scene/ComponentType.h"

class Reservation2 : public qm::Component {};
