// The game at every shape of screen it is laid out for, from tall phones to a wide
// desktop window, with a safe-area inset on every edge: what a player relies on at
// each one. The level's whole play area is in view and as large as the screen
// allows; every control of the home screen, the in-game interface, the win panel
// and the settings panel lies on the screen and clear of the inset; and a finger
// on a control's (or a pin's) drawn centre reaches it (a real tap on one control
// per screen does what it says).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuStage.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "game/core/CameraShake.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"

using namespace qm;

namespace qm {
void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name << " (" << s.size.width << "x" << s.size.height << ")"; }
} // namespace qm

namespace {

// A notch or camera at the top, a gesture bar at the bottom, rounded corners at the sides.
constexpr SafeInsets INSETS{48, 96, 48, 64};
// Half the play area, in world units: 9:16 at the reference camera size of 5.
constexpr float PLAY_HALF_W = 5.0f * 9 / 16, PLAY_HALF_H = 5.0f;

struct ScreenBox {
    float left, top, right, bottom; // pixels, origin top-left
    Vec2 Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

std::string ShapeName(const testing::TestParamInfo<ScreenShape>& info)
{
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ':' || c == '.') c = '_';
    return "Screen_" + n;
}

class ScreenShapes : public test::MenuStage, public testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override
    {
        MenuStage::SetUp();
        WriteLevel(GameMode::Block, 3);
        WriteLevel(GameMode::Block, 4);
        ScreenLayout& layout = ScreenLayout::Of(*scene);
        layout.SetSize(GetParam().size);
        layout.SetSafeInsets(INSETS);
        StartAtHome();
    }

    float W() const { return static_cast<float>(GetParam().size.width); }
    float H() const { return static_cast<float>(GetParam().size.height); }

    // Where an element is drawn on the screen: its rectangle through its canvas.
    ScreenBox Drawn(SceneObject& o)
    {
        Canvas* canvas = o.GetComponentInParent<Canvas>();
        auto* rt = o.GetComponent<RectTransform>();
        EXPECT_TRUE(canvas && rt) << o.name;
        if (!canvas || !rt) return {};
        canvas->Layout();
        const Vec3 a = o.node().TransformPoint({rt->rect().min.x, rt->rect().min.y, 0});
        const Vec3 b = o.node().TransformPoint({rt->rect().max.x, rt->rect().max.y, 0});
        const Vec2 sa = canvas->WorldToScreenTopLeft({a.x, a.y}), sb = canvas->WorldToScreenTopLeft({b.x, b.y});
        return {std::min(sa.x, sb.x), std::min(sa.y, sb.y), std::max(sa.x, sb.x), std::max(sa.y, sb.y)};
    }

    // Every control of a screen: on the screen, clear of the inset, and the one a finger on its
    // centre reaches.
    void CheckControls(const std::string& screen)
    {
        SceneObject* root = Obj(screen);
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(root->activeInHierarchy()) << screen << " is shown";
        std::vector<Selectable*> controls = root->GetComponentsInChildren<Selectable>();
        ASSERT_FALSE(controls.empty()) << screen;
        int checked = 0;
        for (Selectable* s : controls) {
            SceneObject& o = s->object();
            auto* rt = o.GetComponent<RectTransform>();
            if (!rt || rt->EffectiveAlpha() <= 0) continue;
            ++checked;
            const ScreenBox b = Drawn(o);
            const std::string what = screen + ": " + o.name + " at [" + std::to_string(b.left) + ", " + std::to_string(b.top) + " - " +
                                     std::to_string(b.right) + ", " + std::to_string(b.bottom) + "]";
            EXPECT_GE(b.left, static_cast<float>(INSETS.left) - 0.5f) << what << " lies under the left inset";
            EXPECT_LE(b.right, W() - static_cast<float>(INSETS.right) + 0.5f) << what << " lies under the right inset";
            EXPECT_GE(b.top, static_cast<float>(INSETS.top) - 0.5f) << what << " lies under the top inset";
            EXPECT_LE(b.bottom, H() - static_cast<float>(INSETS.bottom) + 0.5f) << what << " lies under the bottom inset";
            EXPECT_GT(b.right - b.left, 40.0f) << what << " is too small to press";
            EXPECT_EQ(scene->System<UISystem>().HitTest(b.Centre()), &o) << what << ": a finger on its centre reaches something else";
        }
        EXPECT_GT(checked, 0) << screen << " shows no control";
    }

