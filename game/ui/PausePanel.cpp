/*
 * Shows the pause dialog for the current level and passes the player's choice to GameController.
 * SetUp opens the panel first and fills in the text afterwards, so a panel without a label still
 * opens.
 */
#include "game/ui/PausePanel.h"

#include "game/core/GameController.h"
#include "game/localization/LocID.h"
#include "game/localization/LocalizableLabel.h"
#include "game/localization/Localization.h"
#include "game/ui/UIText.h"

PausePanel* PausePanel::Instance = nullptr;

void PausePanel::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void PausePanel::SetUp()
{
    Show();
    // Without a controller the text falls back to level 1.
    const int level = GameController::Instance ? GameController::Instance->currentLevel : 1;
    if (!levelText) return;
    // "Chapter 3-Level 9": four levels a chapter, in the player's language.
    LocalizableLabel target(*levelText);
    const std::string format = Localization::GetEntry(&target, Loc::ID::Pause::ChapterLevelText, "Chapter {0}-Level {1}").Content;
    // Integer division groups the levels: level 9 gives (9 - 1) / 4 + 1 = 3, and level 4 is still
    // in chapter 1. The level number runs on across chapters.
    levelText->text = UIText::Format(format, {std::to_string((level - 1) / 4 + 1), std::to_string(level)});
}

void PausePanel::BackHome()
{
    Close();
    if (GameController::Instance) GameController::Instance->Close();
}

void PausePanel::SelectLevel()
{
    Close();
    if (GameController::Instance) GameController::Instance->ToLevelMenu();
}

void PausePanel::Retry()
{
    // The restart is asked for before the panel closes, the reverse of BackHome and SelectLevel.
    if (GameController::Instance) GameController::Instance->Retry();
    Close();
}

void PausePanel::Describe(qm::FieldTable<PausePanel>& f)
{
    f.Base<Panel>().Field("levelText", &PausePanel::levelText);
    f.Method("SetUp", &PausePanel::SetUp)
        .Method("BackHome", &PausePanel::BackHome)
        .Method("SelectLevel", &PausePanel::SelectLevel)
        .Method("Retry", &PausePanel::Retry)
        .Method("Setting", &PausePanel::Setting)
        .Method("Resume", &PausePanel::Resume);
}

QM_COMPONENT(PausePanel)
