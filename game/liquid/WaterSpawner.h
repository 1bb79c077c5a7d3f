#pragma once
// WaterSpawner: the pool of water droplets; list n belongs to water emitter n of the level.
#include "game/liquid/Spawner.h"

class WaterSpawner : public Spawner {
public:
    static WaterSpawner* Instance;
    void Awake() override;
    void Init() override;

    static void Describe(qm::FieldTable<WaterSpawner>& f) { f.Base<Spawner>(); }

protected:
    void Forget() override;
};
