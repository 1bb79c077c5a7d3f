// The in-game interface: a headless frame of the game scene playing a level with
// nothing in it, with the interface shown and with it hidden, and the same frame
// with the win panel open while its coins fly and its "IQ" counts up. Run them
// side by side: the differences are what the panels cost a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PrefStore.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/ResultPanel.h"
#include "support/GameBench.h"

using namespace qm;

namespace {
constexpr float FRAME = 1.0f / 60;

struct Game {
    bench::ScratchRecord record{"quillmoor-bench-hud"};
    std::unique_ptr<Scene> scene;
    ~Game() { scene.reset(); }
};

// mode 0: the interface hidden, 1: shown, 2: the win panel open over the level.
std::unique_ptr<Game> Start(int mode)
{
    auto g = std::make_unique<Game>();
    Resources::SetRoots({QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
    g->scene = std::make_unique<Scene>();
    bench::StartGame(*g->scene);
    // A level nothing decides, with nothing in it: the frame is the game scene and its interface.
    const std::filesystem::path level = g->record.dir() / "level.json";
    {
        std::ofstream(level) << R"({"name": "Level", "components": [{"$type": "SimpleLevelMap"}],
            "children": [{"name": "master", "children": [{"name": "Dynamic", "children": [{"name": "thing"}]}]}]})";
    }
    LevelManager::overridePath = level.string();
    GameController::Instance->SetUp(3, GameMode::Block, false, false);
    LevelManager::overridePath.clear();
    for (int i = 0; i < 30; ++i) g->scene->Frame(FRAME);
    if (mode == 0) GameUI::Instance->object().SetActive(false);
    if (mode == 2) {
        GameUI::Instance->Deactive();
        ResultPanel::Instance->SetUp(3, 30);
        g->scene->Frame(FRAME);
    }
    return g;
}

void BM_GameFrame(benchmark::State& state)
{
    auto g = Start(static_cast<int>(state.range(0)));
    int frames = 0;
    for (auto _ : state) {
        g->scene->Frame(FRAME);
        // Keep the win panel's animations running: reopen it before its count-up ends.
        if (state.range(0) == 2 && ++frames % 40 == 0) {
            state.PauseTiming();
            ResultPanel::Instance->SetUp(3, 30);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameFrame)->ArgName("hud0_shown1_win2")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
} // namespace
