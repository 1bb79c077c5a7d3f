/*
 * Runs one level from set-up to its end and on to the next. SetUp clears the old level, closes the
 * home screen and lets PrepareLevel reset the shared level state and load the map; when loading
 * fails, Close leads back to the home screen. FinishLevel and GameOver settle the result, and
 * isLevelDone lets only the first of them count. A win or a skip goes through RecordWin, which
 * writes the progress and sets currentEarnedCoin for the callers to show or pay out. Managers and
 * panels are reached through their Instance pointers, each tested first, so a scene without one
 * skips that step.
 */
#include "game/core/GameController.h"
#include "game/core/CameraShake.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "game/audio/SoundManager.h"
#include "game/core/Controller.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/PrefInfo.h"
#include "game/hazards/EffectManager.h"
#include "game/input/HandTut.h"
#include "game/liquid/GoldSpawner.h"
#include "game/liquid/RockSpawner.h"
#include "game/localization/LocID.h"
#include "game/localization/Localization.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/BackGroundManager.h"
#include "game/ui/CoinManager.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/MenuController.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/UIText.h"
#include "game/ui/NewChallengePanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

GameController* GameController::Instance = nullptr;

namespace {
const char* ENDLESS_TEXT = "More levels are coming every week\nStay tuned";

int ModeIndex(GameMode m) { return static_cast<int>(m); }
} // namespace

void GameController::Start()
{
    // A second controller stops here: it neither initialises the level manager again nor
    // subscribes to the settings.
    if (Instance) return;
    Instance = this;
    if (levelManager) levelManager->Init();
    // The callback holds a Ref and tests it, because the settings panel may call it after this
    // controller is gone.
    if (SettingPanel::Instance) SettingPanel::Instance->AddOnChanged([r = Ref<GameController>(this)] {
            if (r) r->OnChanged();
        });
}

void GameController::OnDestroy()
{
    // Only the registered controller clears the pointer, so destroying a duplicate leaves the
    // active one in place.
    if (Instance == this) Instance = nullptr;
}

void GameController::SetParticles(bool on)
{
    if (ps) ps->SetActive(on);
}

void GameController::OnChanged() { SetParticles(!SettingPanel::IsLowSettings()); }

void GameController::SetUp(int level, GameMode mode, bool, bool)
{
    OnChanged();
    // Has to follow OnChanged, which decides by the graphics setting alone and would switch the
    // main mode's particles back on in a challenge level.
    if (mode != GameMode::Block) SetParticles(false);
    if (CameraShake::Instance) {
        CameraShake::Instance->node().SetLocalPosition({});
        CameraShake::Instance->Restore();
    }
    Log::Info("SET UP GAME ", level, " ", ModeName(mode));
    if (levelManager && levelManager->selectedLevelMap) Clear();
    // A level never plays under the home screen, however it was started.
    if (MenuController::Instance) MenuController::Instance->CloseHome();
    // Set before PrepareLevel, which turns it off again when the level cannot be loaded; the other
    // order would leave pin drawing on over the home screen.
    canDrawPin = true;
    // On failure the home screen is already back, so the level's music, background and analytics
    // entry are all left out.
    if (!PrepareLevel(level, mode)) return;
    if (SoundManager::Instance) SoundManager::Instance->PlayMusic(SFX::theme, 0.6f);
    if (BackGroundManager::Instance) {
        if (mode == GameMode::Block) BackGroundManager::Instance->Set(BackGroundManager::MainBackground(level));
        else BackGroundManager::Instance->Set(mode);
    }
    AnalyticsManager::LogLevel(level, mode);
}

