#pragma once
// GoldSpawner: the pool of gold pieces; gold spots and ore pieces choose the lists.
#include "game/liquid/Spawner.h"

class GoldSpawner : public Spawner {
public:
    static GoldSpawner* Instance;
    void Awake() override;
    void Init() override;

    static void Describe(qm::FieldTable<GoldSpawner>& f) { f.Base<Spawner>(); }

protected:
    void Forget() override;
};
