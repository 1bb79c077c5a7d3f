// Routines and delayed calls: when they resume under the time scale, and how
// switching an object off stops them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

using namespace qm;

namespace {
constexpr float FRAME = 1.0f / 60;

class Timer : public Component {
public:
    std::vector<std::pair<std::string, double>> marks; // what happened, at which game time
    int ticks = 0;

    // Stamps game time, which stands still while timeScale is 0.
    void Mark(const std::string& what) { marks.emplace_back(what, scene().clock().time); }
    void Tick() { ++ticks; Mark("tick"); }
    void Ring() { Mark("ring"); }

    Routine Wait(float seconds, bool real)
    {
        if (real) co_await RealSeconds(seconds);
        else co_await Seconds(seconds);
        Mark("done");
    }
    Routine Inner()
    {
        co_await NextFrame();
        Mark("inner");
    }
    Routine Outer()
    {
        Mark("outer-start");
        co_await Inner();
        Mark("outer-end");
    }
    // Has no end of its own, so only stopping it from outside ends the count.
    Routine Forever()
    {
        for (;;) {
            co_await NextPhysicsStep();
            ++ticks;
        }
    }

    // Invoke finds methods by these registered names; "Nope" is not among them and is therefore
    // refused.
    static void Describe(FieldTable<Timer>& f) { f.Method("Tick", &Timer::Tick).Method("Ring", &Timer::Ring); }
};
QM_COMPONENT(Timer)

} // namespace

// Members are built in declaration order; make the scene first.
class RoutineTiming : public testing::Test {
protected:
    Scene scene;
    Timer* timer = scene.CreateObject("timer")->AddComponent<Timer>();
};

TEST_F(RoutineTiming, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot)
{
    timer->StartRoutine(timer->Wait(0.5f, false));
    // 0.47 s and then 0.06 s more put the 0.5 s wait between two checks, each more than a frame
    // away from it. A wait ends on a frame, hence the tolerance of one FRAME.
    scene.RunFor(0.47f);
    EXPECT_TRUE(timer->marks.empty());
    scene.RunFor(0.06f);
    ASSERT_EQ(timer->marks.size(), 1u);
    EXPECT_NEAR(timer->marks[0].second, 0.5, FRAME);

    timer->marks.clear();
    scene.clock().timeScale = 0;
    timer->StartRoutine(timer->Wait(0.5f, false));
    timer->StartRoutine(timer->Wait(0.5f, true));
    scene.RunFor(2.0f);
    ASSERT_EQ(timer->marks.size(), 1u) << "only the real-time wait ends while the game is frozen";
    scene.clock().timeScale = 1;
    // The frozen two seconds counted for nothing, so the game-time wait still needs its full 0.5
    // s.
    scene.RunFor(0.52f);
    EXPECT_EQ(timer->marks.size(), 2u);
}

TEST_F(RoutineTiming, AwaitedRoutineRunsToItsEndInsideTheCaller)
{
    timer->StartRoutine(timer->Outer());
    ASSERT_EQ(timer->marks.size(), 1u) << "a routine runs at once up to its first wait";
    // One frame ends the inner wait and also carries the caller on to its end, with no extra frame
    // for the return.
    scene.Frame(FRAME);
    ASSERT_EQ(timer->marks.size(), 3u);
    EXPECT_EQ(timer->marks[1].first, "inner");
    EXPECT_EQ(timer->marks[2].first, "outer-end");
}

TEST_F(RoutineTiming, PhysicsStepWaitsResumeOncePerFixedStep)
{
    timer->StartRoutine(timer->Forever());
    scene.RunFor(1.0f);
    EXPECT_NEAR(timer->ticks, 50, 1); // 0.02 s steps
}

TEST_F(RoutineTiming, DeactivatingStopsRoutinesAndCancelsDelayedCalls)
{
    timer->StartRoutine(timer->Forever());
    timer->Invoke("Ring", 0.3f);
    EXPECT_TRUE(timer->IsInvoking("Ring"));
    scene.RunFor(0.1f);
    // Taken just before switching off, to compare with the count after the object has been on
    // again for a second.
    const int ticks = timer->ticks;
    timer->object().SetActive(false);
    // Without a name it asks about any pending call.
    EXPECT_FALSE(timer->IsInvoking());
    timer->object().SetActive(true);
    // Runs well past the 0.3 s at which Ring was due.
    scene.RunFor(1.0f);
    EXPECT_EQ(timer->ticks, ticks) << "a stopped routine does not come back with the object";
    EXPECT_TRUE(timer->marks.empty()) << "a cancelled delayed call never fires";
    EXPECT_FALSE(timer->StartRoutine(Routine{})) << "an empty routine is refused";
}

TEST_F(RoutineTiming, DelayedCallsFireOnGameTimeAndRepeat)
{
    timer->Invoke("Ring", 0.7f);
    // First call after 0.2 s, then one every 0.25 s.
    timer->InvokeRepeating("Tick", 0.2f, 0.25f);
    scene.RunFor(1.0f);
    ASSERT_FALSE(timer->marks.empty());
    // Stays negative, and so fails the check below, if Ring never fired.
    double ringAt = -1;
    for (auto& [what, at] : timer->marks) {
        if (what == "ring") ringAt = at;
    }
    EXPECT_NEAR(ringAt, 0.7, FRAME);
    EXPECT_EQ(timer->ticks, 4); // 0.2, 0.45, 0.7, 0.95
    scene.clock().timeScale = 0;
    scene.RunFor(1.0f);
    EXPECT_EQ(timer->ticks, 4) << "delayed calls wait while the game is frozen";
    // Cancelled while frozen, so the tick next due at 1.2 s must not come once time runs again.
    timer->CancelInvoke("Tick");
    scene.clock().timeScale = 1;
    scene.RunFor(1.0f);
    EXPECT_EQ(timer->ticks, 4);
}

TEST_F(RoutineTiming, UnknownMethodNameIsRefusedNotScheduled)
{
    timer->Invoke("Nope", 0.1f);
    EXPECT_FALSE(timer->IsInvoking());
}
