// The home screen: what it costs per frame (its pulses, mode buttons and layout)
// and to draw, beside the same game scene with the home screen hidden.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PrefStore.h"
#include "game/core/Controller.h"
#include "game/ui/Home.h"
#include "support/GameBench.h"

using namespace qm;

namespace {
constexpr float FRAME = 1.0f / 60.0f;

class HomeSession {
public:
    explicit HomeSession(bool draw)
    {
        if (draw) {
            std::string error;
            gl_ = GraphicsContext::CreateSurfaceless(&error);
            if (!gl_) return;
            target_ = std::make_unique<RenderTarget>(1080, 1920);
        }
        scene_ = std::make_unique<Scene>();
        renderer_ = &scene_->System<Renderer>();
        if (target_) {
            renderer_->SetOutput(target_.get());
            renderer_->SetDrawEachFrame(false);
        }
        bench::StartGame(*scene_);
        scene_->RunFor(1.0f);
    }
    ~HomeSession()
    {
        scene_.reset();
        target_.reset();
    }
    bool Ready() const { return Home::Instance != nullptr && (!gl_ || target_); }
    void ShowHome(bool on)
    {
        if (on) Home::Instance->Show();
        else Home::Instance->Deactive();
        scene_->RunFor(0.5f);
    }
    Scene& scene() { return *scene_; }
    Renderer& renderer() { return *renderer_; }

private:
    bench::ScratchRecord record_{"qm-bench-menus"};
    std::unique_ptr<GraphicsContext> gl_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<Scene> scene_;
    Renderer* renderer_ = nullptr;
};

// A headless frame of the game scene at rest, with the home screen up (1) or hidden (0).
void BM_GameSceneFrame(benchmark::State& state)
{
    HomeSession s(false);
    if (!s.Ready()) return state.SkipWithError("no home screen");
    s.ShowHome(state.range(0) != 0);
    for (auto _ : state) s.scene().Frame(FRAME);
}
BENCHMARK(BM_GameSceneFrame)->Arg(0)->Arg(1)->ArgName("home")->Unit(benchmark::kMicrosecond);

// A drawn 1080 × 1920 frame: the background alone (0) or with the home screen over it (1).
void BM_DrawGameScene(benchmark::State& state)
{
    HomeSession s(true);
    if (!s.Ready()) return state.SkipWithError("no surfaceless GL");
    s.ShowHome(state.range(0) != 0);
    s.renderer().Render();
    glFinish();
    for (auto _ : state) {
        s.renderer().Render();
        glFinish();
    }
    state.counters["draw_calls"] = s.renderer().LastFrame().drawCalls;
    state.counters["quads"] = s.renderer().LastFrame().quads;
}
BENCHMARK(BM_DrawGameScene)->Arg(0)->Arg(1)->ArgName("home")->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
