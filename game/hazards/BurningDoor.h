#pragma once
// BurningDoor: a wooden door that burns away (see BurningWood). Its picture is
// the first sprite among its children.
#include "game/hazards/BurningWood.h"

class BurningDoor : public BurningWood {
public:
    void Start() override;
    static void Describe(qm::FieldTable<BurningDoor>& f);
};
