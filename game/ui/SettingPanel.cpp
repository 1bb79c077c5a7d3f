/*
 * Keeps three things in step for each switch: the stored preference, the pair of on/off objects
 * that shows it, and the system it drives. PostInit publishes the instance, brings the objects in
 * line with the stored values and subscribes to language switches. SetUp then opens the panel with
 * game time stopped and pin drawing off, and Deactive undoes both. A tap runs a void method such
 * as Sound, which calls the matching toggle to store the new value and swaps the two objects by
 * the bool it returns. The reduced-effects switch also informs the registered listeners and the
 * renderer.
 */
#include "game/ui/SettingPanel.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameController.h"
#include "game/core/Impact.h"
#include "game/localization/LocID.h"
#include "game/ui/LanguagePanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/UIText.h"

using qm::Prefs;

SettingPanel* SettingPanel::Instance = nullptr;

// A value never stored counts as on, while reduced effects below default to off.
bool SettingPanel::IsSFXEnabled() { return Prefs::GetInt("SoundOn", 1) == 1; }
bool SettingPanel::IsLowSettings() { return Prefs::GetInt("LowSettings", 0) == 1; }

void SettingPanel::NotifyChanged()
{
    // Iterates over a copy because a listener may call AddOnChanged, which can reallocate the
    // vector in mid-loop. A listener added that way is first called on the next change.
    auto copy = onChanged;
    for (auto& f : copy) f();
}

void SettingPanel::OnDestroy()
{
    Localization::RemoveOnSwitchLanguageDelegate(languageToken_);
    // A later panel may have taken over Instance in its PostInit, so it is cleared only while it
    // still points here.
    if (Instance == this) Instance = nullptr;
}

void SettingPanel::SetShown(const qm::Ref<qm::SceneObject>& o, bool on)
{
    if (o) o->SetActive(on);
}

// Brings the sound, music, vibration and shake pairs in line with the stored values. It runs again
// at every SetUp, so a value changed elsewhere shows correctly on opening. The lowObj/highObj pair
// is not covered; PostInit and LowSettings set it.
void SettingPanel::ShowSwitches()
{
    const bool sound = Prefs::GetInt("SoundOn", 1) == 1;
    SetShown(unmuteObj, sound);
    SetShown(muteObj, !sound);
    isSFXEnabled = sound;
    const bool music = Prefs::GetInt("MusicOn", 1) == 1;
    SetShown(unmuteMusicObj, music);
    SetShown(muteMusicObj, !music);
    const bool vibration = Prefs::GetInt("Vibration", 1) == 1;
    SetShown(vibrationObj, vibration);
    SetShown(unVibrationObj, !vibration);
    const bool shake = impact::ShakeSwitchOn();
    SetShown(shakeObj, shake);
    SetShown(unShakeObj, !shake);
}

void SettingPanel::PostInit()
{
    Instance = this;
    ShowSwitches();
    // The first run on an old, slow phone starts with reduced effects.
    if (Prefs::GetInt("FirstSettings", 0) == 0) {
        const std::string os = qm::Application::OperatingSystem();
        for (const char* v : {"4.0", "4.1", "4.2", "4.3", "4.4", "5.0", "5.1", "5.2"}) {
            if (os.find(v) != std::string::npos) {
                Prefs::SetInt("LowSettings", 1);
                break;
            }
        }
        // Set whether or not a version matched, so the check runs once and never overrides a
        // choice the player makes later.
        Prefs::SetInt("FirstSettings", 1);
    }
    w = qm::Application::ScreenWidth();
    h = qm::Application::ScreenHeight();
    refresh = qm::Application::TargetFrameRate() > 0 ? qm::Application::TargetFrameRate() : 60;
    if (IsLowSettings()) {
        SetShown(lowObj, true);
        SetShown(highObj, false);
        // Must precede SetResolution, which reads this member to decide what the renderer does.
        isLowSettings = true;
        SetResolution(w / 2, h / 2);
    } else {
        SetShown(lowObj, false);
        SetShown(highObj, true);
        isLowSettings = false;
    }
    flagDict.clear();
    // The shorter list sets the limit: with the nine default keys and seven sprites, "kr" and "ru"
    // get no entry.
    for (std::size_t i = 0; i < keys.size() && i < flagSprites.size(); ++i) flagDict[keys[i]] = flagSprites[i];
    OnLanguageChanged();
    // Dropping the old token first keeps a repeated PostInit from leaving two registrations
    // behind.
    Localization::RemoveOnSwitchLanguageDelegate(languageToken_);
    languageToken_ = Localization::AddOnSwitchLanguageDelegate([r = qm::Ref<SettingPanel>(this)] {
        if (r) r->OnLanguageChanged();
    });
}

