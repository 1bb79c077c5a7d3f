// A button over a level part takes the press: the part never hears of it, by
// its own collider or by the detector that queries the point under a press.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "game/input/ITouchPress.h"

using namespace qm;

namespace {

class PressedPart : public Component, public ITouchPress {
public:
    int presses = 0;
    void OnTouchPress() override { ++presses; }
    static void Describe(FieldTable<PressedPart>&) {}
};
QM_COMPONENT(PressedPart)

// A 4 × 4 unit part at the centre of a 10-unit-high view (192 px per unit), taking presses through a
// child collider and the detector; a 300 × 120 button over the middle of it.
const char* LEVEL_UNDER_BUTTON = R"({"name": "root", "children": [
    {"name": "camera", "tag": "MainCamera", "components": [{"$type": "Camera", "orthographicSize": 5}]},
    {"name": "detector", "components": [{"$type": "MouseDectector"}]},
    {"name": "part", "components": [{"$type": "PressedPart"}], "children": [
       {"name": "frame", "components": [{"$type": "BoxCollider2D", "size": [4, 4]}, {"$type": "TouchListener"}]}]},
    {"name": "ui", "components": [{"$type": "Canvas"}], "children": [
       {"name": "button", "components": [{"$type": "RectTransform", "sizeDelta": [300, 120]},
          {"$type": "UIImage", "sprite": "ui/button_green", "imageType": 1}, {"$type": "Button"}]}]}]})";

TEST(InterfaceClaim, AButtonPressedOverALevelPartClicksAndTheCollidersUnderItAreNeverPressed)
{
    Scene scene;
    scene.Instantiate(*Template::FromJson(nlohmann::json::parse(LEVEL_UNDER_BUTTON), "fixture.json"));
    ConnectPointer(scene, 1920);
    scene.Frame(1.0f / 60);
    auto* part = scene.Find("root/part")->GetComponent<PressedPart>();
    int clicks = 0;
    scene.Find("root/ui/button")->GetComponent<Button>()->AddListener([&] { ++clicks; });

    auto tap = [&](Vec2 at) {
        scene.System<InputSystem>().PointerDown(at);
        scene.Frame(1.0f / 60);
        scene.System<InputSystem>().PointerUp(at);
        scene.Frame(1.0f / 60);
    };
    tap({540, 960}); // the button, with the part's frame under it
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(part->presses, 0);

    tap({540, 960 + 300}); // the part below the button
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(part->presses, 1);
}

} // namespace
