// A heavy hit is felt: the view shakes a little and the phone buzzes, unless the
// player turned either off, the game runs in low graphics, or the win zoom is on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/store/PrefStore.h"
#include "game/core/CameraShake.h"
#include "game/core/Impact.h"
#include "support/TempDir.h"

using namespace qm;

namespace {

// Stands in for the phone's vibration and adds one to an outside counter for each Rumble call. The
// count lives outside because the object itself is handed over to Haptics; `buzzes` must be set
// before the first rumble, as it has no default.
struct Counter : HapticsBackend {
    int* buzzes;
    bool Available() override { return true; }
    void Rumble(std::uint32_t) override { ++*buzzes; }
    void Stop() override {}
};

class ImpactFeel : public testing::Test {
protected:
    // The preferences and the counting backend go in before the rig is built, so no frame runs
    // without them. One frame is then played before the tests take their pointers into the rig.
    void SetUp() override
    {
        PrefStore::SetMain(std::make_unique<PrefStore>(dir.File("prefs.db")));
        auto c = std::make_unique<Counter>();
        c->buzzes = &buzzes;
        Haptics::SetBackend(std::move(c));
        auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "rig",
            "components": [{"$type": "CameraShake", "cams": ["main"]}],
            "children": [{"name": "main", "components": [{"$type": "Camera", "orthographicSize": 5}]}]})"),
                                    "rig fixture");
        rig = scene.Instantiate(*t);
        scene.Frame(1.0f / 60);
        shake = rig->GetComponent<CameraShake>();
        cam = &rig->node().Find("main")->object();
    }
    // The backend points at this fixture's `buzzes` and the store sits in `dir`, so both are let
    // go here, before the members are destroyed.
    void TearDown() override
    {
        Haptics::SetBackend(nullptr);
        PrefStore::SetMain(nullptr);
    }
    /// How far the camera wanders from its rest over `frames` frames.
    float Farthest(int frames)
    {
        // The camera's template gives no position, so its rest is the local origin and the length
        // of its local position is the distance wandered. The call also moves the scene on: 20
        // frames are a third of a second. Some tests use it only for that.
        float farthest = 0;
        for (int i = 0; i < frames; ++i) {
            scene.Frame(1.0f / 60);
            farthest = std::max(farthest, (cam->node().LocalPosition() - Vec3{}).Length());
        }
        return farthest;
    }

    test::TempDir dir;
    Scene scene;
    SceneObject* rig = nullptr;
    SceneObject* cam = nullptr;
    CameraShake* shake = nullptr;
    int buzzes = 0;
};

// One row of the switch table: the three ints are written as preferences, `zoomed` starts the win
// zoom, and the last two are the results expected from one blast.
struct Gate {
    const char* what;
    int shakeOn, lowGraphics, vibration;
    bool zoomed;
    bool shakes, buzzes;
};

TEST_F(ImpactFeel, EachSwitchAndTheWinZoomGateTheShakeAndTheBuzz)
{
    // Every row after the first changes a single condition, so a failing row points at one gate.
    // Only the vibration switch silences the buzz; low graphics and the zoom stop the shake alone.
    const Gate gates[] = {
        {"everything on", 1, 0, 1, false, true, true},
        {"shake switched off", 0, 0, 1, false, false, true},
        {"low graphics", 1, 1, 1, false, false, true},
        {"vibration off", 1, 0, 0, false, true, false},
        {"during the win zoom", 1, 0, 1, true, false, true},
    };
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.what);
        // All rows share one rig, and the last one leaves it zoomed or shaking, so it is restored
        // and given half a second to come to rest.
        shake->Restore();
        Farthest(30); // settle from the case before
        Prefs::SetInt("ShakeOn", g.shakeOn);
        Prefs::SetInt("LowSettings", g.lowGraphics);
        Prefs::SetInt("Vibration", g.vibration);
        if (g.zoomed) shake->ZoomIn({1, 1, 0}, 2.5f);
        // Cleared right before the hit, so that the count belongs to this blast alone.
        buzzes = 0;
        impact::Feel(impact::Kind::Blast);
        // Asked before any frame runs: the shake has to start within the call to Feel.
        EXPECT_EQ(shake->isShaking(), g.shakes);
        const float far = Farthest(20);
        if (g.shakes) {
            EXPECT_GT(far, 0.01f) << "a blast moves the view";
            EXPECT_LT(far, 0.3f) << "and only a little: the view is ten units tall";
        } else {
            EXPECT_LT(far, 1e-4f);
        }
        EXPECT_EQ(buzzes, g.buzzes ? 1 : 0);
    }
}

TEST_F(ImpactFeel, TheShakeIsShortAndTheViewComesBackToRest)
{
    impact::Feel(impact::Kind::Blast);
    Farthest(20);
    EXPECT_FALSE(shake->isShaking()) << "a third of a second at most";
    Farthest(40);
    EXPECT_LT((cam->node().LocalPosition() - Vec3{}).Length(), 1e-3f);
}

TEST_F(ImpactFeel, TheWinZoomCutsAShakeThatIsRunning)
{
    impact::Feel(impact::Kind::Blast);
    Farthest(3);
    ASSERT_TRUE(shake->isShaking());
    // No frame runs between the zoom and the check, so ZoomIn itself has to end the shake. Three
    // frames, 0.05 s, came before it, and the assertion shows the shake was still on.
    shake->ZoomIn({1, 1, 0}, 2.5f);
    EXPECT_FALSE(shake->isShaking());
    Farthest(40);
    EXPECT_LT((cam->node().LocalPosition() - Vec3{}).Length(), 1e-3f) << "the cameras settle home under the zoom";
}

TEST_F(ImpactFeel, ASmallerHitDoesNotCutABiggerShakeShort)
{
    impact::Feel(impact::Kind::Blast);
    // Both hits land with no frame between them, so the power cannot have faded by itself when it
    // is compared.
    const float power = shake->shakePower;
    impact::Feel(impact::Kind::Thud);
    EXPECT_FLOAT_EQ(shake->shakePower, power);
}

} // namespace
