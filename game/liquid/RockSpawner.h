#pragma once
// RockSpawner: the pool of rock pieces and other loose pieces. Types: 0 rock piece,
// 1 toxic gas particle, 2 frost gas particle, 3 arrow, 4 raw gold ore.
#include <vector>

#include "engine/audio/SoundClip.h"
#include "game/liquid/Spawner.h"

class RockSpawner : public Spawner {
public:
    static RockSpawner* Instance;
    void Awake() override;
    void Init() override;

    /// Puts a rock piece where `current` is (its local position: the pools share one frame).
    /// A smoke puff comes with the first piece and every third after it; the hiss plays at most
    /// once every 0.5 s however many droplets harden. `other` is not used.
    void GenRock(qm::SceneObject* current, qm::SceneObject* other);
    void ResetTimer();

    static void Describe(qm::FieldTable<RockSpawner>& f);

protected:
    void Forget() override;

private:
    std::vector<qm::SoundClip> lavaOnWaterSFXs;
    int prop = 3;
    int count = 0;
    bool canPlaySFX = true;
};
