// Do droplets need continuous collision? Two measurements on the shipped main levels and the
// liquid fixtures, played headless through the game scene:
//  - BM_SolutionsWithContinuousCollision: main levels 1-10 played with their solutions up to the
//    verdict, each level once with continuous collision on and once off, side by side; the
//    counters give game seconds per wall second both ways and how much faster "off" plays.
//  - BM_DropletsThroughWalls: randomised plays with continuous collision off (a random level, a
//    random seed, a random subset of its pins pulled in a random order at random times, played
//    while the liquid moves: until 4 s after the last pull). After every physics step each droplet's
//    path over the step is checked against every solid static and kinematic collider (walls, inner
//    walls, pins): "entered" counts droplets whose centre went into one, "through" those that came
//    out on its far side (or crossed it within a step). Each is printed.
//    QM_CCD_PLAYS sets the number of plays (default 20), QM_CCD_SEED the first seed, QM_CCD_ON=1
//    checks the same plays with continuous collision on.
//   build/bin/bench_droplet_ccd
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/input/TouchPin.h"
#include "game/liquid/Dropwell_Spawner.h"
#include "game/liquid/MetaballParticleClass.h"
#include "support/GameBench.h"

using namespace qm;

namespace {
constexpr float FRAME = 1.0f / 60;
using Steady = std::chrono::steady_clock;

std::string Solution(int level)
{
    const auto path = Resources::Find("levels/Block/Level " + std::to_string(level) + ".solution");
    std::ifstream f(path ? *path : std::string());
    std::string out;
    for (std::string line; std::getline(f, line);)
        if (line.rfind('#', 0) != 0) out += line + "\n";
    return out;
}

int EnvInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

LevelMap* Map() { return GameController::Instance->levelManager->selectedLevelMap; }

// A level to play: a main level (fixture empty) or a fixture file.
struct LevelChoice {
    int level = 0;
    std::string fixture;
    std::string Name() const { return fixture.empty() ? "Block " + std::to_string(level) : fixture; }
};

void SetUp(const LevelChoice& l)
{
    LevelManager::overridePath = l.fixture.empty() ? std::string() : std::string(QM_TEST_FIXTURES) + "/levels/" + l.fixture + ".json";
    GameController::Instance->SetUp(l.fixture.empty() ? l.level : 1, GameMode::Block, false, false);
    LevelManager::overridePath.clear();
}

void BM_SolutionsWithContinuousCollision(benchmark::State& state)
{
    const bench::ScratchRecord record("qm-bench-ccd");
    Scene scene;
    ConnectPointer(scene);
    if (!bench::StartGame(scene)) return state.SkipWithError("the game scene did not start");
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    GameController& gc = *GameController::Instance;
    double wall[2] = {}, simulated[2] = {};
    std::vector<double> speedups;
    for (auto _ : state) {
        double iterWall[2] = {};
        for (int level = 1; level <= 10; ++level) {
            const auto script = std::make_shared<InputScript>(InputScript::Parse(Solution(level)));
            for (const int on : {1, 0}) {
                world.SetContinuousCollision(on != 0);
                Random::Seed(1);
                SetUp({level, {}});
                scene.Frame(FRAME);
                scene.System<InputSystem>().Play(script);
                const double start = scene.clock().time;
                const auto t0 = Steady::now();
                while (gc.verdict == 0 && scene.clock().time - start < 30) scene.Frame(FRAME);
                const double w = std::chrono::duration<double>(Steady::now() - t0).count();
                iterWall[on] += w;
                simulated[on] += scene.clock().time - start;
            }
        }
        wall[0] += iterWall[0];
        wall[1] += iterWall[1];
        speedups.push_back(iterWall[1] / iterWall[0]);
        state.SetIterationTime(iterWall[0] + iterWall[1]);
    }
    world.SetContinuousCollision(true);
    const auto [lo, hi] = std::minmax_element(speedups.begin(), speedups.end());
    state.counters["on_sim_s_per_wall_s"] = simulated[1] / wall[1];
    state.counters["off_sim_s_per_wall_s"] = simulated[0] / wall[0];
    state.counters["on_wall_over_off_wall"] = wall[1] / wall[0];
    state.counters["on_over_off_min"] = *lo;
    state.counters["on_over_off_max"] = *hi;
}
BENCHMARK(BM_SolutionsWithContinuousCollision)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Notes every droplet's place before each physics step (where the world will put it: its object's
// pose) and, after the step, checks its path against the solid static and kinematic colliders.
struct Watch {
    std::vector<Ref<Body2D>> drops;
    std::vector<Vec2> before;
    struct Inside {
        std::size_t drop;
        Collider2D* wall;
        Vec2 point, normal; // where and through which face it went in
    };
    std::vector<Inside> inside;
    long long checked = 0, entered = 0, through = 0;
    std::string level;
};
Watch* watching = nullptr;

class WatchBefore final : public SceneSystem {
public:
    void PhysicsStep(float) override
    {
        if (!watching) return;
        watching->before.resize(watching->drops.size());
        for (std::size_t i = 0; i < watching->drops.size(); ++i) {
            const Body2D* b = watching->drops[i].Get();
            watching->before[i] = b && b->IsInWorld() ? b->node().Position2D() : Vec2{1e9f, 1e9f};
        }
    }
    int Order() const override { return -101; }
};

class WatchAfter final : public SceneSystem {
public:
    void PhysicsStep(float) override
    {
        if (!watching || watching->before.size() != watching->drops.size()) return;
        PhysicsWorld& world = PhysicsWorld::Of(*scene_);
        // Droplets inside a wall: out again on the far side of the face they went in by is through it.
        auto& inside = watching->inside;
        for (std::size_t k = 0; k < inside.size();) {
            const Body2D* b = watching->drops[inside[k].drop].Get();
            const Vec2 at = b && b->IsInWorld() ? b->Position() : inside[k].point;
            const auto holding = world.OverlapPointAll(at, LayerMask::All());
            if (b && b->IsInWorld() && std::find(holding.begin(), holding.end(), inside[k].wall) != holding.end()) {
                ++k;
                continue;
            }
            if (b && b->IsInWorld() && Vec2::Dot(at - inside[k].point, inside[k].normal) < 0) {
                ++watching->through;
                std::fprintf(stderr, "through: %s, a droplet went through '%s' at (%.2f, %.2f)\n", watching->level.c_str(),
                             inside[k].wall->object().Path().c_str(), inside[k].point.x, inside[k].point.y);
            }
            inside.erase(inside.begin() + static_cast<std::ptrdiff_t>(k));
        }
        for (std::size_t i = 0; i < watching->drops.size(); ++i) {
            const Body2D* b = watching->drops[i].Get();
            const Vec2 from = watching->before[i];
            if (!b || !b->IsInWorld() || from.x > 1e8f) continue;
            const Vec2 to = b->Position();
            ++watching->checked;
            if (Distance(from, to) < 1e-5f) continue;
            for (const RaycastHit2D& h : world.RaycastAll(from, to - from, Distance(from, to), LayerMask::All(), 16)) {
                if (h.collider->isTrigger() || (h.body && h.body->bodyType() == BodyType2D::Dynamic)) continue;
                ++watching->entered;
                std::fprintf(stderr, "into: %s, a droplet's centre went into '%s' at (%.2f, %.2f), %.1f m/s\n", watching->level.c_str(),
                             h.collider->object().Path().c_str(), h.point.x, h.point.y, Distance(from, to) / 0.02f);
                const auto holding = world.OverlapPointAll(to, LayerMask::All());
                if (std::find(holding.begin(), holding.end(), h.collider) != holding.end()) watching->inside.push_back({i, h.collider, h.point, h.normal});
                else if (Vec2::Dot(to - h.point, h.normal) < 0) {
                    ++watching->through; // across it within one step
                    std::fprintf(stderr, "through: %s, a droplet went through '%s' in one step\n", watching->level.c_str(),
                                 h.collider->object().Path().c_str());
                }
                break;
            }
        }
    }
    int Order() const override { return -99; }
};

void BM_DropletsThroughWalls(benchmark::State& state)
{
    const bench::ScratchRecord record("qm-bench-ccd-walls");
    Scene scene;
    ConnectPointer(scene);
    if (!bench::StartGame(scene)) return state.SkipWithError("the game scene did not start");
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    const bool ccd = EnvInt("QM_CCD_ON", 0) != 0;
    world.SetContinuousCollision(ccd);
    world.queriesHitTriggers = false;
    scene.System<WatchBefore>();
    scene.System<WatchAfter>();
    const int plays = EnvInt("QM_CCD_PLAYS", 20);
    const int firstSeed = EnvInt("QM_CCD_SEED", 1);
    std::vector<LevelChoice> levels;
    for (int i = 1; i <= 10; ++i) levels.push_back({i, {}});
    for (const char* f : {"water_and_lava", "water_over_chamber", "lava_onto_hero"}) levels.push_back({0, f});

    Watch watch;
    long long played = 0, withLiquid = 0, through = 0, entered = 0, dropletSteps = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        for (int k = 0; k < plays; ++k) {
            std::mt19937 pick(static_cast<unsigned>(firstSeed + k));
            const LevelChoice& l = levels[pick() % levels.size()];
            Random::Seed(static_cast<std::uint64_t>(firstSeed + k));
            SetUp(l);
            scene.Frame(FRAME);
            std::vector<std::string> pins;
            for (TouchPin* p : Map()->dynamicContent->GetComponentsInChildren<TouchPin>()) pins.push_back(p->object().name);
            std::shuffle(pins.begin(), pins.end(), pick);
            pins.resize(pins.empty() ? 0 : 1 + pick() % pins.size());
            std::uniform_real_distribution<float> first(0.2f, 2.0f), gap(0.1f, 2.0f);
            std::string script;
            float at = first(pick);
            for (const std::string& p : pins) {
                script += "pull " + p + " at " + std::to_string(at) + "\n";
                at += gap(pick);
            }
            scene.System<InputSystem>().Play(std::make_shared<InputScript>(InputScript::Parse(script)));
            watch = {};
            watch.level = l.Name() + " seed " + std::to_string(firstSeed + k) + " [" + script + "]";
            std::replace(watch.level.begin(), watch.level.end(), '\n', ';');
            for (Dropwell_Spawner* e : Map()->dynamicContent->GetComponentsInChildren<Dropwell_Spawner>(true))
                for (const auto& d : e->WaterDropsClasses)
                    if (d && d->Body()) watch.drops.emplace_back(d->Body());
            watching = &watch;
            const double start = scene.clock().time, end = start + at + 4;
            while (scene.clock().time < end) scene.Frame(FRAME);
            watching = nullptr;
            gameSeconds += scene.clock().time - start;
            ++played;
            withLiquid += watch.drops.empty() ? 0 : 1;
            through += watch.through;
            entered += watch.entered;
            dropletSteps += watch.checked;
        }
    }
    world.SetContinuousCollision(true);
    state.counters["through"] = static_cast<double>(through);
    state.counters["entered"] = static_cast<double>(entered);
    state.counters["droplet_steps"] = static_cast<double>(dropletSteps);
    state.counters["plays"] = static_cast<double>(played);
    state.counters["plays_with_liquid"] = static_cast<double>(withLiquid);
    state.counters["game_s"] = gameSeconds;
    state.counters["ccd_on"] = ccd ? 1 : 0;
}
BENCHMARK(BM_DropletsThroughWalls)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
