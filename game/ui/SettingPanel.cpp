#include "game/ui/SettingPanel.h"
#include "engine/scene/ComponentType.h"

#include "engine/store/PrefStore.h"

SettingPanel* SettingPanel::Instance = nullptr;

void SettingPanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

bool SettingPanel::IsSFXEnabled() { return qm::Prefs::GetInt("SoundOn", 1) == 1; }
bool SettingPanel::IsLowSettings() { return qm::Prefs::GetInt("LowSettings", 0) == 1; }

void SettingPanel::NotifyChanged()
{
    auto copy = onChanged;
    for (auto& f : copy) f();
}

QM_COMPONENT(SettingPanel)
