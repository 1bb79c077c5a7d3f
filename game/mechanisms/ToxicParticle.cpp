#include "game/mechanisms/ToxicParticle.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

namespace {
/// The effect is hidden again above this draw: seven times in ten.
constexpr float HIDE_ABOVE = 0.3f;
} // namespace

void ToxicParticle::OnChanged()
{
    if (!ps) return;
    ps->object().SetActive(true);
    if (SettingPanel::IsLowSettings() || Random::Value() > HIDE_ABOVE) ps->object().SetActive(false);
}

void ToxicParticle::Describe(FieldTable<ToxicParticle>& f) { f.Field("ps", &ToxicParticle::ps).Method("OnChanged", &ToxicParticle::OnChanged); }

QM_COMPONENT(ToxicParticle)
