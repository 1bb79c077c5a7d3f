// The physics bridge against raw Box2D: the same settled heap of droplets (circles
// r = 0.08, frictionless, no bounce, in a 6 x 10 box, 0.02 s steps, 8/3 iterations),
// stepped by Box2D alone and by the engine's frame with one component per droplet
// receiving contact reports. The ratio of the two is the headline number. Droplets
// never sleep here, so that every step measures a live heap.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

using namespace qm;

namespace {
constexpr float RADIUS = 0.08f;
constexpr float DT = 0.02f;
constexpr int SETTLE_STEPS = 300;

// Rows of droplets from the floor up, every other row shifted by half a gap.
std::vector<Vec2> DropletPositions(int count)
{
    std::vector<Vec2> out;
    const float gap = 2.2f * RADIUS;
    const int perRow = static_cast<int>(5.6f / gap);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, col = i % perRow;
        out.push_back({-2.8f + gap * (static_cast<float>(col) + 0.5f * static_cast<float>(row % 2)), 0.2f + gap * static_cast<float>(row)});
    }
    return out;
}

struct Wall {
    Vec2 center, half;
};
constexpr Wall WALLS[] = {{{0, -0.5f}, {3.5f, 0.5f}}, {{-3.5f, 5}, {0.5f, 5}}, {{3.5f, 5}, {0.5f, 5}}};

// The measured steps go through these, so that a profiler can collect them alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredStep*' ...
// "measured" counts them over every run of a benchmark, to turn the total into a per-step figure.
std::uint64_t measuredSteps = 0;
[[gnu::noinline]] void MeasuredStep(b2World& world)
{
    ++measuredSteps;
    world.Step(DT, 8, 3);
}
[[gnu::noinline]] void MeasuredStep(Scene& scene)
{
    ++measuredSteps;
    scene.Frame(DT);
}

class DropletProbe : public Component {
public:
    int touching = 0;
    void OnContactBegin(const Contact2D&) override { ++touching; }
    void OnContactEnd(const Contact2D&) override { --touching; }
};

void BM_RawBox2D(benchmark::State& state)
{
    // Made in the order the engine makes them (its joint ground, the droplets' bodies, the
    // walls, the droplets' shapes), so that both heaps start alike.
    b2World world({0, -9.81f});
    b2BodyDef groundDef;
    world.CreateBody(&groundDef);
    std::vector<b2Body*> droplets;
    for (Vec2 p : DropletPositions(static_cast<int>(state.range(0)))) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position.Set(p.x, p.y);
        d.angularDamping = 0.05f; // the engine's default angular drag
        d.allowSleep = false;     // measure the heap awake, as it is while liquid moves
        droplets.push_back(world.CreateBody(&d));
    }
    for (const Wall& w : WALLS) {
        b2BodyDef d;
        d.position.Set(w.center.x, w.center.y);
        const b2Vec2 corners[4] = {{-w.half.x, -w.half.y}, {w.half.x, -w.half.y}, {w.half.x, w.half.y}, {-w.half.x, w.half.y}};
        b2PolygonShape box;
        box.Set(corners, 4);
        world.CreateBody(&d)->CreateFixture(&box, 0);
    }
    for (b2Body* b : droplets) {
        b2CircleShape circle;
        circle.m_radius = RADIUS;
        b2FixtureDef f;
        f.shape = &circle;
        f.density = 1.0f / (b2_pi * RADIUS * RADIUS); // mass 1, as the engine's default
        f.friction = 0;
        f.restitution = 0;
        b->CreateFixture(&f);
    }
    for (int i = 0; i < SETTLE_STEPS; ++i) world.Step(DT, 8, 3);
    for (auto _ : state) MeasuredStep(world);
    int awake = 0;
    for (b2Body* b : droplets) awake += b->IsAwake() ? 1 : 0;
    state.counters["awake"] = awake;
    state.counters["contacts"] = static_cast<double>(world.GetContactCount());
    state.counters["measured"] = static_cast<double>(measuredSteps);
}

void BM_EngineDroplets(benchmark::State& state)
{
    Scene scene;
    for (const Wall& w : WALLS) {
        SceneObject* o = scene.CreateObject("wall");
        o->node().SetPosition(w.center);
        o->AddComponent<BoxCollider2D>()->SetSize(w.half * 2);
    }
    SceneObject* pool = scene.CreateObject("pool");
    const auto water = PhysicsMaterial2D::Make(0, 0);
    for (Vec2 p : DropletPositions(static_cast<int>(state.range(0)))) {
        SceneObject* d = scene.CreateObject("droplet", &pool->node());
        d->node().SetPosition(p);
        auto* body = d->AddComponent<Body2D>();
        body->SetSharedMaterial(water);
        body->SetSleepMode(SleepMode2D::NeverSleep);
        d->AddComponent<CircleCollider2D>()->SetRadius(RADIUS);
        d->AddComponent<DropletProbe>();
    }
    for (int i = 0; i < SETTLE_STEPS; ++i) scene.Frame(DT);
    for (auto _ : state) MeasuredStep(scene);
    int awake = 0;
    for (Node* d : pool->node().Children()) awake += d->object().GetComponent<Body2D>()->IsAwake() ? 1 : 0;
    state.counters["awake"] = awake;
    state.counters["contacts"] = PhysicsWorld::Of(scene).ContactCount();
    state.counters["measured"] = static_cast<double>(measuredSteps);
    state.counters["stepsPerFrame"] = static_cast<double>(scene.clock().physicsStepCount) / static_cast<double>(scene.clock().frameCount);
}
} // namespace

BENCHMARK(BM_RawBox2D)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineDroplets)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
