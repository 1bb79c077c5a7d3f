// A new player's way through the screens, pressed as a finger and the back key
// press them: leaving a level for home or a retry leaves nothing of it behind,
// the camera is back to its level view whenever the home screen shows, the
// in-game interface comes in with the level, the back key closes the pausing
// panels and asks before quitting, and a language switch re-texts what is open.
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuStage.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/RewardedAds.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/core/CameraShake.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/PrefInfo.h"
#include "game/hazards/EffectManager.h"
#include "game/input/HandTut.h"
#include "game/localization/LocID.h"
#include "game/localization/Localization.h"
#include "game/ui/GameUI.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/LanguagePanel.h"
#include "game/ui/LevelChallengePanel.h"
#include "game/ui/MenuController.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/QuitPanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

namespace {

// Shared ground for these tests: shortcuts to the running game, a writer for a level with a hero,
// and the few moves a player makes.
class Flow : public test::MenuStage {
protected:
    void TearDown() override
    {
        Application::Reset();
        // Some tests end in Russian or Japanese. The language outlives the stage, so it is set
        // back to English for the next test.
        if (Localization::CurrentLanguage() != "en") Localization::SwitchLanguage("en");
        MenuStage::TearDown();
    }
    GameController& Gc() { return *GameController::Instance; }
    // Needs a loaded level, as nothing here is tested for null.
    LevelMap& Map() { return *Gc().levelManager->selectedLevelMap; }

    /// Writes main level `level` with a hero standing on a floor (the actor the win zooms to).
    void WriteHeroLevel(int level)
    {
        // The hero stands at x 1.5, off the middle, so a zoom onto him moves the camera as well as
        // narrowing it. The floor is 6 wide around 0, reaching from -3 to 3, and so carries him.
        assets.Write("levels/Block/Level " + std::to_string(level) + ".json",
                     R"({"name": "Level", "components": [{"$type": "SimpleLevelMap"}],
                         "children": [{"name": "master", "children": [{"name": "Dynamic", "children": [
                           {"template": "prefabs/Hero", "name": "hero", "position": [1.5, -2]}]},
                           {"name": "floor", "position": [0, -3], "components": [{"$type": "BoxCollider2D", "size": [6, 0.4]}]}]}]})");
        // Makes the game read the file just written instead of a copy it may have loaded before.
        Resources::Forget();
    }
    /// From the home screen's play button into the level, past its fade.
    void PlayFromHome()
    {
        TapOn("Menu/Home/PlayButton");
        RunSeconds(3.5f);
    }
    // Sends the key through the input system, as the device would, and runs two frames so that the
    // game has handled it when the caller goes on.
    void Back()
    {
        scene->System<InputSystem>().BackKey();
        RunFrames(2);
    }
    float CameraSize() { return CameraShake::Instance->cameras[0]->orthographicSize; }
    // The effects source is found by its place as the first child of the sound manager; the lava
    // loop is read below as the third. Reordering those children breaks the tests.
    static AudioSource& Effects() { return *SoundManager::Instance->node().GetChild(0)->object().GetComponent<AudioSource>(); }
    // Counts just the effects that are active along with their parents, so effects kept switched
    // off for later use do not count.
    static int EffectsInPlay()
    {
        int n = 0;
        for (EffectAbstract* e : EffectManager::Instance->GetComponentsInChildren<EffectAbstract>(false)) n += e->object().activeInHierarchy() ? 1 : 0;
        return n;
    }
};

