/*
 * Runs the home screen: its level line, music and particles, and the way from a button press into
 * a level. A start first passes the heart check, then goes to Controller, and the music is turned
 * down. isStarted is set by PlayNow and cleared by SetUp, Active and Deactive; while set, it
 * blocks another PlayNow and the settings. PostInit ties the level line to the interface language
 * until OnDestroy removes the delegate.
 */
#include "game/ui/Home.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Animator.h"
#include "game/audio/SoundManager.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/PrefInfo.h"
#include "game/localization/LocID.h"
#include "game/ui/BackGroundManager.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/UIText.h"

Home* Home::Instance = nullptr;

void Home::PostInit()
{
    Instance = this;
    // Dropping the earlier token first means a repeated PostInit leaves one registration, not two.
    Localization::RemoveOnSwitchLanguageDelegate(languageToken_);
    // The destructor does not remove the delegate, so the callback holds a Ref and tests it before
    // use instead of capturing a bare this.
    languageToken_ = Localization::AddOnSwitchLanguageDelegate([r = qm::Ref<Home>(this)] {
        if (r) r->OnLanguageChanged();
    });
}

void Home::OnDestroy()
{
    Localization::RemoveOnSwitchLanguageDelegate(languageToken_);
    if (Instance == this) Instance = nullptr;
}

Home::~Home()
{
    if (Instance == this) Instance = nullptr;
}

void Home::SetUp()
{
    if (BackGroundManager::Instance) BackGroundManager::Instance->Set(0);
    if (SoundManager::Instance) SoundManager::Instance->PlayMusic(SFX::menutheme, 1.0f);
    OnLanguageChanged();
    isStarted = false;
    ShowPS();
}

void Home::OnLanguageChanged()
{
    if (!levelText) return;
    const int total = ModeLevelCount(GameMode::Block);
    // The unlocked level is capped at the mode's level count, so with 100 levels and 101 unlocked
    // the line ends in "100 / 100".
    const int current = std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), total);
    levelText->text = UIText::Localized(levelText.Get(), Loc::ID::Common::LevelText) + " " + std::to_string(current) + " / " +
                      std::to_string(total);
}

// Returns true when the start must be refused, even if there is no panel to open. CheckHeart has
// to run before the count is read, so that any change it makes to the record counts for this
// press.
bool Home::OpenHeartPanelIfNoHeart()
{
    if (GameController::Instance) GameController::Instance->CheckHeart();
    if (PrefInfo::GetHeart() > 0) return false;
    if (HeartPanel::Instance) HeartPanel::Instance->SetUp();
    return true;
}

void Home::DuckMusic()
{
    if (SoundManager::Instance && SoundManager::Instance->IsMusicPlaying()) SoundManager::Instance->ChangeVolumn(0.1f);
}

void Home::PlayNow()
{
    if (isStarted) return;
    if (OpenHeartPanelIfNoHeart()) return;
    // Set only after the heart check, so a refused press leaves the button usable once a heart is
    // back.
    isStarted = true;
    if (Controller::Instance) Controller::Instance->PlayChallenge(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), GameMode::Block);
    DuckMusic();
}

void Home::PlayChallenge(int challenge)
{
    if (OpenHeartPanelIfNoHeart()) return;
    // The number is cast without a range check, so callers must pass a valid GameMode value.
    const auto mode = static_cast<GameMode>(challenge);
    if (Controller::Instance) Controller::Instance->PlayChallenge(PrefInfo::GetTotalUnlockedLevel(mode), mode);
    DuckMusic();
}

void Home::Show() { Active(); }

void Home::Active()
{
    object().SetActive(true);
    isStarted = false;
}

void Home::Deactive()
{
    object().SetActive(false);
    isStarted = false;
}

void Home::Hide()
{
    // Particles stop before the active check, so they are stopped even when the home is already
    // hidden.
    StopPS();
    if (!object().activeSelf()) return;
    auto* ani = GetComponent<qm::Animator>();
    // With a running animator the object stays active and isStarted keeps its value until Deactive
    // is called. Without one, Deactive runs here at once.
    if (ani && ani->isActiveAndEnabled()) ani->SetTrigger("hide");
    else Deactive();
}

void Home::ShowPS()
{
    // On low settings neither ShowPS nor StopPS touches the effect.
    if (!ps || SettingPanel::IsLowSettings()) return;
    ps->SetActive(true);
    for (auto* p : ps->GetComponentsInChildren<qm::ParticleSystem>()) p->Play();
}

void Home::StopPS()
{
    if (!ps || SettingPanel::IsLowSettings()) return;
    for (auto* p : ps->GetComponentsInChildren<qm::ParticleSystem>()) p->Stop();
}

void Home::ClearALl() { qm::PrefStore::Main().DeleteAll(); }

void Home::OpenSettings()
{
    // The home stays on screen while a level start fades in; it takes no more taps meanwhile.
    if (isStarted) return;
    if (SettingPanel::Instance) SettingPanel::Instance->SetUp();
}

void Home::Describe(qm::FieldTable<Home>& f)
{
    f.Field("levelText", &Home::levelText).Field("ps", &Home::ps);
    // Deactive is registered by name along with the button handlers, so it can be reached from
    // outside the code, as the end of the hide animation needs.
    f.Method("PlayNow", &Home::PlayNow).Method("Deactive", &Home::Deactive).Method("Show", &Home::Show);
    f.Method("ShowPS", &Home::ShowPS).Method("StopPS", &Home::StopPS).Method("OpenSettings", &Home::OpenSettings);
}

QM_COMPONENT(Home)
