// Side pins and pads in the game scene, with scripted fingers: a tapped side pin
// slides to its other stop and lets the water through, and back again; one whose
// lock is still in place clanks, wobbles and stays; a pad dragged along its track
// carries the hero and never leaves the track; the tutorial hand shows the drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/physics/Body2D.h"
#include "engine/scene/Scene.h"
#include "game/actors/Hero.h"
#include "game/core/GameController.h"
#include "game/input/HandTut.h"
#include "game/input/MoveablePad.h"
#include "game/input/PinPlay.h"
#include "game/input/SlideMoves.h"
#include "game/input/TouchSidePin.h"
#include "game/liquid/Dropwell_Spawner.h"
#include "game/liquid/MetaballParticleClass.h"

using namespace qm;

namespace {
std::string Point(Vec2 p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

int WaterBelow(SceneObject& emitter, float y)
{
    int n = 0;
    for (const auto& d : emitter.GetComponent<Dropwell_Spawner>()->WaterDropsClasses)
        n += d && d->Active() && d->node().Position().y < y ? 1 : 0;
    return n;
}

Node& Graphic(TouchSidePin& pin) { return *pin.node().Find("bar/touch/graphic"); }
} // namespace

class SidePinPlay : public PinPlay {
protected:
    TouchSidePin& Gate() { return *Live("Dynamic/gate").GetComponent<TouchSidePin>(); }
    SceneObject& Water() { return Live("Dynamic/blue water"); }
    /// Runs until the gate's slide ends; the largest tilt of its graphic meanwhile.
    float Settle(float seconds)
    {
        float tilt = 0;
        const double end = scene->clock().time + seconds;
        while (scene->clock().time < end) {
            RunFrames(1);
            tilt = std::max(tilt, std::abs(Graphic(Gate()).LocalRotation()));
        }
        return tilt;
    }
};

TEST_F(SidePinPlay, ALockedSidePinClanksWobblesAndStaysWhileItsLockIsInPlace)
{
    Play("sidepin_water");
    TouchSidePin& gate = Gate();
    const Vec2 stop0 = gate.StopPosition(0);
    ASSERT_EQ(gate.Stop(), 0);
    ASSERT_TRUE(gate.IsBlocked());
    Input("push gate at 0.5; push gate at 1.2");
    const float tilt = Settle(2.0f);
    EXPECT_EQ(gate.Bar()->Position(), stop0) << "the bolt stays across the gap";
    EXPECT_FALSE(gate.IsPassed()) << "a refused tap is no step done";
    EXPECT_FALSE(gate.IsMoving());
    EXPECT_GT(tilt, 1.0f) << "it wobbles as a blocked pin does";
    EXPECT_LE(tilt, 1.5f);
    EXPECT_EQ(Graphic(gate).LocalRotation(), 0.0f) << "and comes to rest straight";
    ExpectSounds(SFX::pinBlock, 2);
    ExpectSounds(SFX::switchpad, 0);
    EXPECT_EQ(WaterBelow(Water(), -0.3f), 0) << "the water stays on the shelves";
}

// What becomes of the lock before the gate is tapped.
struct LockCase {
    const char* name;
    const char* input; ///< what the finger does to the lock first
    bool destroy;      ///< the lock is destroyed instead
};

class SidePinUnlocked : public SidePinPlay, public testing::WithParamInterface<LockCase> {};

TEST_P(SidePinUnlocked, EachTapSendsTheBoltToItsOtherStopAndTheWaterFallsThrough)
{
    const LockCase& c = GetParam();
    Play("sidepin_water");
    TouchSidePin& gate = Gate();
    const Vec2 stop0 = gate.StopPosition(0), stop1 = gate.StopPosition(1);
    ASSERT_NEAR(stop1.x - stop0.x, 1.6f, 1e-5f);
    if (c.destroy) scene->Destroy(&Live("Dynamic/lock"));
    else Input(c.input);
    ASSERT_TRUE(RunUntil([&] { return !gate.IsBlocked(); }, 4.0f)) << "the lock's bar is gone";

    Input("push gate at 0.1");
    RunSeconds(0.1f);
    EXPECT_TRUE(gate.IsPassed()) << "done from the first switch on";
    EXPECT_EQ(gate.Stop(), 1);
    ASSERT_TRUE(RunUntil([&] { return !gate.IsMoving(); }, 1.0f));
    EXPECT_EQ(gate.Bar()->Position(), stop1) << "the slide ends exactly on the stop";
    ExpectSounds(SFX::switchpad, 1);
    ExpectSounds(SFX::pinBlock, 0);
    RunSeconds(2.5f);
    EXPECT_GE(WaterBelow(Water(), -0.3f), 100) << "the water fell through the open gap";

    // Back again: the gap closes, and the gate still counts as done.
    Input("push gate at 0.1");
    ASSERT_TRUE(RunUntil([&] { return gate.Stop() == 0 && !gate.IsMoving(); }, 1.5f));
    EXPECT_EQ(gate.Bar()->Position(), stop0);
    EXPECT_TRUE(gate.IsPassed());
    ExpectSounds(SFX::switchpad, 2);
}

INSTANTIATE_TEST_SUITE_P(Locks, SidePinUnlocked,
                         testing::Values(LockCase{"PulledOut", "pull lock at 0.1", false}, LockCase{"Destroyed", "", true}),
                         [](const testing::TestParamInfo<LockCase>& i) { return std::string(i.param.name); });

TEST_F(SidePinPlay, TapsDuringASlideOrWhilePinsMayNotBeDrawnAreIgnored)
{
    Play("sidepin_water");
    TouchSidePin& gate = Gate();
    scene->Destroy(&Live("Dynamic/lock"));
    RunFrames(1);
    GameController::Instance->canDrawPin = false; // the result panel is up
    Input("push gate at 0.05");
    RunSeconds(0.4f);
    EXPECT_EQ(gate.Stop(), 0);
    EXPECT_FALSE(gate.IsPassed());
    ExpectSounds(SFX::switchpad, 0);

    GameController::Instance->canDrawPin = true;
    const Vec2 tap = gate.TapPoint();
    // The second tap lands two frames into the slide.
    Input("tap " + Point(tap) + " at 0.05; tap " + Point(tap) + " at 0.084");
    RunSeconds(0.6f);
    EXPECT_EQ(gate.Stop(), 1) << "one switch, not two";
    EXPECT_EQ(gate.Bar()->Position(), gate.StopPosition(1));
    ExpectSounds(SFX::switchpad, 1);
}

TEST_F(SidePinPlay, PushShorthandTapsTheBoltAndNamesBadTargets)
{
    Play("sidepin_water");
    const auto tap = SlideMoves::Push(*scene, "gate");
    ASSERT_EQ(tap.size(), 1u);
    EXPECT_EQ(tap[0].kind, InputAction::Tap);
    EXPECT_EQ(tap[0].from, Gate().Bar()->Position());
    for (const char* bad : {"", "lock", "nothing here"}) EXPECT_THROW(SlideMoves::Push(*scene, bad), InputScriptError) << bad;
}

TEST_F(SidePinPlay, AnUprightSidePinBlocksAPinUntilItSlidesOutOfTheWay)
{
    // pins_jammed with its blocker replaced by a side pin standing across the pin's way out.
    std::ifstream in(std::string(QM_TEST_FIXTURES) + "/levels/pins_jammed.json");
    nlohmann::json level = nlohmann::json::parse(in);
    level["children"][0]["children"][0]["children"][1] = {
        {"template", "prefabs/SidePin"}, {"name", "bolt"}, {"position", {1.3, 0.5}}, {"rotation", 90}};
    PlayText(level.dump());
    TouchPin& pin = PinNamed("pin_blocked");
    Input("pull pin_blocked at 0.1");
    ASSERT_TRUE(RunUntil([&] { return pin.IsJammed(); }, 1.0f)) << "the bolt's bar is a pin bar";
    ASSERT_TRUE(RunUntil([&] { return !pin.IsMoving(); }, 3.0f));
    Input("push bolt at 0.05; pull pin_blocked at 0.3");
    RunSeconds(1.0f);
    EXPECT_TRUE(pin.IsPassed()) << "out once the bolt has slid up";
    ExpectSounds(SFX::pinBlock, 1);
}

// ---------------------------------------------------------------- pads

struct TrackCase {
    const char* name;
    Vec2 end; ///< the end marker, from the pad's start
};

class PadPlay : public PinPlay, public testing::WithParamInterface<TrackCase> {
protected:
    MoveablePad& Pad() { return *Live("Dynamic/lift").GetComponent<MoveablePad>(); }
    Hero& TheHero() { return *map->content->GetComponentInChildren<Hero>(); }
    /// The pad fixture with the end of the track at `end` from its start.
    void PlayTrack(Vec2 end)
    {
        std::ifstream in(std::string(QM_TEST_FIXTURES) + "/levels/pad_hero.json");
        nlohmann::json level = nlohmann::json::parse(in);
        for (auto& o : level["children"][0]["children"][0]["children"])
            if (o.value("name", "") == "lift") o["children"][0]["position"] = {end.x, end.y};
        PlayText(level.dump());
    }
};

TEST_P(PadPlay, ADraggedPadFollowsItsTrackToTheEndAndCarriesTheHero)
{
    const TrackCase& c = GetParam();
    PlayTrack(c.end);
    MoveablePad& pad = Pad();
    Body2D& body = *pad.Body();
    const Vec2 start = pad.End(0), end = pad.End(1);
    ASSERT_EQ(body.Position(), start);
    RunSeconds(0.8f); // the hero settles on the pad
    const Vec2 hero0 = TheHero().node().Position2D();
    ASSERT_NEAR(hero0.x, start.x, 0.1f);

    Input("drag lift to end at 0.1");
    Vec2 farthest = start;
    float offTrack = 0;
    RunUntil([&] {
        const Vec2 p = body.Position();
        // Distance from the track's line.
        const Vec2 d = end - start;
        offTrack = std::max(offTrack, std::abs(Vec2::Cross(d, p - start)) / d.Length());
        if (Distance(p, start) > Distance(farthest, start)) farthest = p;
        return false;
    }, 2.5f);
    EXPECT_LT(Distance(body.Position(), end), MoveablePad::END_DISTANCE) << "at the end of its track";
    EXPECT_LT(offTrack, 0.01f) << "always on the track";
    EXPECT_LE(Distance(farthest, start), Distance(end, start) + 0.01f) << "never past its end";
    EXPECT_FALSE(pad.IsPressing());
    const Vec2 hero1 = TheHero().node().Position2D();
    EXPECT_NEAR(hero1.x - hero0.x, end.x - start.x, 0.2f) << "the hero rode along";
    EXPECT_NEAR(hero1.y - hero0.y, end.y - start.y, 0.2f);
    EXPECT_FALSE(TheHero().isDead);
    ExpectSounds(SFX::switchpad, 1); // one clunk at the end

    // Dragged far beyond its start, it stops there.
    const Vec2 grab = pad.GrabPoint();
    const Vec2 beyond = grab + (start - end) * 3.0f;
    Input("press " + Point(grab) + " at 0.05; move " + Point(Lerp(grab, beyond, 0.5f)) + " at 0.2; move " + Point(beyond) +
          " at 0.4; release " + Point(beyond) + " at 1.0");
    RunSeconds(1.3f);
    EXPECT_LT(Distance(body.Position(), start), MoveablePad::END_DISTANCE);
    EXPECT_FALSE(pad.IsPressing());
}

INSTANTIATE_TEST_SUITE_P(Tracks, PadPlay,
                         testing::Values(TrackCase{"Across", {2.0f, 0}}, TrackCase{"Up", {0, 1.6f}},
                                         TrackCase{"Steep", {0.5f, 1.5f}}, TrackCase{"Slanted", {2.0f, 0.6f}}),
                         [](const testing::TestParamInfo<TrackCase>& i) { return std::string(i.param.name); });

class PadFinger : public PadPlay {};

TEST_F(PadFinger, AnUprightTrackIsDrivenByTheFingersHeightOnly)
{
    PlayTrack({0.02f, 1.6f}); // ends 0.02 apart in x: upright
    MoveablePad& pad = Pad();
    const Vec2 start = pad.End(0);
    const Vec2 grab = pad.GrabPoint();
    const Vec2 to = grab + Vec2(1.2f, 0.8f); // the finger drifts sideways as it goes up
    Input("press " + Point(grab) + " at 0.05; move " + Point(Lerp(grab, to, 0.5f)) + " at 0.2; move " + Point(to) +
          " at 0.35; release " + Point(to) + " at 0.8");
    RunSeconds(0.7f);
    EXPECT_TRUE(pad.IsPressing());
    EXPECT_NEAR(pad.Body()->Position().x, start.x, 1e-4f) << "an upright track keeps the pad on its line";
    EXPECT_NEAR(pad.Body()->Position().y, start.y + 0.8f, 0.02f) << "at the finger's height";
    RunSeconds(0.3f);
    EXPECT_FALSE(pad.IsPressing());
    ExpectSounds(SFX::switchpad, 0); // no clunk between the ends
}

TEST_F(PadFinger, DragShorthandTakesThePadWhereItIsAndNamesBadChoices)
{
    PlayTrack({2.0f, 0});
    MoveablePad& pad = Pad();
    const auto drag = SlideMoves::Drag(*scene, "lift", "to end");
    ASSERT_GE(drag.size(), 3u);
    EXPECT_EQ(drag.front().kind, InputAction::Press);
    EXPECT_EQ(drag.front().from, pad.GrabPoint());
    EXPECT_EQ(drag.back().kind, InputAction::Release);
    EXPECT_NEAR(Distance(drag.back().from, pad.End(1)), 0, 1e-4f);
    EXPECT_GE(drag.back().time, 2.0f / SlideMoves::DRAG_SPEED) << "a finger's pace";
    EXPECT_THROW(SlideMoves::Drag(*scene, "lift", "to top"), InputScriptError);
    EXPECT_THROW(SlideMoves::Drag(*scene, "hero", "to end"), InputScriptError);
    // A drag written without its end is refused when it falls due, and the pad stays.
    Input("drag lift at 0.1");
    RunSeconds(0.8f);
    EXPECT_EQ(pad.Body()->Position(), pad.End(0));
    Input("drag lift to end at 0.1; drag lift to start at 1.4");
    RunSeconds(1.2f);
    EXPECT_LT(Distance(pad.Body()->Position(), pad.End(1)), MoveablePad::END_DISTANCE);
    RunSeconds(1.4f);
    EXPECT_LT(Distance(pad.Body()->Position(), pad.End(0)), MoveablePad::END_DISTANCE);
}
