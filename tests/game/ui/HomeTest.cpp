// The home screen and the challenge modes, pressed as a player presses them: the
// play button, the mode buttons and their progress, the level picker's pages and
// locks, the announcement after the win that opens a mode, and the language switch.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "MenuStage.h"
#include "engine/core/WallClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/UIImage.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/PrefInfo.h"
#include "game/localization/Localization.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/BackGroundManager.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/Home.h"
#include "game/ui/LanguagePanel.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelChallengePanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/ModeButton.h"
#include "game/ui/NewChallengePanel.h"

using namespace qm;

namespace {

// Drives the home screen through taps on named interface objects and checks what the player then
// sees. A test seeds the player record through PrefInfo, writes the level files it will enter,
// calls StartAtHome, taps, and steps the scene with RunSeconds or RunFrames before it reads
// labels, panels and singletons. A level file has to exist before the press that leads into it,
// and each wait has to outlast the fade or panel movement it follows. Playing is the shared check
// that a level has really begun. The record, the language and the Instance pointers are shared
// state that the tests read directly.
class HomeScreen : public test::MenuStage {
protected:
    void TearDown() override
    {
        // The language is static and outlives a test. Two tests here switch it, and without this
        // reset a later test would find its English texts, such as "LEVEL 3 / 275", in another
        // language.
        if (Localization::CurrentLanguage() != "en") Localization::SwitchLanguage("en");
        MenuStage::TearDown();
    }
    GameController& Gc() { return *GameController::Instance; }
    /// The level that is being played (empty before the fade into it has set it up).
    bool Playing(GameMode mode, int level)
    {
        // The pointers are tested first because no map is selected before a level is set up. A
        // level that has been won no longer counts as playing, even while its map is still
        // selected.
        auto* lm = Gc().levelManager.Get();
        return lm && lm->selectedLevelMap && Gc().currentMode == mode && Gc().currentLevel == level && !Gc().isLevelDone;
    }
    static constexpr const char* PICKER = "Panels/LevelChallengePanel/Box/";
    // The index counts from zero and the object names from one with two digits: 8 gives L09 and 9
    // gives L10. The index is a place on the page, not a level number.
    std::string LevelButtonPath(int i) { return std::string(PICKER) + "Levels/L" + (i < 9 ? "0" : "") + std::to_string(i + 1); }
};

TEST_F(HomeScreen, ShowsThePlayersPlaceAndItsPlayButtonStartsTheUnlockedMainLevel)
{
    // The stored number is the next level to play, not the count of wins: 3 means that levels 1
    // and 2 are done.
    PrefInfo::SetTotalUnlockedLevel(3, GameMode::Block);
    WriteLevel(GameMode::Block, 3);
    StartAtHome();
    EXPECT_TRUE(Shown("Menu/Home"));
    EXPECT_EQ(Label("Menu/Home/LevelBoard/Text")->text, "LEVEL 3 / 275");
    EXPECT_EQ(BackGroundManager::Instance->current, 0) << "the home picture";

    TapOn("Menu/Home/PlayButton");
    EXPECT_TRUE(Home::Instance->isStarted);
    TapOn("Menu/Home/PlayButton"); // a second press while the first start runs changes nothing
    RunSeconds(3.5f);
    EXPECT_TRUE(Playing(GameMode::Block, 3));
    EXPECT_FALSE(Shown("Menu/Home")) << "the home screen hid itself";
    EXPECT_EQ(BackGroundManager::Instance->current, 1) << "levels 1 to 5 have the first main picture";
}

TEST_F(HomeScreen, WithoutAHeartThePlayAndModeButtonsOpenTheHeartPanelInstead)
{
    PrefInfo::SetHeart(0);
    // The loss has to be recent. With an old loss time the play button would credit the hearts
    // earned since then and start the level, as the next test shows.
    PrefInfo::SetLastDieTime(WallClock::Now());
    PrefInfo::SetTotalUnlockedLevel(40, GameMode::Block);
    WriteLevel(GameMode::Block, 40);
    StartAtHome();
    // Main level 40 lies past level 16, which opens the first mode, so a lock cannot be what stops
    // the mode button. Only the missing heart is left as the reason.
    for (const char* button : {"Menu/Home/PlayButton", "Menu/Home/Modes/Mode1"}) {
        TapOn(button);
        RunSeconds(0.5f);
        EXPECT_TRUE(HeartPanel::Instance->IsShown()) << button;
        EXPECT_FALSE(Home::Instance->isStarted) << button;
        EXPECT_FALSE(LevelChallengePanel::Instance->IsShown()) << button;
        // The panel is closed and given time to go before the next button is tried. Otherwise it
        // would already be shown and the second check would prove nothing.
        HeartPanel::Instance->Close();
        RunSeconds(0.5f);
    }
    // A start takes up to 3.5 seconds to show a level in these tests. With the two half seconds in
    // the loop, 4 seconds have passed since the last press, enough for a delayed start to appear.
    RunSeconds(3.0f);
    EXPECT_FALSE(Gc().levelManager->selectedLevelMap) << "no level was started";
}

TEST_F(HomeScreen, WithNoHeartButALossLongAgoPlayRefillsFromTheElapsedTimeAndStartsTheLevel)
{
    PrefInfo::SetHeart(0);
    // 65 minutes hold two whole half hours, so the stored 0 becomes at least 2 when the play
    // button is pressed.
    PrefInfo::SetLastDieTime(WallClock::Now() - std::chrono::minutes(65));
    PrefInfo::SetTotalUnlockedLevel(40, GameMode::Block);
    WriteLevel(GameMode::Block, 40);
    StartAtHome();
    TapOn("Menu/Home/PlayButton");
    RunSeconds(3.5f);
    EXPECT_FALSE(HeartPanel::Instance->IsShown());
    EXPECT_TRUE(Playing(GameMode::Block, 40));
    EXPECT_GE(PrefInfo::GetHeart(), 2) << "two half hours have passed";
}

TEST_F(HomeScreen, ShowsTheHeartsAndCoinsThePlayerHasWithTheTimeToTheNextHeart)
{
    // The stored hearts and the shown hearts differ once half an hour has passed since the loss:
    // the screen adds the earned refills to what it draws and leaves the record alone.
    struct Case {
        int stored;
        int minutesSinceLoss;
        int shown;
        const char* countdown; ///< empty at a full stock
    };
    // Shown hearts are the stored ones plus one for each full 30 minutes, at most three, and the
    // clock shows the rest of the running half hour. For 0 stored and 47 minutes that is 0 + 1
    // hearts and 30 - 17 = 13 minutes.
    const Case cases[] = {
        {3, 0, 3, ""},      // full: no clock
        {2, 0, 2, "30:00"}, // just lost one
        {0, 10, 0, "20:00"},
        {0, 47, 1, "13:00"}, // one refill has passed: the start of a level will credit it
        {1, 65, 3, ""},      // two refills: full again
    };
    PrefInfo::SetCoin(1250);
    StartAtHome();
    ASSERT_TRUE(Shown("Menu/Home/Status/Coins"));
    EXPECT_EQ(Label("Menu/Home/Status/Coins/Amount")->text, "1250");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " stored, lost " << c.minutesSinceLoss << " min ago");
        PrefInfo::SetHeart(c.stored);
        PrefInfo::SetLastDieTime(WallClock::Now() - std::chrono::minutes(c.minutesSinceLoss));
        RunSeconds(0.3f); // the home reads the record four times a second
        int filled = 0;
        // Shown counts as 0 or 1 in the sum. The Heart object inside a slot is what tells a filled
        // slot from an empty one.
        for (int i = 0; i < 3; ++i) filled += Shown("Menu/Home/Status/Hearts/Row/Slot" + std::to_string(i) + "/Heart");
        EXPECT_EQ(filled, c.shown);
        EXPECT_EQ(Label("Menu/Home/Status/HeartTime")->text, c.countdown);
        EXPECT_EQ(PrefInfo::GetHeart(), c.stored) << "showing the hearts writes nothing";
    }
    // The last case counts as a full stock, so a missing heart is staged again before the tap.
    PrefInfo::SetHeart(1);
    PrefInfo::SetLastDieTime(WallClock::Now());
    RunSeconds(0.3f);
    TapOn("Menu/Home/Status/Hearts");
    RunSeconds(0.5f);
    EXPECT_TRUE(HeartPanel::Instance->IsShown()) << "tapping the hearts opens the heart panel";
}

