// The game's frames with sound and without: Block level 10's solution played
// through the game scene from a fresh start (the clip table loaded, the home
// music, the level music fading in, every effect of the play), once with a
// sound device (SDL's dummy driver: the real mixer, playing into nothing) and
// once with none, side by side in one run. Each frame's wall time is taken;
// reported are the median, the 99th percentile, the slowest frame and how many
// frames cost more than twice the median. Sound must add no slow frame. The
// level starts once the clip loader is done, as it is long before a player can
// start one; how long the loader still ran after this headless boot is reported.
//   SDL_AUDIODRIVER=dummy build/bin/bench_audio
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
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
        if (line.rfind('#', 0) != 0) out += line + "\n";
    return out;
}

void BM_LevelFrames(benchmark::State& state, bool sound, bool drawn)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioDevice::Enable(sound);
    const bench::ScratchRecord record("qm-bench-audio");
    const auto script = std::make_shared<InputScript>(InputScript::Parse(Solution()));
    std::vector<double> frames;
    double loaderMs = 0;
    for (auto _ : state) {
        Random::Seed(1);
        {
            std::unique_ptr<GraphicsContext> gl;
            std::unique_ptr<RenderTarget> target;
            if (drawn) {
                std::string error;
                gl = GraphicsContext::CreateSurfaceless(&error);
                if (!gl) return state.SkipWithError(("no surfaceless GL: " + error).c_str());
                target = std::make_unique<RenderTarget>(540, 960);
            }
            Scene scene;
            if (drawn) scene.System<Renderer>().SetOutput(target.get());
            ConnectPointer(scene);
            if (!bench::StartGame(scene)) return state.SkipWithError("the game scene did not start");
            // A player is on the home screen long before the loader has converted the last clip; the
            // time it still needed here, after the fastest possible boot, is reported.
            const auto w0 = std::chrono::steady_clock::now();
            SoundClip::WaitForLoader();
            loaderMs = std::max(loaderMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
            GameController& gc = *GameController::Instance;
            gc.SetUp(LEVEL, GameMode::Block, false, false);
            scene.System<InputSystem>().Play(script);
            const double start = scene.clock().time;
            while (gc.verdict == 0 && scene.clock().time - start < 40) {
                const auto t0 = std::chrono::steady_clock::now();
                scene.Frame(FRAME);
                if (drawn) glFinish();
                frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            // The win screen's first second: its sounds start here.
            for (int i = 0; i < 60; ++i) {
                const auto t0 = std::chrono::steady_clock::now();
                scene.Frame(FRAME);
                if (drawn) glFinish();
                if (drawn) glFinish();
                frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            if (gc.verdict <= 0) return state.SkipWithError("the solution did not win");
        }
        SoundClip::ReleaseUnused(); // the next round loads every clip afresh, as a new process does
    }
    if (sound && !AudioDevice::Available()) return state.SkipWithError("no sound device (set SDL_AUDIODRIVER=dummy)");
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    if (std::getenv("QM_BENCH_TRACE")) {
        std::vector<std::size_t> idx(frames.size());
        for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
        std::sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return frames[a] > frames[b]; });
        for (std::size_t i = 0; i < 8 && i < idx.size(); ++i) std::fprintf(stderr, "frame %zu: %.3f ms\n", idx[i], frames[idx[i]]);
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["loader_ms_after_boot"] = loaderMs;
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["max_ms"] = sorted.back();
    state.counters["max_over_median"] = sorted.back() / median;
    state.counters["over_2x_median"] = static_cast<double>(std::count_if(frames.begin(), frames.end(), [&](double f) { return f > 2 * median; }));
}
BENCHMARK_CAPTURE(BM_LevelFrames, headless_no_sound, false, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LevelFrames, headless_sound_dummy_driver, true, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LevelFrames, drawn_no_sound, false, true)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_LevelFrames, drawn_sound_dummy_driver, true, true)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