    // A real tap through the input system on an element's drawn centre.
    void TapDrawn(const std::string& path, float after = 0.8f)
    {
        SceneObject* o = Obj(path);
        ASSERT_NE(o, nullptr);
        const Vec2 at = Drawn(*o).Centre();
        scene->System<InputSystem>().PointerDown(at);
        RunFrames(1);
        scene->System<InputSystem>().PointerUp(at);
        RunSeconds(after);
    }

    void PlayLevel3()
    {
        GameController::Instance->SetUp(3, GameMode::Block, false, false);
        RunSeconds(0.5f);
        ASSERT_TRUE(Shown("Panels/GameUI"));
    }
};

TEST_P(ScreenShapes, TheWholePlayAreaIsInViewClearOfTheInsetAndAsLargeAsTheScreenAllows)
{
    PlayLevel3();
    const Camera* cam = Camera::Main(*scene);
    ASSERT_NE(cam, nullptr);
    // The part of the screen clear of the insets on both sides of the centre, in world units.
    const float mx = static_cast<float>(std::max(INSETS.left, INSETS.right)), my = static_cast<float>(std::max(INSETS.top, INSETS.bottom));
    const Vec3 lo = cam->ScreenToWorldPoint({mx, my, 0}), hi = cam->ScreenToWorldPoint({W() - mx, H() - my, 0});
    const float eps = 1e-3f;
    EXPECT_LE(lo.x, -PLAY_HALF_W + eps);
    EXPECT_GE(hi.x, PLAY_HALF_W - eps);
    EXPECT_LE(lo.y, -PLAY_HALF_H + eps);
    EXPECT_GE(hi.y, PLAY_HALF_H - eps);
    // As large as it can be: the play area spans that part's width or its height.
    const bool fillsWidth = std::abs(hi.x - PLAY_HALF_W) < 1e-2f, fillsHeight = std::abs(hi.y - PLAY_HALF_H) < 1e-2f;
    EXPECT_TRUE(fillsWidth || fillsHeight) << "clear view " << lo.x << "," << lo.y << " - " << hi.x << "," << hi.y;
    const Vec3 top = cam->ScreenToWorldPoint({W() / 2, H(), 0}), centre = cam->ScreenToWorldPoint({W() / 2, H() / 2, 0});
    EXPECT_NEAR(CameraShake::Instance->defaultSize, top.y - centre.y, 1e-3f) << "the rig's size at rest is the size that fits";
}

TEST_P(ScreenShapes, TheZoomOntoTheHeroStaysCentredOnItAndRestoresTheFittedView)
{
    PlayLevel3();
    CameraShake* rig = CameraShake::Instance;
    const float fitted = rig->defaultSize;
    const Vec3 hero{1.2f, -2.5f, 0};
    rig->ZoomIn(hero, 2.5f);
    RunSeconds(3);
    const Camera* cam = Camera::Main(*scene);
    const Vec3 centre = cam->ScreenToWorldPoint({W() / 2, H() / 2, 0});
    EXPECT_NEAR(centre.x, hero.x, 0.05f);
    EXPECT_NEAR(centre.y, hero.y, 0.05f);
    EXPECT_NEAR(cam->orthographicSize / fitted, 0.5f, 0.01f) << "the zoom frames the hero alike at every shape";
    rig->Restore();
    EXPECT_FLOAT_EQ(cam->orthographicSize, fitted);
}

TEST_P(ScreenShapes, HomeControlsAreOnScreenClearOfTheInsetAndReachedWhereDrawn)
{
    CheckControls("Menu/Home");
    TapDrawn("Menu/Home/Settings");
    EXPECT_TRUE(Shown("Panels/SettingPanel")) << "the settings button opens the settings";
}

