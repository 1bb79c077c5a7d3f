#pragma once
// SettingPanel: the player's switches (sound, music, vibration, low graphics)
// and the notice that one of them changed.
#include <functional>
#include <vector>

#include "game/ui/Panel.h"

class SettingPanel : public Panel {
public:
    static SettingPanel* Instance;
    static void Describe(qm::FieldTable<SettingPanel>& f) { f.Base<Panel>(); }
    void PostInit() override { Instance = this; }
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~SettingPanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;

    /// "SoundOn", "LowSettings" in the store.
    static bool IsSFXEnabled();
    static bool IsLowSettings();
    void AddOnChanged(std::function<void()> f) { onChanged.push_back(std::move(f)); }
    void NotifyChanged();

private:
    std::vector<std::function<void()>> onChanged;
};
