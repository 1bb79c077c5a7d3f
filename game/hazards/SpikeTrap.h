#pragma once
// SpikeTrap: spikes that kill every living actor that touches them, each time.
// A switch of the level (through OnActive) retracts them by `height`.
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Routine.h"
#include "game/core/IOnActivated.h"

class SpikeTrap : public qm::Component, public IOnActivated {
public:
    float height = 1;

    /// Retracts the spikes: they sink by `height`, at most 0.12 a frame.
    void Shut();
    void OnActive() override { Shut(); }

    static constexpr float STEP = 0.12f;

    static void Describe(qm::FieldTable<SpikeTrap>& f)
    {
        f.Field("height", &SpikeTrap::height).Field("clips", &SpikeTrap::clips).Method("Shut", &SpikeTrap::Shut);
    }

    void OnTriggerEnter(qm::Collider2D& other) override;

private:
    qm::Routine DoShut(float targetY);
    std::vector<qm::SoundClip> clips;
};