TEST_F(Flow, HomeAfterAWinShowsTheLevelViewAndSoDoesTheNextStart)
{
    // The play button starts the unlocked level, so this has to name the level that is written
    // next.
    PrefInfo::SetTotalUnlockedLevel(2, GameMode::Block);
    WriteHeroLevel(2);
    StartAtHome();
    // Measured before anything zooms; the rest of the test compares against this size.
    const float levelSize = CameraSize();
    PlayFromHome();
    Map().Finish();
    RunSeconds(4.0f); // the verdict, the 1.5 s staging, the zoom onto the hero, the win panel
    ASSERT_TRUE(ResultPanel::Instance->IsShown());
    // Makes sure that there was a zoom to undo. Without one, the check at home would pass whether
    // or not the camera is reset.
    ASSERT_LT(CameraSize(), levelSize - 1) << "the win zooms in";
    TapOn("Panels/ResultPanel/Buttons/HomeButton");
    RunSeconds(0.5f);
    ASSERT_TRUE(MenuController::Instance->HomeShown());
    EXPECT_FLOAT_EQ(CameraSize(), levelSize);
    // The size alone is not enough: the zoom also moved the camera towards the hero, so its
    // position must be back at the origin.
    EXPECT_LT(CameraShake::Instance->node().Position().Length(), 1e-4f);

    TapOn("Menu/Home/PlayButton"); // the next start fades from the same view
    // Looks at each of the ninety frames, since a zoom left over for a moment at the start of the
    // fade would be gone by the end.
    for (int i = 0; i < 90; ++i) {
        RunFrames(1);
        ASSERT_FLOAT_EQ(CameraSize(), levelSize) << "frame " << i;
    }
}

// One way out of a level: the button pressed and whether the home screen must show afterwards. A
// retry leaves the level too, but stays in play.
struct LeaveCase {
    const char* name;
    const char* button;
    bool home;
};
class LeavingALevel : public Flow, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingALevel, TakesItsHandSmokeAndSoundsAlong)
{
    WriteLevel(GameMode::Block, 1);
    StartAtHome();
    PlayFromHome();
    // What level 1 starts outside its own objects: the tutorial hand on its pin, smoke, the lava
    // loop, an effect sound and one still waiting for its delay.
    HandTut::Instance->SetUp({0.5f, 0.5f, 0});
    EffectManager::Instance->Get(0)->Active(Vec3{0, 0, 0});
    SoundManager::Instance->PlayLavaSource();
    SoundManager::Instance->PlaySFX(SFX::slice, 1, 0);
    // Still waiting when the button is pressed. Its half second runs out within the one second
    // waited below, so if leaving did not cancel it, it would have started by the time the sounds
    // are checked.
    SoundManager::Instance->PlaySFX(SFX::slice, 1, 0.5f);
    RunFrames(2);
    // Proves that the hand and the smoke were really there, so that finding neither afterwards
    // means something.
    ASSERT_TRUE(HandTut::Instance->object().activeSelf());
    ASSERT_GT(EffectsInPlay(), 0);

    TapOn(GetParam().button);
    RunSeconds(1.0f);
    EXPECT_EQ(MenuController::Instance->HomeShown(), GetParam().home);
    EXPECT_FALSE(HandTut::Instance->object().activeSelf()) << "the hand keeps tapping";
    EXPECT_EQ(EffectsInPlay(), 0) << "smoke of the level goes on";
    EXPECT_FALSE(SoundManager::Instance->node().GetChild(2)->object().GetComponent<AudioSource>()->IsPlaying()) << "lava loop";
    // Compared by clip name, so that other sounds may be playing, such as one for the button
    // itself.
    const std::string slice = SoundManager::Instance->soundLibrary.GetClip(SFX::slice).Name();
    for (const auto& shot : Effects().OneShots()) EXPECT_NE(shot.clip.Name(), slice) << "the level's sound outlives it";
}

