// quillmoor shot: a picture of a scene after some game time, drawn without any display.
#include <cmath>
#include <cstdio>

#include "app/Command.h"
#include "app/SceneArgs.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace qm::app {
namespace {
int RunShot(const Args& args)
{
    Options o(args, {"template", "at", "out", "size", "seed"}, {"low-graphics"});
    const std::string path = o.Get("template");
    const std::string out = o.Get("out");
    if (path.empty()) throw UsageError("shot needs --template PATH");
    if (out.empty()) throw UsageError("shot needs --out FILE.png");
    const double at = o.Number("at", 0);
    if (!(at >= 0) || at > 3600) throw UsageError("option --at wants seconds from 0 to 3600");
    const PixelSize size = ParseSize(o.Get("size", "1080x1920"), "--size");
    const long seed = o.Integer("seed", 1);
    auto tmpl = LoadSceneTemplate(path);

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
        scene.Instantiate(*tmpl);
        const long frames = std::max(1L, std::lround(at * 60.0));
        for (long i = 0; i < frames; ++i) scene.Frame(1.0f / 60.0f);
        renderer.Render();
        picture = target.ReadPixels();
    }
    if (!picture.SavePng(out, &error)) {
        std::fprintf(stderr, "quillmoor: cannot write the picture: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
} // namespace

QM_COMMAND(shot, "shot --template PATH [--at SECONDS] --out FILE.png [--size WxH] [--seed K] [--low-graphics]",
           "draws a scene or level after some game time into a PNG, without a display", RunShot)

} // namespace qm::app
