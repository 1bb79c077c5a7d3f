#pragma once
// ExplodeEffect: a pool entry for a blast at a place: its main particles and
// the debris thrown out with them. It stays busy from its start until
// DonePlay, which its main particle system calls when its last particle has
// died (the "finishedMessage" of the template), so overlapping blasts each
// get their own entry.
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/hazards/EffectAbstract.h"

class ExplodeEffect : public EffectAbstract {
public:
    using EffectAbstract::Active;
    void Active(qm::Vec3 pos, qm::Rgba color) override;
    void Active(qm::Vec3 pos) override;
    void Active(qm::Vec3 pos, qm::Vec3 direction) override;
    /// The blast is over: the entry goes back to the pool.
    void DonePlay();

    static void Describe(qm::FieldTable<ExplodeEffect>& f);

protected:
    qm::Ref<qm::ParticleSystem> ps;
    std::vector<qm::Ref<qm::ParticleSystem>> debris;
};
