#pragma once
// ToxicParticle: sits on a toxic gas particle and looks after its optional
// effect `ps`. OnChanged() shows the effect for about three particles in ten,
// and never in the low graphics setting; the particle does not call it itself,
// so a template that wants the effect shown keeps it switched on.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentType.h"

class ToxicParticle : public qm::Component {
public:
    void OnChanged();

    static void Describe(qm::FieldTable<ToxicParticle>& f);

private:
    qm::Ref<qm::ParticleSystem> ps;
};
