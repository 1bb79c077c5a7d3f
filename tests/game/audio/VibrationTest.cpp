// The player's vibration switch gates every buzz; cancelling always reaches the device.
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "engine/store/PrefStore.h"
#include "game/audio/Vibration.h"
#include "support/TempDir.h"

using namespace qm;

namespace {

// Adds to the fixture's own counters through pointers, because the object is moved into Haptics
// and the test keeps no handle to it. Both pointers have to be set before the first call arrives.
struct Counter : HapticsBackend {
    int* buzzes;
    int* stops;
    bool Available() override { return true; }
    void Rumble(std::uint32_t) override { ++*buzzes; }
    void Stop() override { ++*stops; }
};

class VibrationGate : public testing::Test {
protected:
    void SetUp() override
    {
        PrefStore::SetMain(std::make_unique<PrefStore>(dir.File("prefs.db")));
        auto c = std::make_unique<Counter>();
        c->buzzes = &buzzes;
        c->stops = &stops;
        Haptics::SetBackend(std::move(c));
    }
    void TearDown() override
    {
        // The backend goes while the counters it points at are still alive, and the store goes
        // before the temporary directory holding its file.
        Haptics::SetBackend(nullptr);
        PrefStore::SetMain(nullptr);
    }
    void AskAll()
    {
        Vibration::Vibrate();
        Vibration::Vibrate(250);
        Vibration::Vibrate({0, 100}, -1);
        // The updates let a pattern that is scheduled rather than started at once reach the
        // counter too.
        Haptics::Update(0);
        Haptics::Update(1);
    }
    test::TempDir dir;
    int buzzes = 0, stops = 0;
};

TEST_F(VibrationGate, OnByDefaultEveryKindOfRequestBuzzes)
{
    AskAll();
    EXPECT_EQ(buzzes, 3);
}

TEST_F(VibrationGate, SwitchedOffNothingBuzzesButCancelStillStopsTheDevice)
{
    Prefs::SetInt("Vibration", 0);
    AskAll();
    EXPECT_EQ(buzzes, 0);
    Vibration::Cancel();
    EXPECT_EQ(stops, 1);
}

} // namespace
