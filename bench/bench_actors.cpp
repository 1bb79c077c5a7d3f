// What the actors cost on top of the physics they stand in: a frame of a stage
// with 16 heroes looking around (two ray casts each per frame, the stuck
// sample, their rigs advancing) against the same frame with the heroes'
// behaviour switched off (the same bodies, colliders and rigs), and the same
// bodies stepped by the physics alone. Run the three side by side and compare.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/actors/Hero.h"

using namespace qm;

namespace {
constexpr int HEROES = 16;

std::unique_ptr<Scene> Stage(bool behaviour, bool rigs)
{
    Log::SetConsoleLevel(LogLevel::Error);
    Resources::SetRoots({QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
    auto scene = std::make_unique<Scene>();
    std::string objects = R"({"name": "floor", "tag": "Ground", "position": [0, -0.25], "components": [{"$type": "BoxCollider2D", "size": [40, 0.5]}]})";
    for (int i = 0; i < HEROES; ++i) {
        // Far apart, with nothing to run to: every frame is a full look around.
        objects += R"(, {"template": "prefabs/Hero", "name": "hero )" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(-18.0 + 2.4 * i) + ", 0.47]}";
    }
    auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "stage", "children": [)" + objects + "]}"), "bench stage");
    SceneObject* root = scene->Instantiate(*t);
    for (Hero* h : root->GetComponentsInChildren<Hero>()) h->SetEnabled(behaviour);
    for (auto* a : root->GetComponentsInChildren<SkeletonAnimation>()) a->SetEnabled(rigs);
    for (int i = 0; i < 120; ++i) scene->Frame(1.0f / 60); // past the first second: the heroes look every frame
    return scene;
}

void BM_StageFrame(benchmark::State& state)
{
    auto scene = Stage(state.range(0) != 0, state.range(1) != 0);
    for (auto _ : state) scene->Frame(1.0f / 60);
    state.counters["heroes"] = HEROES;
}
BENCHMARK(BM_StageFrame)->ArgNames({"behaviour", "rigs"})->Args({1, 1})->Args({0, 1})->Args({0, 0});

// The two scan rays alone, as the heroes cast them.
void BM_ScanRays(benchmark::State& state)
{
    auto scene = Stage(false, false);
    float angle = 1.5707964f;
    for (auto _ : state) {
        for (int i = 0; i < HEROES; ++i) {
            const Vec2 head{-18.0f + 2.4f * static_cast<float>(i), 0.87f};
            for (float side : {1.0f, -1.0f}) {
                benchmark::DoNotOptimize(Physics2D::Raycast(head + Vec2(0.2f * side, 0), {std::sin(angle) * side, std::cos(angle)}, 10,
                                                            LayerMask(4293918447u)));
            }
        }
        angle = angle > 2.3f ? 1.5707964f : angle + 0.15707964f;
    }
    state.counters["heroes"] = HEROES;
}
BENCHMARK(BM_ScanRays);

} // namespace
