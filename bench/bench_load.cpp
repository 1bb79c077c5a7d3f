// Loading a big but valid level: a map with N walls in its master copy, read from
// text, checked and built. The time per wall should not grow with N; compare the
// per-wall times (items per second) side by side:
//   build/bin/bench_load
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

using namespace qm;

namespace {
std::string Walls(int n)
{
    std::string walls;
    for (int i = 0; i < n; ++i) {
        if (i) walls += ",\n";
        walls += R"({"name": "wall )" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 100) + ", " + std::to_string(i / 100) +
                 R"(], "components": [{"$type": "BoxCollider2D", "size": [0.5, 0.5]}]})";
    }
    return R"({"name": "Level", "components": [{"$type": "SimpleLevelMap"}], "children": [{"name": "master", "children": [
        {"name": "Dynamic", "children": []}, {"name": "walls", "children": [)" + walls + "]}]}]}";
}

void BM_ReadAndCheckLevel(benchmark::State& state)
{
    const std::string text = Walls(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto t = Template::FromJson(nlohmann::json::parse(text), "walls.json");
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndCheckLevel)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_BuildLevel(benchmark::State& state)
{
    const auto t = Template::FromJson(nlohmann::json::parse(Walls(static_cast<int>(state.range(0)))), "walls.json");
    for (auto _ : state) {
        Scene scene;
        benchmark::DoNotOptimize(scene.Instantiate(*t));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildLevel)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
} // namespace
