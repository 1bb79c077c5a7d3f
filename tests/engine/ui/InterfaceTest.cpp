// The interface toolkit in the headless engine: layout on the reference canvas,
// buttons and toggles driven by injected pointer input, the interface's first
// claim on a press, animator states, image fills and label fitting.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

using namespace qm;

namespace {

// Builds small scenes from JSON, runs them frame by frame without a window and checks the
// rectangles, states and calls that result. Taps go in through the InputSystem, and a frame after
// each press or release lets the scene act on it. Buttons, animators and colliders reach Probe
// components, which append to this shared list or hide their object; its exact contents show both
// what was called and what was not. Layout and image fills run as tables of cases, with a
// recording draw context taking the place of the renderer for the fills.
std::vector<std::string> calls;

// Stands in for a panel or a pin: records the methods a button calls and presses that reach it.
class Probe : public Component {
public:
    void Hit() { calls.push_back("Hit " + name()); }
    // Hides the probe's own object; the animator test binds it to the end of the close clip.
    void Deactive() { object().SetActive(false); }
    void OnPointerDown() override { calls.push_back("down " + name()); }
    // Publishes the two methods under the names that the JSON uses in "method" and "onEnd". A name
    // that is not published makes the template fail to load.
    static void Describe(FieldTable<Probe>& f) { f.Method("Hit", &Probe::Hit).Method("Deactive", &Probe::Deactive); }
};
QM_COMPONENT(Probe)

constexpr float FRAME = 1.0f / 60;

class Interface : public testing::Test {
protected:
    // The list is global and outlives the fixture, so calls from an earlier test must be dropped
    // first.
    void SetUp() override { calls.clear(); }
    // Runs one frame after creating the objects, so a test can read rectangles and states right
    // after the call. The file name given to the parser only labels error messages.
    SceneObject* Build(const std::string& json)
    {
        auto t = Template::FromJson(nlohmann::json::parse(json), "fixture.json");
        SceneObject* root = scene.Instantiate(*t);
        scene.Frame(FRAME);
        return root;
    }
    SceneObject* Find(const std::string& path) { return scene.Find(path); }
    /// A tap in pixels of the 1080 × 1920 reference screen, origin top-left.
    void Press(Vec2 at)
    {
        // The event is handed in first and the frame run after it, so callers can check the result
        // as soon as this returns.
        scene.System<InputSystem>().PointerDown(at);
        scene.Frame(FRAME);
    }
    void Release(Vec2 at)
    {
        // Moves before lifting, so the release counts at this point even when the press was
        // somewhere else.
        scene.System<InputSystem>().PointerMove(at);
        scene.System<InputSystem>().PointerUp(at);
        scene.Frame(FRAME);
    }
    void Tap(Vec2 at)
    {
        // Press and release fall in two separate frames, as the pressed state has to exist before
        // it can end.
        Press(at);
        Release(at);
    }
    /// World rectangle of an element.
    static UIRect WorldRect(SceneObject* o)
    {
        // Carries two opposite corners of the local rectangle into the world. Scale and position
        // are included, but the result is the true rectangle only for an element that is not
        // rotated.
        auto* rt = o->GetComponent<RectTransform>();
        const Vec3 lo = o->node().TransformPoint({rt->rect().min.x, rt->rect().min.y, 0});
        const Vec3 hi = o->node().TransformPoint({rt->rect().max.x, rt->rect().max.y, 0});
        return {{lo.x, lo.y}, {hi.x, hi.y}};
    }
    Scene scene;
};

// ---- layout ----

struct LayoutCase {
    std::string name;
    // Pasted as it is into the component's JSON object, so it has no braces of its own and no
    // trailing comma.
    std::string rect; // RectTransform fields
    UIRect expected;  // world rectangle; the canvas is centred on the origin
};

class Layout : public Interface, public testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, AnchorsPivotAndOffsetsPlaceTheRectangleOnTheReferenceCanvas)
{
    Build(R"({"name": "ui", "components": [{"$type": "Canvas"}], "children": [
        {"name": "e", "components": [{"$type": "RectTransform", )" + GetParam().rect + R"(}]}]})");
    const UIRect r = WorldRect(Find("ui/e"));
    EXPECT_NEAR(r.min.x, GetParam().expected.min.x, 1e-3);
    EXPECT_NEAR(r.min.y, GetParam().expected.min.y, 1e-3);
    EXPECT_NEAR(r.max.x, GetParam().expected.max.x, 1e-3);
    EXPECT_NEAR(r.max.y, GetParam().expected.max.y, 1e-3);
}

