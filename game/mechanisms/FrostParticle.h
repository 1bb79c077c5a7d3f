#pragma once
// FrostParticle: sits on a frost gas particle. About three particles in ten
// carry a glitter of ice (an instance of `psTemplate`, made the first time the
// particle is lent out); the glitter shows exactly while the low graphics
// setting is off, and follows the setting the moment it changes.
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentType.h"

class FrostParticle : public qm::Component {
public:
    void Awake() override;
    /// Shows the glitter unless the low graphics setting is on.
    void OnChanged();
    /// The particle carries a glitter (tests and tools).
    bool HasEffect() const { return ps.Get() != nullptr; }
    /// The glitter is shown now.
    bool EffectShown() const;

    static void Describe(qm::FieldTable<FrostParticle>& f);

private:
    std::string psTemplate;
    qm::Ref<qm::ParticleSystem> ps;
};
