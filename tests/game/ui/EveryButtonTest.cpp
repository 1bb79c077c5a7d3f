// Every button the game shows, pressed once by a finger: one row per button with
// the state it is pressed in and what the player sees afterwards (a panel opens
// or closes, a level starts or restarts, the record changes, the home screen
// shows). A button wired to the wrong method, or to none, fails its row; a button
// that the game gains without a row here fails the coverage check at the end.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>

#include "MenuStage.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "game/actors/Character.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/PrefInfo.h"
#include "game/input/HandTut.h"
#include "game/input/TouchPin.h"
#include "game/localization/Localization.h"
#include "game/services/SocialManager.h"
#include "game/ui/LanguagePanel.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelChallengePanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/NewChallengePanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/QuitPanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/UINoInternetPanel.h"
#include "game/ui/UINotEnoughCoins.h"
#include "support/UiTap.h"

using namespace qm;

namespace {

/// Where a button is pressed from.
enum class From {
    Home,
    Level,          // main level 3, undecided
    LevelWithPin,   // main level 5, one pin to pull
    Win,            // the win panel of main level 3
    WinAtUnlock,    // the win panel of main level 22, which offers the treasure mode
    WinChallenge,   // the win panel of treasure level 2 with five treasure levels open
    WinChallenge10, // the same with ten open
    Loss,           // the lose panel of main level 3, hearts left
    LossChallenge,  // the lose panel of treasure level 2, hearts left
    LossLastHeart,  // the lose panel of main level 3 that took the last heart
    Pause, Settings, Languages, Rate, Hearts, Message, Quit, NoInternet, NotEnoughCoins,
    Picker,         // the treasure mode's level picker at its first page, levels 1 to 19 open
    PickerPage2,    // its second page
    LanguagesInVi,  // the language list while the game speaks Vietnamese
    PickerLocked,   // the tower mode's level picker, still locked
    NewChallenge, FinishChallenge, Endless,
};

// Row and EveryButton need each other: a row's check takes the fixture by reference, and the
// fixture takes Row as its parameter type. Both names are declared ahead to break that circle; the
// check only needs a reference, so the incomplete class is enough here.
class EveryButton;
struct Row;
// GoogleTest finds this overload by argument-dependent lookup when it prints a test's parameter.
// It is declared before the fixture so that a failing row is shown by its path rather than as raw
// bytes.
void PrintTo(const Row& row, std::ostream* os);
struct Row {
    // Used in three ways: as the place to tap, with "Game/" in front for the coverage check, and
    // without its first part as the test name.
    std::string path; // below Game/
    From from;
    std::string sees; // what the player sees, for the test name and messages
    // Runs after the tap and the wait. It gets the fixture, since the rows are built before there
    // is any stage to look at.
    std::function<void(EveryButton&)> check;
    // Rows whose button starts a level from the home screen or from a picker override this with
    // 3.5, because the level comes in behind a fade that one second does not outlast.
    float after = 1.0f; // seconds to let the tap's effects run
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.path << " (" << row.sees << ")"; }

// The fixture behind the table. Press brings the game into the row's state through Arrange, taps
// the button, lets time run and hands the fixture to the row's check. What the checks need is
// public, as they are plain lambdas outside the class.
class EveryButton : public test::MenuStage, public testing::WithParamInterface<Row> {
public:
    GameController& Gc() { return *GameController::Instance; }
    // True only for an undecided level with the in-game interface up. A level that has been won or
    // lost still has its map and number, so isLevelDone is what tells a restart from a level left
    // standing.
    bool Playing(GameMode mode, int level)
    {
        auto* lm = Gc().levelManager.Get();
        return lm && lm->selectedLevelMap && Gc().currentMode == mode && Gc().currentLevel == level && !Gc().isLevelDone &&
               Shown("Panels/GameUI");
    }
    // A panel lying over the home screen does not make this false; only the in-game interface
    // does. The row for the locked level 20 relies on that, expecting a message and the home
    // screen together.
    bool AtHome() { return Shown("Menu/Home") && !Shown("Panels/GameUI"); }
    bool PanelShown(const char* name) { return Shown(std::string("Panels/") + name); }
    // Null when there is no level manager or no level loaded, so the checks can ask at any moment.
    // The helpers that dereference it directly call Play first, which asserts that a level is
    // running.
    LevelMap* Map() { return Gc().levelManager ? Gc().levelManager->selectedLevelMap.Get() : nullptr; }
    /// The level's loose piece, which a fresh copy of the level puts back at its place.
    SceneObject* Piece() { return Map() && Map()->dynamicContent ? Map()->dynamicContent->node().Find("thing") ? &Map()->dynamicContent->node().Find("thing")->object() : nullptr : nullptr; }
    // Play leaves the piece at x 2.5, so finding it at exactly 0 shows that the map was replaced
    // by a new copy. Without a loose piece the answer is false, not true.
    bool LevelIsFresh() { return Piece() && Piece()->node().Position().x == 0 && !Gc().isLevelDone; }
    bool AdvertShown() { return scene->Find("RewardedAd") != nullptr; }
    // Sits through the whole advert. The 5.3 seconds have to outlast it, which the second
    // assertion confirms, and the last half second lets the reward take effect before the caller
    // looks at hearts, coins or levels.
    void WatchAdvert()
    {
        ASSERT_TRUE(AdvertShown()) << "an advert is on screen";
        RunSeconds(5.3f);
        ASSERT_FALSE(AdvertShown());
        RunSeconds(0.5f);
    }
    // Filled in by Press once the state is arranged, so coins earned while arranging it are
    // already in this number.
    int coinsBefore = 0;
    std::string Text(const std::string& path) { return Label(path)->text; }
    bool IsShown(const std::string& path) { return Shown(path); }

protected:
    void SetUp() override
    {
        MenuStage::SetUp();
        // The main levels the rows pass through: 3 is the usual start and 4 its successor, 12
        // belongs to the locked picker, 17 and 23 are where the treasure mode's win and lose
        // panels lead back to, and 22 is the win that offers the treasure mode.
        for (int level : {1, 3, 4, 12, 17, 22, 23}) WriteLevel(GameMode::Block, level);
        // Level 6 has a real hero above a floor, for the state that loses the last heart by
        // killing him. The floor is centred at y -3 and 0.4 high, so its top is at -2.8, just
        // below the hero's position at -2.
        assets.Write("levels/Block/Level 6.json", R"({"name": "Level", "components": [{"$type": "SimpleLevelMap"}],
            "children": [{"name": "master", "children": [{"name": "Dynamic", "children": [{"name": "thing"},
              {"template": "prefabs/Hero", "name": "hero", "position": [0, -2]}]},
              {"name": "floor", "position": [0, -3], "components": [{"$type": "BoxCollider2D", "size": [6, 0.4]}]}]}]})");
        // One file for each of the twenty buttons on the picker's first page. Levels 1 to 19 are
        // started by the rows added in the loop in Rows.
        for (int level = 1; level <= 20; ++level) WriteLevel(GameMode::Gold, level);
        WriteLevel(GameMode::Tower, 1);
        // Level 5 holds a pin named p1 for the hint button. The row looks it up by that name under
        // the Dynamic node, so renaming it here breaks the row there.
        assets.Write("levels/Block/Level 5.json", R"({"name": "Level 5", "components": [{"$type": "WaterLevelMap"}],
            "children": [{"name": "master", "children": [{"name": "Dynamic", "children": [{"name": "thing"},
              {"template": "prefabs/Pin", "name": "p1", "position": [-2, 0]}]}]}]})");
        PrefInfo::SetIQ(80.0f);
        // The quit request lives in static state that outlasts a test. Clearing it here and again
        // in TearDown keeps the quit button's row from deciding the result of the "game goes on"
        // row.
        Application::Reset();
    }
    void TearDown() override
    {
        Application::Reset();
        // The language is static too, and the language rows leave it changed. It goes back to
        // English while the stage still stands, before the base class takes the stage down.
        if (Localization::CurrentLanguage() != "en") Localization::SwitchLanguage("en");
        MenuStage::TearDown();
    }

    // Starts a level straight through the game controller, without the home screen's button and
    // fade, so two frames are enough. It then displaces the loose piece, which LevelIsFresh reads:
    // a restart must bring it back, while resuming from pause must leave it where it is.
    void Play(GameMode mode, int level)
    {
        Gc().SetUp(level, mode, false, false);
        RunFrames(2);
        ASSERT_TRUE(Playing(mode, level));
        // Move the loose piece, so that a restart shows.
        ASSERT_NE(Piece(), nullptr);
        Piece()->node().SetPosition({2.5f, 0, 0});
    }
    // Decides the level by calling Finish on the map instead of playing it. The 4.5 seconds cover
    // the staging between the verdict and the win panel; the buttons cannot be tapped earlier.
    void Win(GameMode mode, int level)
    {
        Play(mode, level);
        Map()->Finish();
        RunSeconds(4.5f);
        ASSERT_TRUE(PanelShown("ResultPanel"));
    }
    // The counterpart of Win through the map's Lose. The lose panel is up much sooner, within 1.6
    // seconds.
    void Lose(GameMode mode, int level)
    {
        Play(mode, level);
        Map()->Lose();
        RunSeconds(1.6f);
        ASSERT_TRUE(PanelShown("ResultPanelFail"));
    }
    // Opens nothing itself: the caller has already tapped a button or called the panel's SetUp or
    // Show. This waits out the opening and makes sure that the panel is up, so that a row fails
    // here, and not at its button, when its panel never came.
    void Open(Panel* panel)
    {
        ASSERT_NE(panel, nullptr);
        RunSeconds(0.6f);
        ASSERT_TRUE(panel->IsShown());
    }

    // Expects the home screen to be showing and main level 3 to be unlocked, as Press leaves them.
    // A state that needs another record writes it before the step that reads it, for example
    // before the win or before the picker opens.
    void Arrange(From from)
    {
        switch (from) {
        case From::Home: break;
        case From::Level: Play(GameMode::Block, 3); break;
        case From::LevelWithPin: Play(GameMode::Block, 5); break;
        case From::Win: PrefInfo::SetTotalUnlockedLevel(3, GameMode::Block); Win(GameMode::Block, 3); break;
        case From::WinAtUnlock: PrefInfo::SetTotalUnlockedLevel(22, GameMode::Block); Win(GameMode::Block, 22); break;
        // With main level 17 unlocked the win panel shows the big button to the main series. That
        // button must lead to level 17, the unlocked one, and not to the treasure level after 2.
        case From::WinChallenge: PrefInfo::SetTotalUnlockedLevel(17, GameMode::Block); Win(GameMode::Gold, 2); break;
        // Same win, but with main level 23 unlocked. The panel then offers two small buttons side
        // by side, one to main level 23 and one to treasure level 3, and each has its row.
        case From::WinChallenge10: PrefInfo::SetTotalUnlockedLevel(23, GameMode::Block); Win(GameMode::Gold, 2); break;
        case From::Loss: Lose(GameMode::Block, 3); break;
        case From::LossChallenge: PrefInfo::SetTotalUnlockedLevel(17, GameMode::Block); Lose(GameMode::Gold, 2); break;
        // Uses main level 6 and kills the hero instead of calling Lose, so the heart is lost the
        // way it is in play. Starting from one heart, the death must leave 0; the advert's row
        // then expects exactly 1.
        case From::LossLastHeart:
            PrefInfo::SetHeart(1);
            Play(GameMode::Block, 6);
            ASSERT_TRUE(Map()->hero);
            Map()->hero->Kill(Map()->hero->node().Position());
            // Longer than the wait in Lose, since the hero's death has to play out before the
            // panel comes.
            RunSeconds(3);
            ASSERT_TRUE(PanelShown("ResultPanelFail"));
            // Without this check the row for the advert could start from one heart and find one
            // heart afterwards, passing although nothing was given.
            ASSERT_EQ(PrefInfo::GetHeart(), 0);
            break;
        case From::Pause: Play(GameMode::Block, 3); PausePanel::Instance->SetUp(); Open(PausePanel::Instance); break;
        case From::Settings: TapOn("Menu/Home/Settings"); Open(SettingPanel::Instance); break;
        // The language button lies on the settings panel, so that panel needs its 0.6 seconds to
        // open before the second tap can reach it.
        case From::Languages: TapOn("Menu/Home/Settings"); RunSeconds(0.6f); TapOn("Panels/SettingPanel/Box/Language"); Open(LanguagePanel::Instance); break;
        case From::Rate: RatePanel::Instance->SetUp(); Open(RatePanel::Instance); break;
        // One heart is the starting point for the row that watches an advert and expects 2.
        case From::Hearts: PrefInfo::SetHeart(1); HeartPanel::Instance->SetUp(); Open(HeartPanel::Instance); break;
        case From::Message: MessagePanel::Instance->SetUp("You received 1 heart!", "MESSAGE", false); Open(MessagePanel::Instance); break;
        case From::Quit: QuitPanel::Instance->Show(); Open(QuitPanel::Instance); break;
        case From::NoInternet: UINoInternetPanel::instance->SetUp(); Open(UINoInternetPanel::instance); break;
        case From::NotEnoughCoins: UINotEnoughCoins::instance->SetUp(50); Open(UINotEnoughCoins::instance); break;
        case From::Picker:
            // Main level 275 is far enough for the treasure mode to be unlocked, so the picker
            // shows its level buttons and page arrows and not its locked notice.
            PrefInfo::SetTotalUnlockedLevel(275, GameMode::Block);
            PrefInfo::SetTotalUnlockedLevel(19, GameMode::Gold); // levels 1 to 19 open, 20 the next to win
            TapOn("Menu/Home/Modes/Mode1");
            Open(LevelChallengePanel::Instance);
            break;
        case From::PickerPage2:
            // Builds on the first-page state and turns the page with a real tap. The page index
            // counts from 0, so the second page is 1; were it still 0, the row for the back arrow
            // would find page one without the arrow doing anything.
            Arrange(From::Picker);
            TapOn("Panels/LevelChallengePanel/Box/Next");
            ASSERT_EQ(LevelChallengePanel::Instance->current, 1);
            break;
        // The row that chooses English starts here. From an English game it would pass even if its
        // button did nothing.
        case From::LanguagesInVi: Localization::SwitchLanguage("vi"); Arrange(From::Languages); break;
        // Main level 12 leaves the tower mode locked. The play button on the locked notice must
        // then start that same main level 12.
        case From::PickerLocked: PrefInfo::SetTotalUnlockedLevel(12, GameMode::Block); TapOn("Menu/Home/Modes/Mode2"); Open(LevelChallengePanel::Instance); break;
        // Main level 3 is the one just played and 4 is already unlocked, so the two buttons lead
        // to different places: treasure level 1 or main level 4.
        case From::NewChallenge: PrefInfo::SetTotalUnlockedLevel(4, GameMode::Block); Play(GameMode::Block, 3); NewChallengePanel::Instance->SetUp(GameMode::Gold); Open(NewChallengePanel::Instance); break;
        case From::FinishChallenge: FinishChallengePanel::Instance->SetUp(GameMode::Gold); Open(FinishChallengePanel::Instance); break;
        case From::Endless: FinishEndlessPanel::Instance->SetUp("More levels are coming every week\nStay tuned"); Open(FinishEndlessPanel::Instance); break;
        }
    }