TEST_P(ScreenShapes, SettingsControlsAreOnScreenClearOfTheInsetAndReachedWhereDrawn)
{
    TapDrawn("Menu/Home/Settings");
    ASSERT_TRUE(Shown("Panels/SettingPanel"));
    CheckControls("Panels/SettingPanel");
    TapDrawn("Panels/SettingPanel/Box/CloseButton", 1.0f);
    EXPECT_FALSE(Shown("Panels/SettingPanel")) << "the cross closes the settings";
}

TEST_P(ScreenShapes, InGameControlsAreOnScreenClearOfTheInsetAndReachedWhereDrawn)
{
    PlayLevel3();
    CheckControls("Panels/GameUI");
    TapDrawn("Panels/GameUI/TopBar/HomeButton", 3.5f);
    EXPECT_TRUE(Shown("Menu/Home")) << "the home button leaves the level";
    EXPECT_FALSE(Shown("Panels/GameUI"));
}

TEST_P(ScreenShapes, WinPanelControlsAreOnScreenClearOfTheInsetAndReachedWhereDrawn)
{
    PlayLevel3();
    GameController::Instance->levelManager->selectedLevelMap->Finish();
    RunSeconds(4.5f);
    ASSERT_TRUE(Shown("Panels/ResultPanel"));
    CheckControls("Panels/ResultPanel");
    TapDrawn("Panels/ResultPanel/Box/NextBig", 3.5f);
    EXPECT_EQ(GameController::Instance->currentLevel, 4) << "next plays the next level";
}

TEST_P(ScreenShapes, APressOnAPinWhereItIsDrawnReachesThePin)
{
    // A pin near a corner of the play area, where a mapping that misses the screen's shape is off most.
    assets.Write("levels/Block/Level 5.json", R"({"name": "Level 5", "components": [{"$type": "WaterLevelMap"}],
        "children": [{"name": "master", "children": [{"name": "Dynamic", "children": [{"name": "thing"},
          {"template": "prefabs/Pin", "name": "corner", "position": [2.0, 3.9]}]}]}]})");
    Resources::Forget();
    GameController::Instance->SetUp(5, GameMode::Block, false, false);
    RunSeconds(0.5f);
    LevelMap* map = GameController::Instance->levelManager->selectedLevelMap.Get();
    ASSERT_TRUE(map && map->dynamicContent);
    Node* pinNode = map->dynamicContent->node().Find("corner");
    ASSERT_NE(pinNode, nullptr);
    SceneObject* pin = &pinNode->object();
    const Camera* cam = Camera::Main(*scene);
    const Vec3 drawn = cam->WorldToScreenPoint(pin->node().Position());
    const Vec2 at{drawn.x, H() - drawn.y}; // pointers count from the top
    InputSystem& input = scene->System<InputSystem>();
    input.PointerDown(at);
    RunFrames(1);
    SceneObject* pressed = input.PressedObject();
    ASSERT_NE(pressed, nullptr) << "nothing under the finger at " << at.x << "," << at.y;
    bool onPin = false;
    for (Node* n = &pressed->node(); n && !onPin; n = n->Parent()) onPin = &n->object() == pin;
    EXPECT_TRUE(onPin) << "the press went to " << pressed->name;
    input.PointerUp(at);
}

TEST_P(ScreenShapes, ATapFollowsTheScreenThroughAResize)
{
    // Laid out at another shape first, then resized to this one: taps land on what is drawn now.
    ScreenLayout& layout = ScreenLayout::Of(*scene);
    const PixelSize mine = GetParam().size;
    layout.SetSize({mine.height, mine.width});
    RunFrames(2);
    layout.SetSize(mine);
    RunFrames(1);
    TapDrawn("Menu/Home/Settings");
    EXPECT_TRUE(Shown("Panels/SettingPanel"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes, testing::ValuesIn(SCREEN_SHAPES), ShapeName);

} // namespace
