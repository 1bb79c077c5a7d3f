// A level's liquid against raw Box2D: the water-and-lava fixture (200 water droplets
// held by a pin over 200 lava droplets; the pin is pulled at 1 s, the water falls
// and both bodies harden to rock) played headless through the game scene for 10 s
// of game time, and the same bodies stepped by Box2D alone: the walls and the pin's
// shapes, the pin moving as it moved in the game, and every circle (droplets, rock
// pieces) from the step it joined the world to the step it left. Both run side by
// side in every iteration; the counters give simulated seconds per wall second and
// the ratio of the two.
//   build/bin/bench_level
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "support/GameBench.h"

using namespace qm;

namespace {
constexpr float FRAME = 1.0f / 60;
constexpr float DT = 0.02f;
constexpr double PLAY_SECONDS = 10;

using Clock = std::chrono::steady_clock;

// What the physics world held, step by step.
struct Timeline {
    struct Circle {
        Vec2 pos, vel;
        float radius, friction, bounciness, drag, angularDrag, gravityScale, mass;
        bool fixedRotation;
    };
    struct Box {
        Vec2 pos, size; // world pose for walls; relative to the body for the pin's shapes
        float angle;
        bool sensor;
    };
    struct Change {
        std::uint64_t step; // before this physics step, counted from the recording's start
        std::vector<std::pair<const void*, Circle>> joined;
        std::vector<const void*> left;
    };
    struct Pose {
        Vec2 pos;
        float angle;
    };
    std::vector<Box> walls;
    std::vector<Box> pinShapes;
    std::map<std::uint64_t, Pose> pinPath; // the pin's pose before each step; absent once it is gone
    std::vector<Change> changes;
    std::uint64_t steps = 0;
};

class LevelSession {
public:
    explicit LevelSession(const std::string& fixture = "water_and_lava", std::string input = "pull pin at 1")
        : input_(std::move(input))
    {
        scene_ = std::make_unique<Scene>();
        ConnectPointer(*scene_);
        bench::StartGame(*scene_);
        LevelManager::overridePath = std::string(QM_TEST_FIXTURES) + "/levels/" + fixture + ".json";
        GameController::Instance->SetUp(1, GameMode::Block, false, false);
    }
    ~LevelSession()
    {
        scene_.reset();
        LevelManager::overridePath.clear();
    }
    Scene& scene() { return *scene_; }

    /// A fresh play of the level with the pin pulled at 1 s, three frames in (the droplets poured).
    void Restart()
    {
        GameController::Instance->Retry();
        scene_->System<InputSystem>().Play(std::make_shared<InputScript>(InputScript::Parse(input_)));
        start_ = scene_->clock().time;
        for (int i = 0; i < 3; ++i) scene_->Frame(FRAME);
    }
    double SinceSetUp() const { return scene_->clock().time - start_; }
    std::uint64_t Steps() const { return scene_->clock().physicsStepCount; }

