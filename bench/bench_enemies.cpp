// What the enemies cost on top of the physics they stand in: a frame of a level
// with 8 goblins and 4 spiders sweeping their sight (two ray casts each per
// frame, the goblins' stuck sample, their rigs advancing), each in a chamber of
// its own as in a level, against the same
// frame with their behaviour switched off (the same bodies, colliders and
// rigs), and the same bodies stepped by the physics alone. Run them side by
// side and compare; the rays alone show how much of the behaviour is sight.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/actors/Goblin.h"
#include "game/actors/Spider.h"

using namespace qm;

namespace {
constexpr int GOBLINS = 8, SPIDERS = 4;

float X(int i) { return -18.0f + 3.0f * static_cast<float>(i); }

std::unique_ptr<Scene> Stage(bool behaviour, bool rigs)
{
    Log::SetConsoleLevel(LogLevel::Error);
    Resources::SetRoots({QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
    auto scene = std::make_unique<Scene>();
    std::string objects = R"({"name": "floor", "tag": "Ground", "position": [0, -0.25], "components": [{"$type": "BoxCollider2D", "size": [40, 0.5]}]})";
    for (int i = 0; i <= GOBLINS + SPIDERS; ++i) {
        // A wall between every two, as the chambers of a level: each looks around and sees only walls.
        objects += R"(, {"name": "wall )" + std::to_string(i) + R"(", "position": [)" + std::to_string(X(i) - 1.5f) +
                   R"(, 1.5], "components": [{"$type": "BoxCollider2D", "size": [0.3, 3]}]})";
    }
    for (int i = 0; i < GOBLINS + SPIDERS; ++i) {
        // Every frame is a full look around.
        const bool spider = i >= GOBLINS;
        objects += std::string(R"(, {"template": "prefabs/)") + (spider ? "Spider" : "Goblin") + R"(", "name": "enemy )" +
                   std::to_string(i) + R"(", "position": [)" + std::to_string(X(i)) + (spider ? ", 0.2]}" : ", 0.42]}");
    }
    auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "stage", "children": [)" + objects + "]}"), "bench stage");
    SceneObject* root = scene->Instantiate(*t);
    for (Goblin* g : root->GetComponentsInChildren<Goblin>()) g->SetEnabled(behaviour);
    for (Spider* s : root->GetComponentsInChildren<Spider>()) s->SetEnabled(behaviour);
    for (auto* a : root->GetComponentsInChildren<SkeletonAnimation>()) a->SetEnabled(rigs);
    for (int i = 0; i < 120; ++i) scene->Frame(1.0f / 60); // past the first second: they look every frame
    return scene;
}

void BM_EnemyFrame(benchmark::State& state)
{
    auto scene = Stage(state.range(0) != 0, state.range(1) != 0);
    for (auto _ : state) scene->Frame(1.0f / 60);
    int alive = 0;
    SceneObject* stage = scene->Find("stage");
    for (Goblin* g : stage->GetComponentsInChildren<Goblin>()) alive += g->isDead ? 0 : 1;
    for (Spider* sp : stage->GetComponentsInChildren<Spider>()) alive += sp->isDead ? 0 : 1;
    state.counters["enemies"] = GOBLINS + SPIDERS;
    state.counters["alive"] = alive;
}
BENCHMARK(BM_EnemyFrame)->ArgNames({"behaviour", "rigs"})->Args({1, 1})->Args({0, 1})->Args({0, 0});

// The two sight rays alone, as the enemies cast them.
void BM_EnemyRays(benchmark::State& state)
{
    auto scene = Stage(false, false);
    float angle = 1.2566371f;
    for (auto _ : state) {
        for (int i = 0; i < GOBLINS + SPIDERS; ++i) {
            const Vec2 at{X(i), i >= GOBLINS ? 0.25f : 0.42f};
            for (float side : {1.0f, -1.0f}) {
                benchmark::DoNotOptimize(Physics2D::Raycast(at + Vec2(0.25f * side, 0), {std::sin(angle) * side, std::cos(angle)}, 10,
                                                            LayerMask(4264558575u)));
            }
        }
        angle = angle > 1.9f ? 1.2566371f : angle + 0.15707964f;
    }
    state.counters["enemies"] = GOBLINS + SPIDERS;
}
BENCHMARK(BM_EnemyRays);

} // namespace
