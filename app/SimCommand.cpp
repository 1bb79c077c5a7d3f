// quillmoor sim: plays one level headless through the real flow and prints
// the verdict and the player record as one JSON line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/Command.h"
#include "app/GameSession.h"
#include "app/StopSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PrefInfo.h"
#include "game/input/TouchPin.h"

namespace qm::app {
namespace {

int RunSim(const Args& args)
{
    CatchStopSignals();
    Options o(args, {"mode", "level", "input", "seconds", "seed", "data-dir", "template", "after"});
    LevelRun run = ParseLevelRun(o, 30);
    if (o.Has("data-dir")) UseDataDir(o.Get("data-dir"));
    const std::shared_ptr<InputScript> script = ParseInputScript(o);
    // Game seconds to play on after the verdict, so that the result panels do what they do to the record.
    const double after = o.Number("after", 0);
    if (after < 0 || after > 60) throw UsageError("--after wants game seconds from 0 to 60");
    Random::Seed(static_cast<std::uint64_t>(o.Integer("seed", 1)));
    Log::SetConsoleLevel(LogLevel::Warning);
    OpenPlayerRecord();

    Scene scene;
    std::string error;
    if (!StartGameScene(scene, error)) {
        if (StopRequested()) return StoppedExit();
        std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        return 1;
    }
    // The level must be reachable: the player's record decides nothing here, sim plays what it is told.
    // The script's clock starts when the level is set up, so "at 0.5" means half a second into the level.
    const LevelOutcome out = PlayLevel(scene, run, [&] {
        if (script) scene.System<InputSystem>().Play(script);
    });
    if (StopRequested()) return StoppedExit(); // the play ends here; what the record took is whole
    if (!out.loadError.empty()) {
        std::fprintf(stderr, "quillmoor: %s\n", out.loadError.c_str());
        return 1;
    }
    if (out.verdict != 0) {
        const double end = scene.clock().unscaledTime + after - 1e-6; // as Scene::RunFor counts, a frame at a time
        while (scene.clock().unscaledTime < end && !StopRequested()) StepFrame(scene);
        if (StopRequested()) return StoppedExit();
    }

    nlohmann::ordered_json line;
    line["mode"] = ModeName(run.mode);
    line["level"] = run.level;
    line["verdict"] = out.verdict > 0 ? "win" : out.verdict < 0 ? "lose" : "none";
    line["verdictAt"] = out.verdictAt ? nlohmann::ordered_json(std::round(*out.verdictAt * 1000) / 1000) : nlohmann::ordered_json(nullptr);
    line["record"] = {{"unlocked", PrefInfo::GetTotalUnlockedLevel(run.mode)},
                      {"stars", PrefInfo::GetLevelStars(run.level, run.mode)},
                      {"coins", PrefInfo::GetCoin()},
                      {"hearts", PrefInfo::GetHeart()},
                      {"iq", std::round(static_cast<double>(PrefInfo::GetIQ()) * 100) / 100}};
    // The pins in play that are out of their slots: what the script's pulls achieved.
    std::vector<std::string> pulled;
    for (Node* root : scene.Roots()) {
        for (TouchPin* p : root->object().GetComponentsInChildren<TouchPin>()) {
            if (p->isActiveAndEnabled() && p->isDone) pulled.push_back(p->name());
        }
    }
    std::sort(pulled.begin(), pulled.end());
    line["pulled"] = pulled;
    std::printf("%s\n", line.dump().c_str());
    return 0;
}

} // namespace

QM_COMMAND(sim, "sim --mode M --level N [--input SCRIPT] [--seconds S] [--after S] [--seed K] [--data-dir D] [--template FILE]",
           "plays one level headless and prints its verdict and the record as one JSON line", RunSim)

} // namespace qm::app
