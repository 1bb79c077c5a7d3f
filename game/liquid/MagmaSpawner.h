#pragma once
// MagmaSpawner: the pool of lava droplets; list n belongs to lava emitter n of the level.
#include "game/liquid/Spawner.h"

class MagmaSpawner : public Spawner {
public:
    static MagmaSpawner* Instance;
    void Awake() override;
    void Init() override;

    static void Describe(qm::FieldTable<MagmaSpawner>& f) { f.Base<Spawner>(); }

protected:
    void Forget() override;
};
