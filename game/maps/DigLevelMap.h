#pragma once
// DigLevelMap and RopeLevelMap: two map kinds with no rules of their own. A
// level that carries one plays on the loaded object itself (no master copy, so
// a retry does not restore it), and its Finish and Lose only mark it decided:
// the level ends through other paths to the level play controller.
#include "engine/scene/ComponentType.h"
#include "game/core/LevelMap.h"

class DigLevelMap : public LevelMap {
public:
    static void Describe(qm::FieldTable<DigLevelMap>& f) { f.Base<LevelMap>(); }
};

class RopeLevelMap : public LevelMap {
public:
    static void Describe(qm::FieldTable<RopeLevelMap>& f) { f.Base<LevelMap>(); }
};
