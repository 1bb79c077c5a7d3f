// The pause panel, the missing-coins dialog, the coin counters and the new-year
// countdown in the running game scene.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/WallClock.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameController.h"
#include "game/core/PrefInfo.h"
#include "game/ui/CoinManager.h"
#include "game/ui/PausePanel.h"
#include "game/ui/TimeCounter.h"
#include "game/ui/UINotEnoughCoins.h"
#include "support/GameFixture.h"

using namespace qm;

namespace {

class SmallPanels : public test::GameFixture {
protected:
    // The base SetUp has to run first: it creates the scene that StartGame then loads the game
    // into.
    void SetUp() override
    {
        GameFixture::SetUp();
        StartGame();
    }
    std::string Text(const std::string& path) { return scene->Find("Game/Panels/" + path)->GetComponent<UILabel>()->text; }
};

TEST_F(SmallPanels, ThePauseNamesTheChapterOfFourLevels)
{
    // Levels 1 and 4 are the two ends of chapter 1, and 9 opens chapter 3: (9 - 1) / 4 + 1 = 3.
    // The level number runs on across chapters, so the last case reads "Level 9" and not "Level
    // 1".
    const struct { int level; const char* text; } cases[] = {{1, "Chapter 1-Level 1"}, {4, "Chapter 1-Level 4"}, {9, "Chapter 3-Level 9"}};
    for (auto& c : cases) {
        GameController::Instance->currentLevel = c.level;
        PausePanel::Instance->SetUp();
        EXPECT_EQ(Text("PausePanel/Box/Level"), c.text);
        EXPECT_TRUE(PausePanel::Instance->IsShown());
        PausePanel::Instance->Resume();
        // The panel gets 0.4 seconds to close before its state is read.
        RunSeconds(0.4f);
        EXPECT_FALSE(PausePanel::Instance->IsShown());
    }
}

TEST_F(SmallPanels, TheMissingCoinsDialogNamesTheCoinsWithTheCoinIcon)
{
    UINotEnoughCoins::instance->SetUp(25);
    // The label keeps the sprite tag as plain text, so the expectation holds the tag and not a
    // picture.
    EXPECT_EQ(Text("UINotEnoughCoins/Box/Text"), "You only need 25 <sprite=0>");
    UINotEnoughCoins::instance->GotoShopBtClk();
    RunSeconds(0.4f);
    EXPECT_FALSE(UINotEnoughCoins::instance->IsShown());
}

TEST_F(SmallPanels, EveryCoinCounterShowsTheBalanceWhichTheRecordKeeps)
{
    // Adding 45 gives exactly 45 because the fresh record starts with no coins.
    CoinManager::Instance->AddCoin(45);
    EXPECT_EQ(PrefInfo::GetCoin(), 45);
    EXPECT_EQ(Text("GameUI/TopBar/Coins/Amount"), "45");
    EXPECT_EQ(Text("ResultPanel/Coins/Amount"), "45");
    // UpdateCoin replaces the balance: 45 becomes 7, not 52.
    CoinManager::Instance->UpdateCoin(7);
    EXPECT_EQ(PrefInfo::GetCoin(), 7);
    EXPECT_EQ(Text("ResultPanel/Coins/Amount"), "7");
}

TEST_F(SmallPanels, TheNewYearCountdownReadsTheLastHalfMinuteOfTheYear)
{
    std::tm eve{};
    // std::tm counts years from 1900 and months from zero, so 11 is December.
    eve.tm_year = 2026 - 1900;
    eve.tm_mon = 11;
    eve.tm_mday = 31;
    eve.tm_hour = 23;
    eve.tm_min = 59;
    eve.tm_sec = 30;
    // A negative flag lets mktime work out daylight saving itself. It reads the fields as local
    // time, so the clock stands at 23:59:30 in whatever zone the test runs.
    eve.tm_isdst = -1;
    WallClock::Set(std::chrono::system_clock::from_time_t(std::mktime(&eve)));
    SceneObject* o = scene->CreateObject("counter");
    UILabel* labels[4];
    for (auto*& l : labels) l = scene->CreateObject("l", &o->node())->AddComponent<UILabel>();
    auto* counter = o->AddComponent<TimeCounter>();
    counter->dayText = labels[0];
    counter->hourText = labels[1];
    counter->minuteText = labels[2];
    counter->secondText = labels[3];
    // The labels are attached before this frame, and one frame is enough to fill them. From
    // 23:59:30 to midnight leaves 30 seconds, with zero days, hours and minutes.
    RunFrames(1);
    EXPECT_EQ(labels[0]->text, "00");
    EXPECT_EQ(labels[1]->text, "00");
    EXPECT_EQ(labels[2]->text, "00");
    EXPECT_EQ(labels[3]->text, "30");
    EXPECT_EQ(TimeCounter::Convert(7), "07");
    EXPECT_EQ(TimeCounter::Convert(42), "42");
}

} // namespace
