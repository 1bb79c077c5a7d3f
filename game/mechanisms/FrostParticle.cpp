/*
 * Awake decides once whether this particle gets a glitter; from then on OnChanged alone switches
 * it, called at the end of Awake and again from the settings panel's callback.
 */
#include "game/mechanisms/FrostParticle.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

namespace {
/// A particle gets the glitter above this draw: three in ten.
constexpr float EFFECT_ABOVE = 0.7f;
} // namespace

void FrostParticle::Awake()
{
    // The draw comes first, so an empty template still uses up a random number.
    if (Random::Value() > EFFECT_ABOVE && !psTemplate.empty()) {
        if (auto t = Resources::TryLoadTemplate(psTemplate)) {
            SceneObject* o = scene().Instantiate(*t, &node());
            o->SetActive(true);
            ps = o->GetComponentInChildren<ParticleSystem>(true);
            if (!ps) Log::Error("frost particle '", object().Path(), "': \"", psTemplate, "\" has no particle system");
        }
    }
    if (SettingPanel::Instance) {
        // The panel keeps this callback, so the Ref is tested in case the particle is gone by
        // then.
        Ref<FrostParticle> self(this);
        SettingPanel::Instance->AddOnChanged([self] {
            if (self) self->OnChanged();
        });
    }
    // The instance was switched on above whatever the setting, so this corrects it.
    OnChanged();
}

void FrostParticle::OnChanged()
{
    if (ps) ps->object().SetActive(!SettingPanel::IsLowSettings());
}

// Also false while a parent object is switched off, even with low graphics off.
bool FrostParticle::EffectShown() const { return ps && ps->object().activeInHierarchy(); }

void FrostParticle::Describe(FieldTable<FrostParticle>& f)
{
    f.Field("psTemplate", &FrostParticle::psTemplate).Method("OnChanged", &FrostParticle::OnChanged);
}

QM_COMPONENT(FrostParticle)
