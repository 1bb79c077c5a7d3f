// A level that has no file yet (the series grows level by level) is never
// played as an empty screen: the player is told more levels are coming and is
// back on the home screen, and nothing of the level is left running.
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/MenuController.h"
#include "support/GameFixture.h"

using namespace qm;

namespace {
class MissingLevel : public test::GameFixture {};
} // namespace

TEST_F(MissingLevel, ALevelWithNoFileSendsThePlayerHomeWithMoreLevelsComing)
{
    for (GameMode mode : {GameMode::Block, GameMode::Gold}) {
        SCOPED_TRACE(ModeName(mode));
        StartGame();
        GameController::Instance->SetUp(ModeLevelCount(mode), mode, false, false); // the last slot: never made yet
        RunFrames(30);
        ASSERT_NE(FinishEndlessPanel::Instance, nullptr);
        EXPECT_TRUE(FinishEndlessPanel::Instance->IsShown()) << "more levels are coming";
        EXPECT_FALSE(GameUI::Instance && GameUI::Instance->IsShown()) << "no in-game interface over an empty level";
        EXPECT_EQ(LevelManager::Instance->selectedLevelMap.Get(), nullptr);
        TearDown();
        SetUp();
    }
}