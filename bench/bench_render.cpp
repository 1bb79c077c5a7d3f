// The demo scene's frame at 1080 × 1920 on the software GL of these machines:
// CPU time to build and submit the frame, and what it costs in draw calls.
// Run with LP_NUM_THREADS fixed for repeatable numbers.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <memory>

#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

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
} // namespace