    /// Plays to 10 s after set-up, noting every body that joins or leaves the world and the pin's path.
    Timeline Record(float frame = FRAME)
    {
        Timeline t;
        Body2D* pin = nullptr;
        for (Node* root : scene_->Roots()) {
            for (auto* c : root->object().GetComponentsInChildren<BoxCollider2D>()) {
                if (!c->IsInWorld()) continue;
                const Vec3 scale = c->node().LossyScale();
                const Vec2 size{c->size().x * scale.x, c->size().y * scale.y};
                if (Body2D* b = c->attachedBody()) {
                    if (b->bodyType() != BodyType2D::Kinematic) continue;
                    pin = b;
                    const Vec3 local = b->node().InverseTransformPoint(c->node().Position());
                    t.pinShapes.push_back({{local.x, local.y}, size, (c->node().Rotation() - b->node().Rotation()) * DEG2RAD, c->isTrigger()});
                } else {
                    t.walls.push_back({c->node().Position2D(), size, c->node().Rotation() * DEG2RAD, c->isTrigger()});
                }
            }
        }
        Ref<Body2D> pinRef(pin);
        const std::uint64_t first = Steps();
        std::map<const void*, Timeline::Circle> was;
        while (SinceSetUp() < PLAY_SECONDS - 1e-9) {
            auto now = Circles();
            Timeline::Change c{Steps() - first, {}, {}};
            for (auto& [b, circle] : now)
                if (!was.count(b)) c.joined.emplace_back(b, circle);
            for (auto& [b, circle] : was)
                if (!now.count(b)) c.left.push_back(b);
            if (!c.joined.empty() || !c.left.empty()) t.changes.push_back(std::move(c));
            if (pinRef && pinRef->IsInWorld()) t.pinPath[Steps() - first] = {pinRef->Position(), pinRef->Rotation() * DEG2RAD};
            was = std::move(now);
            scene_->Frame(frame);
        }
        t.steps = Steps() - first;
        return t;
    }

private:
    std::map<const void*, Timeline::Circle> Circles() const
    {
        std::map<const void*, Timeline::Circle> out;
        for (Node* root : scene_->Roots()) {
            for (auto* c : root->object().GetComponentsInChildren<CircleCollider2D>()) {
                Body2D* b = c->attachedBody();
                if (!c->IsInWorld() || !b || b->bodyType() != BodyType2D::Dynamic) continue;
                const Vec3 scale = c->node().LossyScale();
                const PhysicsMaterial2D& m = c->EffectiveMaterial();
                out[b] = {b->Position(), b->Velocity(), c->radius() * std::max(std::abs(scale.x), std::abs(scale.y)), m.friction,
                          m.bounciness, b->drag(), b->angularDrag(), b->gravityScale(), b->mass(), b->freezeRotation()};
            }
        }
        return out;
    }

    bench::ScratchRecord record_{"qm-bench-level"};
    std::string input_;
    std::unique_ptr<Scene> scene_;
    double start_ = 0;
};

void AddBox(b2Body& body, const Timeline::Box& w, bool relative)
{
    b2PolygonShape box;
    if (relative) box.SetAsBox(w.size.x / 2, w.size.y / 2, {w.pos.x, w.pos.y}, w.angle);
    else box.SetAsBox(w.size.x / 2, w.size.y / 2);
    b2FixtureDef f;
    f.shape = &box;
    f.friction = 0.4f; // the engine's default surface
    f.isSensor = w.sensor;
    body.CreateFixture(&f);
}

/// Raw Box2D stepping the bodies of a timeline: the walls, the pin along its path, every circle from
/// the step it joined to the step it left.
class RawReplay {
public:
    explicit RawReplay(const Timeline& t) : t_(t), world_({0, -9.81f})
    {
        for (const auto& w : t.walls) {
            b2BodyDef d;
            d.position.Set(w.pos.x, w.pos.y);
            d.angle = w.angle;
            AddBox(*world_.CreateBody(&d), w, false);
        }
        if (!t.pinPath.empty()) {
            b2BodyDef d;
            d.type = b2_kinematicBody;
            const auto& start = t.pinPath.begin()->second;
            d.position.Set(start.pos.x, start.pos.y);
            d.angle = start.angle;
            pin_ = world_.CreateBody(&d);
            for (const auto& s : t.pinShapes) AddBox(*pin_, s, true);
        }
    }

