/*
 * Plays levels through GameController and checks what a win, a loss, a skip, a retry and a trip
 * home do to the saved progress, the panels, the camera and the loaded level. Most tests start the
 * game, write a level file, set the level up, and then call the end of the level directly instead
 * of playing it out. Progress is read back through PrefInfo, so records set by one step carry over
 * into the next within a test. Panels need simulated time to close before the flow goes on.
 */
#include <gtest/gtest.h>

#include "engine/store/PrefStore.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/PrefInfo.h"
#include "game/ui/BackGroundManager.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/MessagePanel.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/liquid/RockSpawner.h"
#include "game/ui/NewChallengePanel.h"
#include "game/ui/RatePanel.h"
#include "engine/render/Camera.h"
#include "game/core/CameraShake.h"
#include "support/GameFixture.h"
#include "support/SoundLog.h"

using namespace qm;

class LevelFlow : public test::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Marks the start-up estimate as done, so that StartGame leaves the IQ of 100 below alone
        // and the tests can measure steps from a known value.
        Prefs::SetInt("IQTest", 1);
        PrefInfo::SetIQ(100.0f);
    }
    GameController& Gc() { return *GameController::Instance; }
    // The file has to exist before SetUp, since a level without one ends in a panel instead of
    // play. StartGame must have run first, because Gc() dereferences the controller's instance.
    void Play(GameMode mode, int level)
    {
        WriteLevel(mode, level);
        Gc().SetUp(level, mode, false, false);
        RunFrames(2);
    }
};

TEST_F(LevelFlow, FirstWinUnlocksRecordsStarsAndRaisesIQButAReplayPaysTwoCoins)
{
    StartGame();
    PrefInfo::SetTotalUnlockedLevel(5, GameMode::Block);
    Play(GameMode::Block, 5);
    Gc().FinishLevel();
    EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 6);
    // The first digit is the stars, the second whether the level is open. Level 6 therefore reads
    // "01": opened by this win, not yet won.
    EXPECT_EQ(PrefInfo::GetLevelStats(5, GameMode::Block), "31");
    EXPECT_EQ(PrefInfo::GetLevelStats(6, GameMode::Block), "01");
    EXPECT_EQ(Gc().currentEarnedCoin, 30);
    EXPECT_GE(PrefInfo::GetIQ(), 100.35f);
    EXPECT_LE(PrefInfo::GetIQ(), 100.45f);
    EXPECT_EQ(GameUI::Instance->shownResult, GameUI::Result::Win);
    EXPECT_EQ(GameUI::Instance->resultCoins, 30);

    Gc().GameOver();
    EXPECT_EQ(GameUI::Instance->shownResult, GameUI::Result::Win) << "the first verdict stands";

    const float iq = PrefInfo::GetIQ();
    // Retry clears the verdict, so the second FinishLevel is accepted, but level 5 already has its
    // stars: it pays 2 coins instead of 30 and leaves the count and the IQ as they were.
    Gc().Retry();
    RunFrames(2);
    Gc().FinishLevel();
    EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 6);
    EXPECT_EQ(Gc().currentEarnedCoin, 2);
    EXPECT_FLOAT_EQ(PrefInfo::GetIQ(), iq);
}

TEST_F(LevelFlow, IQStepShrinksWithTheLevelNumber)
{
    StartGame();
    const struct { int level; float lo, hi; } cases[] = {{99, 0.35f, 0.45f}, {100, 0.15f, 0.25f}, {200, 0.05f, 0.1f}};
    for (auto& c : cases) {
        Play(GameMode::Block, c.level);
        // Read again in each pass, because the wins before it have already raised the IQ.
        const float before = PrefInfo::GetIQ();
        Gc().FinishLevel();
        // The slack absorbs float rounding, as a small step is taken as the difference of two
        // values near 100.
        EXPECT_GE(PrefInfo::GetIQ() - before, c.lo - 1e-4f) << c.level;
        EXPECT_LE(PrefInfo::GetIQ() - before, c.hi + 1e-4f) << c.level;
    }
}

