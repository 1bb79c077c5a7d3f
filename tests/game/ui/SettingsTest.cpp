// The settings, language and rating panels in the running game: switches that are
// stored at once and survive a restart of the real program, music paused and
// continued, play paused while the panel is open, and ratings that reach the store
// page only with five stars.
#include <gtest/gtest.h>

#include <cstdlib>

#include "MenuStage.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PrefStore.h"
#include "game/audio/SoundManager.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/ui/RatePanel.h"
#include "game/ui/SettingPanel.h"
#include "support/Process.h"

using namespace qm;

namespace {

// Opens the settings from the home screen and reads the switches by row name, such as "Sound" or
// "Graphics".
class Settings : public test::MenuStage {
protected:
    static constexpr const char* BOX = "Panels/SettingPanel/Box/";
    // The home screen must be showing, since the panel is opened by its button there. The half
    // second lets it finish opening before anything is tapped.
    void OpenSettings()
    {
        TapOn("Menu/Home/Settings");
        RunSeconds(0.5f);
        ASSERT_TRUE(SettingPanel::Instance->IsShown());
    }
    std::string Switch(const char* row) { return std::string(BOX) + row + "/Switch"; }
    // On means that the On picture is visible and the Off picture is not. A switch showing both or
    // neither reads as not on.
    bool On(const char* row) { return Shown(Switch(row) + "/On") && !Shown(Switch(row) + "/Off"); }
};

// The share of clearly green pixels in a box of a picture (in pixels).
double GreenShare(const Image& img, int x0, int y0, int x1, int y1)
{
    int green = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = img.Pixel(x, y);
            ++all;
            // A pixel counts when green exceeds both red and blue by more than 40: (60, 200, 80)
            // does, while white and greys never do.
            green += p[1] > p[0] + 40 && p[1] > p[2] + 40;
        }
    }
    // An empty box gives 0 instead of a division by zero.
    return all ? static_cast<double>(green) / all : 0;
}

TEST_F(Settings, SwitchesAreStoredAtOnceAndTheRestartedGameShowsThem)
{
    StartAtHome();
    OpenSettings();
    for (const char* row : {"Sound", "Music", "Vibration"}) EXPECT_TRUE(On(row)) << row << " is on at first";
    EXPECT_FALSE(On("Graphics"));
    // Three switches are tapped below but one call is expected, because only the graphics switch
    // notifies these listeners.
    int changes = 0;
    SettingPanel::Instance->AddOnChanged([&] { ++changes; });

    TapOn(Switch("Sound"));
    TapOn(Switch("Vibration"));
    TapOn(Switch("Graphics"));
    // For the changed switches the fallback is the opposite of the expected value, so a setting
    // that was never stored fails the check.
    EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 0);
    EXPECT_EQ(Prefs::GetInt("MusicOn", 1), 1);
    EXPECT_EQ(Prefs::GetInt("Vibration", 1), 0);
    // Stored the other way round from what the row's name suggests: Graphics switched on means low
    // settings.
    EXPECT_EQ(Prefs::GetInt("LowSettings", 0), 1);
    EXPECT_FALSE(On("Sound"));
    EXPECT_TRUE(On("Graphics"));
    EXPECT_FALSE(SettingPanel::Instance->isSFXEnabled);
    EXPECT_TRUE(SettingPanel::IsLowSettings());
    EXPECT_EQ(changes, 1) << "reduced effects tell their listeners at once";
    EXPECT_TRUE(scene->System<Renderer>().LowGraphics());

    // A new run of the real program on the same record, pictured with its settings open.
    const std::string png = data.File("settings.png");
    // The second process gets this test's data directory, so it can know the switches only from
    // what was stored on disk. A non-zero exit prints its error output below.
    const test::ProcessResult run =
        test::Quillmoor("shot --screen settings --data-dir " + data.Path() + " --size 540x960 --out " + png, "LP_NUM_THREADS=2");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto img = Image::LoadPng(png);
    ASSERT_TRUE(img);
    // The switches sit at x 360..460; Sound, Music, Vibration and Graphics rows at y 255, 335, 415, 495.
    const struct { const char* row; int y; bool on; } rows[] = {{"Sound", 255, false}, {"Music", 335, true}, {"Vibration", 415, false}, {"Graphics", 495, true}};
    for (const auto& r : rows) {
        // The box is 100 × 40 pixels around the row's centre, 4000 in all: on needs more than 1200
        // green ones, off fewer than 80. Rows are 80 pixels apart, so boxes never overlap.
        const double green = GreenShare(*img, 360, r.y - 20, 460, r.y + 20);
        if (r.on) EXPECT_GT(green, 0.3) << r.row << " shows on";
        else EXPECT_LT(green, 0.02) << r.row << " shows off";
    }
    EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 0) << "the other run changed nothing";
}