TEST_F(HomeScreen, ARepairedRecordIsToldOnceInThePlayersLanguageAndARecordThatCannotBeSavedIsToo)
{
    const std::string path = data.File("damaged.db");
    {
        // The store ends with this block, before its file is damaged. Japanese and level 7 are
        // values that can be recognised again after the repair.
        PrefStore s(path);
        s.SetString("Language", "jp");
        s.SetInt("TotalUnlockedLevel_Block", 7);
    }
    { // the file's first bytes wiped: SQLite no longer knows it
        // Opening for reading and writing together keeps the file's content, whereas writing alone
        // would empty it. The data behind the wiped bytes has to survive, or there would be
        // nothing to repair.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.write(std::string(100, '\0').data(), 100);
    }
    // The damaged store becomes the main one before the game starts, so that the home screen takes
    // its language, its progress and the news of the repair from it.
    PrefStore::SetMain(std::make_unique<PrefStore>(path));
    ASSERT_EQ(PrefStore::Main().GetHealth(), PrefStore::Health::Repaired);
    StartAtHome();
    RunSeconds(0.6f);
    ASSERT_TRUE(MessagePanel::Instance->IsShown());
    EXPECT_EQ(Label("Panels/MessagePanel/Box/Message")->text, "進行状況のデータが破損していたため修復しました。一部が失われている可能性があります。");
    EXPECT_EQ(Label("Menu/Home/LevelBoard/Text")->text, "レベル 7 / 275") << "the repaired record kept the language and the progress";
    TapOn("Panels/MessagePanel/Box/OkButton");
    RunSeconds(0.5f);
    // A new scene on the same store plays the part of a second start. Whatever remembers that the
    // message was told must therefore outlive the scene.
    scene = std::make_unique<Scene>();
    StartAtHome();
    RunSeconds(0.6f);
    EXPECT_FALSE(MessagePanel::Instance->IsShown()) << "told once";

    // The language is still Japanese at this point, and the next message is expected in English.
    Localization::SwitchLanguage("en");
    // The path leads through "afile", which is a plain file and not a folder, so no database can
    // be created there and the store has to keep its data in memory.
    PrefStore::SetMain(std::make_unique<PrefStore>(data.Write("afile", "x") + "/prefs.db"));
    ASSERT_EQ(PrefStore::Main().GetHealth(), PrefStore::Health::InMemory);
    scene = std::make_unique<Scene>();
    StartAtHome();
    RunSeconds(0.6f);
    ASSERT_TRUE(MessagePanel::Instance->IsShown());
    EXPECT_EQ(Label("Panels/MessagePanel/Box/Message")->text,
              "Your progress cannot be saved on this device. It will be kept until you close the game.");
}

