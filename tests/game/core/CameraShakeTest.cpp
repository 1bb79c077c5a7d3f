// The camera rig: the zoom onto the actor that decided a level arrives at both
// its size and its place, a level set-up puts the view back at once, and a
// shake wanders and then settles.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/core/CameraShake.h"

using namespace qm;

namespace {

class CameraRig : public testing::Test {
protected:
    void SetUp() override
    {
        // The cameras are children of the rig, so a zoom can move the whole rig while a shake
        // displaces a camera in its local space. The tests read the two separately: the rig's
        // world position for zooms, the camera's local position for shakes.
        auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "rig",
            "components": [{"$type": "CameraShake", "cams": ["main", "effects"]}],
            "children": [{"name": "main", "components": [{"$type": "Camera", "orthographicSize": 5}]},
                         {"name": "effects", "components": [{"$type": "Camera", "orthographicSize": 5, "depth": 1}]}]})"),
                                    "rig fixture");
        rig = scene.Instantiate(*t);
        Frame();
        shake = rig->GetComponent<CameraShake>();
        main = rig->node().Find("main")->object().GetComponent<Camera>();
        effects = rig->node().Find("effects")->object().GetComponent<Camera>();
    }
    void Frame() { scene.Frame(1.0f / 60); }
    // Steps frames until one changes neither the rig's place nor the main camera's size, and
    // returns the simulated time before that frame. A view that does not move in the very first
    // frame gives 0; one still moving at the limit gives about maxSeconds.
    float RunUntilStill(float maxSeconds)
    {
        float t = 0;
        Vec3 last = rig->node().Position();
        float lastSize = main->orthographicSize;
        for (; t < maxSeconds; t += 1.0f / 60) {
            Frame();
            if (rig->node().Position() == last && main->orthographicSize == lastSize) break;
            last = rig->node().Position();
            lastSize = main->orthographicSize;
        }
        return t;
    }

    Scene scene;
    SceneObject* rig = nullptr;
    CameraShake* shake = nullptr;
    Camera* main = nullptr;
    Camera* effects = nullptr;
};

TEST_F(CameraRig, ZoomingInArrivesAtTheSizeAndThePointTogether)
{
    ASSERT_EQ(CameraShake::Instance, shake);
    shake->ZoomIn({2, -1, 0}, 2.5f);
    const float took = RunUntilStill(5);
    EXPECT_NEAR(took, 2.5f / 1.5f, 0.1f) << "the size shrinks by 1.5 a second";
    // A frame shrinks the size by 1.5 / 60 = 0.025, so the last step may pass the target by up to
    // that much; 2.45 leaves room for it.
    EXPECT_LE(main->orthographicSize, 2.5f);
    EXPECT_GT(main->orthographicSize, 2.45f);
    EXPECT_FLOAT_EQ(effects->orthographicSize, main->orthographicSize) << "every camera zooms";
    EXPECT_EQ(rig->node().Position(), (Vec3{2, -1, 0}));
}

TEST_F(CameraRig, RestoreStopsAZoomHalfWayAndPutsTheViewBack)
{
    shake->ZoomIn({2, -1, 0}, 2.5f);
    // After half a second the size is near 5 - 0.75 = 4.25, with more than a second of zoom left
    // to interrupt.
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_LT(main->orthographicSize, 5.0f);
    shake->Restore();
    // These frames would show a zoom that was still running, since it would pull the view away
    // again after Restore.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(rig->node().Position(), (Vec3{}));
    EXPECT_FLOAT_EQ(main->orthographicSize, 5.0f);
    EXPECT_FLOAT_EQ(effects->orthographicSize, 5.0f);
}

TEST_F(CameraRig, ZoomingOutReturnsToTheSizeBeforeTheZoom)
{
    shake->ZoomIn({1, 1, 0}, 2.5f);
    RunUntilStill(5);
    shake->ZoomOut();
    RunUntilStill(5);
    EXPECT_FLOAT_EQ(main->orthographicSize, 5.0f);
    EXPECT_EQ(rig->node().Position(), (Vec3{}));
}

TEST_F(CameraRig, AShakeMovesTheCamerasForItsTimeThenTheySettleHome)
{
    SceneObject& cam = main->object();
    shake->Shake(0.2f, 0.5f);
    EXPECT_TRUE(shake->isShaking());
    float farthest = 0;
    for (int i = 0; i < 30; ++i) {
        Frame();
        // The largest offset is kept because a wandering camera may pass close to home in any
        // single frame.
        farthest = std::max(farthest, cam.node().LocalPosition().Length());
    }
    EXPECT_GT(farthest, 0.01f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(shake->isShaking());
    EXPECT_LT(cam.node().LocalPosition().Length(), 1e-3f);
}

} // namespace