TEST_F(Settings, TheMusicSwitchPausesTheMusicAndContinuesIt)
{
    StartAtHome();
    // The same source is watched throughout, so the test tells a paused and continued theme from
    // one that was stopped.
    AudioSource* music = SoundManager::Instance->MusicPlayer();
    ASSERT_TRUE(music);
    ASSERT_TRUE(music->IsPlaying()) << "the home theme plays";
    OpenSettings();
    TapOn(Switch("Music"));
    RunFrames(5);
    EXPECT_TRUE(music->IsPaused());
    EXPECT_EQ(Prefs::GetInt("MusicOn", 1), 0);
    EXPECT_FALSE(On("Music"));
    TapOn(Switch("Music"));
    RunFrames(5);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(music->IsPaused());
    EXPECT_EQ(Prefs::GetInt("MusicOn", 1), 1);
}

TEST_F(Settings, OpenDuringALevelItPausesPlayUntilItClosesAndItNeverOpensOverADecidedLevel)
{
    // The level file has to exist before the play button is tapped, or there would be nothing to
    // open.
    WriteLevel(GameMode::Block, 1);
    StartAtHome();
    TapOn("Menu/Home/PlayButton");
    RunSeconds(3.5f);
    GameController& gc = *GameController::Instance;
    ASSERT_TRUE(gc.levelManager->selectedLevelMap);
    ASSERT_TRUE(gc.canDrawPin);

    SettingPanel::Instance->SetUp();
    RunSeconds(0.5f);
    EXPECT_TRUE(SettingPanel::Instance->IsShown());
    EXPECT_EQ(scene->clock().timeScale, 0.0f);
    EXPECT_FALSE(gc.canDrawPin);
    // Compared exactly afterwards: at a time scale of 0 a frame adds nothing at all, so no
    // tolerance is needed.
    const double frozen = scene->clock().time;
    RunSeconds(1.0f);
    EXPECT_EQ(scene->clock().time, frozen) << "game time stands still";

    TapOn(std::string(BOX) + "CloseButton");
    RunSeconds(0.5f);
    EXPECT_FALSE(SettingPanel::Instance->IsShown());
    EXPECT_EQ(scene->clock().timeScale, 1.0f);
    EXPECT_TRUE(gc.canDrawPin);

    // With the level decided, the same SetUp call must be refused, and it must leave the time
    // scale at 1 so that the win can play out.
    gc.FinishLevel();
    SettingPanel::Instance->SetUp();
    RunSeconds(0.5f);
    EXPECT_FALSE(SettingPanel::Instance->IsShown());
    EXPECT_EQ(scene->clock().timeScale, 1.0f);
}

// Catches the links the game opens in a list, so that no browser starts and the tests can check
// the address.
class Rating : public test::MenuStage {
protected:
    void SetUp() override
    {
        MenuStage::SetUp();
        Application::SetLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener holds a pointer to this fixture, so it is removed before the rest is torn
        // down.
        Application::Reset();
        MenuStage::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(Rating, OnlyFiveStarsOpenTheStorePageAndEveryRatingEndsThePrompt)
{
    // Five stars with the rate button is the only row that opens a link. Four stars end the prompt
    // silently, and Later keeps the stored flag at 0 even with five stars chosen.
    const struct { int star; const char* button; int rate; bool link; } cases[] = {
        {5, "RateButton", 1, true}, {4, "RateButton", 1, false}, {5, "LaterButton", 0, false}};
    StartAtHome();
    for (const auto& c : cases) {
        // The rows share one running game, so the stored flag and the caught links are cleared
        // before each.
        Prefs::SetInt("Rate", 0);
        opened.clear();
        RatePanel::Instance->SetUp();
        RunSeconds(0.5f);
        TapOn("Panels/RatePanel/Box/Body/Stars/Star" + std::to_string(c.star));
        EXPECT_EQ(RatePanel::Instance->currentStar, c.star);
        TapOn(std::string("Panels/RatePanel/Box/Body/") + c.button);
        RunSeconds(0.5f);
        EXPECT_FALSE(RatePanel::Instance->IsShown()) << c.star << " " << c.button;
        EXPECT_EQ(Prefs::GetInt("Rate", 0), c.rate) << c.star << " " << c.button;
        // An ASSERT, because the first link is read right after it.
        ASSERT_EQ(opened.size(), c.link ? 1u : 0u) << c.star << " " << c.button;
        if (c.link) {
            EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.quillmoor.game");
        }
    }
}

TEST_F(Rating, NoStarChosenMeansTheRateButtonDoesNothing)
{
    StartAtHome();
    RatePanel::Instance->SetUp();
    RunSeconds(0.5f);
    // No star is tapped before this, so the panel must stay open and the flag must stay 0.
    TapOn("Panels/RatePanel/Box/Body/RateButton");
    RunSeconds(0.5f);
    EXPECT_TRUE(RatePanel::Instance->IsShown());
    EXPECT_EQ(Prefs::GetInt("Rate", 0), 0);
}

} // namespace
