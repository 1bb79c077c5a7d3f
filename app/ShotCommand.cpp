// quillmoor shot: a picture of a scene after some game time, drawn without any display.
// A level (--level, or a --template file whose root carries a map) is played through the
// game scene, as sim plays it, and pictured as the player sees it.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Command.h"
#include "app/GameSession.h"
#include "app/SceneArgs.h"
#include "app/Screens.h"
#include "app/ShotSheet.h"
#include "app/StopSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Image.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Scene.h"
#include "game/core/LevelMap.h"

namespace qm::app {
namespace {
// Tells a level from a plain scene by making a throw-away instance of each root component and
// testing whether it is a LevelMap. Only the root is looked at, and component types that cannot be
// created are skipped.
bool IsLevel(const Template& t)
{
    for (const TemplateComponent& c : t.Root().components) {
        if (!c.type || !c.type->create) continue;
        auto probe = c.type->create();
        if (dynamic_cast<LevelMap*>(probe.get())) return true;
    }
    return false;
}

// When to take the picture: "S" seconds after the start, or "verdict" / "verdict+S" after the
// level's verdict (levels only).
struct Moment {
    // Counted from the start, or from the verdict when afterVerdict is set.
    double seconds = 0;
    bool afterVerdict = false;
};

// Accepts "verdict" only when `level` is true, so the caller must know by then whether it has a
// level.
Moment ParseMoment(const std::string& text, bool level)
{
    Moment m;
    std::string number = text;
    if (text.rfind("verdict", 0) == 0) {
        if (!level) throw UsageError("--at verdict pictures levels only (give --level)");
        m.afterVerdict = true;
        // "verdict+2" leaves "2" and "verdict" alone means "0". Anything else after the word
        // becomes "bad", which strtod cannot read, so it ends in the usage error below.
        number = text.size() > 7 && text[7] == '+' ? text.substr(8) : text.size() == 7 ? "0" : "bad";
    }
    char* end = nullptr;
    m.seconds = std::strtod(number.c_str(), &end);
    // An empty number is what "verdict+" leaves. The test is written as !(>= 0) so that NaN, for
    // which every comparison is false, is refused as well.
    if (number.empty() || *end != '\0' || !(m.seconds >= 0) || m.seconds > 3600) {
        throw UsageError("option --at wants seconds from 0 to 3600, \"verdict\" or \"verdict+S\"");
    }
    return m;
}

// A throw-away player record (unless --data-dir names one), removed when the shot ends.
std::unique_ptr<TempFolder> UseRecord(const Options& o)
{
    std::unique_ptr<TempFolder> scratch;
    if (o.Has("data-dir")) {
        UseDataDir(o.Get("data-dir"));
    } else {
        scratch = std::make_unique<TempFolder>("quillmoor-shot");
        if (!scratch->Made()) throw std::runtime_error("cannot make a temporary folder for the player record");
        Paths::SetDataDir(scratch->Path());
    }
    Log::SetConsoleLevel(LogLevel::Warning);
    OpenPlayerRecord();
    return scratch;
}

// Plays a level through the game scene.
int ShootLevel(const Options& o, Renderer& renderer, Scene& scene, const Moment& at)
{
    // A picture at a fixed time plays exactly that long; the run's own limit only bounds a wait for the verdict.
    LevelRun run = ParseLevelRun(o, at.afterVerdict ? 60 : std::max(at.seconds, 1.0));
    const std::shared_ptr<InputScript> script = ParseInputScript(o);
    const auto scratch = UseRecord(o);
    std::string error;
    if (!StartGameScene(scene, error) || !UseLanguage(o.Get("lang"), error)) {
        if (StopRequested()) return StoppedExit();
        std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        return 1;
    }
    run.untilVerdict = at.afterVerdict;
    const LevelOutcome out = PlayLevel(scene, run, [&] {
        if (script) scene.System<InputSystem>().Play(script);
    });
    if (StopRequested()) return StoppedExit();
    if (!out.loadError.empty()) {
        std::fprintf(stderr, "quillmoor: %s\n", out.loadError.c_str());
        return 1;
    }
    if (at.afterVerdict) {
        if (out.verdict == 0) {
            std::fprintf(stderr, "quillmoor: the level reached no verdict in %g s\n", run.seconds);
                return 1;
        }
        for (long i = std::lround(at.seconds * 60.0); i > 0 && !StopRequested(); --i) scene.Frame(1.0f / 60.0f);
    }
    if (StopRequested()) return StoppedExit();
    renderer.Render();
    return 0;
}

// Opens an interface screen over the home screen of the game scene and pictures it once its
// opening animation has played (or after --at seconds).
int ShootScreen(const Options& o, Renderer& renderer, Scene& scene, double at)
{
    const auto scratch = UseRecord(o);
    std::string error;
    bool ok = StartGameScene(scene, error) && OpenScreen(scene, o.Get("screen"), o.Get("lang"), error);
    if (ok) {
        for (long i = std::max(1L, std::lround(at * 60.0)); i > 0 && !StopRequested(); --i) scene.Frame(1.0f / 60.0f);
        renderer.Render();
    }
    if (StopRequested()) return StoppedExit();
    if (!ok) std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
    return ok ? 0 : 1;
}

int RunShot(const Args& args)
{
    CatchStopSignals();
    Options o(args, {"template", "at", "out", "size", "seed", "mode", "level", "input", "data-dir", "seconds", "screen", "lang", "levels", "columns", "safe-area"},
              {"low-graphics", "sheet"});
    if (o.Has("sheet")) {
        for (const char* other : {"template", "level", "screen", "input", "lang", "size", "seed"})
            if (o.Has(other)) throw UsageError(std::string("--sheet pictures a mode's levels at their start: no --") + other);
        return ShootSheet(o);
    }
    if (o.Has("levels") || o.Has("columns")) throw UsageError("--levels and --columns are for --sheet");
    bool level = o.Has("level");
    const bool screen = o.Has("screen");
    if (screen && (level || o.Has("template"))) throw UsageError("--screen pictures the game scene: give no --level or --template");
    if (o.Has("lang") && !screen && !o.Has("level")) throw UsageError("--lang is for --screen and --level");
    if (screen) {
        const auto& names = ScreenNames();
        if (std::find(names.begin(), names.end(), o.Get("screen")) == names.end()) {
            std::string list;
            for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
            throw UsageError("no screen named '" + o.Get("screen") + "' (" + list + ")");
        }
    }
    const std::string path = o.Get("template");
    const std::string out = o.Get("out");
    if (path.empty() && !level && !screen) throw UsageError("shot needs --template PATH, --level N or --screen NAME");
    if (out.empty()) throw UsageError("shot needs --out FILE.png");
    std::shared_ptr<const Template> tmpl;
    if (!level && !screen) {
        tmpl = LoadSceneTemplate(path);
        level = IsLevel(*tmpl);
    }
    if (!level && o.Has("input")) throw UsageError("--input is for levels");
    const Moment at = ParseMoment(o.Get("at", screen ? "0.6" : "0"), level);
    const PixelSize size = ParseSize(o.Get("size", "1080x1920"), "--size");
    const SafeInsets insets = o.Has("safe-area") ? ParseSafeArea(o.Get("safe-area"), "--safe-area") : SafeInsets{};
    const long seed = o.Integer("seed", 1);

    std::string error;
    auto gl = GraphicsContext::CreateSurfaceless(&error);
    if (!gl) {
        std::fprintf(stderr, "quillmoor: cannot draw without a display: %s\n", error.c_str());
        return 1;
    }
    RenderTarget target(size.width, size.height);
    Application::SetScreenSize(size.width, size.height);
    Image picture;
    {
        Random::Seed(static_cast<std::uint64_t>(seed));
        Scene scene;
        // The scene is laid out for the picture's shape from its first frame.
        ScreenLayout::Of(scene).SetSize(size);
        ScreenLayout::Of(scene).SetSafeInsets(insets);
        Renderer& renderer = scene.System<Renderer>();
        renderer.SetOutput(&target);
        renderer.SetLowGraphics(o.Has("low-graphics"));
        renderer.SetDrawEachFrame(false); // only the last frame is pictured
        if (screen) {
            if (const int rc = ShootScreen(o, renderer, scene, at.seconds); rc != 0) return rc;
        } else if (level) {
            if (const int rc = ShootLevel(o, renderer, scene, at); rc != 0) return rc;
        } else {
            scene.Instantiate(*tmpl);
            const long frames = std::max(1L, std::lround(at.seconds * 60.0));
            for (long i = 0; i < frames && !StopRequested(); ++i) scene.Frame(1.0f / 60.0f);
            if (StopRequested()) return StoppedExit();
            renderer.Render();
        }
        picture = target.ReadPixels();
    }
    // Whole or not at all: a stop or a full disk leaves no half a picture under the name.
    const bool saved = WriteWhole(out, [&](const std::string& part, std::string* e) { return picture.SavePng(part, e); }, &error);
    if (StopRequested()) return StoppedExit();
    if (!saved) {
        std::fprintf(stderr, "quillmoor: cannot write the picture: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
} // namespace

QM_COMMAND(shot,
           "shot (--template PATH | --mode M --level N [--template LEVELFILE] [--input SCRIPT] [--seconds S] [--lang CODE] [--data-dir D]\n"
           "           | --screen home|modes|settings|language|rate|newmode|finishmode|endless|message|quit|heart|pause\n"
           "             [--lang CODE] [--data-dir D])\n"
           "           [--at SECONDS|verdict|verdict+SECONDS] --out FILE.png [--size WxH] [--safe-area TOP,BOTTOM[,LEFT,RIGHT]]\n"
           "           [--seed K] [--low-graphics]\n"
           "       shot --sheet --mode M [--levels A-B] [--at SECONDS] [--columns N] --out FILE.png",
           "draws a scene, a level played through the game, or a contact sheet of a mode's levels into a PNG without a display", RunShot)

} // namespace qm::app