void SettingPanel::SetUp()
{
    GameController* gc = GameController::Instance;
    // A decided level leaves the panel closed and the clock untouched. With no controller at all,
    // the panel still opens and stops time.
    if (gc && gc->isLevelDone) return;
    scene().clock().timeScale = 0;
    ShowSwitches();
    Panel::Show();
    if (gc) gc->canDrawPin = false;
}

void SettingPanel::Deactive()
{
    Panel::Deactive();
    // Sets normal speed outright; whatever scale was in force before SetUp is not remembered.
    scene().clock().timeScale = 1;
    if (GameController::Instance) GameController::Instance->canDrawPin = true;
}

void SettingPanel::Sound()
{
    const bool on = SFXToggle();
    SetShown(muteObj, !on);
    SetShown(unmuteObj, on);
}

// Flips and stores the switch and returns the new state, leaving the icons to Sound. Switching off
// stops running effects and makes no click; switching on stores the value before playing one.
bool SettingPanel::SFXToggle()
{
    bool on;
    if (Prefs::GetInt("SoundOn", 1) == 1) {
        if (SoundManager::Instance) SoundManager::Instance->StopSFX();
        Prefs::SetInt("SoundOn", 0);
        on = false;
    } else {
        Prefs::SetInt("SoundOn", 1);
        if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::clickSFX, 1.0f, 0);
        on = true;
    }
    isSFXEnabled = on;
    return on;
}

void SettingPanel::Music()
{
    qm::Log::Info("Music");
    const bool on = MusicToggle();
    SetShown(muteMusicObj, !on);
    SetShown(unmuteMusicObj, on);
}

bool SettingPanel::MusicToggle()
{
    // Anything other than 1 counts as off and is turned on.
    if (Prefs::GetInt("MusicOn", 1) != 1) {
        Prefs::SetInt("MusicOn", 1);
        if (SoundManager::Instance) SoundManager::Instance->ContinueMusic();
        return true;
    }
    if (SoundManager::Instance) SoundManager::Instance->PauseMusic();
    Prefs::SetInt("MusicOn", 0);
    return false;
}

void SettingPanel::Vibration()
{
    qm::Log::Info("Vibration");
    const bool on = VibrationToggle();
    SetShown(vibrationObj, on);
    SetShown(unVibrationObj, !on);
}

bool SettingPanel::VibrationToggle()
{
    // `now` is the value after the flip: a stored or missing 1 gives 0 and returns false, a stored
    // 0 gives 1 and returns true.
    const int now = Prefs::GetInt("Vibration", 1) == 1 ? 0 : 1;
    Prefs::SetInt("Vibration", now);
    return now == 1;
}

void SettingPanel::Shake()
{
    const bool on = ShakeToggle();
    SetShown(shakeObj, on);
    SetShown(unShakeObj, !on);
}

bool SettingPanel::ShakeToggle()
{
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::clickSFX, 1.0f, 0);
    const bool on = !impact::ShakeSwitchOn();
    impact::SetShakeSwitch(on);
    return on;
}

void SettingPanel::LowSettings()
{
    const bool high = LowSettingsToggle();
    SetShown(lowObj, !high);
    SetShown(highObj, high);
}

// The result is true for full effects, the reverse of the stored flag: from 0 it stores 1 and
// returns false, so LowSettings shows lowObj. Both the preference and the member are updated
// before NotifyChanged, so listeners read the new state; the renderer follows after them.
bool SettingPanel::LowSettingsToggle()
{
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::clickSFX, 1.0f, 0);
    if (Prefs::GetInt("LowSettings", 0) == 0) {
        Prefs::SetInt("LowSettings", 1);
        isLowSettings = true;
        NotifyChanged();
        SetResolution(w / 2, h / 2);
        return false;
    }
    isLowSettings = false;
    Prefs::SetInt("LowSettings", 0);
    NotifyChanged();
    SetResolution(w, h);
    return true;
}

