// Pointer and back-key input in the headless engine: presses reach the topmost
// object under the finger, releases reach the pressed object, scripted input
// behaves like live SDL input.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/scene/Scene.h"

using namespace qm;

namespace {

using Log = std::vector<std::string>;

/// Writes what it is told, and what it reads each frame, into a shared log.
class Probe : public Component {
public:
    // Not owned, and used without a null check by the handlers below, so it must be set before the
    // first event or frame. AddBox and Watcher do that right after adding the component.
    Log* log = nullptr;
    // Off by default, so that a box's probe logs the presses and releases it receives and no
    // per-frame lines.
    bool watchFrames = false;
    void OnPointerDown() override { log->push_back("down " + name() + Where()); }
    void OnPointerUp() override { log->push_back("up " + name() + Where()); }
    void Update() override
    {
        if (!watchFrames) return;
        // The four checks run in a fixed order, which fixes the order of the lines within one
        // frame: a press frame gives "went down" and then "held", while a release frame gives just
        // "went up", because isDown is false by then.
        const InputSystem& in = scene().System<InputSystem>();
        if (in.PointerWentDown()) log->push_back("went down" + Where());
        if (in.PointerWentUp()) log->push_back("went up" + Where());
        if (in.Pointer().isDown) log->push_back("held" + Where());
        if (in.BackWentDown()) log->push_back("back");
    }

private:
    std::string Where() const
    {
        // The world point is read when the line is logged, not when the press began, so "up" lines
        // carry the release position. Two decimals hide float rounding from the exact string
        // comparisons.
        const Vec2 w = scene().System<InputSystem>().Pointer().world;
        char b[48];
        std::snprintf(b, sizeof b, " @%.2f,%.2f", static_cast<double>(w.x), static_cast<double>(w.y));
        return b;
    }
};

// A closed rectangle in world units that stands in for a collider. Its order plays the part of the
// drawing order when several boxes contain the point.
struct Box {
    SceneObject* object;
    Vec2 min, max;
    float order;
};

class InputTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A camera of 100 px per unit, y up, world origin at screen (500, 1000).
        in.SetMapping([this](Vec2 s) { return Vec2{(s.x - 500) / 100 + cameraX, (1000 - s.y) / 100}; },
                      [this](Vec2 w) { return Vec2{(w.x - cameraX) * 100 + 500, 1000 - w.y * 100}; });
        // The first callback lists every box that contains the point, edges included, in the order
        // AddBox was called; the second gives the order used to choose among them. The tie case of
        // InputOverlap depends on that listing order.
        in.SetHitTest(
            [this](Vec2 p) {
                std::vector<SceneObject*> hits;
                for (const Box& b : boxes)
                    if (p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y) hits.push_back(b.object);
                return hits;
            },
            [this](const SceneObject& o) {
                for (const Box& b : boxes)
                    if (b.object == &o) return b.order;
                // An object that was not registered through AddBox counts as order 0, the same as
                // a box added with the default.
                return 0.0f;
            });
    }
    // The object gets no collider component; it can be hit just because of its entry in boxes. Add
    // boxes in a deliberate order, since equal orders go to the earlier one.
    Probe* AddBox(const std::string& name, Vec2 min, Vec2 max, float order = 0)
    {
        SceneObject* o = scene.CreateObject(name);
        boxes.push_back({o, min, max, order});
        Probe* p = o->AddComponent<Probe>();
        p->log = &log;
        return p;
    }
    // Has no box, so it receives no presses of its own and reports solely what the input system
    // shows in each frame.
    Probe* Watcher()
    {
        Probe* p = scene.CreateObject("watcher")->AddComponent<Probe>();
        p->log = &log;
        p->watchFrames = true;
        return p;
    }
    // Converts with the camera position of this moment. With cameraX at 0, world (0.5, 0.5)
    // becomes screen (550, 950).
    Vec2 Screen(Vec2 world) const { return in.WorldToScreen(world); }
    void Frame() { scene.Frame(1.0f / 60); }

    Scene scene;
    // Must stay declared after scene: members are initialised in declaration order, and this
    // reference is taken from the scene.
    InputSystem& in = scene.System<InputSystem>();
    std::vector<Box> boxes;
    // Both mapping lambdas read it through this, so a change takes effect at the next conversion
    // without calling SetMapping again.
    float cameraX = 0;
    Log log;
};

