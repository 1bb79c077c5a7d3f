#pragma once
// FrostCloud: a cloud of frost gas. Its particles (the rock pool's type 2) are
// tagged "FrostCloud", the tag by which every actor's own rule lets it die.
#include "game/mechanisms/GasCloud.h"

class FrostCloud : public GasCloud {
public:
    static constexpr int POOL_TYPE = 2;
    static void Describe(qm::FieldTable<FrostCloud>& f) { DescribeGas(f); }

protected:
    int PoolType() const override { return POOL_TYPE; }
};
