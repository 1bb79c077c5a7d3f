// Buzz requests reach the device as they were asked for: single buzzes, patterns
// stepped by the frame clock (once or looping), and cancelling.
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"

using namespace qm;

namespace {

struct Recorder : HapticsBackend {
    std::vector<std::pair<double, std::uint32_t>>* buzzes;
    int* stops;
    double* now;
    bool Available() override { return true; }
    void Rumble(std::uint32_t ms) override { buzzes->push_back({*now, ms}); }
    void Stop() override { ++*stops; }
};

class HapticsTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto r = std::make_unique<Recorder>();
        r->buzzes = &buzzes;
        r->stops = &stops;
        r->now = &now;
        Haptics::SetBackend(std::move(r));
    }
    void TearDown() override { Haptics::SetBackend(nullptr); }
    /// Steps the clock in 1/60 s frames up to `until`.
    void RunTo(double until)
    {
        while (now + 1e-9 < until) {
            now += 1.0 / 60;
            Haptics::Update(now);
        }
    }
    std::vector<std::pair<double, std::uint32_t>> buzzes;
    int stops = 0;
    double now = 0;
};

TEST_F(HapticsTest, APatternBuzzesItsOnTimesAfterItsOffTimes)
{
    Haptics::Vibrate({100, 200, 300, 50}, -1);
    Haptics::Update(now);
    RunTo(2.0);
    ASSERT_EQ(buzzes.size(), 2u);
    EXPECT_EQ(buzzes[0].second, 200u);
    EXPECT_NEAR(buzzes[0].first, 0.1, 1.0 / 60);
    EXPECT_EQ(buzzes[1].second, 50u);
    EXPECT_NEAR(buzzes[1].first, 0.6, 1.0 / 60);
    EXPECT_FALSE(Haptics::PatternRunning());
}

TEST_F(HapticsTest, ARepeatingPatternLoopsUntilCancelled)
{
    Haptics::Vibrate({0, 100, 400}, 1);
    Haptics::Update(now);
    RunTo(1.05);
    EXPECT_EQ(buzzes.size(), 3u) << "at 0, 0.5 and 1.0 s";
    Haptics::Cancel();
    RunTo(3.0);
    EXPECT_EQ(buzzes.size(), 3u);
    EXPECT_EQ(stops, 1);
}

TEST_F(HapticsTest, OddRequestsNeitherBuzzNorHang)
{
    Haptics::Vibrate(0);
    Haptics::Vibrate(-5);
    Haptics::Vibrate({}, 0);
    Haptics::Vibrate({0, 0}, 0); // loops of nothing would spin for ever
    Haptics::Update(now);
    RunTo(1.0);
    EXPECT_TRUE(buzzes.empty());
    EXPECT_FALSE(Haptics::PatternRunning());
}

} // namespace
