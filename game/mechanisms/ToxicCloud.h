#pragma once
// ToxicCloud: a cloud of poison gas. Its particles (the rock pool's type 1) are
// tagged "ToxicCloud": every actor but the spider has a rule that lets it die of it.
#include "game/mechanisms/GasCloud.h"

class ToxicCloud : public GasCloud {
public:
    static constexpr int POOL_TYPE = 1;
    static void Describe(qm::FieldTable<ToxicCloud>& f) { DescribeGas(f); }

protected:
    int PoolType() const override { return POOL_TYPE; }
};
