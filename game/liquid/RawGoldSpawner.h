#pragma once
// RawGoldSpawner: scatters raw gold ore from the rock pool at its place when it is
// created; the treasure mode gets nine pieces more.
#include "engine/scene/ComponentType.h"

class RawGoldSpawner : public qm::Component {
public:
    int amount = 15;

    void Awake() override;
    void Gen();

    static void Describe(qm::FieldTable<RawGoldSpawner>& f) { f.Field("amount", &RawGoldSpawner::amount).Range(0, 500); }
};