TEST_F(LevelFlow, WinsAtUnlockPointsAnnounceChallengesAndTheLastOpenChallengeLevelFinishesIt)
{
    StartGame();
    PrefInfo::SetTotalUnlockedLevel(16, GameMode::Block);
    Play(GameMode::Block, 16);
    Gc().FinishLevel();
    EXPECT_TRUE(NewChallengePanel::Instance->IsShown());
    EXPECT_EQ(NewChallengePanel::Instance->currentMode, GameMode::Gold);
    // The announcement takes the place of the win result, which therefore must not have been
    // shown.
    EXPECT_EQ(GameUI::Instance->shownResult, GameUI::Result::None);
    NewChallengePanel::Instance->Close();
    RunSeconds(0.3f); // its closing animation

    // Level 22 is in the same unlock row as 16 but is not its first level, so the win ends in the
    // ordinary result.
    Play(GameMode::Block, 22);
    Gc().FinishLevel();
    EXPECT_FALSE(NewChallengePanel::Instance->IsShown());
    EXPECT_EQ(GameUI::Instance->shownResult, GameUI::Result::Win);

    // With 17 main levels unlocked Gold has exactly five levels open, which makes Gold 5 the last
    // one and its win the end of the challenge for now.
    PrefInfo::SetTotalUnlockedLevel(17, GameMode::Block);
    Play(GameMode::Gold, 5);
    Gc().FinishLevel();
    EXPECT_TRUE(FinishChallengePanel::Instance->IsShown());
    EXPECT_EQ(FinishChallengePanel::Instance->mode, GameMode::Gold);
}

TEST_F(LevelFlow, NextLevelOffersTheRatingOnceAtTheChosenLevelThenGoesOn)
{
    StartGame();
    // Level 11 must be on disk before the prompt closes, because closing it is what starts that
    // level.
    WriteLevel(GameMode::Block, 11);
    Play(GameMode::Block, 10);
    Gc().FinishLevel();
    Gc().NextLevel();
    RunFrames(2);
    EXPECT_TRUE(RatePanel::Instance->IsShown());
    EXPECT_EQ(Gc().currentLevel, 10);
    RatePanel::Instance->Close();
    RunSeconds(0.3f); // its closing animation
    EXPECT_EQ(Gc().currentLevel, 11);

    // The same step from level 10 is repeated with the rating recorded, so the preference alone
    // accounts for the missing prompt.
    Prefs::SetInt("Rate", 1);
    WriteLevel(GameMode::Block, 11);
    Play(GameMode::Block, 10);
    Gc().NextLevel();
    RunFrames(2);
    EXPECT_FALSE(RatePanel::Instance->IsShown()) << "a player who rated is never asked again";
    EXPECT_EQ(Gc().currentLevel, 11);
}

TEST_F(LevelFlow, AFirstWinRaisesTheUnlockedCountByOneWhereverItStandsAndAReplayLeavesIt)
{
    // A stars value of -1 leaves the record untouched, to cover a level with no entry at all.
    const struct { int unlocked, level, stars, expected; } cases[] = {
        {5, 5, 0, 6},   // the newest level
        {10, 5, 0, 11}, // a level below the count, never won: read, then one more
        {10, 5, 3, 10}, // won before
        {1, 1, -1, 2},  // a fresh record
    };
    StartGame();
    for (const auto& c : cases) {
        PrefInfo::SetTotalUnlockedLevel(c.unlocked, GameMode::Block);
        // The passes share one store, and the first has already won level 5. Writing 0 stars here
        // is what makes the second pass a first win again.
        if (c.stars >= 0) PrefInfo::SetLevelStats(c.level, GameMode::Block, c.stars, true);
        Play(GameMode::Block, c.level);
        Gc().FinishLevel();
        EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), c.expected) << c.unlocked << " unlocked, won " << c.level;
        EXPECT_EQ(PrefInfo::GetLevelStats(c.level, GameMode::Block), "31");
    }
}

TEST_F(LevelFlow, NextLevelStartsTheFollowingLevelAndAsksForARatingOnlyAtItsLevel)
{
    const struct { int from; bool asks; } cases[] = {{9, false}, {10, true}, {11, false}, {12, false}};
    StartGame();
    for (const auto& c : cases) {
        // Cleared in each pass, so that the level number alone decides whether the prompt appears.
        Prefs::SetInt("Rate", 0);
        WriteLevel(GameMode::Block, c.from + 1);
        Play(GameMode::Block, c.from);
        Gc().FinishLevel();
        Gc().NextLevel();
        RunFrames(2);
        EXPECT_EQ(RatePanel::Instance->IsShown(), c.asks) << "from level " << c.from;
        if (c.asks) {
            EXPECT_EQ(Gc().currentLevel, c.from) << "the next level waits for the prompt";
            RatePanel::Instance->Close();
            RunSeconds(0.3f);
        }
        // Holds on both paths: without a prompt the next level is already running, and with one it
        // has started once the panel closed.
        EXPECT_EQ(Gc().currentLevel, c.from + 1) << "from level " << c.from;
        EXPECT_FALSE(Gc().isLevelDone);
    }
}

TEST_F(LevelFlow, NextLevelAfterTheLastMainLevelShowsTheEndlessPanelAndGoesHome)
{
    StartGame();
    // 275 is the last main level, so there is no following file to write and NextLevel must end at
    // the panel.
    Play(GameMode::Block, 275);
    Gc().FinishLevel();
    Gc().NextLevel();
    EXPECT_TRUE(FinishEndlessPanel::Instance->IsShown());
    EXPECT_FALSE(GameUI::Instance->IsShown());
}

