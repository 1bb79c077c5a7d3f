/*
 * Fills and shows the panel for a finished mode, then leads the player into the main series. SetUp
 * plays the sound and fireworks, writes the picture and texts and shows the panel last.
 * PlayNormalLevel, which the back key also reaches through OnBack, closes it and starts a Block
 * level, or opens the heart panel when no heart is left.
 */
#include "game/ui/FinishChallengePanel.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/PrefInfo.h"
#include "game/hazards/EffectManager.h"
#include "game/localization/LocID.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/UIText.h"

FinishChallengePanel* FinishChallengePanel::Instance = nullptr;

void FinishChallengePanel::OnDestroy()
{
    // The same guard as in the destructor: a panel that is no longer the published one leaves its
    // successor in place.
    if (Instance == this) Instance = nullptr;
}

void FinishChallengePanel::SetUp(GameMode m)
{
    mode = m;
    if (SoundManager::Instance && clip) SoundManager::Instance->PlaySFX(clip, 1.0f, 0);
    if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
    // Enum value 1 uses sprite 0. A value of 0 gives -1, fails the range test and keeps the
    // present picture.
    const int index = static_cast<int>(m) - 1;
    if (previewImg && index >= 0 && index < static_cast<int>(previewSprites.size())) previewImg->sprite = previewSprites[static_cast<std::size_t>(index)];
    if (modeText) {
        UIText::UseDefaultFont(modeText.Get());
        // The names are indexed by the enum value itself, without the minus one, and m must have
        // an entry there.
        modeText->text = Controller::MODE_NAMES[static_cast<std::size_t>(m)];
    }
    if (playText) {
        // The second line, smaller and in green, names the main level to go back to.
        playText->text = UIText::Format("{0}\n<size=25><color=#4C8029>{1} {2}",
                                        {UIText::Localized(playText.Get(), Loc::ID::Common::PlayNormalModeText),
                                         UIText::Localized(nullptr, Loc::ID::Common::LevelText),
                                         std::to_string(PrefInfo::GetTotalUnlockedLevel(GameMode::Block))});
    }
    Show();
}

void FinishChallengePanel::PlayNormalLevel()
{
    Close();
    GameController* gc = GameController::Instance;
    if (!gc) return;
    // The stock is read only after CheckHeart has run, the same order as in GameUI::SetUp.
    gc->CheckHeart();
    if (PrefInfo::GetHeart() <= 0) {
        // With no heart left the game is closed before the heart panel opens, and no level is set
        // up.
        gc->Close();
        if (HeartPanel::Instance) HeartPanel::Instance->SetUp();
        return;
    }
    // The unlocked number is capped at the length of the series: with 100 levels and 101 unlocked,
    // level 100 starts.
    gc->SetUp(std::min(ModeLevelCount(GameMode::Block), PrefInfo::GetTotalUnlockedLevel(GameMode::Block)), GameMode::Block, false, false);
}

void FinishChallengePanel::Describe(qm::FieldTable<FinishChallengePanel>& f)
{
    f.Base<Panel>();
    f.Field("modeText", &FinishChallengePanel::modeText).Field("playText", &FinishChallengePanel::playText);
    f.Field("previewImg", &FinishChallengePanel::previewImg).Field("previewSprites", &FinishChallengePanel::previewSprites);
    f.Field("clip", &FinishChallengePanel::clip);
    f.Method("PlayNormalLevel", &FinishChallengePanel::PlayNormalLevel);
}

QM_COMPONENT(FinishChallengePanel)
