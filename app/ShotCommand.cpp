// quillmoor shot: a picture of a scene after some game time, drawn without any display.
// A level file (its root carries a map) is played through the game scene, as sim plays
// it, and pictured `--at` seconds after it was set up.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/Command.h"
#include "app/GameSession.h"
#include "app/SceneArgs.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "game/core/LevelMap.h"
#include <unistd.h>

namespace qm::app {
namespace {
bool IsLevel(const Template& t)
{
    for (const TemplateComponent& c : t.Root().components) {
        if (!c.type || !c.type->create) continue;
        auto probe = c.type->create();
        if (dynamic_cast<LevelMap*>(probe.get())) return true;
    }
    return false;
}

// A level, set up through the menus' path in the game scene, `at` seconds into its play.
bool ShootLevel(Scene& scene, const std::string& path, double at, const std::shared_ptr<InputScript>& script, std::string& error)
{
    if (!StartGameScene(scene, error)) return false;
    LevelRun run;
    run.templatePath = path;
    run.seconds = at;
    const double start = scene.clock().time;
    double setUpAt = -1;
    PlayLevel(scene, run, [&] {
        setUpAt = scene.clock().time;
        if (script) scene.System<InputSystem>().Play(script);
    });
    if (setUpAt < start) {
        error = "the level '" + path + "' did not start; see the log";
        return false;
    }
    // A verdict ends PlayLevel early; the picture is still taken at the time asked for.
    while (scene.clock().time - setUpAt < at - 1e-6) scene.Frame(1.0f / 60.0f);
    return true;
}

int RunShot(const Args& args)
{
    Options o(args, {"template", "at", "out", "size", "seed", "input", "data-dir"}, {"low-graphics"});
    const std::string path = o.Get("template");
    const std::string out = o.Get("out");
    if (path.empty()) throw UsageError("shot needs --template PATH");
    if (out.empty()) throw UsageError("shot needs --out FILE.png");
    const double at = o.Number("at", 0);
    if (!(at >= 0) || at > 3600) throw UsageError("option --at wants seconds from 0 to 3600");
    const PixelSize size = ParseSize(o.Get("size", "1080x1920"), "--size");
    const long seed = o.Integer("seed", 1);
    auto tmpl = LoadSceneTemplate(path);
    const bool level = IsLevel(*tmpl);
    std::shared_ptr<InputScript> script;
    if (o.Has("input")) {
        if (!level) throw UsageError("--input is for level files");
        try {
            script = std::make_shared<InputScript>(InputScript::Parse(o.Get("input")));
        } catch (const InputScriptError& e) {
            throw UsageError(std::string("--input: ") + e.what());
        }
    }
    std::filesystem::path scratch;
    if (level) {
        // A picture never touches the player's own record unless asked to.
        if (o.Has("data-dir")) Paths::SetDataDir(o.Get("data-dir"));
        else {
            scratch = std::filesystem::temp_directory_path() / ("quillmoor-shot-" + std::to_string(::getpid()));
            std::filesystem::create_directories(scratch);
            Paths::SetDataDir(scratch.string());
        }
        Log::SetConsoleLevel(LogLevel::Warning);
        OpenPlayerRecord();
    }

    std::string error;
    auto gl = GraphicsContext::CreateSurfaceless(&error);
    if (!gl) {
        std::fprintf(stderr, "quillmoor: cannot draw without a display: %s\n", error.c_str());
        return 1;
    }
    RenderTarget target(size.width, size.height);
    Image picture;
    {
        Random::Seed(static_cast<std::uint64_t>(seed));
        Scene scene;
        Renderer& renderer = scene.System<Renderer>();
        renderer.SetOutput(&target);
        renderer.SetLowGraphics(o.Has("low-graphics"));
        renderer.SetDrawEachFrame(false); // only the last frame is pictured
        if (level) {
            if (!ShootLevel(scene, path, at, script, error)) {
                std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
                return 1;
            }
        } else {
            scene.Instantiate(*tmpl);
            const long frames = std::max(1L, std::lround(at * 60.0));
            for (long i = 0; i < frames; ++i) scene.Frame(1.0f / 60.0f);
        }
        renderer.Render();
        picture = target.ReadPixels();
    }
    if (!scratch.empty()) {
        PrefStore::SetMain(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    if (!picture.SavePng(out, &error)) {
        std::fprintf(stderr, "quillmoor: cannot write the picture: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
} // namespace

QM_COMMAND(shot, "shot --template PATH [--at SECONDS] --out FILE.png [--size WxH] [--seed K] [--low-graphics] [--input SCRIPT] [--data-dir D]",
           "draws a scene, or a level played through the game, after some game time into a PNG, without a display", RunShot)

} // namespace qm::app