bool GameController::PrepareLevel(int level, GameMode mode)
{
    // Runs before the level manager's SetUp, while selectedLevelMap is still the outgoing map.
    Clear();
    isLevelDone = false;
    currentMode = mode;
    currentLevel = level;
    currentEarnedCoin = 0;
    verdict = 0;
    levelStartTime = scene().clock().time;
    Log::Info("PREARE LEVEL ", level);
    if (levelManager && !levelManager->SetUp(level, ModeIndex(mode))) {
        // A level not made yet: the player is told more are coming. A broken file: the player is told
        // the level cannot be played. Either way back home, rather than facing an empty level.
        Log::Error("level ", level, " of ", ModeName(mode), " cannot be played; back to the home screen");
        // Marks the failed level as over, so a late FinishLevel or GameOver cannot record a result
        // for it.
        isLevelDone = true;
        canDrawPin = false;
        const bool missing = !LevelManager::Exists(level, mode);
        if (missing && FinishEndlessPanel::Instance) FinishEndlessPanel::Instance->SetUp(ENDLESS_TEXT);
        Close();
        if (!missing && MessagePanel::Instance) {
            MessagePanel::Instance->SetUp(UIText::Localized(nullptr, Loc::ID::Message::LevelNotLoadedText, "This level cannot be played. It has been reported."),
                                          UIText::Localized(nullptr, Loc::ID::Message::TitleText, "MESSAGE"), false);
        }
        return false;
    }
    if (GameUI::Instance) GameUI::Instance->SetUp(level, mode);
    return true;
}

void GameController::Clear()
{
    // What the level started outside its own objects goes with it: the tutorial hand, pooled
    // smoke and bursts, and its sounds (a click of this frame still sounds).
    if (HandTut::Instance) HandTut::Instance->Hide();
    if (EffectManager::Instance) EffectManager::Instance->ReturnAll();
    if (SoundManager::Instance) SoundManager::Instance->StopLevelSounds();
    if (GameUI::Instance) GameUI::Instance->Deactive();
    // The map is deactivated but stays selected, which lets the level manager start it again on a
    // retry.
    if (levelManager && levelManager->selectedLevelMap) levelManager->selectedLevelMap->Deactive();
}

void GameController::Close()
{
    if (RockSpawner::Instance) RockSpawner::Instance->ClearAll();
    if (GoldSpawner::Instance) GoldSpawner::Instance->ClearAll();
    // A level left while time is slowed or stopped must not pass that time scale on to the menus.
    scene().clock().timeScale = 1;
    if (!SettingPanel::IsLowSettings()) SetParticles(false);
    if (GameUI::Instance) GameUI::Instance->Close();
    Clear();
    if (Controller::Instance) Controller::Instance->SetUpHome();
}

// Leaves the level as Close does, but does not bring up the home screen and leaves the rock and
// gold spawners alone.
void GameController::ToLevelMenu()
{
    scene().clock().timeScale = 1;
    if (GameUI::Instance) GameUI::Instance->Close();
    Clear();
}

void GameController::ActiveUI()
{
    if (GameUI::Instance) GameUI::Instance->Active();
}

void GameController::Retry()
{
    SetUp(currentLevel, currentMode, false, false);
    currentEarnedCoin = 0;
}

void GameController::NextLevel()
{
    Log::Info("NEXT LEVEL");
    const int total = levelManager ? levelManager->GetTotalLevel(ModeIndex(GameMode::Block)) : ModeLevelCount(GameMode::Block);
    if (currentLevel < total) {
        // The rating question comes between two main levels: with the default of 10, winning level
        // 10 asks before level 11 starts, as long as "Rate" is still 0. DoRate then starts the
        // next level itself, hence the return.
        if (currentMode == GameMode::Block && currentLevel == Prefs::GetInt("level_show_rate", 10) && Prefs::GetInt("Rate", 0) == 0) {
            currentEarnedCoin = 0;
            StartRoutine(DoRate());
            return;
        }
        SetUp(currentLevel + 1, currentMode, false, false);
    } else {
        if (FinishEndlessPanel::Instance) FinishEndlessPanel::Instance->SetUp(ENDLESS_TEXT);
        Close();
    }
    currentEarnedCoin = 0;
}