public:
    // The order matters: the record is written before the home screen comes up, so that the screen
    // shows it, and the coins are read after the state is arranged, so that the check sees just
    // what the tap changed.
    void Press()
    {
        const Row& row = GetParam();
        PrefInfo::SetTotalUnlockedLevel(3, GameMode::Block);
        StartAtHome();
        Arrange(row.from);
        // A failed ASSERT leaves only the helper it stands in, and Arrange and Play are helpers.
        // Without this test the press would go on in a state that was never reached.
        if (HasFatalFailure()) return;
        coinsBefore = PrefInfo::GetCoin();
        // Tells a button that is hidden or wrongly named apart from one that is shown but does the
        // wrong thing.
        ASSERT_TRUE(Shown(row.path)) << row.path << " is on screen to be pressed";
        TapOn(row.path);
        RunSeconds(row.after);
        row.check(*this);
    }
};

TEST_P(EveryButton, DoesWhatItSays) { Press(); }

// Rows ----------------------------------------------------------------------

auto PanelClosed(const char* name)
{
    // The lambda keeps the bare pointer, not a copy of the text. That holds because the rows pass
    // string literals, which live as long as the program; the same goes for SwitchStored and
    // Language.
    return [name](EveryButton& t) { EXPECT_FALSE(t.PanelShown(name)) << name << " closed"; };
}
// On failure the message also gives the mode and level really being played, and whether it is
// decided or lacks its interface, since Playing folds these into one yes or no.
auto Plays(GameMode mode, int level)
{
    return [mode, level](EveryButton& t) {
        EXPECT_TRUE(t.Playing(mode, level)) << ModeName(mode) << " level " << level << " is being played; playing "
                                            << ModeName(t.Gc().currentMode) << " " << t.Gc().currentLevel
                                            << (t.Gc().isLevelDone ? ", decided" : "") << (t.IsShown("Panels/GameUI") ? "" : ", no HUD");
    };
}
// Tied to main level 3, so it suits only states that play that level: Level, Win, Loss and Pause.
auto Restarts()
{
    return [](EveryButton& t) {
        EXPECT_TRUE(t.Playing(GameMode::Block, 3));
        EXPECT_TRUE(t.LevelIsFresh()) << "the level's pieces are back in their places";
    };
}
auto Home()
{
    return [](EveryButton& t) { EXPECT_TRUE(t.AtHome()) << "the home screen shows"; };
}
// Wraps a check for buttons that pay out after an advert. The inner check is captured by value,
// because it runs long after the table that named it was built.
auto AdvertThen(std::function<void(EveryButton&)> then)
{
    return [then](EveryButton& t) {
        t.WatchAdvert();
        then(t);
    };
}
// The switches are stored as 0 or 1, and one tap must store the opposite of the default. With
// SoundOn and default 1 the check expects 0; if the tap stored nothing, the read would fall back
// to 1 and fail. LowSettings starts at 0 and must become 1.
auto SwitchStored(const char* key, int defaultValue)
{
    return [key, defaultValue](EveryButton&) { EXPECT_EQ(Prefs::GetInt(key, defaultValue), 1 - defaultValue) << key; };
}
// Looks at both the language in use and the stored choice, so a switch that would be lost at the
// next start fails as well.
auto Language(const char* code)
{
    return [code](EveryButton&) {
        EXPECT_EQ(Localization::CurrentLanguage(), code);
        EXPECT_EQ(Prefs::GetString("Language", ""), code);
    };
}

