// The interface: what a dialog over a level costs to lay out, hit-test, step and
// draw, beside the same scene without it.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

using namespace qm;

namespace {
// The message dialog on a canvas, shown or not.
SceneObject* AddDialog(Scene& scene, bool shown)
{
    auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "ui", "components": [{"$type": "Canvas"}], "children": [
        {"template": "prefabs/ui/MessagePanel", "active": false}]})"), "bench.json");
    SceneObject* ui = scene.Instantiate(*t);
    SceneObject* dialog = &ui->node().GetChild(0)->object();
    dialog->SetActive(shown);
    return dialog;
}

struct DrawnScene {
    std::unique_ptr<GraphicsContext> gl;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<Scene> scene;
    Renderer* renderer = nullptr;

    explicit DrawnScene(bool dialog)
    {
        std::string error;
        gl = GraphicsContext::CreateSurfaceless(&error);
        if (!gl) return;
        target = std::make_unique<RenderTarget>(1080, 1920);
        scene = std::make_unique<Scene>();
        renderer = &scene->System<Renderer>();
        renderer->SetOutput(target.get());
        renderer->SetDrawEachFrame(false);
        scene->Instantiate(*Resources::LoadTemplate("scenes/RenderDemo"));
        AddDialog(*scene, dialog);
        scene->RunFor(0.5f); // the dialog has popped in
        renderer->Render();
        glFinish();
    }
    ~DrawnScene()
    {
        scene.reset();
        target.reset();
    }
};

// A full drawn frame of the demo level, with the dialog over it or without.
void BM_DrawDemo(benchmark::State& state)
{
    DrawnScene s(state.range(0) != 0);
    if (!s.renderer) return state.SkipWithError("no surfaceless GL");
    for (auto _ : state) {
        s.renderer->Render();
        glFinish();
    }
    state.counters["draw_calls"] = s.renderer->LastFrame().drawCalls;
    state.counters["quads"] = s.renderer->LastFrame().quads;
}
BENCHMARK(BM_DrawDemo)->Arg(0)->Arg(1)->ArgName("dialog")->Unit(benchmark::kMillisecond)->UseRealTime();

// A headless frame of the demo level (physics, particles, the dialog's animator and layout).
void BM_FrameDemo(benchmark::State& state)
{
    Scene scene;
    scene.Instantiate(*Resources::LoadTemplate("scenes/RenderDemo"));
    AddDialog(scene, state.range(0) != 0);
    scene.RunFor(0.5f);
    for (auto _ : state) scene.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameDemo)->Arg(0)->Arg(1)->ArgName("dialog")->Unit(benchmark::kMicrosecond);

// What every press pays before it may reach the level: layout and the interface hit test.
void BM_PressHitTest(benchmark::State& state)
{
    Scene scene;
    AddDialog(scene, true);
    scene.RunFor(0.5f);
    UISystem& ui = scene.System<UISystem>();
    for (auto _ : state) benchmark::DoNotOptimize(ui.HitTest({540, 1150}));
}
BENCHMARK(BM_PressHitTest)->Unit(benchmark::kMicrosecond);
} // namespace