TEST_F(InputTest, AReleaseFarAwayStillReachesThePressedObject)
{
    AddBox("pin", {0, 0}, {1, 1});
    AddBox("other", {3, 0}, {4, 1});
    in.PointerDown(Screen({0.5f, 0.5f}));
    Frame();
    in.PointerMove(Screen({3.5f, 0.5f}));
    // The finger is over "other" here, yet the log must hold no line for it: the release belongs
    // to the object that took the press.
    in.PointerUp(Screen({3.5f, 0.5f}));
    Frame();
    EXPECT_EQ(log, (Log{"down pin @0.50,0.50", "up pin @3.50,0.50"}));
}

TEST_F(InputTest, APressOnEmptySpaceReachesNobodyButIsStillSeen)
{
    AddBox("pin", {0, 0}, {1, 1});
    Watcher();
    in.PointerDown(Screen({2, 2}));
    Frame();
    EXPECT_EQ(in.PressedObject(), nullptr);
    in.PointerMove(Screen({0.5f, 0.5f}));
    in.PointerUp(Screen({0.5f, 0.5f}));
    Frame();
    EXPECT_EQ(log, (Log{"went down @2.00,2.00", "held @2.00,2.00", "went up @0.50,0.50"})) << "releasing over the pin does not press it";
}

struct OverlapCase {
    const char* name;
    float backOrder, frontOrder;
    const char* expected;
};

// The pin lies wholly inside the wall, so the pressed point hits both boxes and the orders alone
// decide, or the listing order when they are equal.
class InputOverlap : public InputTest, public testing::WithParamInterface<OverlapCase> {};

TEST_P(InputOverlap, OfTwoOverlappingCollidersTheOneDrawnOnTopIsPressed)
{
    const OverlapCase& c = GetParam();
    AddBox("wall", {-1, -1}, {2, 2}, c.backOrder);
    AddBox("pin", {0, 0}, {1, 1}, c.frontOrder);
    in.PointerDown(Screen({0.5f, 0.5f}));
    // Press and release both come before the single frame, and neither may be lost or merged with
    // the other.
    in.PointerUp(Screen({0.5f, 0.5f}));
    Frame();
    EXPECT_EQ(log, (Log{std::string("down ") + c.expected + " @0.50,0.50", std::string("up ") + c.expected + " @0.50,0.50"}));
}

INSTANTIATE_TEST_SUITE_P(Orders, InputOverlap,
                         testing::Values(OverlapCase{"PinAbove", 0, 5, "pin"}, OverlapCase{"WallAbove", 5, 0, "wall"},
                                         OverlapCase{"TieGoesToFirstHit", 1, 1, "wall"}),
                         [](const testing::TestParamInfo<OverlapCase>& i) { return std::string(i.param.name); });

TEST_F(InputTest, WentDownAndWentUpLastOneFrameAndTheWorldPointFollowsTheCamera)
{
    Watcher();
    in.PointerDown(Screen({1, 1}));
    Frame();
    Frame();
    // The finger rests at screen x 600, which was world x 1. With the camera at 2 the same pixel
    // gives (600 - 500) / 100 + 2 = 3, so the held point changes without any pointer event.
    cameraX = 2; // the camera pans under a still finger
    Frame();
    in.PointerUp(in.Pointer().screen);
    Frame();
    // One frame more than needed, to show that "went up" is not logged a second time.
    Frame();
    EXPECT_EQ(log, (Log{"went down @1.00,1.00", "held @1.00,1.00", "held @1.00,1.00", "held @3.00,1.00", "went up @3.00,1.00"}));
}

TEST_F(InputTest, ASecondFingerAndAReleaseOfAVanishedObjectGoNowhere)
{
    AddBox("pin", {0, 0}, {1, 1});
    AddBox("other", {3, 0}, {4, 1});
    in.PointerDown(Screen({0.5f, 0.5f}));
    // Comes while the first press is still held, so it must neither press "other" nor move the
    // pointer.
    in.PointerDown(Screen({3.5f, 0.5f}));
    Frame();
    // The pressed object goes away in mid-press. The later release then has nobody to tell, but it
    // must still clear isDown.
    scene.Destroy(boxes[0].object);
    Frame();
    in.PointerUp(Screen({3.5f, 0.5f}));
    Frame();
    EXPECT_EQ(log, (Log{"down pin @0.50,0.50"}));
    EXPECT_FALSE(in.Pointer().isDown);
}