INSTANTIATE_TEST_SUITE_P(Flow, LeavingALevel,
                         testing::Values(LeaveCase{"Home", "Panels/GameUI/TopBar/HomeButton", true},
                                         LeaveCase{"Retry", "Panels/GameUI/BottomBar/RetryButton", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Flow, TheInterfaceComesInWithTheLevelNotOverTheBlack)
{
    WriteLevel(GameMode::Block, 1);
    StartAtHome();
    TapOn("Menu/Home/PlayButton");
    auto* hud = GameUI::Instance->GetComponent<RectTransform>();
    int coveredFrames = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        RunFrames(1);
        const float cover = Controller::Instance->fadeAlpha;
        // Only the frames in which the interface is up and some black remains matter: before that
        // it is hidden, after that nothing covers the level.
        if (!GameUI::Instance->IsShown() || cover <= 0) continue;
        ++coveredFrames;
        // The interface may be no more opaque than the black has cleared, plus a small margin.
        // With the black at 0.6 it may reach 0.45; at full opacity it would stand out on a dark
        // screen.
        EXPECT_LE(hud->EffectiveAlpha(), 1 - cover + 0.05f) << "frame " << i << ": the interface stands on the black";
    }
    // Guards against a run in which the loop skipped its frames and so compared nothing.
    EXPECT_GT(coveredFrames, 10) << "the level is faded in with the interface up";
    EXPECT_FLOAT_EQ(hud->EffectiveAlpha(), 1.0f);
}

TEST_F(Flow, NoFrameIsEmptyFromStartUpToTheHomeNorFromPlayToTheLevel)
{
    // Something always stands on the screen: the start-up title, the home, the black cover or the level.
    WriteLevel(GameMode::Block, 1);
    // How much of the picture an object fills: 0 when it is missing or inactive anywhere up its
    // parents, its effective opacity when it has a RectTransform, and 1 otherwise.
    auto alpha = [&](SceneObject* o) {
        auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
        return !o || !o->activeInHierarchy() ? 0.0f : rt ? rt->EffectiveAlpha() : 1.0f;
    };
    auto levelShown = [&] {
        LevelMap* m = Gc().levelManager ? Gc().levelManager->selectedLevelMap.Get() : nullptr;
        return m && m->content && m->content->activeInHierarchy();
    };
    // Loads the scene directly instead of using StartAtHome, because the frames on the way to the
    // home screen are what is being watched.
    scene->LoadScene(*Resources::LoadTemplate("scenes/Game"));
    int frame = 0;
    // Stops once the controller reports ready, or after 400 frames so that a start that hangs ends
    // the loop. The controller does not exist in the first frames, hence the null test.
    for (; frame < 400 && !(Controller::Instance && Controller::Instance->isReady); ++frame) {
        RunFrames(1);
        if (frame < 2) continue; // the scene's own first frames wire it up
        EXPECT_GT(alpha(Obj("LoadingObj/Title")) + alpha(Obj("Menu/Home")), 0.0f) << "start-up frame " << frame << " shows only sky";
    }
    ASSERT_TRUE(Controller::Instance->isReady);
    RunSeconds(0.5f);
    EXPECT_FALSE(Obj("LoadingObj")->activeSelf()) << "the start-up picture has gone under the home";

    TapOn("Menu/Home/PlayButton");
    int covered = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        RunFrames(1);
        const float cover = Controller::Instance->fadeAlpha;
        // Counts the frames of nearly full black. The check below adds home and black: 0.4 and 0.5
        // make 0.9 and pass, 0.4 and 0.4 make 0.8 and fail, unless the level already shows
        // through.
        covered += cover > 0.99f ? 1 : 0;
        // The home fades as the black comes up: together they always fill the picture.
        EXPECT_TRUE(alpha(Obj("Menu/Home")) + cover > 0.85f || (levelShown() && cover < 1))
            << "frame " << i << " after PLAY is empty: home " << alpha(Obj("Menu/Home")) << ", black " << cover;
    }
    EXPECT_GT(covered, 10) << "the set-up happens under the black";
    EXPECT_TRUE(levelShown());
    EXPECT_FALSE(Obj("Menu/Home")->activeInHierarchy());
}

