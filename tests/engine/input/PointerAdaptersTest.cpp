// The pointer wired to the real engine: presses hit colliders under the finger
// through the main camera, and of overlapping ones the one drawn on top wins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

using namespace qm;

namespace {

std::vector<std::string> pressed;

class PressProbe : public Component {
public:
    void OnPointerDown() override { pressed.push_back("down " + name()); }
    void OnPointerUp() override { pressed.push_back("up " + name()); }
    static void Describe(FieldTable<PressProbe>&) {}
};
QM_COMPONENT(PressProbe)

// A camera 10 units high over 1080×1920 pixels, a wall and a pin over it drawn at the given orders.
std::string Fixture(int wallOrder, int pinOrder)
{
    return R"({ "name": "root", "children": [
      { "name": "camera", "tag": "MainCamera", "components": [ { "$type": "Camera", "orthographicSize": 5 } ] },
      { "name": "wall", "position": [0, 0], "components": [ { "$type": "BoxCollider2D", "size": [4, 4] },
          { "$type": "SpriteView", "sortingOrder": )" + std::to_string(wallOrder) + R"( }, { "$type": "PressProbe" } ] },
      { "name": "pin", "position": [1, 1], "components": [ { "$type": "BoxCollider2D", "size": [1, 1] },
          { "$type": "SpriteView", "sortingOrder": )" + std::to_string(pinOrder) + R"( }, { "$type": "PressProbe" } ] } ] })";
}

class ConnectedPointer : public testing::Test {
protected:
    void Build(int wallOrder, int pinOrder)
    {
        pressed.clear();
        auto t = Template::FromJson(nlohmann::json::parse(Fixture(wallOrder, pinOrder)), "fixture.json");
        scene.Instantiate(*t);
        ConnectPointer(scene, 1920);
        scene.Frame(1.0f / 60);
    }
    void Tap(Vec2 windowPixel)
    {
        InputSystem& in = scene.System<InputSystem>();
        in.PointerDown(windowPixel);
        scene.Frame(1.0f / 60);
        in.PointerUp(windowPixel);
        scene.Frame(1.0f / 60);
    }
    Scene scene;
};

TEST_F(ConnectedPointer, WindowPixelsMapThroughTheMainCameraWithYDown)
{
    Build(0, 1);
    // 192 px per unit; window (540, 960) is the world origin, and one unit up is 192 px nearer the top.
    const Vec2 world = scene.System<InputSystem>().ScreenToWorld({540 + 192, 960 - 192});
    EXPECT_NEAR(world.x, 1.0f, 1e-3f);
    EXPECT_NEAR(world.y, 1.0f, 1e-3f);
    const Vec2 back = scene.System<InputSystem>().WorldToScreen(world);
    EXPECT_NEAR(back.x, 540 + 192, 1e-2f);
    EXPECT_NEAR(back.y, 960 - 192, 1e-2f);
}

struct OrderCase {
    int wallOrder, pinOrder;
    const char* expected;
};

class ConnectedPointerOrder : public ConnectedPointer, public testing::WithParamInterface<OrderCase> {};

TEST_P(ConnectedPointerOrder, APressOnOverlappingCollidersGoesToTheOneDrawnOnTop)
{
    Build(GetParam().wallOrder, GetParam().pinOrder);
    Tap({540 + 192, 960 - 192}); // over the pin, which lies on the wall
    const std::string who = GetParam().expected;
    EXPECT_EQ(pressed, (std::vector<std::string>{"down " + who, "up " + who}));
}

INSTANTIATE_TEST_SUITE_P(Orders, ConnectedPointerOrder,
                         testing::Values(OrderCase{0, 5, "pin"}, OrderCase{5, 0, "wall"}));

TEST_F(ConnectedPointer, APressBesideEveryColliderReachesNobody)
{
    Build(0, 1);
    Tap({540 + 192 * 2.5f, 960}); // 2.5 units right of the origin: past the wall's edge at 2
    EXPECT_TRUE(pressed.empty());
}

} // namespace
