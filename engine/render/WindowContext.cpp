/*
 * Opens an SDL window with a GLES 2.0 context, reads its events and keeps track of the size it has
 * as an ordinary window. Open has to succeed before the other methods have a window to act on;
 * until then they do nothing or return a default value. PumpEvents drives the rest: key presses
 * toggle full screen, and size reports go to NoteRestoredSize. That method and SetFullScreen share
 * restored_ and settleUntil_, so that full-screen sizes are not taken for the window's own.
 */
#include "engine/render/WindowContext.h"

#include <SDL.h>

namespace qm {

bool WindowContext::Open(const std::string& title, int width, int height, std::string* error)
{
#if defined(__linux__) && !defined(__ANDROID__)
    // Probing for a desktop that is not there only prints noise: say it plainly instead.
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        // A variable that is set but empty counts as not set.
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        *error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("no display available (") + SDL_GetError() + ")";
        return false;
    }
    // Set before anything else can fail, so the destructor shuts the video subsystem down even
    // when Open stops halfway.
    ownsVideo_ = true;
    // SDL falls back to its offscreen driver when nothing else works: that is no display unless
    // it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) && !(asked && *asked)) {
        *error = std::string("no display available (SDL found only its '") + driver + "' video driver)";
        return false;
    }
    // GLES through EGL: the API phones have, on desktop Mesa as well.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        *error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        *error = std::string("no OpenGL ES 2.0 context (") + SDL_GetError() + ")";
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent. A refusal
    // is no error: Open still succeeds and VsyncOn() returns false.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    SDL_SetWindowMinimumSize(window_, 160, 160);
    NoteRestoredSize();
    return true;
}

namespace {
// Size reports that arrive this long after a switch to or from full screen may still be of the
// full screen: they are not the window's own size.
constexpr Uint32 SETTLE_MS = 1000;
} // namespace

void WindowContext::NoteRestoredSize()
{
    // In each of these cases restored_ keeps its last good value. A switch at tick 5000 sets
    // settleUntil_ to 6000, so a size reported at 5400 is ignored.
    if (!window_ || FullScreen() || Maximised() || SDL_GetTicks() < settleUntil_) return;
    restored_ = WindowSize();
}

void WindowContext::SetFullScreen(bool on)
{
    if (!window_ || on == FullScreen()) return;
    // Must come before the switch: once the window is full screen, NoteRestoredSize returns early
    // and the size would be lost.
    if (on) NoteRestoredSize();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Back from full screen the window takes the size it had before, whatever the desktop did.
    if (!on && restored_.width > 0 && restored_.height > 0) SDL_SetWindowSize(window_, restored_.width, restored_.height);
    settleUntil_ = SDL_GetTicks() + SETTLE_MS;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this test also holds
// for the mode SetFullScreen uses.
bool WindowContext::FullScreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

bool WindowContext::Maximised() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0; }

PixelSize WindowContext::DisplaySize() const
{
    // Without a window, or when SDL cannot tell the window's display (a negative index), display 0
    // is measured.
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &r) != 0) return {};
    return {r.w, r.h};
}

SafeInsets WindowContext::PlatformInsets() const
{
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    // SDL tells what the system leaves usable of the display; what of the window lies outside that
    // is under the system's bars and cut-outs.
    if (!window_) return {};
    SDL_Rect usable{};
    int x = 0, y = 0, w = 0, h = 0;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0) return {};
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    const PixelSize px = DrawableSize();
    // Bounds and positions are in screen points, the result in drawable pixels. A window 400
    // points high with 1200 drawable rows gives ky = 3, so a 24-point bar over its top becomes 72
    // pixels.
    const float kx = w > 0 ? static_cast<float>(px.width) / static_cast<float>(w) : 1.0f;
    const float ky = h > 0 ? static_cast<float>(px.height) / static_cast<float>(h) : 1.0f;
    // An edge that lies inside the usable area gives 0, never a negative inset.
    auto over = [](int a, int b) { return a > b ? a - b : 0; };
    return {static_cast<int>(static_cast<float>(over(usable.x, x)) * kx), static_cast<int>(static_cast<float>(over(usable.y, y)) * ky),
            static_cast<int>(static_cast<float>(over(x + w, usable.x + usable.w)) * kx),
            static_cast<int>(static_cast<float>(over(y + h, usable.y + usable.h)) * ky)};
#else
    return {};
#endif
}

WindowContext::~WindowContext()
{
    // Released in reverse order of creation; each step is checked because Open may have failed
    // before reaching it.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowContext::MakeCurrent()
{
    if (window_ && context_) SDL_GL_MakeCurrent(window_, context_);
}

PixelSize WindowContext::DrawableSize() const
{
    PixelSize s;
    if (window_) SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

PixelSize WindowContext::WindowSize() const
{
    PixelSize s;
    if (window_) SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

void WindowContext::Present()
{
    if (window_) SDL_GL_SwapWindow(window_);
}

bool WindowContext::PumpEvents(const std::function<void(const SDL_Event&)>& each)
{
    bool open = true;
    // Cleared on each call, so a press is reported only until the next PumpEvents.
    backPressed_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            backPressed_ = true;
        const bool enter = e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER);
        // Repeats are skipped, or holding the key would flip the window back and forth.
        if (e.type == SDL_KEYDOWN && !e.key.repeat && (e.key.keysym.sym == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT) != 0)))
            SetFullScreen(!FullScreen());
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) NoteRestoredSize();
        // The loop goes on after a close request, so the events queued behind it are still
        // handled.
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        // Called last, so the callback already sees the new full-screen state and BackPressed().
        if (each) each(e);
    }
    return open;
}

void WindowContext::SetSize(PixelSize points)
{
    if (!window_ || points.width <= 0 || points.height <= 0) return;
    SDL_SetWindowSize(window_, points.width, points.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    // Notes the new size at once instead of waiting for the size event in PumpEvents.
    NoteRestoredSize();
}

void WindowContext::SetTitle(const std::string& title)
{
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

} // namespace qm
