// The in-game interface and the win, lose and heart panels in the running game
// scene: verdicts staged into the panels, coins and hearts in the player record,
// and the reward offers that pay only after a watched advert. Buttons are pressed
// by their object names with injected pointer input, as a finger would.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/core/WallClock.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/actors/Character.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/PrefInfo.h"
#include "game/ui/CoinManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/RewardEffect.h"
#include "support/GameFixture.h"
#include "support/UiTap.h"

using namespace qm;
using namespace std::chrono_literals;

namespace {

// Plays small generated levels in the running game and checks the interface, the panels and the
// player record after a win, a loss or an advert. A test seeds the record, calls Play, ends the
// level through WinAndOpenThePanel or LoseAndOpenThePanel, then taps buttons and ends any advert
// with CloseAdvert or WatchAdvert. Play has to come first, because the win and lose helpers act on
// the map it selects. The helpers also pin the delays before the panels open. The parameterised
// suites further down build on the same fixture and share its scene, record and singletons.
class ResultPanels : public test::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartGame();
        // The pointer is connected to the running scene, so the game has to be started first. The
        // taps in these tests are injected through that scene's input system.
        ConnectPointer(*scene);
        // A win raises the IQ, so each test starts from the same known score.
        PrefInfo::SetIQ(80.0f);
    }
    GameController& Gc() { return *GameController::Instance; }

    /// Writes level `level` of `mode` (with a hero when `hero`), starts it and lets it settle.
    void Play(GameMode mode, int level, bool hero = false)
    {
        // The hero's text ends in a comma because the object "thing" follows it in the list.
        // Without a hero the string is empty and the list is still valid JSON.
        const std::string heroObj = hero ? R"({"template": "prefabs/Hero", "name": "hero", "position": [0, -2]},)" : "";
        // The floor is centred at height -3 and is 0.4 thick, so its top lies at -2.8, just below
        // the hero's starting height of -2.
        assets.Write(std::string("levels/") + ModeName(mode) + "/Level " + std::to_string(level) + ".json",
                     R"({"name": "Level", "components": [{"$type": "SimpleLevelMap"}],
                         "children": [{"name": "master", "children": [{"name": "Dynamic", "children": [)" + heroObj +
                         R"({"name": "thing"}]}, {"name": "floor", "position": [0, -3], "components": [{"$type": "BoxCollider2D", "size": [6, 0.4]}]}]}]})");
        // A test may write the same level twice with different content. Forgetting the loaded
        // resources makes the next start read the file just written.
        Resources::Forget();
        Gc().SetUp(level, mode, false, false);
        RunFrames(2);
    }
    // Valid only while a level is selected. Each Play selects a new map, so the reference should
    // be fetched again and not kept across levels.
    LevelMap& Map() { return *Gc().levelManager->selectedLevelMap; }

    SceneObject* Find(const std::string& path) { return scene->Find("Game/Panels/" + path); }
    bool Shown(const std::string& path)
    {
        // An object that does not exist counts as hidden, and so does one whose parent is switched
        // off.
        SceneObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // The path has to name an existing object that carries a label. There is no empty answer for a
    // missing one, as there is in Shown.
    std::string Text(const std::string& path) { return Find(path)->GetComponent<UILabel>()->text; }

    /// Taps the centre of an interface element of any canvas, as a finger on the 1080 × 1920 screen.
    void TapOn(SceneObject* o) { test::TapElement(*scene, o); }
    void Tap(const std::string& path) { TapOn(Find(path)); }
    // The advert stands at the top of the scene and not below Game/Panels, so Find cannot reach
    // it. A null result means that no advert is running.
    SceneObject* Advert() { return scene->Find("RewardedAd"); }
    void CloseAdvert()
    {
        // A failed ASSERT leaves only this helper, and the test that called it goes on.
        ASSERT_NE(Advert(), nullptr) << "an advert is on screen";
        // One second is well short of the 5.3 seconds that WatchAdvert allows, so the advert is
        // cut off before its end and must not pay.
        RunSeconds(1);
        TapOn(scene->Find("RewardedAd/AdClose"));
        RunFrames(2);
    }
    void WatchAdvert()
    {
        ASSERT_NE(Advert(), nullptr) << "an advert is on screen";
        RunSeconds(5.3f);
        ASSERT_EQ(Advert(), nullptr) << "the advert ended by itself";
    }

    /// Wins the level and waits for the win panel (1.5 s after the win) and its count-up.
    void WinAndOpenThePanel()
    {
        Map().Finish();
        // The two waits bracket the delay: at 1.4 seconds the panel must still be hidden, and at
        // 1.6 it must be shown.
        RunSeconds(1.4f);
        ASSERT_FALSE(Shown("ResultPanel")) << "the win panel waits a second and a half";
        RunSeconds(0.2f);
        ASSERT_TRUE(Shown("ResultPanel"));
        // Texts that count up, such as the IQ, have to reach their final value before a test reads
        // them.
        RunSeconds(1.5f);
    }
    /// Loses the level (killing the hero when `killHero`) and waits for the lose panel (1 s after).
    void LoseAndOpenThePanel(bool killHero)
    {
        if (killHero) {
            ASSERT_TRUE(Map().hero) << "the level has a hero";
            Map().hero->Kill(Map().hero->node().Position());
            // The verdict may come some frames after the kill. Stopping at the first frame that
            // has one makes the wait below start at the loss, and the limit of 180 frames ends the
            // loop if no verdict comes.
            for (int i = 0; i < 180 && Gc().verdict == 0; ++i) RunFrames(1);
            ASSERT_TRUE(Map().hero->isDead);
        } else {
            // This loses the level with the hero alive, the kind of loss that costs no heart.
            Map().Lose();
        }
        // The verdict is 0 while a level is being played, 1 after a win and -1 after a loss.
        ASSERT_EQ(Gc().verdict, -1);
        // The panel is checked at 0.95 and again at 1.05 seconds, on either side of its delay of
        // one second.
        RunSeconds(0.95f);
        ASSERT_FALSE(Shown("ResultPanelFail")) << "the lose panel waits a second";
        RunSeconds(0.1f);
        ASSERT_TRUE(Shown("ResultPanelFail"));
    }
};

TEST_F(ResultPanels, AFirstWinCreditsThirtyCoinsOnceCountsTheIQUpAndNextPlaysTheNextLevelOnce)
{
    PrefInfo::SetTotalUnlockedLevel(3, GameMode::Block);
    // Level 4 is played only to have its file written, because Next will load it. Level 3 comes
    // second and is the one that gets won.
    Play(GameMode::Block, 4);
    Play(GameMode::Block, 3);
    ASSERT_TRUE(Shown("GameUI"));
    WinAndOpenThePanel();
    EXPECT_FALSE(Shown("GameUI")) << "the in-game interface gave way to the win panel";
    EXPECT_EQ(PrefInfo::GetCoin(), 30);
    EXPECT_EQ(CoinManager::Instance->currentCoin, 30);
    EXPECT_EQ(Text("ResultPanel/Box/Earned/Amount"), "+30");
    EXPECT_EQ(Text("ResultPanel/Coins/Amount"), "30") << "the counter the coins fly to";
    EXPECT_EQ(Text("ResultPanel/Box/Ribbon/Title"), "LEVEL 003");
    char iq[32];
    // The score is cut to two decimals, not rounded: 82.349 becomes 82.34. The format drops
    // trailing zeros, so 82.5 is written as "82.5" and not "82.50".
    std::snprintf(iq, sizeof iq, "IQ: %.7g", std::floor(PrefInfo::GetIQ() * 100) / 100.0);
    EXPECT_EQ(Text("ResultPanel/Box/IQ"), iq) << "the count-up ends on the stored score";
    EXPECT_TRUE(Shown("ResultPanel/Box/NextBig"));
    EXPECT_TRUE(Shown("ResultPanel/Box/DoubleCoins")) << "level 3 opens no challenge: the x2 offer";
    EXPECT_FALSE(Shown("ResultPanel/Box/NewChallenge"));
    EXPECT_FALSE(Gc().canDrawPin);

    // The panel stays open for two more seconds, long enough for a repeated credit to show in the
    // record.
    RunSeconds(2);
    EXPECT_EQ(PrefInfo::GetCoin(), 30) << "credited once";
    Tap("ResultPanel/Box/NextBig");
    // Called directly, so the second press arrives whatever state the button is in. If it counted,
    // the game would move on to level 5.
    ResultPanel::Instance->Next(); // a second press while it closes
    RunSeconds(0.5f);
    EXPECT_EQ(Gc().currentLevel, 4) << "one press, one level";
    EXPECT_FALSE(Shown("ResultPanel"));
    EXPECT_TRUE(Shown("GameUI"));
    EXPECT_EQ(Text("GameUI/TopBar/Normal/LevelText"), "LEVEL 004");
    EXPECT_EQ(PrefInfo::GetCoin(), 30);
}

TEST_F(ResultPanels, OnlyTheFifthLevelOfAGroupEndsWithTheStarBurst)
{
    const std::string burst = "ResultPanel/Box/Progress/Marks/GroupBurst";
    for (const int level : {3, 5, 10}) {
        SCOPED_TRACE(testing::Message() << "main level " << level);
        // The unlocked number equals the level played, so each round is a first win.
        PrefInfo::SetTotalUnlockedLevel(level, GameMode::Block);
        Play(GameMode::Block, level);
        Map().Finish();
        // The panel opens 1.5 s after the win; the last mark's ring fills in a second, then its icon pops.
        bool burstSeen = false;
        float farthest = 0;
        // Each frame is looked at because the burst is over again by the end. The loop lasts 300
        // frames, which covers the opening of the panel, the filling ring and the flight of the
        // stars.
        for (int i = 0; i < 60 * 5; ++i) {
            RunFrames(1);
            if (!Shown(burst)) continue;
            burstSeen = true;
            const Vec2 at = Find(burst + "/Star3")->GetComponent<RectTransform>()->anchoredPosition;
            // The largest distance is kept, since the burst may already be hidden when the loop
            // ends. One star is measured for the whole burst.
            farthest = std::max(farthest, at.Length());
        }
        EXPECT_EQ(burstSeen, level % 5 == 0);
        if (level % 5 == 0) {
            EXPECT_GT(farthest, 120.0f) << "the stars fly out of the mark";
            EXPECT_FALSE(Shown(burst)) << "and the burst is over";
            // Marks count from zero, so Mark4 belongs to the fifth level of the group.
            auto* ring = Find("ResultPanel/Box/Progress/Marks/Mark4/Ring")->GetComponent<UIImage>();
            EXPECT_FLOAT_EQ(ring->fillAmount, 1.0f) << "the group's last ring is complete";
        }
        // The panel is closed before the next level starts, so the next round cannot mistake it
        // for its own.
        ResultPanel::Instance->Close();
        RunSeconds(0.5f);
    }
}

TEST_F(ResultPanels, DoubleCoinsPaysOnlyAfterAWatchedAdvertAndOnlyOnce)
{
    PrefInfo::SetTotalUnlockedLevel(3, GameMode::Block);
    Play(GameMode::Block, 3);
    WinAndOpenThePanel();
    ASSERT_EQ(PrefInfo::GetCoin(), 30);

    // The early close comes first on purpose: it shows both that nothing is paid and that the
    // offer is not used up, because the same button works again below.
    Tap("ResultPanel/Box/DoubleCoins");
    CloseAdvert();
    EXPECT_EQ(Advert(), nullptr);
    EXPECT_EQ(PrefInfo::GetCoin(), 30) << "an advert closed early pays nothing";
    EXPECT_EQ(Text("ResultPanel/Box/Earned/Amount"), "+30");
    EXPECT_TRUE(Find("ResultPanel/Box/DoubleCoins")->GetComponent<Button>()->interactable) << "the offer stays usable";

    Tap("ResultPanel/Box/DoubleCoins");
    WatchAdvert();
    EXPECT_EQ(PrefInfo::GetCoin(), 60);
    EXPECT_EQ(Text("ResultPanel/Box/Earned/Amount"), "+60");
    EXPECT_FALSE(Find("ResultPanel/Box/DoubleCoins")->GetComponent<Button>()->interactable);
    // A tap on the used button must neither open an advert nor pay again, so the coins stay at 30
    // + 30 = 60.
    Tap("ResultPanel/Box/DoubleCoins");
    EXPECT_EQ(Advert(), nullptr) << "a used offer asks for no advert";
    EXPECT_EQ(PrefInfo::GetCoin(), 60);
}

TEST_F(ResultPanels, TheCoinBurstFliesFifteenCoinsToTheCounterOnRealTime)
{
    PrefInfo::SetTotalUnlockedLevel(3, GameMode::Block);
    Play(GameMode::Block, 3);
    Map().Finish();
    // The panel opens at 1.5 seconds, so at 1.55 the burst has only just begun and its first coin
    // is still near the label.
    RunSeconds(1.55f);
    ASSERT_TRUE(Shown("ResultPanel"));
    const Vec3 label = Find("ResultPanel/Box/Earned/Amount")->node().Position();
    const Vec3 first = RewardEffect::Instance->Get(0)->Position();
    EXPECT_LT(std::hypot(first.x - label.x, first.y - label.y), 40.0f) << "the coins rise from the label of the coins earned";
    scene->clock().timeScale = 0; // the burst does not wait for game time
    RunSeconds(0.1f);
    ASSERT_TRUE(RewardEffect::Instance->isActive);
    const int early = RewardEffect::Instance->Flying();
    EXPECT_GT(early, 2);
    RewardEffect::Instance->SetUp(15, &Find("ResultPanel/Box/Earned/Amount")->node(), true, 0, 0, 0);
    // A restart would put the coins back to the beginning and the number in flight would drop.
    // Staying at or above the earlier count shows that the second call was ignored.
    EXPECT_GE(RewardEffect::Instance->Flying(), early) << "a second burst while one starts is dropped, not restarted";
    int most = 0;
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        // The highest count is kept because coins go out as they arrive, so a single look could
        // miss the moment when all fifteen are flying.
        most = std::max(most, RewardEffect::Instance->Flying());
    }
    EXPECT_EQ(most, 15);
    RunSeconds(2.0f);
    EXPECT_EQ(RewardEffect::Instance->Flying(), 0) << "every coin reached the counter and went out";
    EXPECT_FALSE(RewardEffect::Instance->isActive);
}

TEST_F(ResultPanels, TheBackKeyLeavesTheWinPanelForHomeOnceAndRetriesFromTheLosePanelOnlyWithAHeart)
{
    PrefInfo::SetTotalUnlockedLevel(3, GameMode::Block);
    Play(GameMode::Block, 3);
    WinAndOpenThePanel();
    scene->System<InputSystem>().BackKey();
    RunSeconds(0.5f);
    EXPECT_FALSE(Shown("ResultPanel"));
    EXPECT_FALSE(Shown("GameUI"));
    // Starting a level sets the verdict back to 0. That it is still 1 shows that the back key led
    // home and started nothing.
    EXPECT_EQ(Gc().verdict, 1) << "home, not a new level";

    PrefInfo::SetHeart(2);
    Play(GameMode::Block, 5, true);
    // The hero survives this loss, so both hearts remain and a retry is possible.
    LoseAndOpenThePanel(false);
    RunSeconds(1.1f);
    scene->System<InputSystem>().BackKey();
    RunSeconds(0.5f);
    EXPECT_EQ(Gc().verdict, 0) << "a heart left: the back key retries";
    EXPECT_TRUE(Shown("GameUI"));

    // The only heart goes with the hero's death, which leaves none for the back key to retry with.
    PrefInfo::SetHeart(1);
    Play(GameMode::Block, 6, true);
    LoseAndOpenThePanel(true);
    ASSERT_EQ(PrefInfo::GetHeart(), 0);
    RunSeconds(1.1f);
    scene->System<InputSystem>().BackKey();
    RunSeconds(0.5f);
    EXPECT_EQ(Gc().verdict, -1) << "no heart: the back key does nothing";
    EXPECT_TRUE(Shown("ResultPanelFail"));
}

// One loss with the record before it and the expected record and panel after it. The name becomes
// part of the test's name, so it may hold only letters and digits.
struct LossCase {
    const char* name;
    int heartsBefore;
    // A negative number puts the last loss in the future, which is what a player's clock that was
    // set back looks like.
    int lastLossMinutesAgo;
    bool heroDies;
    int heartsAfter;
    bool lastDieTimeIsNow;
    const char* countdown; ///< the label as the panel opens, a second after the loss; "" for none
    bool retryShown;
};

// GoogleTest finds this function through the type's namespace and prints the name in its messages
// in place of the raw bytes of the struct.
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

// Adds the case parameter to the shared fixture, so the plain tests above can go on using
// ResultPanels without one.
class Losses : public ResultPanels, public testing::WithParamInterface<LossCase> {};

TEST_P(Losses, TakeTheHeartOfADeadHeroAndCountDownToTheNextOne)
{
    const LossCase& c = GetParam();
    PrefInfo::SetHeart(c.heartsBefore);
    const auto lastLoss = WallClock::Now() - std::chrono::minutes(c.lastLossMinutesAgo);
    PrefInfo::SetLastDieTime(lastLoss);
    Play(GameMode::Block, 12, true);
    LoseAndOpenThePanel(c.heroDies);
    EXPECT_EQ(PrefInfo::GetHeart(), c.heartsAfter);
    // A loss from a full stock starts the clock now. A loss from fewer hearts keeps the earlier
    // time, so the half hour that is already running is not started again.
    EXPECT_EQ(PrefInfo::FormatDateTime(PrefInfo::GetLastDieTime()), PrefInfo::FormatDateTime(c.lastDieTimeIsNow ? WallClock::Now() : lastLoss));
    RunFrames(1);
    const std::string label = Text("ResultPanelFail/Box/LiveIn/Text");
    // The first character decides: an empty text ends at once and means that no countdown is
    // expected.
    if (*c.countdown) EXPECT_EQ(label, std::string("Next heart in ") + c.countdown);
    else EXPECT_EQ(label, "");
    EXPECT_EQ(Shown("ResultPanelFail/Box/RetryButton"), c.retryShown);
    EXPECT_EQ(Shown("ResultPanelFail/Box/SkipButton"), c.retryShown);
    // The heart offer takes the place of retry and skip, so exactly one of the two sets is
    // visible.
    EXPECT_EQ(Shown("ResultPanelFail/Box/LiveButton"), !c.retryShown);
    RunSeconds(1.2f); // the hearts pop in one after another
    int shownHearts = 0;
    for (int i = 0; i < 3; ++i) {
        // A heart is counted by its opacity and not by Shown, because the image object is looked
        // up in each slot whether or not its heart is drawn.
        if (Find("ResultPanelFail/Box/Hearts/Row/Slot" + std::to_string(i) + "/Heart")->GetComponent<UIImage>()->color.a > 0.5f) ++shownHearts;
    }
    EXPECT_EQ(shownHearts, c.heartsAfter);
}

// The countdown is 30 minutes less the time since the loss, less the second before the panel
// opens: 10 minutes ago gives 20:00 and then 19:59. From three hearts the old time of 90 minutes
// is dropped and the clock starts at 30:00. A loss 120 minutes ahead would give 150 minutes, but
// the wait is held to 30.
INSTANTIATE_TEST_SUITE_P(
    ResultPanels, Losses,
    testing::Values(LossCase{"FromThreeTheClockStartsNow", 3, 90, true, 2, true, "00:29:59", true},
                    LossCase{"FromTwoTheCountdownGoesOn", 2, 10, true, 1, false, "00:19:59", true},
                    LossCase{"APrincessLossTakesNoHeart", 2, 10, false, 2, false, "", true},
                    LossCase{"TheLastHeartLeavesOnlyTheHeartOffer", 1, 10, true, 0, false, "00:19:59", false},
                    LossCase{"AClockSetBackNeverStretchesTheWait", 1, -120, true, 0, false, "00:29:59", false}),
    [](const testing::TestParamInfo<LossCase>& i) { return std::string(i.param.name); });

TEST_F(ResultPanels, RetryWithoutAHeartSaysSoAndAWatchedAdvertGivesOneHeartAndRestarts)
{
    PrefInfo::SetHeart(1);
    Play(GameMode::Block, 12, true);
    LoseAndOpenThePanel(true);
    ASSERT_EQ(PrefInfo::GetHeart(), 0);
    // Retry is called directly because its button is hidden when no heart is left.
    ResultPanelFail::Instance->Retry();
    RunFrames(2);
    EXPECT_TRUE(MessagePanel::Instance->IsShown());
    EXPECT_EQ(Text("MessagePanel/Box/Message"), "NO MORE HEART");
    EXPECT_EQ(Text("MessagePanel/Box/Header/Title"), "MESSAGE");
    EXPECT_TRUE(Shown("ResultPanelFail")) << "no heart, no retry";
    EXPECT_TRUE(Shown("ResultPanelFail/Box/LiveButton"));
    // The message has to be gone before the taps below, which are meant for the panel under it.
    MessagePanel::Instance->Close();
    RunSeconds(0.5f);

    Tap("ResultPanelFail/Box/LiveButton/AdButton");
    CloseAdvert();
    EXPECT_EQ(PrefInfo::GetHeart(), 0) << "a closed advert gives no heart";
    Tap("ResultPanelFail/Box/LiveButton/AdButton");
    WatchAdvert();
    EXPECT_EQ(PrefInfo::GetHeart(), 1);
    // The heart is credited as soon as the advert ends, while the lost level stays for a moment
    // longer. The 0.7 seconds below cover that pause.
    EXPECT_EQ(Gc().verdict, -1) << "the level restarts a little later";
    RunSeconds(0.7f);
    EXPECT_EQ(Gc().verdict, 0);
    EXPECT_TRUE(Gc().canDrawPin);
    EXPECT_TRUE(Shown("GameUI"));
    EXPECT_FALSE(Shown("ResultPanelFail"));
}

TEST_F(ResultPanels, TheSkipOfTheLosePanelAfterAWatchedAdvertCountsTheLevelAsWonAndMovesOn)
{
    PrefInfo::SetTotalUnlockedLevel(3, GameMode::Block);
    // Level 4 is played only to put its file in place, since the skip goes there. The level that
    // is lost and skipped is level 3.
    Play(GameMode::Block, 4);
    Play(GameMode::Block, 3, true);
    LoseAndOpenThePanel(false);
    Tap("ResultPanelFail/Box/SkipButton");
    CloseAdvert();
    EXPECT_EQ(Gc().currentLevel, 3) << "a closed advert skips nothing";
    EXPECT_EQ(PrefInfo::GetCoin(), 0);

    Tap("ResultPanelFail/Box/SkipButton");
    WatchAdvert();
    // This skip goes straight to the next level without showing the win panel, so a short wait is
    // enough.
    RunSeconds(0.3f);
    EXPECT_EQ(Gc().currentLevel, 4);
    EXPECT_EQ(PrefInfo::GetLevelStats(3, GameMode::Block), "31");
    EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 4);
    EXPECT_EQ(PrefInfo::GetCoin(), 30) << "a first skip pays as a first win";
    EXPECT_FALSE(Shown("ResultPanelFail"));
    EXPECT_TRUE(Shown("GameUI"));
}

TEST_F(ResultPanels, ACountdownReachingZeroGivesAHeartAndOffersRetryAgain)
{
    PrefInfo::SetHeart(1);
    // 29 minutes and 57 seconds have passed, so three seconds are left. The loss below starts from
    // one heart and not from a full stock, so it keeps this time.
    PrefInfo::SetLastDieTime(WallClock::Now() - 29min - 57s);
    Play(GameMode::Block, 12, true);
    LoseAndOpenThePanel(true);
    ASSERT_EQ(PrefInfo::GetHeart(), 0);
    ASSERT_TRUE(Shown("ResultPanelFail/Box/LiveButton"));
    // The record's times come from the wall clock, while the panel counts as the scene runs. Both
    // are moved by about three seconds so that they agree when the countdown ends.
    WallClock::Advance(3s);
    RunSeconds(3.1f);
    EXPECT_EQ(PrefInfo::GetHeart(), 1);
    EXPECT_FALSE(Shown("ResultPanelFail/Box/LiveButton"));
    EXPECT_TRUE(Shown("ResultPanelFail/Box/RetryButton"));
    // The refill moves the loss time to now, and the next half hour is counted from there.
    EXPECT_EQ(PrefInfo::FormatDateTime(PrefInfo::GetLastDieTime()), PrefInfo::FormatDateTime(WallClock::Now()));
    RunSeconds(1.0f);
    // Searching backwards from position 0 tests whether the text starts with these words. The last
    // digit is left open, so 29:50 to 29:59 all pass and a second more or less does not matter.
    EXPECT_EQ(Text("ResultPanelFail/Box/LiveIn/Text").rfind("Next heart in 00:29:5", 0), 0u) << "the next heart is half an hour away";
    Tap("ResultPanelFail/Box/RetryButton");
    RunSeconds(0.3f);
    EXPECT_EQ(Gc().verdict, 0) << "the level restarted";
}

TEST_F(ResultPanels, TheHeartPanelGivesOneHeartForAWatchedAdvertButNeverAFourth)
{
    PrefInfo::SetHeart(0);
    HeartPanel::Instance->SetUp();
    RunSeconds(0.5f);
    Tap("HeartPanel/Box/GetHeartButton");
    WatchAdvert();
    EXPECT_EQ(PrefInfo::GetHeart(), 1);
    EXPECT_TRUE(MessagePanel::Instance->IsShown());
    EXPECT_EQ(Text("MessagePanel/Box/Message"), "You received 1 heart!");
    // Covers the half second before the panel closes and the time it needs to disappear.
    RunSeconds(0.8f);
    EXPECT_FALSE(Shown("HeartPanel")) << "it closes half a second after the message";

    PrefInfo::SetHeart(3);
    // Two seconds are left on the clock while the stock is already full. The three seconds below
    // carry it past zero, where a heart would be added if the limit were not kept.
    PrefInfo::SetLastDieTime(WallClock::Now() - 29min - 58s);
    HeartPanel::Instance->SetUp();
    WallClock::Advance(3s);
    RunSeconds(3.1f);
    EXPECT_EQ(PrefInfo::GetHeart(), 3) << "the countdown never fills beyond three";
}

// One level and what the in-game interface should show for it. The name ends up in the test's name
// and may hold only letters and digits.
struct HudCase {
    const char* name;
    GameMode mode;
    int level;
    bool hearts;
    int current;       ///< the mark of the level in its group, or -1 for a challenge mode
    const char* title; ///< the level label
};

void PrintTo(const HudCase& c, std::ostream* os) { *os << c.name; }

class HudLevels : public ResultPanels, public testing::WithParamInterface<HudCase> {};

TEST_P(HudLevels, ShowTheLevelTheHeartsAndThePlaceInTheGroupOfFive)
{
    const HudCase& c = GetParam();
    Play(c.mode, c.level);
    EXPECT_TRUE(Shown("GameUI"));
    EXPECT_EQ(Shown("GameUI/Hearts"), c.hearts);
    EXPECT_EQ(Shown("GameUI/TopBar/Normal"), c.mode == GameMode::Block);
    EXPECT_EQ(Shown("GameUI/TopBar/Challenge"), c.mode != GameMode::Block);
    // Challenge levels have no place in a group of five, so their check ends here and the marks
    // below are read for main levels only.
    if (c.current < 0) {
        EXPECT_EQ(Text("GameUI/TopBar/Challenge/LevelText"), c.title);
        EXPECT_FALSE(Shown("GameUI/Progress"));
        return;
    }
    EXPECT_EQ(Text("GameUI/TopBar/Normal/LevelText"), c.title);
    ASSERT_TRUE(Shown("GameUI/Progress"));
    for (int i = 0; i < 5; ++i) {
        const std::string mark = "GameUI/Progress/Marks/Mark" + std::to_string(i);
        // Marks before the current one are ticked, the current one has the ring and is drawn
        // larger, and the later ones have neither.
        EXPECT_EQ(Shown(mark + "/Tick"), i < c.current) << mark;
        EXPECT_EQ(Shown(mark + "/Ring"), i == c.current) << mark;
        EXPECT_FLOAT_EQ(Find(mark)->GetComponent<RectTransform>()->animScale, i == c.current ? 1.35f : 1.0f) << mark;
    }
    const std::string ring = "GameUI/Progress/Marks/Mark" + std::to_string(c.current) + "/Ring";
    // The angle is compared with an earlier reading, since the ring has already turned while the
    // level settled. Ten frames at 0.4 degrees make the expected 4.
    const float before = Find(ring)->node().LocalRotation();
    RunFrames(10);
    EXPECT_NEAR(Find(ring)->node().LocalRotation() - before, 4.0f, 0.01f) << "the current mark's ring spins 0.4 degrees a frame";
    // The bar fills a quarter for each step and stays one step behind the current mark: level 120
    // has mark 4 and gives 0.75, level 7 has mark 1 and gives 0. The lower limit keeps level 1
    // from asking for a negative fill.
    EXPECT_FLOAT_EQ(Find("GameUI/Progress/Marks/Fill")->GetComponent<UIImage>()->fillAmount, std::max(0, c.current - 1) * 0.25f);
}

// The mark is (level - 1) modulo 5: level 7 gives 1 and level 120 gives 4. The level number is
// padded to three digits in each title.
INSTANTIATE_TEST_SUITE_P(ResultPanels, HudLevels,
                         testing::Values(HudCase{"MainLevel1", GameMode::Block, 1, true, 0, "LEVEL 001"},
                                         HudCase{"MainLevel7", GameMode::Block, 7, true, 1, "LEVEL 007"},
                                         HudCase{"MainLevel120", GameMode::Block, 120, true, 4, "LEVEL 120"},
                                         HudCase{"TreasureMode", GameMode::Gold, 2, false, -1, "LEVEL 002"},
                                         HudCase{"BlockChallengeShowsHearts", GameMode::Goblin, 3, true, -1, "LEVEL 003"},
                                         HudCase{"TowerMode", GameMode::Tower, 9, false, -1, "LEVEL 009"},
                                         HudCase{"SwordModeShowsNoHearts", GameMode::Sword, 12, false, -1, "LEVEL 012"}),
                         [](const testing::TestParamInfo<HudCase>& i) { return std::string(i.param.name); });

TEST_F(ResultPanels, ASwordLevelNamesItsModeOnTheHudAndOnBothResultPanels)
{
    PrefInfo::SetTotalUnlockedLevel(200, GameMode::Block);
    PrefInfo::SetTotalUnlockedLevel(7, GameMode::Sword);
    Play(GameMode::Sword, 7, true);
    EXPECT_EQ(Text("GameUI/TopBar/Challenge/ModeText"), "SWORD MODE");
    LoseAndOpenThePanel(true);
    EXPECT_TRUE(Shown("ResultPanelFail/Box/Challenge"));
    EXPECT_FALSE(Shown("ResultPanelFail/Box/Normal"));
    EXPECT_EQ(Text("ResultPanelFail/Box/Challenge/ModeText"), "SWORD MODE");
    EXPECT_TRUE(Shown("ResultPanelFail/Box/PlayNormal")) << "a challenge's lose panel leads back to the main mode";
    EXPECT_FALSE(Shown("ResultPanelFail/Box/SkipButton"));

    // The same level is played again, this time to win it, so one test sees both panels name the
    // mode.
    Play(GameMode::Sword, 7, true);
    WinAndOpenThePanel();
    EXPECT_TRUE(Shown("ResultPanel/Box/Challenge"));
    EXPECT_FALSE(Shown("ResultPanel/Box/Progress"));
    EXPECT_EQ(Text("ResultPanel/Box/Challenge/ModeText"), "SWORD MODE");
    EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Sword), 8) << "the win opens the sword mode's next level";
}

