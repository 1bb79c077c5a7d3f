#pragma once
// SpawnerMisc: a marker component with no behaviour of its own (level layouts
// carry it on spawner helpers).
#include "engine/scene/ComponentType.h"

/// Kinds of pooled things; kept for level tools, not read by the game.
enum class SpawnType : int { magma = 0, water = 1, gold = 2 };

class SpawnerMisc : public qm::Component {};

QM_ENUM_VALUES(SpawnType, 0, 2)