// SDL mouse coordinates are integers, so the casts drop any fraction of a pixel. The swipe below
// covers 300 px in 15 frames, 20 px a frame, to stay on whole pixels.
SDL_Event Mouse(Uint32 type, Vec2 p)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(p.x);
        e.motion.y = static_cast<Sint32>(p.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(p.y);
    }
    return e;
}

TEST_F(InputTest, AnInjectedSwipeMakesTheSameEventsAsALiveOne)
{
    // Plays the same gesture on the same scene, live or scripted, and returns a copy of its log.
    // Both branches run 18 frames, so the watcher's per-frame lines can be compared one to one;
    // changing one loop's length means changing the other's.
    auto play = [this](bool live) {
        log.clear();
        SdlInput sdl;
        const Vec2 from{0.5f, 0.5f}, to{3.5f, 0.5f};
        if (live) {
            // A hand on the mouse: down at the start, one motion per frame, up at the end (0.25 s).
            const int frames = 15;
            for (int f = 0; f <= frames + 2; ++f) {
                const float u = static_cast<float>(f) / frames;
                if (f == 0) sdl.Feed(in, Mouse(SDL_MOUSEBUTTONDOWN, Screen(from)), {1000, 2000});
                else if (f <= frames) sdl.Feed(in, Mouse(SDL_MOUSEMOTION, Screen(Lerp(from, to, u))), {1000, 2000});
                // Fed before the same frame as the last motion: 0.25 s at 60 frames a second is 15
                // frames, so the release falls in frame 15, already at the end point.
                if (f == frames) sdl.Feed(in, Mouse(SDL_MOUSEBUTTONUP, Screen(to)), {1000, 2000});
                Frame();
            }
        } else {
            in.Play(std::make_shared<InputScript>(InputScript::Parse("swipe from 0.5,0.5 to 3.5,0.5 over 0.25 at 0")));
            for (int f = 0; f <= 17; ++f) Frame();
            EXPECT_FALSE(in.IsPlayingScript());
        }
        return log;
    };
    AddBox("pin", {0, 0}, {1, 1});
    Watcher();
    const Log live = play(true);
    const Log injected = play(false);
    EXPECT_EQ(injected, live);
    // Two empty logs would compare equal, and front() below needs an element, so this check has to
    // stop the test.
    ASSERT_FALSE(live.empty());
    EXPECT_EQ(live.front(), "down pin @0.50,0.50");
    EXPECT_NE(std::find(live.begin(), live.end(), "up pin @3.50,0.50"), live.end());
}

TEST_F(InputTest, EscapeIsTheBackKeyForOneFrame)
{
    Watcher();
    SdlInput sdl;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(sdl.Feed(in, e, {1000, 2000}));
    // SDL marks the key-down events it sends while a key stays held with a non-zero repeat. Feed
    // must refuse them, which its false result shows.
    e.key.repeat = 1;
    EXPECT_FALSE(sdl.Feed(in, e, {1000, 2000})) << "a held key is one press";
    Frame();
    // The second frame would log another "back" if the key's state outlived its frame.
    Frame();
    EXPECT_EQ(log, (Log{"back"}));
}

TEST_F(InputTest, TouchesFollowTheFirstFingerAndIgnoreMouseCopiesOfThem)
{
    AddBox("pin", {0, 0}, {1, 1});
    SdlInput sdl;
    auto finger = [](Uint32 type, SDL_FingerID id, Vec2 screen) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL gives touch positions as fractions of the window, so the pixels are divided by the
        // same 1000 by 2000 size that is passed to Feed. Screen (550, 950) becomes (0.55, 0.475).
        e.tfinger.x = screen.x / 1000;
        e.tfinger.y = screen.y / 2000;
        return e;
    };
    sdl.Feed(in, finger(SDL_FINGERDOWN, 7, Screen({0.5f, 0.5f})), {1000, 2000});
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, Screen({0.5f, 0.5f}));
    // SDL can also send a touch as a mouse event carrying this id. Accepting the copy would count
    // one touch twice.
    copy.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(sdl.Feed(in, copy, {1000, 2000}));
    EXPECT_FALSE(sdl.Feed(in, finger(SDL_FINGERDOWN, 8, Screen({3, 3})), {1000, 2000}));
    EXPECT_FALSE(sdl.Feed(in, finger(SDL_FINGERUP, 8, Screen({3, 3})), {1000, 2000}));
    Frame();
    EXPECT_TRUE(in.Pointer().isDown) << "the second finger lifting does not lift the first";
    // The finger that pressed lifts away from the pin, with no motion event before it: the
    // position in the lift event itself must reach the log.
    sdl.Feed(in, finger(SDL_FINGERUP, 7, Screen({2, 0.5f})), {1000, 2000});
    Frame();
    EXPECT_EQ(log, (Log{"down pin @0.50,0.50", "up pin @2.00,0.50"}));
}