TEST_F(HomeScreen, ModeButtonsShowProgressTheWaitingNoticeOrTheLevelThatOpensThem)
{
    // The label reads won levels over open levels. The won count is one less than the stored
    // number, so 4 gives 03 and 26 gives 25, and the notice shows while the first number is below
    // the second.
    const struct { int mainUnlocked, goldUnlocked; const char* text; bool notice; } cases[] = {
        {16, 1, "<sprite=4>Lv.16", false}, // locked until main level 16 is won
        {17, 4, "03/05", true},            // five open, three done: more wait
        {17, 6, "05/05", false},           // every open level done
        {263, 26, "25/60", true}};
    StartAtHome();
    for (const auto& c : cases) {
        PrefInfo::SetTotalUnlockedLevel(c.mainUnlocked, GameMode::Block);
        PrefInfo::SetTotalUnlockedLevel(c.goldUnlocked, GameMode::Gold);
        // Coming back to the home screen refreshes the buttons.
        Home::Instance->Deactive();
        Home::Instance->Show();
        RunFrames(2);
        EXPECT_EQ(Label("Menu/Home/Modes/Mode1/Progress/Label")->text, c.text) << c.mainUnlocked << "/" << c.goldUnlocked;
        EXPECT_EQ(Shown("Menu/Home/Modes/Mode1/Notice"), c.notice) << c.text;
        // The fourth mode is looked at only while it is locked. By main level 263 it is past its
        // level 124.
        if (c.mainUnlocked == 16) {
            EXPECT_EQ(Label("Menu/Home/Modes/Mode4/Progress/Label")->text, "<sprite=4>Lv.124");
        }
    }
}