Routine GameController::DoRate()
{
    if (RatePanel::Instance) {
        RatePanel::Instance->SetUp();
        while (RatePanel::Instance && RatePanel::Instance->IsShown()) co_await NextFrame();
    }
    // "Rate" is read afresh once the panel has closed, so the thanks appear only if it now holds
    // 1. The next level follows either way.
    if (Prefs::GetInt("Rate", 0) == 1 && MessagePanel::Instance) {
        MessagePanel::Instance->SetUp(Localization::GetEntry(nullptr, Loc::ID::Rate::ThankForReviewText, "").Content,
                                      Localization::GetEntry(nullptr, Loc::ID::Message::TitleText, "MESSAGE").Content, false);
        while (MessagePanel::Instance && MessagePanel::Instance->IsShown()) co_await NextFrame();
    }
    SetUp(currentLevel + 1, currentMode, false, false);
}

int GameController::RecordWin()
{
    // Read before anything is written: the old star count decides the reward, and callers use it
    // to recognise a first win. A first win of level 12 pays 30 coins, raises the unlocked count
    // by one and turns the record "00" into "31"; winning it again pays 2 and leaves the count
    // alone.
    const int stars = PrefInfo::GetLevelStars(currentLevel, currentMode);
    if (stars > 0) {
        currentEarnedCoin = 2;
    } else {
        PrefInfo::SetTotalUnlockedLevel(PrefInfo::GetTotalUnlockedLevel(currentMode) + 1, currentMode);
        currentEarnedCoin = 30;
    }
    PrefInfo::SetLevelStats(currentLevel, currentMode, std::max(stars, 3), true);
    // The next level is opened with the stars it already has, so replaying an earlier level does
    // not wipe them; a negative count becomes 0.
    const int nextStars = std::max(PrefInfo::GetLevelStars(currentLevel + 1, currentMode), 0);
    PrefInfo::SetLevelStats(currentLevel + 1, currentMode, nextStars, true);
    return stars;
}

void GameController::FinishLevel()
{
    if (isLevelDone) return;
    isLevelDone = true;
    verdict = 1;
    verdictTime = scene().clock().time;
    Log::Info("FINISH LEVEL ", currentLevel);
    int stars = 0;
    {
        // A win reaches the record whole or not at all: the unlock, the stars and the first win's IQ.
        Prefs::Transaction record;
        stars = RecordWin();
        // Only a first win in the main mode raises the IQ, by less as levels go up: level 50 adds
        // 0.35 to 0.45, level 150 adds 0.15 to 0.25, level 200 and above 0.05 to 0.1.
        if (stars == 0 && currentMode == GameMode::Block) {
            const float step = currentLevel <= 99 ? Random::Range(0.35f, 0.45f)
                               : currentLevel <= 199 ? Random::Range(0.15f, 0.25f) : Random::Range(0.05f, 0.1f);
            PrefInfo::SetIQ(PrefInfo::GetIQ() + step);
        }
    }
    if (SoundManager::Instance) SoundManager::Instance->PlayWinClip(0.8f);

    bool isFirst = false;
    const int row = Controller::IsAtUnlockLevel(currentLevel, isFirst);
    bool shown = false;
    // Winning main level 28 matches row 1, first of its pair, so mode 2 (Tower) is announced;
    // level 34 is the second of that pair and gets the ordinary result.
    if (isFirst && row != -1 && currentMode == GameMode::Block) {
        const auto challenge = static_cast<GameMode>(row + 1);
        const int total = levelManager ? levelManager->GetTotalLevel(row + 1) : ModeLevelCount(challenge);
        // Nothing is announced when the challenge's playable count would exceed the levels it has.
        // shown then stays false and the ordinary result appears, as it does when the panel is
        // missing.
        if (Controller::GetMaxLevel(challenge) <= total && NewChallengePanel::Instance) {
            NewChallengePanel::Instance->SetUp(challenge);
            shown = true;
        }
    } else if (currentMode != GameMode::Block && currentLevel >= Controller::GetMaxLevel(currentMode) && FinishChallengePanel::Instance) {
        FinishChallengePanel::Instance->SetUp(currentMode);
        shown = true;
    }
    if (!shown && GameUI::Instance) GameUI::Instance->ShowResult(currentLevel, currentEarnedCoin);
    if (SoundManager::Instance) SoundManager::Instance->StopMusic();
    AnalyticsManager::LogEvent("FINISHLEVEL_" + AnalyticsManager::GetLevel(currentLevel));
}