TEST_F(InputTest, ScriptedTapsReleasesAndShorthandsActAtTheirTimes)
{
    AddBox("pin", {0, 0}, {1, 1});
    SceneObject* pinA = scene.CreateObject("pinA");
    pinA->node().SetPosition({0.5f, 0.5f});
    // The game's "pull": drag the named pin 2 units right over 0.2 s, wherever it is when due.
    InputScript::RegisterShorthand("pull", [](Scene& s, const std::vector<std::string>& args) {
        // Throwing is how a shorthand refuses its arguments. No object is called "nothing", so the
        // last pull ends here, and playback carries on without it.
        if (args.size() != 1 || !s.Find(args[0])) throw InputScriptError("pull needs the name of a pin");
        // Looked up when the pull falls due, not when the script is parsed, which is why moving
        // pinA later in the test changes where the swipe starts.
        const Vec2 at = s.Find(args[0])->node().Position2D();
        InputAction a;
        a.kind = InputAction::Swipe;
        a.from = at;
        a.to = at + Vec2{2, 0};
        a.duration = 0.2f;
        return std::vector<InputAction>{a};
    });
    in.Play(std::make_shared<InputScript>(
        InputScript::Parse("tap 0.5,0.5 at 0.1; press 0.2,0.2 at 0.5\nmove 5,5 at 0.6; release at 0.7; pull pinA at 1; pull nothing at 1.5")));
    scene.RunFor(0.3f);
    EXPECT_EQ(log, (Log{"down pin @0.50,0.50", "up pin @0.50,0.50"}));
    // Brings the clock to 0.8 s, past the press at 0.5, the move at 0.6 and the release at 0.7.
    scene.RunFor(0.5f);
    EXPECT_EQ(log.back(), "up pin @5.00,5.00");
    pinA->node().SetPosition({0.8f, 0.2f}); // the pin moved before the pull falls due
    scene.RunFor(1.0f);
    // The tap and the press with its release logged two lines each, so the pull's lines start at
    // index 4. It runs from (0.8, 0.2) to (2.8, 0.2).
    EXPECT_EQ(log[4], "down pin @0.80,0.20");
    EXPECT_EQ(log[5], "up pin @2.80,0.20");
    EXPECT_EQ(log.size(), 6u) << "a shorthand with a bad argument is skipped";
    EXPECT_FALSE(in.IsPlayingScript());
}

TEST(InputScriptParse, BadStatementsAreNamedWithTheProblem)
{
    // Each text has one mistake, paired with a fragment its message must contain. In "tap 1;2 at
    // 3" the semicolon ends the statement, leaving "tap 1" without a Y.
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"tap 1,2", "expected 'at'"},
        {"tap 1;2 at 3", "point X,Y"},
        {"swipe from 0,0 to 1,1 at 2", "expected 'over'"},
        {"swipe from 0,0 to 1,1 over 0 at 2", "some time"},
        {"press 1,1 at -1", "0 or more"},
        {"press 1,1 at 2 now", "unexpected 'now'"},
        {"jump 1,1 at 2", "unknown action 'jump'"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::Parse(c.text);
            // Reached only if Parse did not throw.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.text << " → " << e.what();
        }
    }
    // Allows a space after the comma and an empty statement between the semicolons. The back
    // action is written last but is due first, so it must come out at index 0.
    const InputScript ok = InputScript::Parse("tap 1, 2 at 3 ;; back at 1");
    ASSERT_EQ(ok.Actions().size(), 2u);
    EXPECT_EQ(ok.Actions()[0].kind, InputAction::Back) << "actions are ordered by time";
    EXPECT_EQ(ok.Actions()[1].from, (Vec2{1, 2}));
}

} // namespace
