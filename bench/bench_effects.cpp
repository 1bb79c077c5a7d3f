// The effect pool's cost on the CPU: a frame of the pool at rest (48 parked
// entries and the lava pulse) against a frame with every effect number going
// off twice a second, the particle step against a bare loop doing the
// same arithmetic on the same number of particles, and a dragon's flame with
// its particles meeting walls against the same flame flying free.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/hazards/EffectManager.h"

using namespace qm;

namespace {
struct Pool {
    Scene scene;
    SpriteView* plank = nullptr;
    Pool()
    {
        scene.Instantiate(*Resources::LoadTemplate("prefabs/effects/EffectManager"));
        SceneObject* o = scene.CreateObject("plank");
        plank = o->AddComponent<SpriteView>();
        plank->sprite = Sprite::Load("sprites/wall");
        plank->drawMode = SpriteDrawMode::Sliced;
        plank->size = {1.5f, 0.4f};
        scene.Frame(1.0f / 60);
    }
    int Particles() const
    {
        int n = 0;
        for (ParticleSystem* p : EffectManager::Instance->object().GetComponentsInChildren<ParticleSystem>()) n += p->ParticleCount();
        return n;
    }
};

void BM_PoolFrameAtRest(benchmark::State& state)
{
    Pool pool;
    for (auto _ : state) pool.scene.Frame(1.0f / 60);
}
BENCHMARK(BM_PoolFrameAtRest);

void BM_PoolFrameEveryEffectPlaying(benchmark::State& state)
{
    Pool pool;
    long frame = 0, particles = 0, samples = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) {
            for (int n = 0; n < 12; ++n) {
                EffectAbstract* e = EffectManager::Instance->Get(n);
                if (n >= 7 && n <= 10) e->Active(*pool.plank);
                else e->Active(Vec3{static_cast<float>(n % 4) - 1.5f, static_cast<float>(n / 4), 0});
            }
        }
        pool.scene.Frame(1.0f / 60);
        if (frame % 10 == 0) {
            state.PauseTiming();
            particles += pool.Particles();
            ++samples;
            state.ResumeTiming();
        }
    }
    state.counters["particles"] = samples ? static_cast<double>(particles) / static_cast<double>(samples) : 0;
    state.counters["entries"] = [] {
        int n = 0;
        for (int t = 0; t < 12; ++t) n += EffectManager::Instance->EntryCount(t);
        return n;
    }();
}
BENCHMARK(BM_PoolFrameEveryEffectPlaying);

// One system holding `n` live particles, stepped a frame at a time.
void BM_ParticleStep(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    auto* ps = scene.CreateObject("ps")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->maxParticles = n;
    ps->startLifetime = 1e6f;
    ps->gravityModifier = 0.5f;
    ps->drag = 1;
    ps->angularVelocity = 90;
    ps->Emit(n);
    for (auto _ : state) scene.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ParticleStep)->Arg(1000);

// The same arithmetic on a bare array: the floor the system's step can be held against.
void BM_BareParticleLoop(benchmark::State& state)
{
    struct P {
        float x, y, vx, vy, age, life, rot, spin;
    };
    const int n = static_cast<int>(state.range(0));
    std::vector<P> ps(static_cast<std::size_t>(n), P{0, 0, 1, 2, 0, 1e6f, 0, 90});
    const float dt = 1.0f / 60, g = -9.81f * 0.5f, keep = std::exp(-dt);
    for (auto _ : state) {
        for (P& p : ps) {
            p.age += dt;
            p.vx = p.vx * keep;
            p.vy = (p.vy + g * dt) * keep;
            p.x += p.vx * dt;
            p.y += p.vy * dt;
            p.rot += p.spin * dt;
        }
        benchmark::DoNotOptimize(ps.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareParticleLoop)->Arg(1000);

// A dragon's flame (120 live particles at 5 units/s) in a level of 12 walls, with its particles meeting the
// walls (1) or flying through them (0): the cost of a ray per particle and frame.
void BM_FlameStep(benchmark::State& state)
{
    Scene scene;
    scene.System<PhysicsWorld>();
    for (int i = 0; i < 12; ++i) {
        SceneObject* w = scene.CreateObject("wall");
        w->node().SetPosition({-2.5f + 0.45f * static_cast<float>(i), (i % 2) ? 1.0f : -1.0f, 0});
        w->AddComponent<BoxCollider2D>()->SetSize({0.3f, 1.2f});
    }
    SceneObject* flame = scene.CreateObject("flame");
    flame->layer = 18;
    flame->node().SetPosition({-2.8f, 0, 0});
    flame->node().SetRotation(-90);
    auto* ps = flame->AddComponent<ParticleSystem>();
    ps->rateOverTime = 180;
    ps->startLifetime = 0.66f;
    ps->startSpeed = 5.5f;
    ps->spreadAngle = 40;
    ps->maxParticles = 120;
    ps->collision = state.range(0) != 0;
    for (int i = 0; i < 60; ++i) scene.Frame(1.0f / 60);
    long particles = 0;
    for (auto _ : state) {
        scene.Frame(1.0f / 60);
        particles += ps->ParticleCount();
    }
    state.counters["particles"] = state.iterations() ? static_cast<double>(particles) / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_FlameStep)->Arg(0)->Arg(1);
} // namespace
