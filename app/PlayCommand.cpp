// quillmoor play (the default command): the game in a window. The mouse is the
// finger, Escape is the back key; closing the window quits.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/Command.h"
#include "app/GameSession.h"
#include "app/SceneArgs.h"
#include "app/WindowPrefs.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerAdapters.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenLayout.h"
#include "engine/store/PrefStore.h"
#include "engine/render/WindowContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"

namespace qm::app {
namespace {
// `play --mode M --level N` starts straight into that level once the game is ready; plain
// `quillmoor` stops at the home screen, where the player picks what to play. The window shows the
// level and its verdict in its title; the result panels take the player on from there.
class LevelWalk {
public:
    LevelWalk(std::optional<LevelRun> run, WindowContext& window) : run_(std::move(run)), window_(window) {}

    void AfterFrame()
    {
        Controller* c = Controller::Instance;
        GameController* gc = GameController::Instance;
        if (!c || !c->isReady || !gc) return;
        if (!started_) {
            started_ = true;
            if (run_) c->PlayChallenge(run_->level, run_->mode);
            return;
        }
        if (gc->verdict != shownVerdict_ || gc->currentLevel != shownLevel_) {
            shownVerdict_ = gc->verdict;
            shownLevel_ = gc->currentLevel;
            const std::string what = shownVerdict_ > 0 ? " — won!" : shownVerdict_ < 0 ? " — lost" : "";
            window_.SetTitle("Quillmoor — level " + std::to_string(shownLevel_) + what);
        }
    }

private:
    std::optional<LevelRun> run_;
    WindowContext& window_;
    bool started_ = false;
    int shownVerdict_ = 0, shownLevel_ = 0;
};

int RunPlay(const Args& args)
{
    Options o(args, {"template", "frames", "size", "mode", "level", "safe-area"});
    AudioDevice::Enable(); // the one command that is heard: headless commands never open a device
    std::optional<PixelSize> askedSize;
    if (o.Has("size")) askedSize = ParseSize(o.Get("size"), "--size");
    std::optional<SafeInsets> askedInsets;
    if (o.Has("safe-area")) askedInsets = ParseSafeArea(o.Get("safe-area"), "--safe-area");
    const long maxFrames = o.Integer("frames", -1);
    // With a level (or nothing), the game itself: the boot scene, then the game scene.
    const bool game = o.Has("level") || !o.Has("template");
    std::optional<LevelRun> run;
    if (o.Has("level")) run = ParseLevelRun(o, 30);
    if (run && !run->templatePath.empty()) throw UsageError("play --level plays catalogue levels; use sim or shot for a level file");
    auto tmpl = LoadSceneTemplate(game ? "scenes/Boot" : o.Get("template"));
    if (game) OpenPlayerRecord();

    // The game remembers its window and the safe area with the player's settings; a bare scene
    // opens at the default size.
    PrefStore* prefs = game ? &PrefStore::Main() : nullptr;
    if (prefs && askedInsets) RememberSafeArea(*prefs, *askedInsets);
    const SafeInsets settingInsets = askedInsets ? *askedInsets : prefs ? RememberedSafeArea(*prefs) : SafeInsets{};

    WindowContext window;
    std::string error;
    // The display is known once the video system is up: open, then give the window its remembered size.
    const PixelSize size = askedSize ? *askedSize : DEFAULT_WINDOW;
    if (!window.Open("Quillmoor", size.width, size.height, &error)) {
        std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        return 1;
    }
    if (!askedSize && prefs) {
        const PixelSize remembered = RememberedWindowSize(*prefs, window.DisplaySize());
        if (!(remembered == size)) window.SetSize(remembered);
    }
    RenderTarget screen = RenderTarget::Screen(window.DrawableSize());
    // The screen the game finds at start (later changes come as window events).
    Application::SetScreenSize(window.DrawableSize().width, window.DrawableSize().height);
    Scene scene;
    ScreenLayout& layout = ScreenLayout::Of(scene);
    auto followWindow = [&] {
        const PixelSize px = window.DrawableSize();
        layout.SetSize(px);
        const SafeInsets p = window.PlatformInsets();
        layout.SetSafeInsets({std::max(p.left, settingInsets.left), std::max(p.top, settingInsets.top), std::max(p.right, settingInsets.right),
                              std::max(p.bottom, settingInsets.bottom)});
        screen.Resize(px);
        Application::SetScreenSize(px.width, px.height);
    };
    followWindow();
    Renderer& renderer = scene.System<Renderer>();
    renderer.SetOutput(&screen);
    scene.Instantiate(*tmpl);
    InputSystem& input = scene.System<InputSystem>();
    SdlInput sdlInput;
    LevelWalk walk(run, window);

    PixelSize keptSize;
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
        // In the game the back key belongs to the game's panels; a bare scene quits on it.
        if (Application::QuitRequested() || (!game && window.BackPressed())) break;
        // A resize, maximise or full-screen switch is laid out before this frame's taps are read.
        followWindow();
        ConnectPointer(scene, 0, points.width > 0 ? static_cast<float>(pixels.width) / static_cast<float>(points.width) : 1.0f);
        // The window's own size is kept as soon as it changes (a killed game still comes back at it).
        if (prefs && !(window.RestoredSize() == keptSize)) {
            keptSize = window.RestoredSize();
            RememberWindowSize(*prefs, keptSize);
        }
        const auto now = Clock::now();
        const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 1.0f / 240.0f, 0.1f);
        last = now;
        scene.Frame(dt);
        if (game) walk.AfterFrame();
        Haptics::Update(std::chrono::duration<double>(now.time_since_epoch()).count());
        window.Present();
        // Vsync paces the loop where it works; some displays (virtual ones) accept the swap
        // interval and never wait, so never run faster than the game's frame rate either.
        const int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
        std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / fps));
    }
    return 0;
}
} // namespace

QM_COMMAND(play, "play [--mode M --level N | --template PATH] [--size WxH] [--safe-area TOP,BOTTOM[,LEFT,RIGHT]] [--frames N]",
           "the game in a window (the default command)", RunPlay)

} // namespace qm::app