TEST_F(HomeScreen, ALockedModeExplainsWhichMainLevelOpensIt)
{
    // Level 12 is below the 28 that the tower mode asks for, so the tap opens the picker with its
    // lock screen in place of the level buttons.
    PrefInfo::SetTotalUnlockedLevel(12, GameMode::Block);
    StartAtHome();
    TapOn("Menu/Home/Modes/Mode2");
    RunSeconds(0.5f);
    ASSERT_TRUE(LevelChallengePanel::Instance->IsShown());
    EXPECT_TRUE(Shown(std::string(PICKER) + "Locked"));
    EXPECT_FALSE(Shown(std::string(PICKER) + "Levels"));
    EXPECT_EQ(Label(std::string(PICKER) + "Header/Title")->text, "TOWER MODE");
    EXPECT_EQ(Label(std::string(PICKER) + "Locked/LockText")->text, "Reach level 28 in Normal Mode to unlock");
    EXPECT_EQ(Label(std::string(PICKER) + "Locked/NormalLevel/Text")->text, "LEVEL 12");

    WriteLevel(GameMode::Block, 12);
    TapOn(std::string(PICKER) + "Locked/PlayButton");
    RunSeconds(3.5f);
    EXPECT_TRUE(Playing(GameMode::Block, 12)) << "the lock screen's button plays the main series";
}

