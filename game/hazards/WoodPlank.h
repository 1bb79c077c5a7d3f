#pragma once
// WoodPlank: a wooden plank that burns away (see BurningWood). Its picture is
// named in the level.
#include "game/hazards/BurningWood.h"

class WoodPlank : public BurningWood {
public:
    static void Describe(qm::FieldTable<WoodPlank>& f);
};
