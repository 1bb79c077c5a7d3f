#pragma once
// OtherSpawner: scatters `amount` pieces of pool type `type` from the rock pool at
// its own place when it starts. A `weight` other than 4 replaces the pieces' mass.
#include "engine/scene/ComponentType.h"

class OtherSpawner : public qm::Component {
public:
    int amount = 15;
    int weight = 4;
    int type = 0;

    void Start() override { Gen(); }
    void Gen();

    static void Describe(qm::FieldTable<OtherSpawner>& f)
    {
        f.Field("amount", &OtherSpawner::amount).Range(0, 500).Field("weight", &OtherSpawner::weight).Field("type", &OtherSpawner::type);
    }
};
