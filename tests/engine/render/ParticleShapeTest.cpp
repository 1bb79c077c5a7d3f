// Where particles start, how they change over their life, and the call a
// finished system makes: simulated in a headless scene, no drawing needed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

namespace {
// Makes a system that emits nothing by itself and whose particles have no speed, so a test decides
// when they appear, through Emit or a burst, and they stay where they started. The cap of 400
// leaves room for the 300 that the shape tests emit.
ParticleSystem& Still(Scene& scene, Vec2 at)
{
    SceneObject* o = scene.CreateObject("emitter");
    o->node().SetPosition({at.x, at.y, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startLifetime = 5;
    ps->loop = false;
    ps->maxParticles = 400;
    return *ps;
}

// Records how often its object was told its particles were finished.
class Listener : public Component {
public:
    int calls = 0;
    void Done() { ++calls; }
    // Registers the method under the name that a system's finishedMessage refers to.
    static void Describe(FieldTable<Listener>& f) { f.Method("Done", &Listener::Done); }
};
} // namespace

struct ShapeCase {
    const char* label;
    ParticleShape shape;
    bool edge;
    // Whether a start point (relative to the emitter at (3, 1), turned by 90°) belongs to the shape.
    bool (*inside)(Vec2 p);
    float minSpread; ///< the points must reach at least this far apart in x or y
};

class ParticleShapes : public testing::TestWithParam<ShapeCase> {};

// Two checks work together: every start point must lie inside the shape, and the points must
// spread widely enough. The first alone would pass if all the particles started at one spot.
TEST_P(ParticleShapes, ParticlesStartInsideTheShapeAndFillIt)
{
    Scene scene;
    ParticleSystem& ps = Still(scene, {3, 1});
    // The turn matters for the box, whose long side has to end up vertical; a circle looks the
    // same at any angle.
    ps.node().SetRotation(90);
    ps.shape = GetParam().shape;
    ps.shapeEdge = GetParam().edge;
    ps.shapeRadius = 0.5f;
    ps.shapeBox = {2, 0.4f}; // turned by 90°: 0.4 wide, 2 tall
    ps.Emit(300);
    // The bounds start inside out, so the first point sets both of them.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 p : ps.ParticlePositions()) {
        const Vec2 d = p - Vec2{3, 1};
        EXPECT_TRUE(GetParam().inside(d)) << d.x << ", " << d.y;
        lo = {std::min(lo.x, d.x), std::min(lo.y, d.y)};
        hi = {std::max(hi.x, d.x), std::max(hi.y, d.y)};
    }
    // The larger of the two extents counts: a disc of radius 0.5 is 1 unit across and must reach
    // 0.9, the turned box is 2 tall and must reach 1.8.
    EXPECT_GE(std::max(hi.x - lo.x, hi.y - lo.y), GetParam().minSpread);
}

// The 1e-4 in each test allows for float rounding. The box limits are half sizes after the turn:
// 0.4 / 2 = 0.2 in x and 2 / 2 = 1 in y.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleShapes,
    testing::Values(
        ShapeCase{"Point", ParticleShape::Cone, false, [](Vec2 d) { return d.Length() < 1e-4f; }, 0},
        ShapeCase{"Disc", ParticleShape::Circle, false, [](Vec2 d) { return d.Length() <= 0.5f + 1e-4f; }, 0.9f},
        ShapeCase{"Rim", ParticleShape::Circle, true, [](Vec2 d) { return std::abs(d.Length() - 0.5f) < 1e-4f; }, 0.9f},
        ShapeCase{"TurnedBox", ParticleShape::Box, false,
                  [](Vec2 d) { return std::abs(d.x) <= 0.2f + 1e-4f && std::abs(d.y) <= 1.0f + 1e-4f; }, 1.8f}),
    [](const testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.label); });

TEST(ParticleSystem, EmittingFromASpriteFollowsItsPoseSizeAndPivot)
{
    Scene scene;
    SceneObject* plank = scene.CreateObject("plank");
    plank->node().SetPosition({-2, 3, 0});
    plank->node().SetRotation(90);
    plank->node().SetLocalScale({2, 1, 1});
    auto* sv = plank->AddComponent<SpriteView>();
    sv->sprite = Sprite::Load("sprites/wall"); // sliced: drawn at `size`, centred on its pivot
    sv->drawMode = SpriteDrawMode::Sliced;
    sv->size = {1.5f, 0.3f};
    // The emitter stays at the origin, away from the plank, so points found around (-2, 3) can
    // only come from the sprite's pose.
    ParticleSystem& ps = Still(scene, {0, 0});
    ps.EmitFromSprite(*sv);
    ps.Emit(300);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 p : ps.ParticlePositions()) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // 1.5 × 2 = 3 long, turned upright about (-2, 3); 0.3 thick.
    EXPECT_NEAR(lo.y, 1.5f, 0.1f);
    // Half the length either side of y = 3 gives 1.5 and 4.5. The thickness has scale 1, so x is
    // -2 ± 0.15. The tolerances leave room for random points that stop just short of the ends.
    EXPECT_NEAR(hi.y, 4.5f, 0.1f);
    EXPECT_NEAR(lo.x, -2.15f, 0.05f);
    EXPECT_NEAR(hi.x, -1.85f, 0.05f);
}