TEST_F(HomeScreen, TheLevelPickerPagesThroughTwentyLevelsAndALockedLevelSaysToKeepPlaying)
{
    PrefInfo::SetTotalUnlockedLevel(263, GameMode::Block); // sixty treasure levels open
    PrefInfo::SetTotalUnlockedLevel(26, GameMode::Gold);   // 25 won, level 26 next
    StartAtHome();
    TapOn("Menu/Home/Modes/Mode1");
    RunSeconds(0.5f);
    ASSERT_TRUE(LevelChallengePanel::Instance->IsShown());
    // The same twenty button objects serve each page and are relabelled, so a path such as L01
    // reads 21, then a question mark, then 1 in the course of this test.
    auto button = [&](int i) { return Obj(LevelButtonPath(i))->GetComponent<LevelButton>(); };
    // With twenty levels to a page, level 26 falls on page (26 - 1) / 20 = 1, counted from zero.
    // That page starts at level 21, so button 5 is level 26.
    EXPECT_EQ(LevelChallengePanel::Instance->current, 1) << "the page holding the next level";
    EXPECT_EQ(Label(LevelButtonPath(0) + "/Num")->text, "21");
    EXPECT_TRUE(button(5)->isSelected) << "level 26";
    EXPECT_FALSE(button(5)->isLocked);
    // Level 27 is among the sixty that the main series has opened, yet it stays locked until level
    // 26 is won.
    EXPECT_TRUE(button(6)->isLocked);
    EXPECT_EQ(Label(LevelButtonPath(6) + "/Num")->text, "?");

    TapOn(LevelButtonPath(9)); // level 30, not open yet
    RunSeconds(0.5f);
    ASSERT_TRUE(MessagePanel::Instance->IsShown());
    EXPECT_EQ(MessagePanel::Instance->messageText->text, "Keep playing to unlock");
    EXPECT_EQ(MessagePanel::Instance->titleText->text, "MESSAGE");
    // The message lies over the picker and would take the taps meant for the page buttons.
    MessagePanel::Instance->Close();
    RunSeconds(0.5f);

    TapOn(std::string(PICKER) + "Next");
    TapOn(std::string(PICKER) + "Next");
    EXPECT_EQ(LevelChallengePanel::Instance->current, 3) << "levels 61 to 70";
    EXPECT_EQ(Label(LevelButtonPath(0) + "/Num")->text, "?");
    EXPECT_TRUE(Shown(LevelButtonPath(9)));
    EXPECT_FALSE(Shown(LevelButtonPath(10))) << "there is no level 71";
    TapOn(std::string(PICKER) + "Next");
    EXPECT_EQ(LevelChallengePanel::Instance->current, 0) << "past the last page it wraps to the first";
    EXPECT_EQ(Label(LevelButtonPath(0) + "/Num")->text, "1");
    TapOn(std::string(PICKER) + "Prev");
    EXPECT_EQ(LevelChallengePanel::Instance->current, 3);

    // Two steps back from page 3 lead to page 1 with levels 21 to 40, where button 3 is level 24.
    TapOn(std::string(PICKER) + "Prev");
    TapOn(std::string(PICKER) + "Prev");
    WriteLevel(GameMode::Gold, 24);
    TapOn(LevelButtonPath(3)); // level 24, won before
    RunSeconds(3.5f);
    EXPECT_TRUE(Playing(GameMode::Gold, 24));
    EXPECT_EQ(BackGroundManager::Instance->currentMode, static_cast<int>(GameMode::Gold));
}

TEST_F(HomeScreen, WinningMainLevel16AnnouncesTheTreasureModeAndItsPlayButtonGoesThere)
{
    PrefInfo::SetTotalUnlockedLevel(16, GameMode::Block);
    WriteLevel(GameMode::Block, 16);
    // The announcement's play button goes straight into the first treasure level, so that file is
    // needed as well.
    WriteLevel(GameMode::Gold, 1);
    StartAtHome();
    TapOn("Menu/Home/PlayButton");
    RunSeconds(3.5f);
    ASSERT_TRUE(Playing(GameMode::Block, 16));
    // Finish is called on the map itself, which wins the level without solving it.
    Gc().levelManager->selectedLevelMap->Finish();
    RunSeconds(2.0f);
    ASSERT_TRUE(NewChallengePanel::Instance->IsShown());
    EXPECT_EQ(Label("Panels/NewChallengePanel/Box/Header/Title")->text, "TREASURE MODE");
    EXPECT_EQ(Label("Panels/NewChallengePanel/Box/Message")->text, "New mode unlocked!");
    EXPECT_EQ(Label("Panels/NewChallengePanel/Box/Level")->text, "LEVEL 17");

    // The extra second lets the panel finish opening, so the back key is tried on a panel at rest.
    RunSeconds(1.0f);
    BackButtonController::Instance->PressBack();
    RunSeconds(0.5f);
    EXPECT_TRUE(NewChallengePanel::Instance->IsShown()) << "the back key leaves the announcement open";

    TapOn("Panels/NewChallengePanel/Box/PlayNowButton");
    RunSeconds(0.5f);
    EXPECT_FALSE(NewChallengePanel::Instance->IsShown());
    EXPECT_TRUE(Playing(GameMode::Gold, 1));
}

