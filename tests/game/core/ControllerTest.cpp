/*
 * Starts the whole game on prepared preferences and checks what start-up leaves behind: the
 * repaired unlock records, the one-time IQ estimate, the frame rate and the home screen. Table
 * tests cover the static rules that tie challenge levels to main-level progress. The last tests
 * ask for levels that exist and levels that don't, and follow the fade that leads from the home
 * screen into play. Preferences have to be written before StartGame wherever a test is about
 * start-up.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/render/SpriteView.h"

#include "engine/store/PrefStore.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/PrefInfo.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/GameUI.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/ui/Home.h"
#include "game/ui/MenuController.h"
#include "support/GameFixture.h"

using namespace qm;
using ControllerStart = test::GameFixture;

TEST_F(ControllerStart, FirstRunOnlyMarksTheRepairAndEstimatesOneIQStep)
{
    // Set to something other than 60 first, so that the check at the end proves start-up changed
    // it.
    Application::SetTargetFrameRate(30);
    StartGame();
    EXPECT_EQ(Prefs::GetInt("CheckBug"), 1);
    EXPECT_EQ(Prefs::GetInt("IQTest"), 1);
    EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 1);
    // The band is 0.35 to 0.45 above 80, as wide as the step expected for a win on level 99 in
    // GameControllerTest.cpp.
    EXPECT_GE(PrefInfo::GetIQ(), 80.35f);
    EXPECT_LE(PrefInfo::GetIQ(), 80.45f);
    EXPECT_TRUE(MenuController::Instance->HomeShown());
    EXPECT_EQ(Application::TargetFrameRate(), 60) << "the game runs at 60 frames a second";
}

TEST_F(ControllerStart, RepairOpensUpToTheLastWonMainLevelButLooksNoHigherThan150)
{
    PrefInfo::SetLevelStats(40, GameMode::Block, 1, true);
    // Level 160 lies beyond the search, so the repair stops at 40 and opens 41; a search without
    // the limit would open 161.
    PrefInfo::SetLevelStats(160, GameMode::Block, 3, true);
    Prefs::SetInt("IQTest", 1);
    StartGame();
    EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 41);
    // Level 40 was stored with one star, yet it reads "31" like the others: the repair writes
    // three stars over what was there.
    for (int level : {1, 20, 40}) EXPECT_EQ(PrefInfo::GetLevelStats(level, GameMode::Block), "31") << level;
    EXPECT_EQ(PrefInfo::GetLevelStats(41, GameMode::Block), "00");
    EXPECT_FLOAT_EQ(PrefInfo::GetIQ(), 85.0f) << "the estimate runs only once";
}

TEST(ControllerTables, IsAtUnlockLevel)
{
    const struct { int level, row; bool first; } cases[] = {{16, 0, true}, {22, 0, false}, {17, -1, false}, {124, 3, true},
                                                           {28, 1, true}, {46, 2, false}, {298, 3, false}};
    for (auto& c : cases) {
        // Starts as the opposite of the expected answer, so the function has to write it even when
        // it finds no row, as for level 17.
        bool first = !c.first;
        EXPECT_EQ(Controller::IsAtUnlockLevel(c.level, first), c.row) << c.level;
        EXPECT_EQ(first, c.first) << c.level;
    }
}

TEST_F(ControllerStart, GetMaxLevelOpensFiveLevelsPerPassedEntry)
{
    // An entry counts once the main game has moved past it: with 16 unlocked Gold has nothing,
    // with 17 it has five levels, and with 23 both 16 and 22 are behind, which makes ten.
    const struct { GameMode mode; int mainUnlocked, expected; } cases[] = {
        {GameMode::Gold, 16, 0}, {GameMode::Gold, 17, 5}, {GameMode::Gold, 23, 10}, {GameMode::Gold, 263, 60},
        {GameMode::Gold, 275, 60}, {GameMode::Goblin, 275, 50}, {GameMode::Sword, 275, 50}, {GameMode::Tower, 1, 0}};
    for (auto& c : cases) {
        PrefInfo::SetTotalUnlockedLevel(c.mainUnlocked, GameMode::Block);
        EXPECT_EQ(Controller::GetMaxLevel(c.mode), c.expected) << ModeName(c.mode) << " at " << c.mainUnlocked;
    }
}

TEST_F(ControllerStart, ALevelNotShippedYetSaysMoreAreComingAndGoesHomeInsteadOfPlayingNothing)
{
    WriteLevel(GameMode::Block, 3);
    StartGame();
    // The next level after the last one written: the catalogue has room for it, the files not yet.
    GameController::Instance->SetUp(274, GameMode::Block, false, false);
    RunFrames(2);
    EXPECT_TRUE(FinishEndlessPanel::Instance->IsShown());
    EXPECT_EQ(LevelManager::Instance->selectedLevelMap.Get(), nullptr);
    EXPECT_FALSE(GameUI::Instance && GameUI::Instance->IsShown()) << "no in-game interface over an empty level";
    GameController::Instance->SetUp(3, GameMode::Block, false, false);
    RunFrames(2);
    EXPECT_NE(LevelManager::Instance->selectedLevelMap.Get(), nullptr) << "a shipped level still plays";
}

TEST_F(ControllerStart, PlayChallengeFadesIntoTheLevelOrShowsTheEndlessPanelPastTheLast)
{
    WriteLevel(GameMode::Block, 3);
    StartGame();
    // The main mode ends at 275, so 276 must bring up the panel without marking the home screen as
    // started.
    Controller::Instance->PlayChallenge(276, GameMode::Block);
    EXPECT_TRUE(FinishEndlessPanel::Instance->IsShown());
    EXPECT_EQ(FinishEndlessPanel::Instance->message, "More levels are coming every week\nStay tuned");
    EXPECT_FALSE(Home::Instance->isStarted);

    Controller::Instance->PlayChallenge(3, GameMode::Block);
    EXPECT_TRUE(Home::Instance->isStarted);
    // Two seconds in, the cover is still fading in and pins can't be drawn; at three the level is
    // set up and playable; at four and a half the cover is clear and its object switched off.
    RunSeconds(2.0f);
    EXPECT_FALSE(GameController::Instance->canDrawPin) << "the level waits for the screen to go black";
    const SpriteView* cover = Controller::Instance->loading->node().GetChild(0)->object().GetComponent<SpriteView>();
    ASSERT_TRUE(cover);
    EXPECT_TRUE(Controller::Instance->loading->activeSelf());
    EXPECT_GT(cover->color.a, 0.0f) << "the black cover is fading in";
    RunSeconds(1.0f);
    EXPECT_EQ(GameController::Instance->currentLevel, 3);
    EXPECT_TRUE(GameController::Instance->canDrawPin);
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(cover->color.a, 0.0f);
    EXPECT_FALSE(Controller::Instance->loading->activeSelf());
}
