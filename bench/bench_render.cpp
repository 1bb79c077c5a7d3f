// The demo scene's frame at 1080 × 1920 on the software GL of these machines:
// CPU time to build and submit the frame, and what it costs in draw calls; and a
// shipped level's frame mid-pour (Block level 10, its water pin pulled at 0.5 s,
// pictured at 1.3 s) with the share of the liquid pass.
// Run with LP_NUM_THREADS fixed for repeatable numbers (LP_NUM_THREADS=4).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <memory>

#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "game/core/GameController.h"
#include "support/GameBench.h"

using namespace qm;

namespace {
struct DemoFrame {
    std::unique_ptr<GraphicsContext> gl;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<Scene> scene;
    Renderer* renderer = nullptr;

    explicit DemoFrame(bool lowGraphics)
    {
        std::string error;
        gl = GraphicsContext::CreateSurfaceless(&error);
        if (!gl) return;
        target = std::make_unique<RenderTarget>(1080, 1920);
        scene = std::make_unique<Scene>();
        renderer = &scene->System<Renderer>();
        renderer->SetOutput(target.get());
        renderer->SetLowGraphics(lowGraphics);
        renderer->SetDrawEachFrame(false);
        scene->Instantiate(*Resources::LoadTemplate("scenes/RenderDemo"));
        scene->Frame(1.0f / 60.0f);
        renderer->Render(); // uploads atlases and glyphs
        glFinish();
    }
    ~DemoFrame()
    {
        scene.reset();
        target.reset();
    }
};

void Report(benchmark::State& state, const Renderer& r)
{
    state.counters["draw_calls"] = r.LastFrame().drawCalls;
    state.counters["liquid_draw_calls"] = r.LastFrame().liquidDrawCalls;
    state.counters["quads"] = r.LastFrame().quads;
}

// Building and submitting: collecting, sorting, batching, issuing GL calls. The GPU side
// (Mesa's rasteriser) finishes outside the timed part.
void BM_DemoFrameSubmit(benchmark::State& state)
{
    DemoFrame f(state.range(0) != 0);
    if (!f.renderer) return state.SkipWithError("no surfaceless GL");
    for (auto _ : state) {
        f.renderer->Render();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    Report(state, *f.renderer);
}
BENCHMARK(BM_DemoFrameSubmit)->Arg(0)->Arg(1)->ArgName("low_graphics")->Unit(benchmark::kMillisecond);

// The whole frame until the picture is finished, software rasterising included.
void BM_DemoFrameFinished(benchmark::State& state)
{
    DemoFrame f(state.range(0) != 0);
    if (!f.renderer) return state.SkipWithError("no surfaceless GL");
    for (auto _ : state) {
        f.renderer->Render();
        glFinish();
    }
    Report(state, *f.renderer);
}
BENCHMARK(BM_DemoFrameFinished)->Arg(0)->Arg(1)->ArgName("low_graphics")->Unit(benchmark::kMillisecond)->UseRealTime();

// Block level 10 mid-pour through the game scene (its HUD, two lavas and the water falling), drawn
// until the picture is finished. liquid_share is the liquid pass's part of the frame (the field
// and its surfaces, timed between glFinish calls).
void BM_Level10MidPour(benchmark::State& state)
{
    using Steady = std::chrono::steady_clock;
    std::string error;
    auto gl = GraphicsContext::CreateSurfaceless(&error);
    if (!gl) return state.SkipWithError("no surfaceless GL");
    const bench::ScratchRecord record("qm-bench-render");
    RenderTarget target(1080, 1920);
    double liquid = 0, frames = 0;
    {
        Random::Seed(1);
        Scene scene;
        Renderer& renderer = scene.System<Renderer>();
        renderer.SetOutput(&target);
        renderer.SetDrawEachFrame(false);
        ConnectPointer(scene);
        if (!bench::StartGame(scene)) return state.SkipWithError("the game scene did not start");
        GameController::Instance->SetUp(10, GameMode::Block, false, false);
        scene.System<InputSystem>().Play(std::make_shared<InputScript>(InputScript::Parse("pull water pin at 0.5")));
        for (int i = 0; i < 78; ++i) scene.Frame(1.0f / 60.0f);
        renderer.Render(); // uploads atlases and glyphs
        glFinish();
        Steady::time_point began;
        renderer.SetLiquidPassObserver([&](bool begins) {
            glFinish();
            if (begins) began = Steady::now();
            else liquid += std::chrono::duration<double>(Steady::now() - began).count();
        });
        for (auto _ : state) {
            const auto t0 = Steady::now();
            renderer.Render();
            glFinish();
            frames += std::chrono::duration<double>(Steady::now() - t0).count();
        }
        Report(state, renderer);
    }
    state.counters["liquid_share"] = frames > 0 ? liquid / frames : 0;
}
BENCHMARK(BM_Level10MidPour)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