TEST_F(HomeScreen, WinningTheLastOpenChallengeLevelOffersTheMainSeriesAndTheBackKeyTakesIt)
{
    PrefInfo::SetTotalUnlockedLevel(17, GameMode::Block);
    // Main level 17 opens five treasure levels and four of them are won. Winning the fifth leaves
    // no open one, which is what brings up this panel in place of another treasure level.
    PrefInfo::SetTotalUnlockedLevel(5, GameMode::Gold);
    WriteLevel(GameMode::Gold, 5);
    WriteLevel(GameMode::Block, 17);
    StartAtHome();
    TapOn("Menu/Home/Modes/Mode1");
    RunSeconds(0.5f);
    TapOn(LevelButtonPath(4)); // level 5, the last of the five open ones
    RunSeconds(3.5f);
    ASSERT_TRUE(Playing(GameMode::Gold, 5));
    Gc().levelManager->selectedLevelMap->Finish();
    RunSeconds(2.0f);
    ASSERT_TRUE(FinishChallengePanel::Instance->IsShown());
    EXPECT_EQ(Label("Panels/FinishChallengePanel/Box/Header/Title")->text, "TREASURE MODE");
    EXPECT_EQ(Label("Panels/FinishChallengePanel/Box/PlayButton/Label")->text, "PLAY NORMAL MODE\n<size=25><color=#4C8029>LEVEL 17");

    RunSeconds(1.0f);
    // Here the back key does what the panel's play button offers, unlike on the announcement of a
    // new mode, which ignores it.
    BackButtonController::Instance->PressBack();
    RunSeconds(0.5f);
    EXPECT_FALSE(FinishChallengePanel::Instance->IsShown());
    EXPECT_TRUE(Playing(GameMode::Block, 17));
}

TEST_F(HomeScreen, SwitchingLanguageRetextsTheHomeScreenAndTheModeNamesInTheLanguagesFont)
{
    PrefInfo::SetTotalUnlockedLevel(7, GameMode::Block);
    StartAtHome();
    EXPECT_EQ(Label("Menu/Home/Modes/Mode1/Name")->text, "TREASURE MODE");
    // The font is kept from before the switch, to show that Japanese changes it and that Russian
    // brings it back.
    const std::string latinFont = Label("Menu/Home/LevelBoard/Text")->font;

    LanguagePanel::Instance->SetUp(false);
    RunSeconds(0.5f);
    TapOn("Panels/LanguagePanel/Box/Holder/jp");
    // The choice is stored at the tap, while the panel is still open. This is also why the next
    // language can be tapped without opening the panel again.
    EXPECT_EQ(Prefs::GetString("Language"), "jp");
    EXPECT_EQ(Label("Menu/Home/LevelBoard/Text")->text, "レベル 7 / 275");
    EXPECT_EQ(Label("Menu/Home/Modes/Mode1/Name")->text, "トレジャーモード");
    EXPECT_EQ(Label("Menu/Home/PlayButton/Label")->text, "プレイ");
    EXPECT_EQ(Controller::MODE_NAMES[1], "トレジャーモード") << "the names the result and level panels show";
    EXPECT_NE(Label("Menu/Home/LevelBoard/Text")->font, latinFont) << "Japanese needs the CJK font";
    EXPECT_EQ(Label("Panels/LanguagePanel/Box/Holder/jp/Label")->color.r, 1.0f) << "the chosen language is highlighted";

    TapOn("Panels/LanguagePanel/Box/Holder/ru");
    EXPECT_EQ(Label("Menu/Home/LevelBoard/Text")->text, "УРОВЕНЬ 7 / 275");
    EXPECT_EQ(Label("Menu/Home/LevelBoard/Text")->font, latinFont);
}

} // namespace