TEST_F(Flow, WhileALevelStartFadesInTheHomeTakesNoMoreTaps)
{
    WriteLevel(GameMode::Block, 1);
    StartAtHome();
    TapOn("Menu/Home/PlayButton");
    // Half a second in, the fade is running but the home screen is still visible, which is when a
    // second tap by the player could land.
    RunSeconds(0.5f);
    ASSERT_TRUE(Obj("Menu/Home")->activeInHierarchy()) << "the home is still on screen";
    for (const char* button : {"Menu/Home/Settings", "Menu/Home/Status/Hearts", "Menu/Home/Modes/Mode1"}) TapOn(button);
    // Lets the start finish before looking, so that a panel opened late is noticed too, and level
    // 1 must have come up undisturbed.
    RunSeconds(3.5f);
    EXPECT_FALSE(SettingPanel::Instance->IsShown());
    EXPECT_FALSE(HeartPanel::Instance->IsShown());
    EXPECT_FALSE(LevelChallengePanel::Instance->IsShown());
    EXPECT_EQ(Gc().currentLevel, 1);
    EXPECT_FALSE(Gc().isLevelDone);
}

TEST_F(Flow, TheBackKeyClosesSettingsAndLanguageOpenedFromHomeWhileTheGameStaysPaused)
{
    StartAtHome();
    TapOn("Menu/Home/Settings");
    RunSeconds(1.2f);
    ASSERT_TRUE(SettingPanel::Instance->IsShown());
    EXPECT_EQ(scene->clock().timeScale, 0.0f) << "the game pauses under the settings";
    // The panel has to open while the time scale is 0, so its opening cannot depend on the game's
    // clock.
    TapOn("Panels/SettingPanel/Box/Language");
    RunSeconds(1.2f);
    ASSERT_TRUE(LanguagePanel::Instance->IsShown());
    EXPECT_EQ(scene->clock().timeScale, 0.0f);

    Back();
    RunSeconds(0.6f);
    EXPECT_FALSE(LanguagePanel::Instance->IsShown());
    EXPECT_TRUE(SettingPanel::Instance->IsShown());
    // Closing the upper panel must not let time run again, since the one below it still needs the
    // pause. Time returns to 1 when the last one closes.
    EXPECT_EQ(scene->clock().timeScale, 0.0f) << "still paused under the settings";
    Back();
    RunSeconds(0.6f);
    EXPECT_FALSE(SettingPanel::Instance->IsShown());
    EXPECT_EQ(scene->clock().timeScale, 1.0f);
    EXPECT_FALSE(QuitPanel::Instance->IsShown()) << "one press closes one panel";
}

TEST_F(Flow, TheBackKeyAtHomeAsksBeforeQuittingAndQuitEndsTheGame)
{
    // Set before the start so that the last line can show that quitting did not touch the record.
    PrefInfo::SetCoin(40);
    StartAtHome();
    Back();
    RunSeconds(1.1f);
    ASSERT_TRUE(QuitPanel::Instance->IsShown()) << "the back key on the home screen";
    // With the question open the same key means "no": it closes the panel and requests nothing.
    Back();
    RunSeconds(0.6f);
    EXPECT_FALSE(QuitPanel::Instance->IsShown()) << "its back key closes it";
    EXPECT_FALSE(Application::QuitRequested());

    RunSeconds(0.5f);
    Back();
    RunSeconds(1.1f);
    ASSERT_TRUE(QuitPanel::Instance->IsShown());
    TapOn("Panels/QuitPanel/Box/QuitButton");
    // Read straight after the tap, without running further time.
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(PrefInfo::GetCoin(), 40) << "the record stays as it was";
}

TEST_F(Flow, TheBackKeyDuringALevelNeverAsksToQuit)
{
    WriteLevel(GameMode::Block, 1);
    StartAtHome();
    PlayFromHome();
    Back();
    // As long as the quit question takes to appear at home in the test above, so its absence here
    // is not just a matter of looking too early.
    RunSeconds(1.1f);
    EXPECT_FALSE(QuitPanel::Instance->IsShown());
}

TEST_F(Flow, TheBackKeyClosesTheRewardVideoAsNotWatched)
{
    WriteLevel(GameMode::Block, 1);
    StartAtHome();
    PlayFromHome();
    TapOn("Panels/GameUI/BottomBar/SkipButton");
    // Well before the video's end, so the back key breaks it off. It must close the video and give
    // no reward: the level stays undecided and in play.
    RunSeconds(1.0f);
    ASSERT_TRUE(RewardedAds::Provider().IsShowing(*scene));
    Back();
    RunSeconds(0.5f);
    EXPECT_FALSE(RewardedAds::Provider().IsShowing(*scene));
    EXPECT_FALSE(Gc().isLevelDone) << "a video closed early skips nothing";
    EXPECT_TRUE(GameUI::Instance->IsShown());
    EXPECT_FALSE(MenuController::Instance->HomeShown());
}

