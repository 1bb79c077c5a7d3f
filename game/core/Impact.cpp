#include "game/core/Impact.h"

#include "engine/store/PrefStore.h"
#include "game/audio/Vibration.h"
#include "game/core/CameraShake.h"
#include "game/ui/SettingPanel.h"

namespace impact {

namespace {
constexpr const char* SHAKE_KEY = "ShakeOn";
} // namespace

Strength StrengthOf(Kind kind)
{
    // Small and short: the level must stay readable while it shakes. The shake's steps add up
    // frame after frame, so a blast wanders about a tenth of a unit (a view is ten units tall).
    switch (kind) {
    case Kind::Thud: return {0.02f, 0.15f, 30};
    case Kind::Crush: return {0.028f, 0.2f, 45};
    case Kind::Blast: return {0.045f, 0.3f, 80};
    }
    return {0, 0, 0};
}

bool ShakeSwitchOn() { return qm::Prefs::GetInt(SHAKE_KEY, 1) != 0; }

void SetShakeSwitch(bool on) { qm::Prefs::SetInt(SHAKE_KEY, on ? 1 : 0); }

void Feel(Kind kind)
{
    const Strength s = StrengthOf(kind);
    CameraShake* rig = CameraShake::Instance;
    // A bigger shake already running is not cut short by a smaller one.
    if (rig && ShakeSwitchOn() && !SettingPanel::IsLowSettings() && !rig->IsZoomed() &&
        !(rig->isShaking() && rig->shakePower > s.power))
        rig->Shake(s.power, s.seconds);
    Vibration::Vibrate(s.buzzMs);
}

} // namespace impact
