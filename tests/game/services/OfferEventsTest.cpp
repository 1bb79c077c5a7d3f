// Every reward offer goes through the rewarded-advert gateway and reports its
// event only when the advert was watched: one row per offer, played in the game
// scene on level 3 with an advertising layer that answers at once.
#include <gtest/gtest.h>

#include "engine/platform/Analytics.h"
#include "engine/platform/RewardedAds.h"
#include "game/core/GameController.h"
#include "game/core/PrefInfo.h"
#include "game/ui/GameUI.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "support/GameFixture.h"

using namespace qm;

namespace {

class AnsweringAds : public RewardedAdProvider {
public:
    explicit AnsweringAds(bool watched) : watched_(watched) {}
    // Answers before Show returns, so the offer's whole reward path runs inside the call that
    // asked for the advert.
    void Show(Scene&, Done done) override { done(watched_); }
    bool IsShowing(const Scene&) const override { return false; }

private:
    bool watched_;
};

class OfferRecorder : public AnalyticsService {
public:
    explicit OfferRecorder(std::vector<std::string>& events) : events_(events) {}
    void CheckDependencies(std::function<void(AnalyticsStatus)> done) override { done(AnalyticsStatus::Available); }
    void SetCollectionEnabled(bool) override {}
    void LogEvent(const std::string& name) override
    {
        // Searching backwards from position 0 makes this a prefix test. Other events the game logs
        // are left out, so the exact comparison in the test sees offers only.
        if (name.rfind("REWARDAD", 0) == 0 || name.rfind("HEARTPANEL", 0) == 0) events_.push_back(name);
    }
    void Fetch() override {}
    // A failed fetch brings no remote values, so the game runs on its own defaults.
    FetchStatus PollFetch() override { return FetchStatus::Failure; }
    void Activate() override {}
    nlohmann::json GetValue(const std::string&) const override { return {}; }

private:
    std::vector<std::string>& events_;
};

struct Offer {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and look up the panels' instances
    // only when called, after the game has started.
    void (*take)();
    std::vector<std::string> events; ///< what a watched advert reports
};
void PrintTo(const Offer& o, std::ostream* os) { *os << o.name; }

class OfferEvents : public test::GameFixture, public testing::WithParamInterface<std::tuple<Offer, bool>> {
protected:
    void SetUp() override
    {
        // The recorder goes in before the game is set up, and TearDown takes it out after the game
        // is gone, so that it is there for everything the game logs in between.
        Analytics::SetService(std::make_unique<OfferRecorder>(events));
        GameFixture::SetUp();
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        RewardedAds::SetProvider(nullptr);
        Analytics::SetService(nullptr);
    }
    std::vector<std::string> events;
};

TEST_P(OfferEvents, AreReportedOnlyForAWatchedAdvert)
{
    const auto& [offer, watched] = GetParam();
    WriteLevel(GameMode::Block, 3);
    // A skip from level 3 moves play on to level 4, so that level must exist too.
    WriteLevel(GameMode::Block, 4);
    PrefInfo::SetTotalUnlockedLevel(3, GameMode::Block);
    StartGame();
    GameController::Instance->SetUp(3, GameMode::Block, false, false);
    RunFrames(2);
    // Set only once the level is running, so that the advert taken next gets the answer this case
    // asks for.
    RewardedAds::SetProvider(std::make_unique<AnsweringAds>(watched));
    offer.take();
    // Gives the offer's follow-up time to run, such as the move to the next level, before the
    // events are compared.
    RunSeconds(1.5f);
    // The exact match catches extra events as well as missing ones; an advert that was not watched
    // must leave the list empty.
    EXPECT_EQ(events, watched ? offer.events : std::vector<std::string>{});
}

// Five offers, each with the advert watched and not watched, make ten tests, with names such as
// HudSkipWatched. The skip events end in the level number padded to three digits, so level 3 gives
// 003.
INSTANTIATE_TEST_SUITE_P(
    Offers, OfferEvents,
    testing::Combine(
        testing::Values(Offer{"HudSkip", [] { GameUI::Instance->Skip(); }, {"REWARDAD_SKIP_003"}},
                        Offer{"DoubleCoins", [] { ResultPanel::Instance->MultiplyCoin(); }, {"REWARDAD_DOUBLECOIN"}},
                        Offer{"OneMoreHeart", [] {
                            // The panel is set up for the level being played before its advert is
                            // taken.
                            ResultPanelFail::Instance->SetUp(3);
                            ResultPanelFail::Instance->WatchAd();
                        }, {"REWARDAD_MORELIVE"}},
                        // Read after the skip has moved play on to level 4.
                        Offer{"LosePanelSkip", [] { ResultPanelFail::Instance->FreeGift(); }, {"REWARDAD_SKIP_004", "REWARDAD_SKIP_ENDGAME_004"}},
                        Offer{"HeartPanelHeart", [] {
                            HeartPanel::Instance->Show();
                            HeartPanel::Instance->GetHeart();
                        }, {"HEARTPANEL_REWARD_GETHEART"}}),
        testing::Bool()),
    [](const auto& p) { return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) ? "Watched" : "NotWatched"); });

} // namespace