    /// Physics step `step` (counted from the recording's start).
    void Step(std::uint64_t step)
    {
        if (pin_) {
            // Moved as the game moved it: to its pose before the next step.
            auto it = t_.pinPath.upper_bound(step);
            if (it == t_.pinPath.end()) {
                world_.DestroyBody(pin_);
                pin_ = nullptr;
            } else {
                const b2Vec2 p = pin_->GetPosition();
                pin_->SetLinearVelocity({(it->second.pos.x - p.x) / DT, (it->second.pos.y - p.y) / DT});
                pin_->SetAngularVelocity((it->second.angle - pin_->GetAngle()) / DT);
            }
        }
        for (; next_ < t_.changes.size() && t_.changes[next_].step <= step; ++next_) {
            for (const void* gone : t_.changes[next_].left) {
                auto it = bodies_.find(gone);
                if (it == bodies_.end()) continue;
                world_.DestroyBody(it->second);
                bodies_.erase(it);
            }
            for (const auto& [key, p] : t_.changes[next_].joined) {
                b2BodyDef d;
                d.type = b2_dynamicBody;
                d.position.Set(p.pos.x, p.pos.y);
                d.linearVelocity.Set(p.vel.x, p.vel.y);
                d.linearDamping = p.drag;
                d.angularDamping = p.angularDrag;
                d.gravityScale = p.gravityScale;
                d.fixedRotation = p.fixedRotation;
                b2CircleShape circle;
                circle.m_radius = p.radius;
                b2FixtureDef f;
                f.shape = &circle;
                f.density = p.mass / (b2_pi * p.radius * p.radius); // the engine's total mass
                f.friction = p.friction;
                f.restitution = p.bounciness;
                b2Body* body = world_.CreateBody(&d);
                body->CreateFixture(&f);
                bodies_[key] = body;
            }
        }
        world_.Step(DT, 8, 3);
    }

private:
    const Timeline& t_;
    b2World world_;
    b2Body* pin_ = nullptr;
    std::map<const void*, b2Body*> bodies_;
    std::size_t next_ = 0;
};

/// Steps raw Box2D through the timeline; wall seconds.
double RawPlay(const Timeline& t)
{
    RawReplay raw(t);
    const auto t0 = Clock::now();
    for (std::uint64_t step = 0; step < t.steps; ++step) raw.Step(step);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_WaterAndLavaLevel(benchmark::State& state)
{
    LevelSession session;
    double engineWall = 0, rawWall = 0, simulated = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        // The same play twice (same seed): once noting what the world held, once timed.
        Random::Seed(7);
        session.Restart();
        const Timeline t = session.Record();
        Random::Seed(7);
        session.Restart();
        const double from = session.SinceSetUp();
        const auto t0 = Clock::now();
        while (session.SinceSetUp() < PLAY_SECONDS - 1e-9) session.scene().Frame(FRAME);
        const double engine = std::chrono::duration<double>(Clock::now() - t0).count();
        engineWall += engine;
        simulated += PLAY_SECONDS - from;
        rawWall += RawPlay(t);
        state.SetIterationTime(engine);
        std::size_t n = 0;
        for (const auto& c : t.changes) {
            n += c.joined.size();
            peak = std::max(peak, n);
            n -= std::min(n, c.left.size());
        }
    }
    state.counters["bodiesAtMost"] = static_cast<double>(peak);
    state.counters["simSecPerWallSec"] = simulated / engineWall;
    state.counters["rawSimSecPerWallSec"] = simulated / rawWall;
    state.counters["ratioToRawBox2D"] = engineWall / rawWall;
}
} // namespace

BENCHMARK(BM_WaterAndLavaLevel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

double Mean(const std::vector<double>& v) { return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()); }

double Percentile(std::vector<double> v, double q)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

