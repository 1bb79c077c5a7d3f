#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

using namespace qm;

TEST(Camera, ScreenAndWorldPointsConvertBothWaysThroughAMovedTurnedCamera)
{
    Scene scene;
    auto* cam = scene.CreateObject("cam")->AddComponent<Camera>();
    cam->orthographicSize = 4;
    cam->SetPixelRect({100, 0, 450, 800}); // letterboxed: the view starts 100 px in
    cam->node().SetLocalPosition({2, -1, -10});
    cam->node().SetLocalRotation(90);

    const Vec3 centre = cam->WorldToScreenPoint({2, -1, 0});
    EXPECT_NEAR(centre.x, 325, 1e-3);
    EXPECT_NEAR(centre.y, 400, 1e-3);
    // Turned a quarter left, the camera's up is world -x: a point 4 units to the world's left of
    // it sits at the top edge of the screen.
    const Vec3 top = cam->WorldToScreenPoint({-2, -1, 0});
    EXPECT_NEAR(top.x, 325, 1e-2);
    EXPECT_NEAR(top.y, 800, 1e-2);
    for (Vec3 s : {Vec3{100, 0, 0}, Vec3{549, 799, 0}, Vec3{300, 123, 0}}) {
        const Vec3 w = cam->ScreenToWorldPoint(s);
        const Vec3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, s.x, 1e-2);
        EXPECT_NEAR(back.y, s.y, 1e-2);
    }
    EXPECT_NEAR(cam->UnitsPerPixel(), 0.01f, 1e-6);
}

TEST(Camera, MainIsTheTaggedCameraElseTheLowestDepthEnabledOne)
{
    Scene scene;
    auto* a = scene.CreateObject("a")->AddComponent<Camera>();
    auto* b = scene.CreateObject("b")->AddComponent<Camera>();
    a->depth = 2;
    b->depth = 1;
    EXPECT_EQ(Camera::Main(scene), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), a);
    auto* c = scene.CreateObject("c")->AddComponent<Camera>();
    c->depth = 9;
    c->object().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(scene), c);
}