TEST_F(LevelFlow, HeartsRefillFromElapsedTimeButNeverFromAClockSetBack)
{
    // 65 minutes give two hearts and 29 give none, which fits one per half hour. Ten hours from
    // one heart stop at the full three. A negative age puts the last loss in the future, as after
    // a clock set back, and must neither add hearts nor take them.
    const struct { int hearts, minutesAgo, expected; } cases[] = {{0, 65, 2}, {0, 29, 0}, {1, 600, 3}, {2, -300, 2}, {0, -61, 0}};
    StartGame();
    for (auto& c : cases) {
        PrefInfo::SetHeart(c.hearts);
        PrefInfo::SetLastDieTime(WallClock::Now() - std::chrono::minutes(c.minutesAgo));
        Gc().CheckHeart();
        EXPECT_EQ(PrefInfo::GetHeart(), c.expected) << c.hearts << " hearts, " << c.minutesAgo << " minutes";
    }
}

TEST_F(LevelFlow, MainModeBackgroundChangesEveryFiveLevels)
{
    // Levels go in blocks of five and the four backgrounds wrap around: level 16 is in block (16 -
    // 1) / 5 = 3 and gets background 4, while 21 is in block 4 and starts again at 1.
    const struct { int level, background; } cases[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {16, 4}, {20, 4}, {21, 1}, {25, 1}};
    for (auto& c : cases) EXPECT_EQ(BackGroundManager::MainBackground(c.level), c.background) << c.level;
    StartGame();
    Play(GameMode::Block, 7);
    EXPECT_EQ(BackGroundManager::Instance->current, 2);
    Play(GameMode::Tower, 2);
    EXPECT_EQ(BackGroundManager::Instance->currentMode, static_cast<int>(GameMode::Tower));
}

TEST_F(LevelFlow, TheSameLevelTwiceLoadsOnceAndPlaysAFreshCopy)
{
    StartGame();
    Play(GameMode::Block, 3);
    LevelManager& lm = *Gc().levelManager;
    LevelMap* map = lm.selectedLevelMap;
    // Loads are counted apart from copies: a retry keeps the map object and the count and replaces
    // the content, whose name goes from map0 to map1. A different level number raises the count.
    EXPECT_EQ(lm.loadCount, 1);
    ASSERT_TRUE(map->content);
    EXPECT_EQ(map->content->name, "map0");
    EXPECT_EQ(map->node().GetChild(0)->object().name, "master");
    EXPECT_FALSE(map->tempMap->activeSelf());

    Gc().Retry();
    RunFrames(1);
    EXPECT_EQ(lm.loadCount, 1);
    EXPECT_EQ(lm.selectedLevelMap.Get(), map);
    EXPECT_EQ(map->content->name, "map1");
    // The old copy has to be gone after one frame, or two sets of the level's objects would share
    // the map.
    EXPECT_EQ(map->node().Find("map0"), nullptr);
    EXPECT_TRUE(map->dynamicContent->activeInHierarchy());

    Play(GameMode::Block, 4);
    EXPECT_EQ(lm.loadCount, 2);
    EXPECT_EQ(lm.selectedLevelMap->level, 4);
}

TEST_F(LevelFlow, TheEndZoomsOntoTheDecidingActorAndTheNextSetUpPutsTheViewBack)
{
    StartGame();
    Play(GameMode::Block, 3);
    ASSERT_TRUE(CameraShake::Instance);
    Camera* cam = Camera::Main(*scene);
    ASSERT_TRUE(cam);
    SceneObject* actor = scene->CreateObject("actor");
    actor->node().SetLocalPosition({1.5f, -2, 0});
    Gc().ZoomInCharacter(&actor->node());
    // The zoom from 5 to 2.5 takes about 1.7 s at 1.5 a second, so three seconds let it finish.
    RunSeconds(3);
    EXPECT_NEAR(cam->orthographicSize, 2.5f, 0.05f);
    const Vec3 rig = CameraShake::Instance->node().Position();
    EXPECT_NEAR(rig.x, 1.5f, 1e-4f);
    EXPECT_NEAR(rig.y, -2.25f, 1e-4f) << "a little below the actor, so its feet show";

    Gc().Retry();
    // One frame is enough because the view jumps back; a glide would still be on its way here.
    RunFrames(1);
    EXPECT_EQ(CameraShake::Instance->node().Position(), (Vec3{}));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.0f);
}

