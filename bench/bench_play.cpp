// A whole level played as a player would: Block level 10's solution, from the set-up
// to the verdict, headless through the game scene (pins pulled by the script, liquids,
// rock, the hero's run, the map's rules, the HUD). Reported as game seconds simulated
// per wall second; a play that does not win fails the benchmark.
//   build/bin/bench_play
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "support/GameBench.h"

using namespace qm;

namespace {
constexpr float FRAME = 1.0f / 60;
constexpr int LEVEL = 10;

std::string Solution()
{
    const auto path = Resources::Find("levels/Block/Level " + std::to_string(LEVEL) + ".solution");
    std::ifstream f(path ? *path : std::string());
    std::string out;
    for (std::string line; std::getline(f, line);)
        if (line.rfind('#', 0) != 0) out += line + "\n"; // note lines are for people
    return out;
}

void BM_Level10Solution(benchmark::State& state)
{
    const bench::ScratchRecord record("qm-bench-play");
    Random::Seed(1);
    const auto script = std::make_shared<InputScript>(InputScript::Parse(Solution()));
    double simulated = 0, wall = 0, verdictAt = 0;
    {
        Scene scene;
        ConnectPointer(scene);
        if (!bench::StartGame(scene)) return state.SkipWithError("the game scene did not start");
        GameController& gc = *GameController::Instance;
        gc.SetUp(LEVEL, GameMode::Block, false, false);
        for (auto _ : state) {
            gc.Retry();
            scene.Frame(FRAME);
            scene.System<InputSystem>().Play(script);
            const double start = scene.clock().time;
            const auto t0 = std::chrono::steady_clock::now();
            while (gc.verdict == 0 && scene.clock().time - start < 40) scene.Frame(FRAME);
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            simulated += scene.clock().time - start;
            verdictAt = scene.clock().time - start;
            if (gc.verdict <= 0) {
                state.SkipWithError("the solution did not win");
                break;
            }
        }
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["verdict_at_s"] = verdictAt;
}
BENCHMARK(BM_Level10Solution)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
