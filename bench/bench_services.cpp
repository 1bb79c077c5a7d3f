// What the connectivity check costs the frames it runs in: the game scene at its
// home screen, headless, while one check after another runs against hosts on
// loopback — one with no route (as with no network at all), one that never
// answers a ping, one whose pages all stall — beside the same frames with no
// check. Each iteration is one frame; the network threads get a millisecond of
// real time between frames (outside the timing) so that they keep pace. The
// "max_frame_us" counter is the longest frame: a frame that waited on the
// network would show there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/Network.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/services/MasterControl.h"
#include "support/GameBench.h"
#include "support/LoopbackServer.h"

using namespace qm;

namespace {
constexpr float FRAME = 1.0f / 60.0f;

enum Case { NoCheck, NoRoute, SilentPing, StalledPages };

void CheckFrames(benchmark::State& state)
{
    const auto which = static_cast<Case>(state.range(0));
    Network::SetPolicy(NetPolicy::LoopbackOnly); // nothing here leaves the machine
    bench::ScratchRecord record("qm-bench-services");
    test::LoopbackServer server;
    server.Stall("/page");
    test::SilentHost silent;
    std::string host = server.Host();
    if (which == NoRoute) host = "192.0.2.7";
    if (which == SilentPing) host = silent.Host();
    const nlohmann::json settings{{"hosts", {host}}, {"searchPage", server.Url("/page")}, {"securePage", server.Url("/page")},
                                  {"timeService", server.Url("/page")}, {"requestTimeout", 3}};
    std::filesystem::create_directories(record.dir() / "assets" / "settings");
    std::ofstream(record.dir() / "assets" / "settings" / "Connectivity.json") << settings.dump();
    const std::vector<std::string> roots = Resources::Roots();
    std::vector<std::string> withSettings{(record.dir() / "assets").string()};
    withSettings.insert(withSettings.end(), roots.begin(), roots.end());
    Resources::SetRoots(withSettings);
    Resources::Forget();

    auto scene = std::make_unique<Scene>();
    if (!bench::StartGame(*scene) || !MasterControl::Instance) {
        state.SkipWithError("the game scene did not start");
        Resources::SetRoots(roots);
        return;
    }
    MasterControl& mc = *MasterControl::Instance;
    double longest = 0;
    int checks = 0;
    for (auto _ : state) {
        if (which != NoCheck && mc.RunningChecks() == 0) {
            mc.CheckInternet([](bool) {}, true);
            ++checks;
        }
        const auto start = std::chrono::steady_clock::now();
        scene->Frame(FRAME);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        longest = std::max(longest, took);
        state.SetIterationTime(took);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.counters["max_frame_us"] = longest * 1e6;
    state.counters["checks_started"] = checks; // beside the one the game starts by itself
    scene.reset();
    Network::Shutdown();
    Resources::SetRoots(roots);
    Resources::Forget();
}

// 1,500 frames: 25 s of game time, several whole checks of each kind.
BENCHMARK(CheckFrames)->ArgName("case")->Arg(NoCheck)->Arg(NoRoute)->Arg(SilentPing)->Arg(StalledPages)->Iterations(1500)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