TEST_F(LevelFlow, FourthDestroyedGoldPieceLosesOnceAndItsSoundPlaysAtMostOnceIn0_7Seconds)
{
    StartGame();
    Play(GameMode::Block, 3);
    LevelMap* map = Gc().levelManager->selectedLevelMap;
    test::SoundLog heard;
    // Counts over the whole log at each call, so the numbers below are running totals and not the
    // sounds since the last check.
    auto destroyedSounds = [&] {
        int n = 0;
        for (const auto& e : heard.Entries()) {
            if (e.clip.rfind("coin_destroyed/", 0) == 0) {
                ++n;
                EXPECT_FLOAT_EQ(e.volume, 0.05f) << "a quiet crunch";
            }
        }
        return n;
    };
    for (int i = 0; i < 3; ++i) map->DestroyCoin();
    EXPECT_EQ(destroyedSounds(), 1) << "three pieces at once make one sound";
    EXPECT_FALSE(map->isFinished);
    // The sound's pause runs from the first piece. The fourth, at 0.6 s, loses the level in
    // silence, and the fifth, at 0.75 s, is heard although the decided level no longer counts it.
    RunSeconds(0.6f);
    map->DestroyCoin();
    EXPECT_EQ(destroyedSounds(), 1) << "still within 0.7 s of the first";
    EXPECT_TRUE(map->isFinished);
    // A verdict of -1 is a loss.
    EXPECT_EQ(Gc().verdict, -1);
    RunSeconds(0.15f);
    map->DestroyCoin();
    EXPECT_EQ(destroyedSounds(), 2) << "heard again once 0.7 s have passed";
    EXPECT_EQ(map->totalDestroyedCoin, 4) << "pieces are not counted once the level is decided";
}

TEST_F(LevelFlow, QuickSkipRecordsAndCreditsAtOnceAndMovesOn)
{
    StartGame();
    // The skip goes straight on to level 8, so its file has to be there beforehand.
    WriteLevel(GameMode::Block, 8);
    PrefInfo::SetTotalUnlockedLevel(7, GameMode::Block);
    Play(GameMode::Block, 7);
    Gc().QuickSkip();
    // The count, coins and stars are checked before any frame has run: the skip writes them within
    // the call, and just the move to level 8 is given a frame.
    EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 8);
    EXPECT_EQ(PrefInfo::GetCoin(), 30);
    EXPECT_EQ(PrefInfo::GetLevelStats(7, GameMode::Block), "31");
    RunFrames(1);
    EXPECT_EQ(Gc().currentLevel, 8);
}

TEST_F(LevelFlow, ALevelThatCannotBeLoadedIsNeverPlayedTheGameSaysSoAndGoesHome)
{
    // The three files fail at different depths: while parsing, for want of the master child, and
    // on a bad value in a collider deep inside an otherwise well-formed level. In each case no map
    // may be left half built.
    const struct { const char* name; const char* json; } cases[] = {
        {"not JSON", R"({"name": "Level", )"},
        {"no master copy", R"({"name": "Level", "components": [{"$type": "SimpleLevelMap"}]})"},
        {"a size below zero", R"({"name": "Level", "components": [{"$type": "SimpleLevelMap"}], "children": [{"name": "master", "children": [
            {"name": "Dynamic", "children": [{"name": "wall", "components": [{"$type": "BoxCollider2D", "size": [-2, 1]}]}]}]}]})"},
    };
    StartGame();
    for (const auto& c : cases) {
        assets.Write("levels/Block/Level 3.json", c.json);
        // The passes write to the same path, so the cached template must be dropped for the new
        // text to be read.
        Resources::Forget();
        Gc().SetUp(3, GameMode::Block, false, false);
        RunSeconds(0.6f);
        EXPECT_FALSE(Gc().levelManager->loadError.empty()) << c.name;
        EXPECT_EQ(Gc().levelManager->selectedLevelMap.Get(), nullptr) << c.name << ": nothing was built";
        EXPECT_FALSE(GameUI::Instance->IsShown()) << c.name;
        EXPECT_TRUE(MessagePanel::Instance->IsShown()) << c.name;
        EXPECT_TRUE(scene->Find("Game/Menu/Home")->activeInHierarchy()) << c.name << ": back at the home screen";
        MessagePanel::Instance->Close();
        // Lets the message finish closing, so that the next pass can't mistake it for its own.
        RunSeconds(0.5f);
    }
}

TEST_F(LevelFlow, GoingHomeTakesBackTheRocksLyingInTheLevel)
{
    StartGame();
    Play(GameMode::Block, 3);
    ASSERT_NE(RockSpawner::Instance, nullptr);
    // The rocks are built over a number of frames, so the test waits for them, with a limit that
    // keeps a stalled build from looping forever.
    for (int i = 0; i < 200 && !RockSpawner::Instance->IsBuilt(); ++i) RunFrames(1);
    SceneObject* rock = RockSpawner::Instance->Get(0);
    ASSERT_NE(rock, nullptr);
    rock->SetActive(true);
    Gc().Close();
    // The rock is switched off and not destroyed, which is why its pointer can still be read after
    // Close.
    EXPECT_FALSE(rock->activeSelf()) << "no rock of the left level lies over the home screen";
}