void SettingPanel::SetResolution(int width, int height)
{
    // The window keeps its size; what costs on a weak device is the liquid's full-screen pass,
    // which the renderer then draws at half resolution.
    qm::Log::Info("resolution ", width, "x", height, " at ", refresh, " Hz");
    // The sizes passed in reach only the log; the member alone decides.
    scene().System<qm::Renderer>().SetLowGraphics(isLowSettings);
}

void SettingPanel::ToHome()
{
    Close();
    if (GameController::Instance) GameController::Instance->Close();
}

void SettingPanel::OpenLanguages()
{
    if (LanguagePanel::Instance) LanguagePanel::Instance->SetUp(false);
}

void SettingPanel::OnLanguageChanged()
{
    // Passing the label also gives it the new language's font, so the text and its font change
    // together.
    if (version) version->text = UIText::Localized(version.Get(), Loc::ID::Settings::VersionText) + " " + qm::Application::Version();
    // The language being shown (the stored one, once the service has switched to it).
    std::string code = Localization::CurrentLanguage();
    // Falls back to the stored language, then to "en".
    if (code.empty()) code = Prefs::GetString("Language", "en");
    if (langText) {
        std::string upper = code;
        // The unsigned char parameter matters: std::toupper is undefined for negative values other
        // than EOF.
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        langText->text = upper;
    }
    if (flagImg) {
        // A language without an entry keeps the flag already shown.
        if (auto it = flagDict.find(code); it != flagDict.end()) flagImg->sprite = it->second;
    }
}

qm::Routine SettingPanel::DoShowWarning()
{
    if (MessagePanel::Instance) {
        // With no label passed, only the texts are looked up; the English ones stand in when the
        // vocabulary lacks the key.
        MessagePanel::Instance->SetUp(UIText::Localized(nullptr, Loc::ID::Message::RestartToApplyText, "Game will be restarted to apply new settings"),
                                      UIText::Localized(nullptr, Loc::ID::Message::TitleText, "MESSAGE"), false);
        while (MessagePanel::Instance && MessagePanel::Instance->IsShown()) co_await qm::NextFrame();
    }
    if (auto boot = qm::Resources::TryLoadTemplate("scenes/Boot")) scene().LoadSceneAsync(boot);
}

void SettingPanel::Describe(qm::FieldTable<SettingPanel>& f)
{
    f.Base<Panel>();
    f.Field("muteObj", &SettingPanel::muteObj).Field("unmuteObj", &SettingPanel::unmuteObj);
    f.Field("muteMusicObj", &SettingPanel::muteMusicObj).Field("unmuteMusicObj", &SettingPanel::unmuteMusicObj);
    f.Field("vibrationObj", &SettingPanel::vibrationObj).Field("unVibrationObj", &SettingPanel::unVibrationObj);
    f.Field("lowObj", &SettingPanel::lowObj).Field("highObj", &SettingPanel::highObj);
    f.Field("shakeObj", &SettingPanel::shakeObj).Field("unShakeObj", &SettingPanel::unShakeObj);
    f.Field("version", &SettingPanel::version).Field("langText", &SettingPanel::langText);
    f.Field("flagImg", &SettingPanel::flagImg).Field("flagSprites", &SettingPanel::flagSprites).Field("keys", &SettingPanel::keys);
    // Of each switch, only the void method that also swaps the icons is listed, not its bool
    // toggle.
    f.Method("SetUp", &SettingPanel::SetUp).Method("Sound", &SettingPanel::Sound).Method("Music", &SettingPanel::Music);
    f.Method("Vibration", &SettingPanel::Vibration).Method("LowSettings", &SettingPanel::LowSettings);
    f.Method("Shake", &SettingPanel::Shake);
    f.Method("ToHome", &SettingPanel::ToHome).Method("OpenLanguages", &SettingPanel::OpenLanguages);
}

QM_COMPONENT(SettingPanel)
