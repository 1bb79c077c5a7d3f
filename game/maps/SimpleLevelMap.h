#pragma once
// SimpleLevelMap: a map with no rules of its own. It plays fresh copies of its
// master copy and is decided only by whoever calls Finish() or Lose() — a
// scripted verdict, a goal object. Used for test levels and while a level's
// rules are being worked out.
#include "game/core/LevelMap.h"

class SimpleLevelMap : public LevelMap {
public:
    void Init() override;
    void SetUp(int lvl) override;
    void Finish() override;
    void Lose() override;
    static void Describe(qm::FieldTable<SimpleLevelMap>& f) { f.Base<LevelMap>(); }
};
