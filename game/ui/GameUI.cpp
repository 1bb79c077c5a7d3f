#include "game/ui/GameUI.h"
#include "engine/scene/ComponentType.h"

#include "engine/core/Log.h"

GameUI* GameUI::Instance = nullptr;

void GameUI::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void GameUI::SetUp(int lvl, GameMode m)
{
    level = lvl;
    mode = m;
    shownResult = Result::None;
    resultCoins = 0;
    Show();
}

void GameUI::ShowResult(int lvl, int coins)
{
    shownResult = Result::Win;
    resultCoins = coins;
    qm::Log::Info("RESULT: level ", lvl, " won, ", coins, " coins");
}

void GameUI::ShowResultFail(int lvl, int coins)
{
    shownResult = Result::Lose;
    resultCoins = coins;
    qm::Log::Info("RESULT: level ", lvl, " lost");
}

QM_COMPONENT(GameUI)