// The canvas spans -540 to 540 across and -960 to 960 upwards. A 200 wide box centred at 10 runs
// from -90 to 110. Stretched with -40, the width is 1080 - 40 = 1040, so 520 each way. The
// top-left case starts at (-540, 960), moves by (20, -30) to (-520, 930) and grows right and down
// from its pivot. The bottom bar rises 200 from -960 to -760.
INSTANTIATE_TEST_SUITE_P(
    Interface, Layout,
    testing::Values(
        LayoutCase{"CentredKeepsItsSize", R"("sizeDelta": [200, 100], "anchoredPosition": [10, 20])", {{-90, -30}, {110, 70}}},
        LayoutCase{"StretchedFillsTheParentLessItsMargins",
                   R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -80])", {{-520, -920}, {520, 920}}},
        LayoutCase{"TopLeftCornerWithItsPivotThere",
                   R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [20, -30], "sizeDelta": [100, 50])",
                   {{-520, 880}, {-420, 930}}},
        LayoutCase{"BottomBarStretchedAcross",
                   R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 200])", {{-540, -960}, {540, -760}}}),
    [](const testing::TestParamInfo<LayoutCase>& p) { return p.param.name; });

TEST_F(Interface, ChildrenFollowTheirParentsRectangleAndTheCanvasFollowsTheView)
{
    Build(R"({"name": "ui", "components": [{"$type": "Canvas", "matchWidthOrHeight": 1}], "children": [
        {"name": "panel", "components": [{"$type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [400, 400]}],
         "children": [{"name": "close", "components": [{"$type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                       "pivot": [1, 1], "sizeDelta": [100, 100]}]}]},
        {"name": "bar", "components": [{"$type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                       "sizeDelta": [0, 150]}]}]})");
    UIRect close = WorldRect(Find("ui/panel/close"));
    // The panel is 400 wide and centred at 100, so its right edge is 100 + 200 = 300 and its top
    // is 200.
    EXPECT_NEAR(close.max.x, 300, 1e-3) << "the close button sits in the panel's top-right corner";
    EXPECT_NEAR(close.max.y, 200, 1e-3);

    // A wider window (3:4) keeps the canvas 1920 high: the bar across the top grows with it.
    auto* canvas = Find("ui")->GetComponent<Canvas>();
    // No frame runs between the new view and the checks, so size and rectangles must be current as
    // soon as they are asked for.
    canvas->SetViewRect({0, 0, 1440, 1920});
    EXPECT_NEAR(canvas->Size().x, 1440, 1e-3);
    EXPECT_NEAR(WorldRect(Find("ui/bar")).Size().x, 1440, 1e-3);
    // A half-size phone screen keeps the reference size, at half the pixels per unit.
    canvas->SetViewRect({0, 0, 540, 960});
    // With the height deciding, the scale is 960 / 1920 = 0.5 and the width in canvas units is 540
    // / 0.5 = 1080.
    EXPECT_NEAR(canvas->Size().x, 1080, 1e-3);
    EXPECT_NEAR(canvas->ScaleFactor(), 0.5f, 1e-4);
}

TEST_F(Interface, AGridPlacesTheShownChildrenInRowsFromTheTopCentredAcross)
{
    // Seven cells, c0 to c6, with c1 inactive. They are given no size of their own, so the 200
    // checked at the end comes from the grid.
    std::string cells;
    for (int i = 0; i < 7; ++i) {
        cells += std::string(i ? ", " : "") + R"({"name": "c)" + std::to_string(i) + R"(", )" + (i == 1 ? R"("active": false, )" : "") +
                 R"("components": [{"$type": "RectTransform"}]})";
    }
    Build(R"({"name": "ui", "components": [{"$type": "Canvas"}], "children": [
        {"name": "page", "components": [{"$type": "RectTransform", "sizeDelta": [800, 600]},
           {"$type": "GridLayout", "cellSize": [200, 100], "spacing": [20, 10], "columns": 3, "paddingTop": 30}],
         "children": [)" + cells + "]}]}");
    // Three columns of 200 with 20 between: 640 wide, centred in the page (x from -320 to 320).
    const UIRect first = WorldRect(Find("ui/page/c0"));
    EXPECT_NEAR(first.min.x, -320, 1e-3);
    // The page is 600 high, so its top is at 300, and the top padding takes 30 off that.
    EXPECT_NEAR(first.max.y, 300 - 30, 1e-3);
    // c1 is hidden: c2 takes the second cell, c4 opens the second row.
    EXPECT_NEAR(WorldRect(Find("ui/page/c2")).min.x, -100, 1e-3);
    // Shown cells fill the rows as c0, c2, c3 and then c4, c5, c6. One row down is a cell height
    // of 100 plus the spacing of 10, so the top is at 270 - 110 = 160. The second column starts at
    // -320 + 200 + 20 = -100.
    const UIRect fourth = WorldRect(Find("ui/page/c4"));
    EXPECT_NEAR(fourth.min.x, -320, 1e-3);
    EXPECT_NEAR(fourth.max.y, 300 - 30 - 110, 1e-3);
    EXPECT_NEAR(fourth.Size().x, 200, 1e-3);
}

// ---- buttons, toggles and the pointer ----

// A canvas with a 300 × 120 button at the centre bound to a probe's Hit, over a level whose
// "pin" collider is right under it, and another pin off to the side.
const char* BUTTON_OVER_PIN = R"({"name": "root", "children": [
    {"name": "camera", "tag": "MainCamera", "components": [{"$type": "Camera", "orthographicSize": 5}]},
    {"name": "pin", "components": [{"$type": "BoxCollider2D", "size": [2, 2]}, {"$type": "Probe"}]},
    {"name": "pin2", "position": [0, 3], "components": [{"$type": "BoxCollider2D", "size": [1, 1]}, {"$type": "Probe"}]},
    {"name": "panel", "components": [{"$type": "Probe"}]},
    {"name": "ui", "components": [{"$type": "Canvas"}], "children": [
      {"name": "button", "components": [{"$type": "RectTransform", "sizeDelta": [300, 120]},
         {"$type": "UIImage", "sprite": "sprites/white"},
         {"$type": "Button", "onClick": [{"target": "/panel", "method": "Hit"}]}],
       "children": [{"name": "label", "components": [{"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"$type": "UILabel", "text": "OK"}]}]}]}]})";

TEST_F(Interface, AButtonPressedOverAPinClicksTheButtonAndNeverPressesThePin)
{
    Build(BUTTON_OVER_PIN);
    ConnectPointer(scene, 1920);
    Tap({540, 960}); // the centre: the button, and the pin under it
    // The whole list is compared, so a "down pin" beside the click would fail the test too.
    EXPECT_EQ(calls, (std::vector<std::string>{"Hit panel"}));
    EXPECT_TRUE(scene.System<InputSystem>().Pointer().pressOnInterface);

    calls.clear();
    // An orthographic size of 5 shows 10 units over 1920 pixels, or 192 pixels per unit. Pixel
    // rows count downwards, so three units up is 960 - 576 = 384, the centre of pin2.
    Tap({540, 960 - 3 * 192}); // three units up: only pin2 is there
    EXPECT_EQ(calls, (std::vector<std::string>{"down pin2"}));
    EXPECT_FALSE(scene.System<InputSystem>().Pointer().pressOnInterface);
}

TEST_F(Interface, AButtonShowsItsPressedLookAndClicksOnlyWhenReleasedOverIt)
{
    Build(BUTTON_OVER_PIN);
    ConnectPointer(scene, 1920);
    auto* button = Find("root/ui/button")->GetComponent<Button>();
    auto* image = Find("root/ui/button")->GetComponent<UIImage>();
    // The button covers 390 to 690 across and 900 to 1020 down, and its label is stretched over
    // all of it.
    Press({600, 980}); // on the label: it does not catch the pointer, the button behind it does
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->tint, button->pressedColor);
    EXPECT_LT(Find("root/ui/button")->node().LocalScale().x, 1.0f);
    // Outside the button, so the press ends without a click, yet the normal colour and scale must
    // still return.
    Release({100, 100}); // dragged off before lifting
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(image->tint, button->normalColor);
    EXPECT_FLOAT_EQ(Find("root/ui/button")->node().LocalScale().x, 1.0f);

    button->SetInteractable(false);
    // The press lands above the pin as well; the empty list shows that it reached neither the
    // click handler nor the pin.
    Tap({540, 960});
    EXPECT_TRUE(calls.empty()) << "a disabled button swallows the press without clicking";
    EXPECT_EQ(image->tint, button->disabledColor);

    // Enabled again first, so the zero alpha alone explains why the next press passes through.
    button->SetInteractable(true);
    Find("root/ui/button")->GetComponent<RectTransform>()->alpha = 0;
    Tap({540, 960});
    EXPECT_EQ(calls, (std::vector<std::string>{"down pin"})) << "a faded-out button lets presses through";
}

TEST_F(Interface, ATemplateCallToAMissingMethodIsRefusedWhenTheFileLoads)
{
    std::string json = BUTTON_OVER_PIN;
    // Works on a copy, so the shared scene text stays as it is for the other tests. 5 is the
    // length of Hit with its two quotes.
    json.replace(json.find("\"Hit\""), 5, "\"Nope\"");
    // Caught by hand because the message is checked as well as the type. Loading alone must throw;
    // no scene object is created here.
    try {
        Template::FromJson(nlohmann::json::parse(json), "menu.json");
        FAIL() << "a button bound to a method nobody has loaded";
    } catch (const TemplateError& e) {
        // The message has to lead to the mistake: file, object path from the root, and component
        // with field.
        EXPECT_NE(std::string(e.what()).find("menu.json: object 'root/ui/button', field 'Button.onClick'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("'Nope'"), std::string::npos) << e.what();
    }
    // A misspelt key in the call entry must also stop the load instead of being passed over.
    EXPECT_THROW(Template::FromJson(nlohmann::json::parse(R"({"name": "b", "components": [
        {"$type": "Button", "onClick": [{"target": "/b", "metod": "Hit"}]}]})"), "bad.json"), TemplateError);
}

TEST_F(Interface, AToggleFlipsShowsItsStateAndTellsItsListeners)
{
    Build(R"({"name": "ui", "components": [{"$type": "Canvas"}], "children": [
        {"name": "sound", "components": [{"$type": "RectTransform", "sizeDelta": [200, 200]}, {"$type": "UIImage", "sprite": "sprites/white"},
           {"$type": "Toggle", "isOn": true, "onGraphic": "on", "offGraphic": "off"}],
         "children": [{"name": "on"}, {"name": "off"}]}]})");
    auto* toggle = Find("ui/sound")->GetComponent<Toggle>();
    std::vector<bool> told;
    toggle->AddListener([&](bool on) { told.push_back(on); });
    // The starting state is shown before any tap, so the graphics follow isOn from the file and
    // not just later changes.
    EXPECT_TRUE(Find("ui/sound/on")->activeSelf());
    EXPECT_FALSE(Find("ui/sound/off")->activeSelf());
    Tap({540, 960});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_TRUE(Find("ui/sound/off")->activeSelf());
    // The second argument keeps listeners quiet. Had it told them, the list below would read
    // false, true, false.
    toggle->SetIsOn(true, false); // set from a stored setting: nobody is told
    Tap({540, 960});
    // Each of the two taps turned the toggle from on to off, so false is reported twice.
    EXPECT_EQ(told, (std::vector<bool>{false, false}));
}

// ---- animator ----

TEST_F(Interface, TheEntryStatePlaysOnEveryShowAndTheCloseClipEndsByCallingItsMethodEvenWhilePaused)
{
    Build(R"({"name": "ui", "components": [{"$type": "Canvas"}], "children": [
        {"name": "panel", "active": false, "components": [{"$type": "RectTransform", "sizeDelta": [600, 400]}, {"$type": "Probe"},
           {"$type": "Animator", "entry": "Active", "states": [{"name": "Active", "clip": "PopIn"},
              {"name": "Close", "clip": "Close", "onEnd": "Deactive"}]}]}]})");
    SceneObject* panel = Find("ui/panel");
    auto* rt = panel->GetComponent<RectTransform>();
    auto* ani = panel->GetComponent<Animator>();
    // The trigger must not be remembered either: the panel is shown next and has to start in its
    // entry state.
    ani->SetTrigger("Close"); // on a hidden panel: nothing
    EXPECT_EQ(ani->CurrentState(), "");

    panel->SetActive(true);
    // Checked with no frame in between, so the entry state starts with SetActive itself.
    EXPECT_EQ(ani->CurrentState(), "Active");
    EXPECT_FLOAT_EQ(rt->animAlpha, 0) << "the first frame shows the start of the pop-in";
    scene.RunFor(0.1f);
    EXPECT_GT(rt->animScale, 0.6f);
    // 0.4 seconds have now been run since the panel was shown, by which time the pop-in must be
    // over and leave full scale and alpha.
    scene.RunFor(0.3f);
    EXPECT_FALSE(ani->IsPlaying());
    EXPECT_FLOAT_EQ(rt->animScale, 1);
    EXPECT_FLOAT_EQ(rt->animAlpha, 1);

    // With a time scale of 0 the animation can only move on if the animator does not use scaled
    // time.
    scene.clock().timeScale = 0; // a panel closed while the game is paused still closes
    ani->SetTrigger("Close");
    scene.RunFor(0.1f);
    // After 0.1 seconds the clip is still fading and its end method must not have run; after 0.3
    // in all it must have.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_LT(rt->animAlpha, 1);
    scene.RunFor(0.2f);
    EXPECT_FALSE(panel->activeSelf()) << "the close clip ended in Deactive()";

    panel->SetActive(true);
    EXPECT_EQ(ani->CurrentState(), "Active") << "shown again, it pops in again";
    // The closing fade leaves nothing behind: the pop-in starts from its first values again,
    // though the clock is still paused.
    EXPECT_FLOAT_EQ(rt->animAlpha, 0);
}

// ---- images and labels ----

// Collects what a drawable submits.
struct Recorder : DrawContext {
    std::vector<std::array<Vec2, 4>> quads;
    // Keeps the four corners and drops texture and colour. All three kinds of quad go into the
    // same list, so its size is the number of pieces drawn.
    void Quad(const SpriteAtlas&, const Vec2 (&c)[4], const UvRect&, Rgba) override { quads.push_back({c[0], c[1], c[2], c[3]}); }
    void QuadUv(const SpriteAtlas&, const Vec2 (&c)[4], const Vec2 (&)[4], Rgba) override { quads.push_back({c[0], c[1], c[2], c[3]}); }
    void GlyphQuad(const Vec2 (&c)[4], const UvRect&, Rgba) override { quads.push_back({c[0], c[1], c[2], c[3]}); }
    void SetBlend(BlendMode) override {}
    // One pixel per unit, so the recorder adds no scaling of its own.
    float PixelsPerUnit() const override { return 1; }
    UIRect Bounds() const
    {
        // Starts inside out, so the first corner sets both ends. With no quads it stays that way,
        // and callers must check for an empty list first.
        UIRect b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const auto& q : quads) {
            for (Vec2 p : q) b = {{std::min(b.min.x, p.x), std::min(b.min.y, p.y)}, {std::max(b.max.x, p.x), std::max(b.max.y, p.y)}};
        }
        return b;
    }
};

struct FillCase {
    std::string name;
    // A JSON fragment that is placed behind the sprite field of the image component.
    std::string fields;
    UIRect covered; // of a 400 × 200 image centred on the origin
    std::size_t quads;
};

class Fill : public Interface, public testing::WithParamInterface<FillCase> {};

TEST_P(Fill, DrawsOnlyTheFilledPart)
{
    Build(R"({"name": "ui", "components": [{"$type": "Canvas"}], "children": [
        {"name": "bar", "components": [{"$type": "RectTransform", "sizeDelta": [400, 200]},
           {"$type": "UIImage", "sprite": "sprites/wall", )" + GetParam().fields + R"(}]}]})");
    Recorder r;
    // Calls the image's own drawing method with the recorder, so no renderer or graphics context
    // takes part.
    Find("ui/bar")->GetComponent<UIImage>()->Submit(r);
    EXPECT_EQ(r.quads.size(), GetParam().quads);
    // The bounds of an empty list mean nothing, and the count above has already judged this case.
    if (r.quads.empty()) return;
    const UIRect b = r.Bounds();
    EXPECT_NEAR(b.min.x, GetParam().covered.min.x, 1e-2);
    EXPECT_NEAR(b.min.y, GetParam().covered.min.y, 1e-2);
    EXPECT_NEAR(b.max.x, GetParam().covered.max.x, 1e-2);
    EXPECT_NEAR(b.max.y, GetParam().covered.max.y, 1e-2);
}

TEST_F(Interface, AnImageAtNativeSizeIsAsLargeAsItsSpriteInReferencePixels)
{
    Build(R"({"name": "ui", "components": [{"$type": "Canvas"}], "children": [
        {"name": "icon", "components": [{"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"$type": "UIImage", "sprite": "ui/close"}]}]})");
    auto* image = Find("ui/icon")->GetComponent<UIImage>();
    image->SetNativeSize();
    // The new size is set outside a frame, so the layout is run by hand before the rectangle is
    // read.
    Find("ui")->GetComponent<Canvas>()->Layout();
    // The icon starts out stretched over the whole canvas, so this also shows that the old anchors
    // no longer add to its size.
    EXPECT_NEAR(WorldRect(Find("ui/icon")).Size().x, static_cast<float>(image->sprite.Frame().w), 1e-3);
    EXPECT_NEAR(WorldRect(Find("ui/icon")).Size().y, static_cast<float>(image->sprite.Frame().h), 1e-3);
    // A sprite without a frame size could match a zero-sized rectangle above, so the width must be
    // more than 0.
    EXPECT_GT(image->sprite.Frame().w, 0);
}

// The image runs from -200 to 200 and from -100 to 100. A quarter from the left is 100 wide and
// ends at -100; three quarters from the bottom is 150 high and ends at 50. Each half-filled radial
// image covers one side in four quads, and the direction decides which side. A sliced image is a
// grid of three by three, hence nine quads.
INSTANTIATE_TEST_SUITE_P(
    Interface, Fill,
    testing::Values(FillCase{"HorizontalQuarterFromTheLeft", R"("imageType": 2, "fillAmount": 0.25)", {{-200, -100}, {-100, 100}}, 1},
                    FillCase{"HorizontalHalfFromTheRight", R"("imageType": 2, "fillAmount": 0.5, "fillOrigin": 1)", {{0, -100}, {200, 100}}, 1},
                    FillCase{"VerticalThreeQuartersFromTheBottom", R"("imageType": 2, "fillMethod": 1, "fillAmount": 0.75)", {{-200, -100}, {200, 50}}, 1},
                    FillCase{"RadialHalfClockwiseIsTheRightHalf", R"("imageType": 2, "fillMethod": 2, "fillAmount": 0.5)", {{0, -100}, {200, 100}}, 4},
                    FillCase{"RadialHalfCounterClockwiseIsTheLeftHalf", R"("imageType": 2, "fillMethod": 2, "fillAmount": 0.5, "fillClockwise": false)", {{-200, -100}, {0, 100}}, 4},
                    FillCase{"EmptyDrawsNothing", R"("imageType": 2, "fillAmount": 0)", {}, 0},
                    FillCase{"SlicedIsNinePieces", R"("imageType": 1)", {{-200, -100}, {200, 100}}, 9}),
    [](const testing::TestParamInfo<FillCase>& p) { return p.param.name; });

TEST_F(Interface, ALabelWrapsInsideItsBoxAndAutoSizeShrinksALongTextUntilItFits)
{
    Build(R"({"name": "ui", "components": [{"$type": "Canvas"}], "children": [
        {"name": "text", "components": [{"$type": "RectTransform", "sizeDelta": [400, 120]},
           {"$type": "UILabel", "fontSize": 40, "text": "Keep playing to unlock this level <sprite=0>"}]}]})");
    auto* label = Find("ui/text")->GetComponent<UILabel>();
    // The layout is held by reference, so its checks come before the label is measured again.
    const TextLayout& wrapped = label->Measure(1);
    EXPECT_GE(wrapped.LineCount(), 2);
    // Half a unit of slack over the 400 wide box allows for rounding.
    EXPECT_LE(wrapped.Width(), 400.5f);
    EXPECT_FLOAT_EQ(label->DrawnFontSize(), 40) << "without autoSize the size is kept, even when it overflows";

    label->autoSize = true;
    label->text = "Das Spiel wird neu gestartet, um die neuen Einstellungen zu übernehmen";
    // The fields were set directly, so the label is measured again before its size is read.
    label->Measure(1);
    EXPECT_LT(label->DrawnFontSize(), 40);
    // Shrinking has a floor: the text must fit the 400 by 120 box at a size between minFontSize
    // and 40.
    EXPECT_GE(label->DrawnFontSize(), label->minFontSize);
    EXPECT_LE(label->TextSize().y, 120.5f);
    EXPECT_LE(label->TextSize().x, 400.5f);
}

} // namespace