// Tick by tick: the water-and-lava play in frames of one physics step each, and after every engine
// frame the same step of the raw Box2D replay of its bodies, so both run in lockstep on the same
// machine state. Each tick is timed on its own; mean, p95 and p99 of both, and their ratios per
// iteration (min and max give the spread). QM_BENCH_SLOW_TICKS=N prints the N slowest engine ticks.
void BM_LevelTicks(benchmark::State& state)
{
    using Steady = std::chrono::steady_clock;
    LevelSession session;
    std::vector<double> engineAll, rawAll, meanRatio, p95Ratio, p99Ratio;
    for (auto _ : state) {
        Random::Seed(7);
        session.Restart();
        const Timeline t = session.Record(DT);
        Random::Seed(7);
        session.Restart();
        RawReplay raw(t);
        std::vector<double> engine, rawTicks;
        std::vector<std::uint64_t> at;
        std::uint64_t step = 0;
        while (step < t.steps) {
            const std::uint64_t before = session.Steps();
            const auto t0 = Steady::now();
            session.scene().Frame(DT);
            const auto t1 = Steady::now();
            const std::uint64_t k = session.Steps() - before;
            for (std::uint64_t j = 0; j < k && step < t.steps; ++j) raw.Step(step++);
            const auto t2 = Steady::now();
            if (k != 1) continue; // a frame without its one step (rounding) is left out of both
            engine.push_back(std::chrono::duration<double>(t1 - t0).count());
            rawTicks.push_back(std::chrono::duration<double>(t2 - t1).count());
            at.push_back(step - 1);
        }
        if (const int n = std::getenv("QM_BENCH_SLOW_TICKS") ? std::atoi(std::getenv("QM_BENCH_SLOW_TICKS")) : 0) {
            std::vector<std::size_t> order(engine.size());
            std::iota(order.begin(), order.end(), 0);
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return engine[a] > engine[b]; });
            for (std::size_t i = 0; i < std::min<std::size_t>(static_cast<std::size_t>(n), order.size()); ++i)
                std::fprintf(stderr, "step %4llu: engine %.3f ms, raw %.3f ms\n", static_cast<unsigned long long>(at[order[i]]),
                             engine[order[i]] * 1e3, rawTicks[order[i]] * 1e3);
        }
        state.SetIterationTime(std::accumulate(engine.begin(), engine.end(), 0.0));
        meanRatio.push_back(Mean(engine) / Mean(rawTicks));
        p95Ratio.push_back(Percentile(engine, 0.95) / Percentile(rawTicks, 0.95));
        p99Ratio.push_back(Percentile(engine, 0.99) / Percentile(rawTicks, 0.99));
        engineAll.insert(engineAll.end(), engine.begin(), engine.end());
        rawAll.insert(rawAll.end(), rawTicks.begin(), rawTicks.end());
    }
    auto spread = [&](const char* name, const std::vector<double>& v) {
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        state.counters[std::string(name) + "_min"] = *lo;
        state.counters[std::string(name) + "_max"] = *hi;
    };
    state.counters["engine_mean_ms"] = Mean(engineAll) * 1e3;
    state.counters["engine_p95_ms"] = Percentile(engineAll, 0.95) * 1e3;
    state.counters["engine_p99_ms"] = Percentile(engineAll, 0.99) * 1e3;
    state.counters["raw_mean_ms"] = Mean(rawAll) * 1e3;
    state.counters["raw_p95_ms"] = Percentile(rawAll, 0.95) * 1e3;
    state.counters["raw_p99_ms"] = Percentile(rawAll, 0.99) * 1e3;
    state.counters["mean_ratio"] = Mean(engineAll) / Mean(rawAll);
    state.counters["p95_ratio"] = Percentile(engineAll, 0.95) / Percentile(rawAll, 0.95);
    state.counters["p99_ratio"] = Percentile(engineAll, 0.99) / Percentile(rawAll, 0.99);
    spread("mean_ratio", meanRatio);
    spread("p99_ratio", p99Ratio);
    spread("p95_ratio", p95Ratio);
    state.counters["ticks"] = static_cast<double>(engineAll.size());
}
BENCHMARK(BM_LevelTicks)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Water coming to rest: the water-over-chamber fixture, its pin pulled at 1 s, the water pouring into
// the chamber and settling there. Every physics step of the world is timed (and every frame):
// "pour" is the two seconds after the pull, "rest" the second starting 2 s after the water came to
// rest (its fastest droplet under 0.25 m/s for a second from then on). settles:1 is the game as shipped,
// settles:0 the same play with the droplets left to Box2D's own sleeping; run together they are
// side by side.
void BM_WaterComingToRest(benchmark::State& state)
{
    using Steady = std::chrono::steady_clock;
    const bool settles = state.range(0) != 0;
    LevelSession session("water_over_chamber", "pull pin at 1");
    PhysicsWorld& world = PhysicsWorld::Of(session.scene());
    world.SetRest(world.RestSpeed(), settles ? world.RestTime() : 0);
    bench::PhysicsStepClock& steps = bench::PhysicsStepClock::In(session.scene());
    std::vector<double> stepRatios, frameRatios, restedAt, awake;
    double pourStep = 0, restStep = 0;
    for (auto _ : state) {
        Random::Seed(7);
        session.Restart();
        struct Sample {
            double at, frame, step, fastest;
            int awake;
        };
        std::vector<Sample> frames;
        while (session.SinceSetUp() < 14) {
            steps.Clear();
            const auto t0 = Steady::now();
            session.scene().Frame(FRAME);
            const double wall = std::chrono::duration<double>(Steady::now() - t0).count();
            double fastest = 0;
            int up = 0;
            for (Node* root : session.scene().Roots()) {
                for (auto* b : root->object().GetComponentsInChildren<Body2D>()) {
                    if (!b->IsInWorld() || !b->settles()) continue;
                    fastest = std::max(fastest, static_cast<double>(b->Velocity().Length()));
                    up += b->IsAwake() ? 1 : 0;
                }
            }
            if (steps.Steps().size() == 1) frames.push_back({session.SinceSetUp(), wall, steps.Steps()[0], fastest, up});
        }
        // At rest: the first moment from which the fastest droplet stays under 0.25 m/s for a second.
        double rest = frames.back().at;
        for (std::size_t i = 0, still = 0; i < frames.size(); ++i) {
            if (frames[i].fastest >= 0.25) still = i + 1;
            else if (still < frames.size() && frames[i].at - frames[still].at >= 1) {
                rest = frames[still].at;
                break;
            }
        }
        std::vector<double> pourFrames, pourSteps, restFrames, restSteps;
        int up = 0;
        for (const Sample& f : frames) {
            if (f.at > 1 && f.at <= 3) {
                pourFrames.push_back(f.frame);
                pourSteps.push_back(f.step);
            }
            if (f.at > rest + 2 && f.at <= rest + 3) {
                restFrames.push_back(f.frame);
                restSteps.push_back(f.step);
                up = std::max(up, f.awake);
            }
        }
        if (restSteps.empty()) {
            state.SkipWithError("the water never came to rest 3 s before the end");
            return;
        }
        state.SetIterationTime(Mean(pourSteps) + Mean(restSteps));
        pourStep += Mean(pourSteps);
        restStep += Mean(restSteps);
        stepRatios.push_back(Mean(restSteps) / Mean(pourSteps));
        frameRatios.push_back(Mean(restFrames) / Mean(pourFrames));
        restedAt.push_back(rest);
        awake.push_back(up);
    }
    const auto n = static_cast<double>(stepRatios.size());
    const auto [lo, hi] = std::minmax_element(stepRatios.begin(), stepRatios.end());
    state.counters["pour_step_us"] = pourStep / n * 1e6;
    state.counters["rest_step_us"] = restStep / n * 1e6;
    state.counters["rest_over_pour_step"] = Mean(stepRatios);
    state.counters["rest_over_pour_step_min"] = *lo;
    state.counters["rest_over_pour_step_max"] = *hi;
    state.counters["rest_over_pour_frame"] = Mean(frameRatios);
    state.counters["rested_at_s"] = Mean(restedAt);
    state.counters["awake_at_rest"] = Mean(awake);
}
BENCHMARK(BM_WaterComingToRest)->ArgName("settles")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
