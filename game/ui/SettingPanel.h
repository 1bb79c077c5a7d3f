#pragma once
// SettingPanel: the player's switches (sound effects, music, vibration, reduced
// effects), the version and the interface language. Opened during a level it
// pauses play until it closes. Every switch is stored at once in the player
// record ("SoundOn", "MusicOn", "Vibration", "LowSettings", "ShakeOn").
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/localization/Localization.h"
#include "game/ui/Panel.h"

class SettingPanel : public Panel {
public:
    static SettingPanel* Instance;
    qm::Ref<qm::SceneObject> muteObj, unmuteObj, muteMusicObj, unmuteMusicObj;
    qm::Ref<qm::SceneObject> vibrationObj, unVibrationObj, lowObj, highObj;
    qm::Ref<qm::SceneObject> shakeObj, unShakeObj; ///< the screen-shake switch ("ShakeOn")
    qm::Ref<qm::UILabel> version, langText;
    qm::Ref<qm::UIImage> flagImg;
    std::vector<qm::Sprite> flagSprites; ///< in the order of `keys`
    std::vector<std::string> keys{"en", "vi", "es", "gm", "in", "ita", "jp", "kr", "ru"};
    bool isSFXEnabled = true;
    bool isLowSettings = false;

    /// "SoundOn" and "LowSettings" as stored (usable before the panel exists).
    static bool IsSFXEnabled();
    static bool IsLowSettings();
    /// Called whenever the reduced-effects setting changes.
    void AddOnChanged(std::function<void()> f) { onChanged.push_back(std::move(f)); }
    void NotifyChanged();

    void PostInit() override;
    // PostInit may publish a panel that never wakes, so OnDestroy may never come.
    ~SettingPanel() override { if (Instance == this) Instance = nullptr; }
    void OnDestroy() override;
    void Deactive() override;
    void ShowAfterAd() override { Show(); }

    /// Opens the panel and pauses play, unless the level is already decided.
    void SetUp();
    void Sound();
    bool SFXToggle();
    void Music();
    bool MusicToggle();
    void Vibration();
    bool VibrationToggle();
    void LowSettings();
    bool LowSettingsToggle();
    /// The screen shake on heavy impacts.
    void Shake();
    bool ShakeToggle();
    void SetResolution(int width, int height);
    void ToHome();
    void OpenLanguages();
    void OnLanguageChanged();
    /// Tells the player the game restarts, then reloads the first scene once the message is closed.
    qm::Routine DoShowWarning();

    static void Describe(qm::FieldTable<SettingPanel>& f);

private:
    static void SetShown(const qm::Ref<qm::SceneObject>& o, bool on);
    void ShowSwitches();
    std::vector<std::function<void()>> onChanged;
    std::map<std::string, qm::Sprite> flagDict;
    int w = 0, h = 0, refresh = 60;
    Localization::SwitchToken languageToken_ = 0;
};
