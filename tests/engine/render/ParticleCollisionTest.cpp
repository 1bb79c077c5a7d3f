// Particles that meet the physics world: no particle crosses a wall however
// fast it flies, triggers and layers the matrix keeps apart are passed, a
// mirrored emitter launches the mirrored way, and both sides hear of each
// collision once a frame.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleCollision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

using namespace qm;

namespace {
// Counts the collision reports one object receives and keeps the name of the last object met. Any
// number of these can sit on different objects, so the tests can compare what each side heard.
class Heard : public Component, public ParticleCollisionListener {
public:
    int calls = 0;
    int lastFrame = -1, callsThisFrame = 0, mostInAFrame = 0;
    std::string other;
    void OnParticleCollision(SceneObject& o) override
    {
        const int frame = static_cast<int>(scene().clock().frameCount);
        // A second report in the same frame adds one, and the first report of another frame starts
        // again at 1. Reports in frames 7, 7 and 8 therefore leave callsThisFrame at 1 and
        // mostInAFrame at 2.
        callsThisFrame = frame == lastFrame ? callsThisFrame + 1 : 1;
        lastFrame = frame;
        mostInAFrame = std::max(mostInAFrame, callsThisFrame);
        ++calls;
        other = o.name;
    }
};

struct Stage {
    Scene scene;
    ParticleSystem* ps = nullptr;
    SceneObject* emitter = nullptr;

    /// A stream of fast particles from the origin to the right (20 units/s: a third of a unit a frame).
    Stage()
    {
        scene.System<PhysicsWorld>();
        emitter = scene.CreateObject("flame");
        // Turning by -90 degrees takes the upward direction (0, 1) to (1, 0), so the stream flies
        // right.
        emitter->node().SetRotation(-90);
        ps = emitter->AddComponent<ParticleSystem>();
        ps->rateOverTime = 60;
        ps->startSpeed = 20;
        // One second is longer than the longest run here (0.5 s), so no particle ends by age
        // before the checks look at it.
        ps->startLifetime = 1;
        ps->spreadAngle = 0;
        ps->collision = true;
        ps->bounce = 0.5f;
    }
    // The box is centred on the x axis and 2 high, so it covers y from -1 to 1 and stands squarely
    // across the stream at y = 0.
    SceneObject* Box(const std::string& name, float x, float width, int layer = 0, bool trigger = false)
    {
        SceneObject* o = scene.CreateObject(name);
        o->layer = layer;
        o->node().SetPosition({x, 0, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({width, 2});
        box->SetTrigger(trigger);
        return o;
    }
    float FarthestX() const
    {
        // With no particles this start value is returned, and it would pass any upper bound. A
        // test that checks an upper bound must first assert that particles exist.
        float x = -1e9f;
        for (Vec2 p : ps->ParticlePositions()) x = std::max(x, p.x);
        return x;
    }
    void Run(float s) { scene.RunFor(s); }
};
} // namespace

TEST(ParticleCollision, AThinWallStopsTheFastestParticlesAndBothSidesHearOfItOnceAFrame)
{
    Stage s;
    // The wall spans x 1.98 to 2.02, far thinner than the third of a unit a particle covers in a
    // frame. Testing only the positions at the end of each frame would miss most crossings.
    SceneObject* wall = s.Box("wall", 2, 0.04f);
    SceneObject* gate = s.Box("trigger", 1, 0.4f, 0, true);
    auto* wallEar = wall->AddComponent<Heard>();
    auto* gateEar = gate->AddComponent<Heard>();
    auto* flameEar = s.emitter->AddComponent<Heard>();
    s.Run(0.5f);
    ASSERT_GT(s.ps->ParticleCount(), 10);
    EXPECT_LT(s.FarthestX(), 2.0f) << "not one particle through the wall";
    // The trigger ends at x = 1.2, so a particle past 1.5 has gone right through it.
    EXPECT_GT(s.FarthestX(), 1.5f) << "triggers are flown through";
    EXPECT_GT(wallEar->calls, 10);
    EXPECT_EQ(wallEar->other, "flame");
    EXPECT_EQ(wallEar->mostInAFrame, 1) << "one report a frame, however many particles hit";
    EXPECT_EQ(flameEar->other, "wall");
    EXPECT_EQ(flameEar->calls, wallEar->calls);
    EXPECT_EQ(gateEar->calls, 0);
}

TEST(ParticleCollision, LayersTheMatrixKeepsApartAreFlownThrough)
{
    Stage s;
    s.emitter->layer = 18;
    s.Box("wall", 2, 0.3f, 5);
    PhysicsWorld::Of(s.scene).IgnoreLayerCollision(18, 5);
    s.Run(0.5f);
    // The wall's near face is at x = 1.85, so reaching 3 means passing it. At 20 units a second
    // that takes 0.15 s of the 0.5 s run.
    EXPECT_GT(s.FarthestX(), 3.0f);
}

TEST(ParticleCollision, AMirroredEmitterLaunchesTheMirroredWay)
{
    Stage s;
    SceneObject* parent = s.scene.CreateObject("mirrored");
    // A scale of -1 on x turns the launch direction from (1, 0) to (-1, 0).
    parent->node().SetLocalScale({-1, 1, 1});
    s.emitter->node().SetParent(&parent->node(), false);
    s.Run(0.2f);
    ASSERT_GT(s.ps->ParticleCount(), 3);
    // The small margin admits particles still at the origin.
    for (Vec2 p : s.ps->ParticlePositions()) EXPECT_LE(p.x, 0.001f);
}
