// The pointer helpers and the tutorial hand: a child collider passes presses to
// the part above it, a point query finds listeners under a fresh press, and the
// hand shows where it is told and taps there.
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/input/HandTut.h"
#include "game/input/ITouchPress.h"
#include "game/input/TouchHandler.h"

using namespace qm;

namespace {
class CountingPart : public Component, public ITouchPress {
public:
    int presses = 0;
    void OnTouchPress() override { ++presses; }
};
QM_COMPONENT(CountingPart)

// A part with a listening child collider, and a cover drawn on top of a second listener (the cover's
// layer is not among those the point query searches).
std::shared_ptr<const Template> Helpers()
{
    return Template::FromJson(nlohmann::json::parse(R"({"name": "L", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"$type": "Camera"}]},
        {"name": "detector", "components": [{"$type": "MouseDectector", "_layerMask": [0]}]},
        {"name": "part", "components": [{"$type": "CountingPart"}], "children": [
            {"name": "frame", "position": [-1, 0], "components": [{"$type": "BoxCollider2D", "size": [1, 1]}, {"$type": "TouchListener"}]}
        ]},
        {"name": "hidden part", "position": [1.5, 0], "components": [{"$type": "CountingPart"}], "children": [
            {"name": "frame", "components": [{"$type": "BoxCollider2D", "size": [1, 1]}, {"$type": "TouchListener"}]}
        ]},
        {"name": "cover", "layer": 5, "position": [1.5, 0], "components": [{"$type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
                                                             {"$type": "SpriteView", "sprite": "sprites/white", "sortingOrder": 5}]}
    ]})"), "helpers fixture");
}

int Presses(Scene& s, const char* part) { return s.Find(std::string("L/") + part)->GetComponent<CountingPart>()->presses; }
} // namespace

TEST(TouchHelpers, PressesReachThePartThroughItsChildCollidersAndEmptySpaceDoesNothing)
{
    Scene scene;
    scene.Instantiate(*Helpers());
    ConnectPointer(scene);
    scene.RunFor(0.1f);
    // The visible frame: the press reaches the listener, and the point query finds it too (a part such
    // as the side pin ignores the second report because its slide has started).
    scene.System<InputSystem>().Play(std::make_shared<InputScript>(InputScript::Parse("tap -1,0 at 0; tap 0,3 at 0.3")));
    scene.RunFor(0.6f);
    EXPECT_EQ(Presses(scene, "part"), 2);
    EXPECT_EQ(TouchHandler::GetMousePosition(), Vec3(0, 3, 0)) << "the pointer in world space";
    // Under the cover the press goes to the cover; only the point query finds the frame.
    scene.System<InputSystem>().Play(std::make_shared<InputScript>(InputScript::Parse("tap 1.5,0 at 0")));
    scene.RunFor(0.3f);
    EXPECT_EQ(Presses(scene, "hidden part"), 1);
    EXPECT_EQ(Presses(scene, "part"), 2);
}

TEST(HandTutorial, HidesAtStartShowsWhereItIsToldTapsThereAndHides)
{
    Scene scene;
    SceneObject* level = scene.CreateObject("level");
    SceneObject* hand = scene.Instantiate(*Resources::LoadTemplate("prefabs/HandTut"), &level->node());
    scene.RunFor(0.05f);
    ASSERT_EQ(HandTut::Instance, hand->GetComponent<HandTut>());
    EXPECT_FALSE(hand->activeSelf()) << "hidden until a map shows it";

    level->node().SetPosition({0.5f, 0});
    HandTut::Instance->SetUp({1, 2, 0});
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(hand->node().LocalPosition(), Vec3(1, 2, 0));
    Node& finger = *hand->node().Find("hand");
    auto* ripple = hand->node().Find("ripple")->object().GetComponent<SpriteView>();
    // Over one tap the fingertip comes onto the spot, presses (shrinks) with a ripple, and leaves again.
    bool touched = false, pressed = false, rippled = false, left = false;
    for (int i = 0; i < 80; ++i) {
        scene.Frame(1.0f / 60);
        const bool on = finger.LocalPosition() == Vec3(0, 0, 0);
        touched = touched || on;
        pressed = pressed || (on && finger.LocalScale().x < 0.9f);
        rippled = rippled || ripple->color.a > 0.3f;
        left = left || (touched && Vec2(finger.LocalPosition()).Length() > 0.3f);
    }
    EXPECT_TRUE(touched && pressed && rippled && left);
    EXPECT_NEAR(Vec2(finger.Position()).x, 1.5f + Vec2(finger.LocalPosition()).x, 1e-4f) << "local to its parent, like the pins";

    HandTut::Instance->Hide();
    EXPECT_FALSE(hand->activeSelf());
    scene.Destroy(hand);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(HandTut::Instance, nullptr);
}