// Called once to make the tests and again by the coverage check, in the first case before any
// stage exists. It must therefore not touch an Instance while building; the lambdas do so when
// they run.
std::vector<Row> Rows()
{
    std::vector<Row> rows = {
        // The HUD.
        {"Panels/GameUI/TopBar/HomeButton", From::Level, "home", Home()},
        {"Panels/GameUI/BottomBar/RetryButton", From::Level, "the level restarts", Restarts()},
        {"Panels/GameUI/BottomBar/HintButton", From::LevelWithPin, "the hand points at the pin",
         [](EveryButton& t) {
             // The hint is right when the hand stands at the position the pin itself reports, not
             // merely when the hand is visible.
             ASSERT_NE(HandTut::Instance, nullptr);
             EXPECT_TRUE(HandTut::Instance->object().activeInHierarchy()) << "the hand shows";
             EXPECT_EQ(HandTut::Instance->node().LocalPosition(), t.Map()->dynamicContent->node().Find("p1")->object().GetComponent<TouchPin>()->GetPos());
         }},
        {"Panels/GameUI/BottomBar/SkipButton", From::Level, "an advert then the win",
         AdvertThen([](EveryButton&) { EXPECT_EQ(PrefInfo::GetLevelStats(3, GameMode::Block), "31") << "the level counts as won"; })},
        // Home.
        {"Menu/Home/Settings", From::Home, "the settings", [](EveryButton& t) { EXPECT_TRUE(t.PanelShown("SettingPanel")); }},
        {"Menu/Home/Status/Hearts", From::Home, "the heart panel", [](EveryButton& t) { EXPECT_TRUE(t.PanelShown("HeartPanel")); }},
        {"Menu/Home/PlayButton", From::Home, "the unlocked level starts", Plays(GameMode::Block, 3), 3.5f},
        {"Menu/Home/Modes/Mode1", From::Home, "the treasure picker",
         [](EveryButton& t) { EXPECT_TRUE(t.PanelShown("LevelChallengePanel")); EXPECT_EQ(LevelChallengePanel::Instance->currentMode, GameMode::Gold); }},
        {"Menu/Home/Modes/Mode2", From::Home, "the tower picker",
         [](EveryButton& t) { EXPECT_TRUE(t.PanelShown("LevelChallengePanel")); EXPECT_EQ(LevelChallengePanel::Instance->currentMode, GameMode::Tower); }},
        {"Menu/Home/Modes/Mode3", From::Home, "the goblin picker",
         [](EveryButton& t) { EXPECT_TRUE(t.PanelShown("LevelChallengePanel")); EXPECT_EQ(LevelChallengePanel::Instance->currentMode, GameMode::Goblin); }},
        {"Menu/Home/Modes/Mode4", From::Home, "the sword picker",
         [](EveryButton& t) { EXPECT_TRUE(t.PanelShown("LevelChallengePanel")); EXPECT_EQ(LevelChallengePanel::Instance->currentMode, GameMode::Sword); }},
        // The level picker.
        {"Panels/LevelChallengePanel/Box/Locked/PlayButton", From::PickerLocked, "the main level starts", Plays(GameMode::Block, 12), 3.5f},
        {"Panels/LevelChallengePanel/Box/Next", From::Picker, "the second page",
         [](EveryButton&) {
             // Pages and levels both count from 0 inside the panel. With twenty buttons to a page,
             // the first button of page index 1 holds level 20, which the player reads as 21.
             EXPECT_EQ(LevelChallengePanel::Instance->current, 1);
             EXPECT_EQ(LevelChallengePanel::Instance->buttons[0]->level + 1, 21) << "the first button is level 21";
         }},
        {"Panels/LevelChallengePanel/Box/Prev", From::PickerPage2, "the first page",
         [](EveryButton& t) { EXPECT_EQ(t.Text("Panels/LevelChallengePanel/Box/Levels/L01/Num"), "1"); }},
        {"Panels/LevelChallengePanel/Box/CloseButton", From::Picker, "home", PanelClosed("LevelChallengePanel")},
        // The win panel.
        {"Panels/ResultPanel/Box/NextBig", From::Win, "the next level", Plays(GameMode::Block, 4)},
        {"Panels/ResultPanel/Box/DoubleCoins", From::Win, "an advert then the coins doubled",
         AdvertThen([](EveryButton& t) { EXPECT_EQ(PrefInfo::GetCoin(), t.coinsBefore + 30); })},
        {"Panels/ResultPanel/Buttons/RetryButton", From::Win, "the level restarts", Restarts()},
        {"Panels/ResultPanel/Buttons/HomeButton", From::Win, "home", Home()},
        {"Panels/ResultPanel/ShareButton", From::Win, "a message with the game's link (no clipboard headless)",
         [](EveryButton& t) {
             // Asserted first, since the text is worth searching only when the message panel is
             // what came up. The link is taken from the SocialManager, so changing it there does
             // not break the row.
             ASSERT_TRUE(t.PanelShown("MessagePanel"));
             EXPECT_NE(MessagePanel::Instance->messageText->text.find(SocialManager::Instance->shareLink), std::string::npos);
         }},
        {"Panels/ResultPanel/Box/NewChallenge", From::WinAtUnlock, "the treasure mode", Plays(GameMode::Gold, 1)},
        {"Panels/ResultPanel/Box/PlayNormalBig", From::WinChallenge, "the main series", Plays(GameMode::Block, 17)},
        {"Panels/ResultPanel/Box/PlayNormalSmall", From::WinChallenge10, "the main series", Plays(GameMode::Block, 23)},
        {"Panels/ResultPanel/Box/NextSmall", From::WinChallenge10, "the next treasure level", Plays(GameMode::Gold, 3)},
        // The lose panel.
        {"Panels/ResultPanelFail/Box/RetryButton", From::Loss, "the level restarts", Restarts()},
        {"Panels/ResultPanelFail/Buttons/HomeButton", From::Loss, "home", Home()},
        {"Panels/ResultPanelFail/Box/SkipButton", From::Loss, "an advert then the next level",
         AdvertThen([](EveryButton& t) { EXPECT_EQ(PrefInfo::GetLevelStats(3, GameMode::Block), "31"); EXPECT_TRUE(t.Playing(GameMode::Block, 4)); })},
        {"Panels/ResultPanelFail/Box/PlayNormal", From::LossChallenge, "the main series", Plays(GameMode::Block, 17)},
        {"Panels/ResultPanelFail/Box/LiveButton/AdButton", From::LossLastHeart, "an advert then a heart",
         AdvertThen([](EveryButton&) { EXPECT_EQ(PrefInfo::GetHeart(), 1); })},
        // The pause panel.
        {"Panels/PausePanel/Box/ResumeButton", From::Pause, "play goes on",
         [](EveryButton& t) { EXPECT_FALSE(t.PanelShown("PausePanel")); EXPECT_TRUE(t.Playing(GameMode::Block, 3)); EXPECT_FALSE(t.LevelIsFresh()); }},
        {"Panels/PausePanel/Box/CloseButton", From::Pause, "play goes on",
         [](EveryButton& t) { EXPECT_FALSE(t.PanelShown("PausePanel")); EXPECT_TRUE(t.Playing(GameMode::Block, 3)); EXPECT_FALSE(t.LevelIsFresh()); }},
        {"Panels/PausePanel/Box/RetryButton", From::Pause, "the level restarts", Restarts()},
        {"Panels/PausePanel/Box/HomeButton", From::Pause, "home", Home()},
        // Settings.
        {"Panels/SettingPanel/Box/Sound/Switch", From::Settings, "sound off", SwitchStored("SoundOn", 1)},
        {"Panels/SettingPanel/Box/Music/Switch", From::Settings, "music off", SwitchStored("MusicOn", 1)},
        {"Panels/SettingPanel/Box/Vibration/Switch", From::Settings, "vibration off", SwitchStored("Vibration", 1)},
        {"Panels/SettingPanel/Box/Graphics/Switch", From::Settings, "low graphics on", SwitchStored("LowSettings", 0)},
        {"Panels/SettingPanel/Box/Shake/Switch", From::Settings, "screen shake off", SwitchStored("ShakeOn", 1)},
        {"Panels/SettingPanel/Box/Language", From::Settings, "the languages", [](EveryButton& t) { EXPECT_TRUE(t.PanelShown("LanguagePanel")); }},
        {"Panels/SettingPanel/Box/CloseButton", From::Settings, "closed", PanelClosed("SettingPanel")},
        {"Panels/LanguagePanel/Box/CloseButton", From::Languages, "closed", PanelClosed("LanguagePanel")},
        // Rating.
        {"Panels/RatePanel/Box/Body/LaterButton", From::Rate, "closed, asked again later",
         [](EveryButton& t) { EXPECT_FALSE(t.PanelShown("RatePanel")); EXPECT_EQ(Prefs::GetInt("Rate", 0), 0); }},
        {"Panels/RatePanel/Box/Body/RateButton", From::Rate, "nothing without a star",
         [](EveryButton& t) { EXPECT_TRUE(t.PanelShown("RatePanel")); EXPECT_EQ(Prefs::GetInt("Rate", 0), 0); }},
        // Small dialogs.
        {"Panels/HeartPanel/Box/GetHeartButton", From::Hearts, "an advert then a heart",
         AdvertThen([](EveryButton&) { EXPECT_EQ(PrefInfo::GetHeart(), 2); })},
        {"Panels/HeartPanel/Box/CloseButton", From::Hearts, "closed", PanelClosed("HeartPanel")},
        {"Panels/MessagePanel/Box/OkButton", From::Message, "closed", PanelClosed("MessagePanel")},
        {"Panels/MessagePanel/Box/CloseButton", From::Message, "closed", PanelClosed("MessagePanel")},
        {"Panels/QuitPanel/Box/NoButton", From::Quit, "closed, the game goes on",
         [](EveryButton& t) { EXPECT_FALSE(t.PanelShown("QuitPanel")); EXPECT_FALSE(Application::QuitRequested()); }},
        {"Panels/QuitPanel/Box/QuitButton", From::Quit, "the game ends", [](EveryButton&) { EXPECT_TRUE(Application::QuitRequested()); }},
        {"Panels/UINoInternetPanel/Box/OkButton", From::NoInternet, "closed", PanelClosed("UINoInternetPanel")},
        {"Panels/UINoInternetPanel/Box/CloseButton", From::NoInternet, "closed", PanelClosed("UINoInternetPanel")},
        {"Panels/UINotEnoughCoins/Box/OkButton", From::NotEnoughCoins, "closed", PanelClosed("UINotEnoughCoins")},
        {"Panels/UINotEnoughCoins/Box/CloseButton", From::NotEnoughCoins, "closed", PanelClosed("UINotEnoughCoins")},
        // Announcements.
        {"Panels/NewChallengePanel/Box/PlayNowButton", From::NewChallenge, "the treasure mode", Plays(GameMode::Gold, 1)},
        {"Panels/NewChallengePanel/Box/ContinueButton", From::NewChallenge, "the next main level", Plays(GameMode::Block, 4)},
        {"Panels/FinishChallengePanel/Box/PlayButton", From::FinishChallenge, "the main series", Plays(GameMode::Block, 3), 3.5f},
        {"Panels/FinishChallengePanel/Box/CloseButton", From::FinishChallenge, "the main series", Plays(GameMode::Block, 3), 3.5f},
        {"Panels/FinishEndlessPanel/Box/OkButton", From::Endless, "closed", PanelClosed("FinishEndlessPanel")},
        {"Panels/FinishEndlessPanel/Box/CloseButton", From::Endless, "closed", PanelClosed("FinishEndlessPanel")},
    };
    // The button names have two digits: 7 becomes "07" and so L07, while 12 stays L12. Each button
    // must start its own level, which catches two buttons wired to the same one.
    for (int i = 1; i <= 19; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        rows.push_back({"Panels/LevelChallengePanel/Box/Levels/L" + n, From::Picker, "treasure level " + std::to_string(i),
                        Plays(GameMode::Gold, i), 3.5f});
    }
    // With 19 levels open the twentieth button is still locked. It must answer with a message and
    // start nothing, so the home screen has to be there still.
    rows.push_back({"Panels/LevelChallengePanel/Box/Levels/L20", From::Picker, "a locked level says to keep playing", [](EveryButton& t) {
                        EXPECT_TRUE(t.PanelShown("MessagePanel"));
                        EXPECT_TRUE(t.AtHome());
                    }});
    // The codes double as names of the buttons under Holder and as the language codes expected
    // afterwards, so both must stay the same.
    for (const char* code : {"en", "vi", "es", "gm", "in", "ita", "jp", "kr", "ru"}) {
        rows.push_back({std::string("Panels/LanguagePanel/Box/Holder/") + code, std::string(code) == "en" ? From::LanguagesInVi : From::Languages, std::string("in ") + code, Language(code)});
    }
    // Choosing a star only records it and leaves the panel open. Stars count from 1, and each
    // lambda keeps its own copy of the loop variable.
    for (int star = 1; star <= 5; ++star) {
        rows.push_back({"Panels/RatePanel/Box/Body/Stars/Star" + std::to_string(star), From::Rate, std::to_string(star) + " stars",
                        [star](EveryButton& t) { EXPECT_EQ(RatePanel::Instance->currentStar, star); EXPECT_TRUE(t.PanelShown("RatePanel")); }});
    }
    return rows;
}

