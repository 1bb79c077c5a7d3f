// quillmoor play (the default command): the game in a window. The mouse is the
// finger, Escape is the back key; closing the window quits.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Command.h"
#include "app/SceneArgs.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowContext.h"
#include "engine/scene/Scene.h"

namespace qm::app {
namespace {
int RunPlay(const Args& args)
{
    Options o(args, {"template", "frames", "size"});
    const PixelSize size = ParseSize(o.Get("size", "540x960"), "--size");
    const long maxFrames = o.Integer("frames", -1);
    auto tmpl = LoadSceneTemplate(o.Get("template", "scenes/RenderDemo"));

    WindowContext window;
    std::string error;
    if (!window.Open("Quillmoor", size.width, size.height, &error)) {
        std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        return 1;
    }
    RenderTarget screen = RenderTarget::Screen(window.DrawableSize());
    Scene scene;
    Renderer& renderer = scene.System<Renderer>();
    renderer.SetOutput(&screen);
    scene.Instantiate(*tmpl);
    InputSystem& input = scene.System<InputSystem>();
    SdlInput sdlInput;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
        const PixelSize points = window.WindowSize(), pixels = window.DrawableSize();
        const Vec2 windowSize{static_cast<float>(points.width), static_cast<float>(points.height)};
        if (!window.PumpEvents([&](const SDL_Event& e) {
                if (!sdlInput.Feed(input, e, windowSize)) Application::Feed(e);
            })) {
            break;
        }
        if (Application::QuitRequested() || window.BackPressed()) break;
        screen.Resize(pixels);
        ConnectPointer(scene, pixels.height, points.width > 0 ? static_cast<float>(pixels.width) / static_cast<float>(points.width) : 1.0f);
        const auto now = Clock::now();
        const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 1.0f / 240.0f, 0.1f);
        last = now;
        scene.Frame(dt);
        window.Present();
        // Vsync paces the loop where it works; some displays (virtual ones) accept the swap
        // interval and never wait, so never run faster than the game's frame rate either.
        const int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
        std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / fps));
    }
    return 0;
}
} // namespace

QM_COMMAND(play, "play [--template PATH] [--size WxH] [--frames N]",
           "the game in a window (the default command)", RunPlay)

} // namespace qm::app
