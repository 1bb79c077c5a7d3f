/*
 * Fills and shows the announcement for one mode, then leads the player out by one of two exits.
 * SetUp stores the mode, which PlayNow later starts and which both exits put in their analytics
 * event. Each exit closes the panel before it asks GameController for a level.
 */
#include "game/ui/NewChallengePanel.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/PrefInfo.h"
#include "game/hazards/EffectManager.h"
#include "game/localization/LocID.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/UIText.h"

NewChallengePanel* NewChallengePanel::Instance = nullptr;

void NewChallengePanel::OnDestroy()
{
    // Another panel may have taken over Instance by now, and its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

void NewChallengePanel::SetUp(GameMode mode)
{
    currentMode = mode;
    if (SoundManager::Instance && clip) SoundManager::Instance->PlaySFX(clip, 0.7f, 0);
    if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
    if (modeText) {
        UIText::UseDefaultFont(modeText.Get());
        modeText->text = Controller::MODE_NAMES[static_cast<std::size_t>(mode)];
    }
    // The names are indexed by the mode itself, the previews by mode minus one. Without a matching
    // preview the old picture stays.
    const int index = static_cast<int>(mode) - 1;
    if (previewImg && index >= 0 && index < static_cast<int>(previewSprites.size())) previewImg->sprite = previewSprites[static_cast<std::size_t>(index)];
    // Five open levels are still announced as a new mode, six as more levels.
    UIText::SetLocalized(messageText.Get(),
                         Controller::GetMaxLevel(mode) < 6 ? Loc::ID::NewMode::NewModeUnlockedText : Loc::ID::NewMode::MoreLevelUnlockedText);
    if (lvText) {
        // This is the level of the main series, not of the announced mode, capped at the last one
        // that exists: unlocked 101 of 100 shows 100.
        const int level = std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), ModeLevelCount(GameMode::Block));
        lvText->text = UIText::Localized(lvText.Get(), Loc::ID::Common::LevelText) + " " + std::to_string(level);
    }
    Show();
}

void NewChallengePanel::PlayNow()
{
    Close();
    if (GameController::Instance) {
        // With every level done, the cap starts the last one again.
        GameController::Instance->SetUp(std::min(PrefInfo::GetTotalUnlockedLevel(currentMode), ModeLevelCount(currentMode)), currentMode, false, false);
    }
    AnalyticsManager::LogEvent("NEWCHALLENGEPANEL_" + std::string(ModeName(currentMode)) + "_PLAYNOW");
}

void NewChallengePanel::ContinueNormalMode()
{
    Close();
    // The coins of the win that led here are credited as the result panel would have.
    if (ResultPanel::Instance) ResultPanel::Instance->SkipEndGame();
    // Comes after SkipEndGame, which reads the earned coins from the controller before it moves
    // on.
    if (GameController::Instance) GameController::Instance->NextLevel();
    AnalyticsManager::LogEvent("NEWCHALLENGEPANEL_" + std::string(ModeName(currentMode)) + "_CONTINUENORMALMODE");
}

void NewChallengePanel::Describe(qm::FieldTable<NewChallengePanel>& f)
{
    f.Base<Panel>();
    f.Field("modeText", &NewChallengePanel::modeText).Field("messageText", &NewChallengePanel::messageText);
    f.Field("lvText", &NewChallengePanel::lvText).Field("previewImg", &NewChallengePanel::previewImg);
    f.Field("previewSprites", &NewChallengePanel::previewSprites).Field("clip", &NewChallengePanel::clip);
    f.Method("PlayNow", &NewChallengePanel::PlayNow).Method("ContinueNormalMode", &NewChallengePanel::ContinueNormalMode);
}

QM_COMPONENT(NewChallengePanel)