TEST_F(ResultPanels, TheHudSkipWinsTheLevelOnlyAfterAWatchedAdvert)
{
    PrefInfo::SetTotalUnlockedLevel(3, GameMode::Block);
    Play(GameMode::Block, 3);
    Tap("GameUI/BottomBar/SkipButton");
    CloseAdvert();
    EXPECT_EQ(Gc().verdict, 0);
    Tap("GameUI/BottomBar/SkipButton");
    WatchAdvert();
    // The skip sets the verdict as soon as the advert is over, and the win panel then follows
    // after its usual delay of 1.5 seconds. The skip on the lose panel differs, as it moves to the
    // next level at once.
    EXPECT_EQ(Gc().verdict, 1) << "skipped: won as if solved";
    RunSeconds(1.6f);
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_EQ(PrefInfo::GetCoin(), 30);
}

} // namespace

namespace {

// One kind of level. The object text is pasted into a JSON list, so it may hold several objects
// separated by commas.
struct KindCase {
    const char* name;
    const char* object; ///< what the water map finds in the level
    const char* icon;   ///< the current mark's picture
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class LevelKinds : public ResultPanels, public testing::WithParamInterface<KindCase> {};

TEST_P(LevelKinds, TheCurrentMarkShowsTheKindOfAWaterMapLevel)
{
    // The level is written here and not through Play, because Play writes a SimpleLevelMap and
    // this test needs a WaterLevelMap with objects of its own.
    assets.Write("levels/Block/Level 8.json", std::string(R"({"name": "Level", "components": [{"$type": "WaterLevelMap"}],
        "children": [{"name": "master", "children": [{"name": "Dynamic", "children": [)") + GetParam().object + "]}]}]}");
    // As in Play, the loaded resources are dropped so that the new file is read.
    Resources::Forget();
    Gc().SetUp(8, GameMode::Block, false, false);
    RunFrames(2);
    // Level 8 is the third of its group, (8 - 1) modulo 5 = 2, so its picture is on Mark2. Mark4
    // stands for level 10.
    EXPECT_EQ(Find("GameUI/Progress/Marks/Mark2/Icon")->GetComponent<UIImage>()->sprite.Name(), GetParam().icon);
    EXPECT_EQ(Find("GameUI/Progress/Marks/Mark4/Icon")->GetComponent<UIImage>()->sprite.Name(), "hud/kind_princess") << "a group ends on a rescue";
}

// Goblins decide the picture only when nothing else does: with a chest or a princess in the same
// level, the chest or the princess is shown.
INSTANTIATE_TEST_SUITE_P(ResultPanels, LevelKinds,
                         testing::Values(KindCase{"Treasure", R"({"name": "GoalSpawner"})", "hud/kind_treasure"},
                                         KindCase{"KillAll", R"({"name": "g", "tag": "Goblin"})", "hud/kind_goblin"},
                                         KindCase{"Chest", R"({"name": "c", "tag": "Chest"}, {"name": "g", "tag": "Goblin"})", "hud/kind_chest"},
                                         KindCase{"Rescue", R"({"name": "p", "tag": "Princess"}, {"name": "g", "tag": "Goblin"})", "hud/kind_princess"}),
                         [](const testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

} // namespace