void GameController::GameOver()
{
    // Shares the latch with FinishLevel, so a hero dying after the win does not turn it into a
    // loss.
    if (isLevelDone) return;
    isLevelDone = true;
    verdict = -1;
    verdictTime = scene().clock().time;
    if (SoundManager::Instance) {
        SoundManager::Instance->StopMusic();
        SoundManager::Instance->PlayLoseClip(0.8f);
    }
    if (GameUI::Instance) GameUI::Instance->ShowResultFail(currentLevel, currentEarnedCoin);
}

void GameController::QuickSkip()
{
    {
        Prefs::Transaction record; // a skip records the win and pays for it at once
        // Must come before the payment, since it sets currentEarnedCoin. Unlike FinishLevel, a
        // skip adds no IQ.
        RecordWin();
        if (CoinManager::Instance) CoinManager::Instance->AddCoin(currentEarnedCoin);
        else PrefInfo::AddCoin(currentEarnedCoin);
    }
    bool isFirst = false;
    const int row = Controller::IsAtUnlockLevel(currentLevel, isFirst);
    // Chooses the panel as FinishLevel does, but with no panel to show it moves straight on to the
    // next level instead of showing a result.
    if (isFirst && row != -1 && currentMode == GameMode::Block) {
        const auto challenge = static_cast<GameMode>(row + 1);
        const int total = levelManager ? levelManager->GetTotalLevel(row + 1) : ModeLevelCount(challenge);
        if (total >= Controller::GetMaxLevel(challenge) && NewChallengePanel::Instance) {
            NewChallengePanel::Instance->SetUp(challenge);
            return;
        }
    } else if (currentMode != GameMode::Block && currentLevel >= Controller::GetMaxLevel(currentMode) && FinishChallengePanel::Instance) {
        FinishChallengePanel::Instance->SetUp(currentMode);
        return;
    }
    NextLevel();
}

long GameController::RefillPeriods(std::chrono::system_clock::time_point lastDie, std::chrono::system_clock::time_point now)
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::minutes>(now - lastDie).count();
    // A clock set back (last loss "in the future") credits nothing rather than taking hearts away.
    return std::max<long>(0, static_cast<long>(elapsed)) / REFILLTIME;
}

void GameController::CheckHeart()
{
    const long periods = RefillPeriods(PrefInfo::GetLastDieTime(), WallClock::Now());
    // Capped while still a long, so a very old loss time cannot overflow the narrowing to int
    // below.
    const long hearts = std::min<long>(periods + PrefInfo::GetHeart(), 3);
    PrefInfo::SetHeart(static_cast<int>(hearts));
}

void GameController::ZoomInCharacter(Node* t)
{
    Log::Info("ZOOM IN");
    if (!t || !CameraShake::Instance) return;
    // Aims a quarter of a unit below the node's local position: a character at height 2 is framed
    // at 1.75.
    CameraShake::Instance->ZoomIn(t->LocalPosition() - Vec3{0, 0.25f, 0}, 2.5f);
}

void GameController::Describe(FieldTable<GameController>& f)
{
    f.Field("levelManager", &GameController::levelManager).Field("ps", &GameController::ps);
    f.Method("Retry", &GameController::Retry).Method("NextLevel", &GameController::NextLevel);
    f.Method("QuickSkip", &GameController::QuickSkip).Method("Close", &GameController::Close);
}

QM_COMPONENT(GameController)