TEST(ParticleSystem, ColourAndSizeFollowTheirKeysOverTheLife)
{
    Scene scene;
    ParticleSystem& ps = Still(scene, {0, 0});
    ps.startLifetime = 1;
    ps.startSize = 0.5f;
    // The three keys stand for birth, mid-life and death, and scale startSize: at half life 0.5 ×
    // 2 = 1.
    ps.sizeOverLife = {0, 2, 1};
    ps.colorOverLife = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0}};
    // Through a drawing context that records what it is asked to draw.
    struct Recorder : DrawContext {
        std::vector<Rgba> colors;
        std::vector<float> sizes;
        // The one override that records anything. The distance between the first two corners is
        // one side of the quad, which serves as the particle's drawn size.
        void Quad(const SpriteAtlas&, const Vec2 (&c)[4], const UvRect&, Rgba color) override
        {
            colors.push_back(color);
            sizes.push_back(Distance(c[0], c[1]));
        }
        void QuadUv(const SpriteAtlas&, const Vec2 (&)[4], const Vec2 (&)[4], Rgba) override {}
        void GlyphQuad(const Vec2 (&)[4], const UvRect&, Rgba) override {}
        void SetBlend(BlendMode) override {}
        float PixelsPerUnit() const override { return 100; }
    } rec;
    ps.sprite = Sprite::Load("sprites/white");
    ps.Emit(1);
    // Half of the one-second life, so the particle is at the middle key of both lists.
    scene.RunFor(0.5f);
    // Submit is called directly, so neither a camera nor a GL context is needed.
    ps.Submit(rec);
    ASSERT_EQ(rec.colors.size(), 1u);
    EXPECT_NEAR(rec.colors[0].g, 1.0f, 0.05f) << "half way: the middle key";
    EXPECT_NEAR(rec.colors[0].r, 0.0f, 0.05f);
    EXPECT_NEAR(rec.sizes[0], 1.0f, 0.05f) << "0.5 × 2";
}

TEST(ParticleSystem, AFinishedSystemCallsItsObjectOnceWhenItsLastParticleHasDied)
{
    Scene scene;
    ParticleSystem& ps = Still(scene, {0, 0});
    auto* listener = ps.object().AddComponent<Listener>();
    ps.finishedMessage = "Done";
    ps.startLifetime = 0.5f;
    // Lifetimes fall between 0.5 and 1 s and all ten particles start at time 0, so the last one is
    // gone by 1 s.
    ps.startLifetimeMax = 1.0f;
    ps.duration = 0.2f;
    ps.bursts = {{0, 10}};
    ps.Play();
    scene.RunFor(0.6f);
    // Emission ended at 0.2 s, so no call by now shows that the system waits for its particles and
    // not just for its duration.
    EXPECT_EQ(listener->calls, 0) << "particles still live";
    scene.RunFor(0.6f);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_FALSE(ps.IsAlive());
    scene.RunFor(1.0f);
    EXPECT_EQ(listener->calls, 1) << "once per play";
    // Playing again allows one more call; 1.2 s covers the longest lifetime.
    ps.Play();
    scene.RunFor(1.2f);
    EXPECT_EQ(listener->calls, 2);
}

TEST(ParticleSystem, LocalSpaceParticlesMoveWithTheirObjectWorldSpaceOnesStay)
{
    Scene scene;
    ParticleSystem& world = Still(scene, {0, 0});
    ParticleSystem& local = Still(scene, {0, 0});
    local.localSpace = true;
    // Both particles must exist before the objects move. Emitted afterwards, both would start at x
    // = 4 and the two modes would look alike.
    world.Emit(1);
    local.Emit(1);
    world.node().SetPosition({4, 0, 0});
    local.node().SetPosition({4, 0, 0});
    scene.RunFor(0.1f);
    EXPECT_NEAR(world.ParticlePositions()[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(local.ParticlePositions()[0].x, 4.0f, 1e-4f);
}
