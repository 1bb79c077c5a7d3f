#pragma once
// AlphaChannelPicker: sweeps an emitter's fill alpha between 0 and 1, a hundredth
// per frame; droplets emitted later take the current value.
#include "engine/scene/ComponentType.h"
#include "game/liquid/Dropwell_Spawner.h"

class AlphaChannelPicker : public qm::Component {
public:
    qm::Ref<Dropwell_Spawner> WSpawner;

    void Update() override;
    static void Describe(qm::FieldTable<AlphaChannelPicker>& f) { f.Field("WSpawner", &AlphaChannelPicker::WSpawner); }

private:
    qm::Rgba color;
    int wise = 1;
};