TEST_F(Flow, ALockedModesPickerHidesItsPageArrows)
{
    StartAtHome();
    // Main level 1 leaves the treasure mode locked, so there are no pages to turn; at 200 it is
    // open and both arrows must show.
    const struct { int mainLevel; bool arrows; } cases[] = {{1, false}, {200, true}};
    for (const auto& c : cases) {
        PrefInfo::SetTotalUnlockedLevel(c.mainLevel, GameMode::Block);
        // Opened by a direct call, since the unlocked level changes between the rounds while the
        // home screen stays as it is.
        LevelChallengePanel::Instance->SetUp(GameMode::Gold);
        RunSeconds(1.1f);
        EXPECT_EQ(Shown("Panels/LevelChallengePanel/Box/Next"), c.arrows) << c.mainLevel;
        EXPECT_EQ(Shown("Panels/LevelChallengePanel/Box/Prev"), c.arrows) << c.mainLevel;
        LevelChallengePanel::Instance->Close();
        RunSeconds(0.6f);
    }
}

TEST_F(Flow, ALanguageSwitchReTextsTheModeBadgesAndTheLevelLineAtOnce)
{
    WriteLevel(GameMode::Block, 1);
    StartAtHome();
    const std::string before = Label("Menu/Home/Modes/Mode1/Progress/Label")->text;
    // Confirms the English wording first, so that the Russian text found below must come from the
    // switch.
    ASSERT_NE(before.find("Lv."), std::string::npos) << before;
    Localization::SwitchLanguage("ru");
    const std::string ru = Localization::GetEntry(nullptr, Loc::ID::Common::LevelShortText, "").Content;
    // No frame runs between the switch and this line: the label must be rewritten by the switch
    // itself.
    EXPECT_NE(Label("Menu/Home/Modes/Mode1/Progress/Label")->text.find(ru), std::string::npos) << "the badge waits for a restart";

    PlayFromHome();
    Localization::SwitchLanguage("jp");
    const std::string jp = Localization::GetEntry(nullptr, Loc::ID::Common::LevelText, "").Content;
    // The search is limited to position 0, so this asks whether the line begins with the Japanese
    // word; what follows it is left open.
    EXPECT_EQ(GameUI::Instance->levelText->text.rfind(jp, 0), 0u) << GameUI::Instance->levelText->text;
}

TEST_F(Flow, TheThankYouAfterRatingHasATitleInThePlayersLanguage)
{
    // Stored before the start instead of switched later, so the game comes up in Russian as it
    // would for a returning player.
    Prefs::SetString("Language", "ru");
    PrefInfo::SetTotalUnlockedLevel(11, GameMode::Block);
    WriteLevel(GameMode::Block, 10);
    WriteLevel(GameMode::Block, 11);
    StartAtHome();
    Gc().SetUp(10, GameMode::Block, false, false);
    RunFrames(2);
    Gc().NextLevel(); // past the rating level: the prompt first
    RunSeconds(0.6f);
    ASSERT_TRUE(RatePanel::Instance->IsShown());
    // A star has to be chosen first; the rate button does nothing without one.
    RatePanel::Instance->SetStar(3);
    RatePanel::Instance->RateNow();
    RunSeconds(0.6f);
    ASSERT_TRUE(MessagePanel::Instance->IsShown());
    const std::string title = Localization::GetEntry(nullptr, Loc::ID::Message::TitleText, "").Content;
    // Makes sure that the translation differs from the English title, or the comparison below
    // would also accept a title left in English.
    EXPECT_NE(title, "MESSAGE");
    EXPECT_EQ(MessagePanel::Instance->titleText->text, title);
}

} // namespace
