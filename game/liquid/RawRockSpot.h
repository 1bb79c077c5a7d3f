#pragma once
// RawRockSpot: a marker in level layouts (where a designer meant a heap of ore
// or rock); it does nothing when the game runs.
#include "engine/scene/ComponentType.h"

class RawRockSpot : public qm::Component {
public:
    static void Describe(qm::FieldTable<RawRockSpot>&) {}
};
