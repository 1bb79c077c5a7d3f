#pragma once
// FirePS: the fire entry of the effect pool, a flame lit at a place.
#include "engine/render/ParticleSystem.h"
#include "game/hazards/EffectAbstract.h"

class FirePS : public EffectAbstract {
public:
    using EffectAbstract::Active;
    void Active(qm::Vec3 pos, qm::Rgba color) override;
    /// Lights the fire at `pos` in the pool's space.
    void Active(qm::Vec3 pos) override;
    void Active(qm::Vec3 pos, qm::Vec3 direction) override;
    /// The flame still burns.
    bool IsUsing() override;

    static void Describe(qm::FieldTable<FirePS>& f);

private:
    qm::Ref<qm::ParticleSystem> ps;
};
