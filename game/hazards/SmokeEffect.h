#pragma once
// SmokeEffect: a pool entry that plays its particles at a place, on an object
// it follows, or over the shape of a sprite (fire, ash and splinters cover a
// plank of any size). It never marks itself busy, so the pool hands the same
// entry out again and restarts it; its particles live in the world, so a
// restart elsewhere leaves the earlier puff to finish where it was.
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/hazards/EffectAbstract.h"

class SmokeEffect : public EffectAbstract {
public:
    using EffectAbstract::Active;
    void Active(qm::Node& parent) override;
    void Active(qm::SpriteView& sr) override;
    void Active(qm::Vec3 pos, qm::Rgba color) override;
    void Active(qm::Vec3 pos) override;
    void Active(qm::Vec3 pos, qm::Vec3 direction) override;
    /// Its particles still play.
    bool IsUsing() override;

    static void Describe(qm::FieldTable<SmokeEffect>& f);

private:
    qm::Ref<qm::ParticleSystem> ps;
    std::vector<qm::Ref<qm::ParticleSystem>> otherPS;
};
