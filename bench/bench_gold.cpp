// Gold poured into the weighing chest: 150 coins from one spot fall through a
// short shaft into the chest, which counts them, in the game scene (coins,
// their clinks and counting, the chest easing down, the HUD), against the same
// 150 circles, chest walls and floor stepped by raw Box2D from the same start.
// Both run 6 s of play (300 physics steps of 0.02 s). Compare the two: the
// ratio is the cost of the game on top of its physics.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/liquid/Gold.h"
#include "game/maps/GoldMap.h"
#include "game/mechanisms/WeightChest.h"
#include "support/GameBench.h"

using namespace qm;

namespace {
constexpr float FRAME = 1.0f / 60;
constexpr int FRAMES = 360; // 6 s
constexpr int STEPS = 300;  // the physics steps of 6 s

struct GoldSession {
    bench::ScratchRecord record{"bench_gold"};
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    GoldSession()
    {
        Log::SetConsoleLevel(LogLevel::Error);
        bench::StartGame(*scene);
        LevelManager::overridePath = std::string(QM_TEST_FIXTURES) + "/levels/gold_pour.json";
        GameController::Instance->SetUp(1, GameMode::Block, false, false);
    }
    ~GoldSession()
    {
        scene.reset();
        LevelManager::overridePath.clear();
    }
    GoldMap* Map() const { return dynamic_cast<GoldMap*>(LevelManager::Instance->selectedLevelMap.Get()); }
    /// The coins of the pour in play now.
    std::vector<Body2D*> Coins() const
    {
        std::vector<Body2D*> out;
        for (Node* root : scene->Roots()) {
            for (Gold* g : root->object().GetComponentsInChildren<Gold>()) {
                if (g->object().activeInHierarchy()) out.push_back(g->GetComponent<Body2D>());
            }
        }
        return out;
    }
};

GoldSession& Session()
{
    static GoldSession s;
    return s;
}

void BM_GamePoursGoldIntoTheChest(benchmark::State& state)
{
    GoldSession& s = Session();
    int counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameController::Instance->Retry();
        state.ResumeTiming();
        for (int i = 0; i < FRAMES; ++i) s.scene->Frame(FRAME);
        counted = s.Map() && s.Map()->chest ? s.Map()->chest->count : 0;
    }
    state.counters["coins"] = static_cast<double>(s.Coins().size());
    state.counters["counted"] = counted;
}
BENCHMARK(BM_GamePoursGoldIntoTheChest)->Unit(benchmark::kMillisecond);

struct Start {
    std::vector<Vec2> coins;
    float coinRadius = 0;
    struct Box {
        Vec2 center, half;
        float angle;
        bool sensor, chest;
    };
    std::vector<Box> boxes;
    Vec2 chestAt;
};

/// Where the game's pour starts: the coins as the spot placed them, and every box of the level.
Start TakeStart()
{
    GoldSession& s = Session();
    GameController::Instance->Retry();
    Start st;
    for (Body2D* b : s.Coins()) st.coins.push_back(b->Position());
    st.coinRadius = 0.18f * 0.6f;
    WeightChest* chest = s.Map()->chest.Get();
    st.chestAt = chest->node().Position2D();
    for (Node* root : s.scene->Roots()) {
        for (auto* c : root->object().GetComponentsInChildren<BoxCollider2D>()) {
            if (!c->IsInWorld()) continue;
            const bool inChest = c->GetComponentInParent<WeightChest>() != nullptr;
            const bool inLevel = c->GetComponentInParent<GoldMap>() != nullptr;
            if (!inLevel) continue;
            const Vec3 scale = c->node().LossyScale();
            st.boxes.push_back({c->node().Position2D(), {c->size().x * scale.x / 2, c->size().y * scale.y / 2},
                                c->node().Rotation() * DEG2RAD, c->isTrigger(), inChest});
        }
    }
    return st;
}

void BM_RawBox2DPoursTheSameCoins(benchmark::State& state)
{
    static const Start st = TakeStart();
    for (auto _ : state) {
        state.PauseTiming();
        b2World world({0, -9.81f});
        b2BodyDef chestDef;
        chestDef.type = b2_kinematicBody;
        chestDef.position.Set(st.chestAt.x, st.chestAt.y);
        b2Body* chest = world.CreateBody(&chestDef);
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        for (const auto& b : st.boxes) {
            b2PolygonShape shape;
            const Vec2 c = b.chest ? b.center - st.chestAt : b.center;
            shape.SetAsBox(b.half.x, b.half.y, {c.x, c.y}, b.angle);
            b2FixtureDef f;
            f.shape = &shape;
            f.isSensor = b.sensor;
            (b.chest ? chest : ground)->CreateFixture(&f);
        }
        for (Vec2 p : st.coins) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position.Set(p.x, p.y);
            d.angularDamping = 0.2f;
            b2Body* body = world.CreateBody(&d);
            b2CircleShape circle;
            circle.m_radius = st.coinRadius;
            b2FixtureDef f;
            f.shape = &circle;
            f.density = 0.6f / (b2_pi * st.coinRadius * st.coinRadius); // mass 0.6, as the coin's
            f.friction = 0.3f;
            f.restitution = 0.1f;
            body->CreateFixture(&f);
        }
        state.ResumeTiming();
        for (int i = 0; i < STEPS; ++i) world.Step(0.02f, 8, 3);
    }
    state.counters["coins"] = static_cast<double>(st.coins.size());
}
BENCHMARK(BM_RawBox2DPoursTheSameCoins)->Unit(benchmark::kMillisecond);

} // namespace