// Drops the first part of the path and turns the remaining separators into underscores:
// "Panels/PausePanel/Box/RetryButton" becomes "PausePanel_Box_RetryButton". GoogleTest wants names
// of letters, digits and underscores that are unique in the suite, so a second row for the same
// path would clash.
std::string RowName(const testing::TestParamInfo<Row>& info)
{
    std::string name = info.param.path.substr(info.param.path.find('/') + 1);
    for (char& c : name) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Game, EveryButton, testing::ValuesIn(Rows()), RowName);

// Every button of the game scene has its row.
class ButtonCoverage : public test::MenuStage {};

// Walks the tree depth first and notes the full path of each object with a Button. It does not ask
// whether an object is active, so buttons on closed panels are found from the home screen too.
void CollectButtons(SceneObject& o, std::set<std::string>& out)
{
    if (o.GetComponent<Button>()) out.insert(o.Path());
    for (Node* c : o.node().Children()) CollectButtons(c->object(), out);
}

TEST_F(ButtonCoverage, EveryButtonOfEveryPanelAndOfTheHudHasARow)
{
    StartAtHome();
    std::set<std::string> buttons;
    CollectButtons(*scene->Find("Game"), buttons);
    std::set<std::string> covered;
    // The walk starts at the object Game, so its paths begin with that name, while the rows leave
    // it out.
    for (const Row& r : Rows()) covered.insert("Game/" + r.path);
    // If the walk found nothing, the loop below would have nothing to check and the test would
    // pass; the lower bound prevents that.
    EXPECT_GT(buttons.size(), 60u) << "the game's buttons were found";
    // Checks one direction only. A row whose button is gone fails in Press, where its path is not
    // on screen.
    for (const std::string& b : buttons) EXPECT_TRUE(covered.count(b)) << b << " has no row in the button table";
}

} // namespace
