// Pulling pins in the game scene, with scripted fingers: a swipe along a pin or a
// tap pulls it out, any other swipe only wobbles it, a pin that runs into another
// clanks and slides back, and releases at the wrong moment change nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/PrefStore.h"
#include "game/core/GameController.h"
#include "game/input/PinPlay.h"
#include "game/input/PullShorthand.h"

using namespace qm;

namespace {
// Input scripts take coordinates as "x,y". std::to_string writes six decimals, so (1.25, 1.25)
// becomes "1.250000,1.250000".
std::string Point(Vec2 p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// The graphic hangs below the bar and is what tilts and pulses, so a test can watch it move while
// the bar's own position stays put. Find's result is used unchecked: a pin without this path
// crashes the test.
Node& Graphic(TouchPin& pin) { return *pin.node().Find("bar/graphic"); }
// Reads a marker child's world position, which compares directly with Bar()->Position(). "from" is
// where the bar rests and "to" is where a pull leads.
Vec2 Marker(TouchPin& pin, const char* name) { return pin.node().Find(name)->Position2D(); }
} // namespace

TEST_F(PinPlay, ASwipeAlongThePinPullsItOutAndWhatItHeldFalls)
{
    Play("pins_two");
    TouchPin& top = PinNamed("pin_top");
    Body2D& bar = *top.Bar();
    Node& rock = Live("Dynamic/rock").node();
    const Vec2 to = Marker(top, "to");
    RunFrames(30); // the rock settles on the bar
    const float restingRockY = rock.Position().y;
    // The sum is 1.92. After the fall the same two offsets are added to -1.0, giving -0.58, so the
    // rock has to drop 2.5 units between the two checks.
    EXPECT_NEAR(restingRockY, 1.5f + 0.12f + 0.3f, 0.05f);

    Input("pull pin_top at 0.1");
    bool sawApproach = false;
    // The flag is updated before the stop condition is returned, so every step up to the pass is
    // sampled. A pin that started moving and passed in the same step would leave sawApproach
    // false.
    ASSERT_TRUE(RunUntil([&] {
        sawApproach = sawApproach || (top.IsMoving() && !top.IsPassed());
        return top.IsPassed();
    }, 2.0f));
    EXPECT_TRUE(sawApproach) << "the bar slides out before the pin counts as pulled";
    EXPECT_TRUE(bar.object().activeSelf()) << "passed as soon as it starts leaving, not when it is gone";
    EXPECT_LT(Distance(bar.Position(), to), 0.8f);
    EXPECT_FALSE(top.GetComponent<BoxCollider2D>()->enabled()) << "a leaving pin takes no more presses";
    // An assertion rather than an expectation, because drags[0] on an empty vector would be
    // undefined.
    ASSERT_EQ(map->drags.size(), 1u);
    EXPECT_EQ(map->drags[0], &top);
    EXPECT_EQ(bar.sharedMaterial()->friction, 0.0f) << "the bar slides out from under what it held";

    // The pin has passed but its bar is still active. This wait covers both the bar's flight and
    // the rock's drop to the lower pin.
    RunSeconds(2.2f);
    EXPECT_FALSE(bar.object().activeSelf()) << "the bar is switched off once it has flown away";
    EXPECT_NEAR(rock.Position().y, -1.0f + 0.12f + 0.3f, 0.05f) << "the rock fell onto the lower pin";
    ExpectSounds(SFX::dragpin, 1);
    ExpectSounds(SFX::pinBlock, 0); // walls and rocks never jam a pin
    EXPECT_FALSE(PinNamed("pin_bottom").IsMoving());
}

// A press on the upright pin_blocker at (1.25, 1.25) and a release `offset` from it.
struct ReleaseCase {
    // Becomes the test's name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    // Measured from press to release in world units. The script also moves the finger through half
    // of it on the way.
    Vec2 offset;
    // True when the release must pull the pin out, false when it must only wobble it.
    bool pulls;
};

class PinRelease : public PinPlay, public testing::WithParamInterface<ReleaseCase> {};

// The angle between swipe and pin decides, and the limit itself is excluded. An offset of (0.9657,
// 1) lies atan(0.9657), about 44 degrees, off the pin and pulls; (0.5, 0.5) lies at exactly 45 and
// only wobbles. The tap moves about 0.06 units, too little to count as a swipe, so its direction
// does not matter.
TEST_P(PinRelease, PullsOnlyWithinFortyFiveDegreesOfThePinOrOnATap)
{
    const ReleaseCase& c = GetParam();
    Play("pins_jammed");
    TouchPin& pin = PinNamed("pin_blocker");
    // The offsets in the table mean "along" and "across" only for a pin that points straight up,
    // so a level edit that turns it stops the test here.
    ASSERT_EQ(Vec2(pin.node().Up()), Vec2(0, 1));
    const Vec2 press{1.25f, 1.25f};
    const Vec2 from = Marker(pin, "from");
    // For the offset (0, 1) the finger goes down at (1.25, 1.25), passes (1.25, 1.75) and lifts at
    // (1.25, 2.25).
    Input("press " + Point(press) + " at 0.05; move " + Point(press + c.offset * 0.5f) + " at 0.15; release " +
          Point(press + c.offset) + " at 0.25");
    float largestTilt = 0;
    // The condition never holds, so this runs the full second and samples the tilt at each step.
    // The timeout is the expected end, which is why the result is not checked.
    RunUntil([&] {
        largestTilt = std::max(largestTilt, std::abs(Graphic(pin).LocalRotation()));
        return false;
    }, 1.0f);
    ASSERT_EQ(map->drags.size(), 1u) << "every accepted release reaches the map";
    EXPECT_EQ(map->drags[0], &pin);
    EXPECT_EQ(pin.IsMoving(), c.pulls);
    if (c.pulls) {
        EXPECT_TRUE(pin.IsPassed());
        EXPECT_GT(pin.Bar()->Position().y, from.y + 2.0f);
    } else {
        EXPECT_FALSE(pin.IsPassed());
        // Compared without a tolerance: a wobble may not shift the bar even slightly.
        EXPECT_EQ(pin.Bar()->Position(), from) << "a wobble leaves the bar in its slot";
        EXPECT_GT(largestTilt, 1.0f) << "the graphic rocks";
        EXPECT_LE(largestTilt, 1.5f);
        EXPECT_EQ(Graphic(pin).LocalRotation(), 0.0f) << "and comes to rest straight";
        // A wobbling pin can be pulled at once.
        Input("pull pin_blocker at 0");
        RunSeconds(0.6f);
        EXPECT_TRUE(pin.IsPassed());
    }
}

// The two cases around 45 degrees pin down the limit from both sides, and "Backwards" shows that a
// swipe along the pin's line but against its direction does not count.
INSTANTIATE_TEST_SUITE_P(Directions, PinRelease,
                         testing::Values(ReleaseCase{"Tap", {0.05f, 0.03f}, true}, ReleaseCase{"Along", {0, 1}, true},
                                         ReleaseCase{"At44Degrees", {0.9657f, 1}, true},
                                         ReleaseCase{"AtExactly45Degrees", {0.5f, 0.5f}, false},
                                         ReleaseCase{"Across", {1, 0}, false}, ReleaseCase{"Backwards", {0, -1}, false}),
                         [](const testing::TestParamInfo<ReleaseCase>& i) { return std::string(i.param.name); });

TEST_F(PinPlay, APullThrowsDustOutOfTheSlotAtOnceExceptInLowGraphics)
{
    // Both settings run in one test. The preference is written before Play, so it is in place
    // whenever the level reads it.
    for (const int low : {0, 1}) {
        SCOPED_TRACE(low ? "low graphics" : "full graphics");
        Prefs::SetInt("LowSettings", low);
        Play("pins_two");
        TouchPin& top = PinNamed("pin_top");
        auto* spark = top.node().Find("spark")->object().GetComponent<ParticleSystem>();
        ASSERT_NE(spark, nullptr);
        EXPECT_EQ(spark->ParticleCount(), 0) << "nothing before the pull";
        const Vec2 slot = top.node().Position2D();
        Input("pull pin_top at 0.1");
        int most = 0;
        float farthest = 0;
        // Samples until the pin passes, that last step included, so any dust counted here was
        // thrown before or at the pass. In low graphics there are no positions to visit and
        // farthest stays 0.
        RunUntil([&] {
            most = std::max(most, spark->ParticleCount());
            for (Vec2 p : spark->ParticlePositions()) farthest = std::max(farthest, Distance(p, slot));
            return top.IsPassed();
        }, 2.0f);
        EXPECT_LT(farthest, 1.6f) << "around the bar's place, half of it 1.2 long";
        if (low) EXPECT_EQ(most, 0);
        else EXPECT_GE(most, 10) << "a puff, before the pin even counts as pulled";
        RunSeconds(1.0f);
        EXPECT_EQ(spark->ParticleCount(), 0) << "and it is over in well under a second";
        // Rebuilds the fixture by hand so the next pass starts fresh. SetUp has to come last,
        // because the framework calls TearDown once more after the test body.
        TearDown();
        SetUp();
    }
}

// The pulse is a change of the graphic's scale while the finger is down. The release must restore
// the exact resting scale, or repeated holds would slowly deform the pin.
TEST_F(PinPlay, HoldingAPinPulsesItAndLettingGoPutsItBackToSize)
{
    Play("pins_two");
    TouchPin& pin = PinNamed("pin_bottom");
    const Vec3 rest = Graphic(pin).LocalScale();
    const Vec2 h = pin.HandlePoint();
    Input("press " + Point(h) + " at 0.05; release " + Point(h + Vec2(0, 1)) + " at 0.6");
    float widest = 0;
    const double start = scene->clock().time;
    // IsHolding is also false before the press at 0.05, so the time condition keeps the loop from
    // ending at once. By 0.3 the press has been played, and from then on the loop waits for the
    // release at 0.6.
    RunUntil([&] {
        widest = std::max(widest, std::abs(Graphic(pin).LocalScale().x - rest.x));
        return !pin.IsHolding() && scene->clock().time - start > 0.3;
    }, 1.0f);
    EXPECT_GT(widest, 0.02f);
    EXPECT_LE(widest, 0.0251f);
    EXPECT_EQ(Graphic(pin).LocalScale(), rest);
}

// The swipe ends at 0.15 and starts the pull. The taps at 0.2 and 3 would each count as a pull on
// a resting pin, so a single recorded drag shows that both were dropped.
TEST_F(PinPlay, ReleasesWhilePullingOrAfterThePinIsGoneAreIgnored)
{
    Play("pins_two");
    TouchPin& top = PinNamed("pin_top");
    const Vec2 h = top.HandlePoint();
    // A second tap lands while the bar is still sliding out, a third once it is gone.
    Input("swipe from " + Point(h) + " to " + Point(h + Vec2(1, 0)) + " over 0.1 at 0.05; tap " + Point(h) +
          " at 0.2; tap " + Point(h) + " at 3");
    RunUntil([&] { return top.IsPassed(); }, 1.0f);
    // Carries the clock past the tap at 3 however early the pin passed.
    RunSeconds(3.5f);
    EXPECT_FALSE(top.Bar()->object().activeSelf());
    EXPECT_EQ(map->drags.size(), 1u);
    ExpectSounds(SFX::dragpin, 1);
}

// Takes the lock through three orders: locked throughout, unlocked between press and release, and
// locked between them. A pull needs both the press and the release to happen while drawing is
// allowed.
TEST_F(PinPlay, NothingHappensWhilePinsMayNotBeDrawn)
{
    Play("pins_two");
    TouchPin& pin = PinNamed("pin_top");
    const Vec2 h = pin.HandlePoint();
    const Vec2 from = Marker(pin, "from");
    GameController& gc = *GameController::Instance;

    gc.canDrawPin = false; // the result panel is up
    Input("pull pin_top at 0.05");
    RunSeconds(0.4f);
    EXPECT_FALSE(pin.IsMoving());
    EXPECT_FALSE(pin.IsHolding()) << "a press does not start the hold pulse";

    // Pressed while pins were locked, let go once they are allowed: measured from no press, so ignored.
    Input("press " + Point(h) + " at 0.05; release " + Point(h + Vec2(1, 0)) + " at 0.3");
    // Stops at 0.2, after the press at 0.05 and before the release at 0.3, so the unlock falls
    // between the two.
    RunSeconds(0.2f);
    gc.canDrawPin = true;
    RunSeconds(0.6f);
    EXPECT_FALSE(pin.IsMoving());
    EXPECT_EQ(pin.Bar()->Position(), from);
    // Nothing empties the list during the test, so this also covers the swipe made while locked.
    EXPECT_TRUE(map->drags.empty());

    // Pressed while allowed, let go after the lock: the release is ignored.
    Input("press " + Point(h) + " at 0.05; release " + Point(h + Vec2(1, 0)) + " at 0.3");
    // The same split as before with the lock reversed: press while allowed, release while locked.
    RunSeconds(0.2f);
    gc.canDrawPin = false;
    RunSeconds(0.6f);
    EXPECT_FALSE(pin.IsMoving());
    EXPECT_TRUE(map->drags.empty());
}

// IsJammed stays true for the whole way back and clears together with IsMoving, so code that waits
// for IsMoving to become false finds a pin ready to be pulled.
TEST_F(PinPlay, AJammedPinClanksOnceWobblesSlidesBackExactlyAndCanBePulledAgain)
{
    Play("pins_jammed");
    TouchPin& blocked = PinNamed("pin_blocked");
    TouchPin& blocker = PinNamed("pin_blocker");
    const Vec2 from = Marker(blocked, "from");

    Input("pull pin_blocked at 0.1");
    ASSERT_TRUE(RunUntil([&] { return blocked.IsJammed(); }, 1.0f));
    float largestTilt = 0;
    bool returning = false;
    // While it slides back, a fresh tap on it is ignored.
    Input("tap -1,0 at 0.25");
    // Catches any step where the bar still moves but no longer counts as jammed. The loop ends
    // only when the bar has stopped.
    ASSERT_TRUE(RunUntil([&] {
        largestTilt = std::max(largestTilt, std::abs(Graphic(blocked).LocalRotation()));
        returning = returning || (blocked.IsMoving() && !blocked.IsJammed());
        return !blocked.IsMoving();
    }, 3.0f));
    EXPECT_FALSE(returning) << "the jam is cleared only once the bar is back";
    EXPECT_EQ(blocked.Bar()->Position(), from) << "back exactly where it rested";
    EXPECT_FALSE(blocked.IsPassed());
    EXPECT_GT(largestTilt, 1.0f);
    EXPECT_EQ(map->drags.size(), 1u) << "the tap during the slide back reached nobody";
    ExpectSounds(SFX::pinBlock, 1);
    EXPECT_FALSE(blocker.IsMoving()) << "the pin in the way is not disturbed";

    // Out of the way first, then the blocked pin comes out.
    Input("pull pin_blocker at 0.05; pull pin_blocked at 0.8");
    // Covers both pulls. The blocker leaves at 0.05 and is clear of the way before the second pull
    // at 0.8.
    RunSeconds(1.6f);
    EXPECT_TRUE(blocker.IsPassed());
    EXPECT_TRUE(blocked.IsPassed());
    // Still one: the count runs over the whole level, and the second pull of the same pin added no
    // clank.
    ExpectSounds(SFX::pinBlock, 1);
    // The jammed pull, the blocker's pull and the second pull of the blocked pin. A pull that ends
    // in a jam counts as a drag too.
    EXPECT_EQ(map->drags.size(), 3u);
}

TEST_F(PinPlay, PullShorthandSwipesFromTheHandleAlongThePinAndNamesBadPins)
{
    Play("pins_two");
    TouchPin& top = PinNamed("pin_top");
    // Expand gets only the words that name the pin, without "pull" or the time, and looks the pin
    // up in the running scene.
    const auto swipe = PullShorthand::Expand(*scene, {"pin_top"});
    ASSERT_EQ(swipe.size(), 1u);
    EXPECT_EQ(swipe[0].kind, InputAction::Swipe);
    EXPECT_NEAR(Distance(swipe[0].from, top.node().Find("bar/handle")->Position2D()), 0, 1e-5f);
    EXPECT_NEAR(swipe[0].to.x - swipe[0].from.x, PullShorthand::SWIPE_LENGTH, 1e-4f) << "pin_top is pulled to the right";
    EXPECT_NEAR(swipe[0].to.y, swipe[0].from.y, 1e-4f);
    EXPECT_TRUE(top.GetComponent<BoxCollider2D>()->OverlapPoint(swipe[0].from)) << "the press lands on the pin";

    // Several words are joined with spaces into one name, so {"pin", "top"} is looked up as 'pin
    // top'. That is what lets a script say "pull the pin" for an object called "the pin".
    const struct { std::vector<std::string> args; const char* says; } bad[] = {
        {{}, "which pin"}, {{"pin_middle"}, "no pin named 'pin_middle'"}, {{"pin", "top"}, "no pin named 'pin top'"}};
    for (auto& b : bad) {
        try {
            PullShorthand::Expand(*scene, b.args);
            ADD_FAILURE() << b.says;
        } catch (const InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
        }
    }
    Input("pull pin_top at 0");
    RunSeconds(0.8f);
    EXPECT_THROW(PullShorthand::Expand(*scene, {"pin_top"}), InputScriptError) << "already out";
}

TEST_F(PinPlay, ARetryPlaysFreshPinsThatArePulledAgain)
{
    Play("pins_jammed");
    Input("pull pin_blocker at 0.05; pull pin_blocked at 0.6");
    RunSeconds(3.0f);
    ASSERT_TRUE(PinNamed("pin_blocked").IsPassed());

    GameController::Instance->Retry();
    // Gives the retry time to put the new copy of the level in place before pins are looked up.
    RunFrames(2);
    // Looked up again by name, since a reference taken before the retry would belong to the
    // discarded copy.
    TouchPin& blocked = PinNamed("pin_blocked");
    EXPECT_FALSE(blocked.IsPassed());
    EXPECT_TRUE(blocked.Bar()->object().activeSelf());
    EXPECT_EQ(blocked.Bar()->Position(), Marker(blocked, "from"));
    EXPECT_EQ(blocked.Bar()->node().Parent(), &blocked.node()) << "the copy's references point into the copy";
    // The copy's blocker still blocks, and its own pieces still work.
    Input("pull pin_blocked at 0.05");
    ASSERT_TRUE(RunUntil([&] { return blocked.IsJammed(); }, 1.0f));
    // The bar must be back in its slot first, because input on a pin that is still sliding back is
    // ignored.
    ASSERT_TRUE(RunUntil([&] { return !blocked.IsMoving(); }, 3.0f));
    Input("pull pin_blocker at 0.05; pull pin_blocked at 0.6");
    RunSeconds(1.5f);
    EXPECT_TRUE(blocked.IsPassed());
}

class PinPrefab : public PinPlay, public testing::WithParamInterface<const char*> {};

TEST_P(PinPrefab, ComesOutOfItsSlotWhenPulledByName)
{
    const std::string name = GetParam();
    // The raw string is split so that the parameter completes the template path, as in
    // "prefabs/PinShort". The rotation of -90 turns the pin's up direction to +x, so the checks
    // below measure along x from the pin's place at -0.5.
    PlayText(R"({"name": "L", "components": [{"$type": "SimpleLevelMap"}], "children": [{"name": "master", "children": [
        {"name": "Dynamic", "children": [{"template": "prefabs/)" + name + R"(", "name": "the pin", "position": [-0.5, 0], "rotation": -90}]}]}]})");
    TouchPin& pin = PinNamed("the pin");
    auto* bar = pin.Bar()->GetComponent<BoxCollider2D>();
    // The bar's length is its local y size, which lies along x once the pin is turned.
    const float halfBar = bar->size().y / 2;
    // The ring sits just beyond the bar's end, inside the touch area, and the pull clears the slot.
    EXPECT_GT(pin.HandlePoint().x, -0.5f + halfBar);
    EXPECT_LT(pin.HandlePoint().x, -0.5f + halfBar + 0.4f);
    EXPECT_TRUE(pin.GetComponent<BoxCollider2D>()->OverlapPoint(pin.HandlePoint() + Vec2(0.2f, 0)));
    EXPECT_TRUE(pin.GetComponent<BoxCollider2D>()->OverlapPoint({-0.5f - halfBar - 0.2f, 0}));
    // The path from slot to target must be longer than the whole bar, or the back end would still
    // be in the slot.
    EXPECT_GT(Distance(Marker(pin, "to"), Marker(pin, "from")), 2 * halfBar);
    EXPECT_EQ(pin.node().Find("bar/sensor")->object().GetComponent<BoxCollider2D>()->size().y, bar->size().y);
    Input("pull the pin at 0.05");
    ASSERT_TRUE(RunUntil([&] { return pin.IsPassed(); }, 1.5f));
    // With a half length of 0.6 the front rested at 0.1, so the bar's centre must have passed 0.7.
    EXPECT_GT(pin.Bar()->Position().x - halfBar, -0.5f + halfBar) << "the bar's back end is past where its front was";
}

INSTANTIATE_TEST_SUITE_P(Lengths, PinPrefab, testing::Values("Pin", "PinShort", "PinLong"),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });
