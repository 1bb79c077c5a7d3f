#pragma once
// WindowContext: an SDL2 window with an OpenGL ES 2.0 context and vsync.
// The window can be resized, maximised and made full screen (F11, Alt+Enter);
// the game draws over all of it, whatever its shape.
#include <functional>
#include <string>

#include "engine/render/GraphicsContext.h"
#include "engine/render/ScreenLayout.h"

union SDL_Event;
struct SDL_Window;

namespace qm {

class WindowContext final : public GraphicsContext {
public:
    ~WindowContext() override;
    /// Opens the window (width × height in screen points) and its context. False with `error`
    /// set when there is no display or no GLES2 — the caller reports it; nothing else happens.
    bool Open(const std::string& title, int width, int height, std::string* error);
    void MakeCurrent() override;
    PixelSize DrawableSize() const override;
    /// Window size in screen points (mouse coordinates are in these).
    PixelSize WindowSize() const;
    /// Swaps buffers; waits for the display when vsync is on.
    void Present() override;
    bool VsyncOn() const { return vsync_; }
    void SetTitle(const std::string& title);
    /// Resizes the window (screen points), kept centred on its display.
    void SetSize(PixelSize points);
    /// Polls every pending window event and hands each to `each` (may be empty). Returns false
    /// once the window was asked to close.
    bool PumpEvents(const std::function<void(const SDL_Event&)>& each = {});
    /// The back key (Escape, or a phone's back button) was pressed during the last PumpEvents.
    bool BackPressed() const { return backPressed_; }

    /// Full screen on the window's display (at the desktop's resolution) or back to the window it was.
    /// PumpEvents does it on F11 and Alt+Enter.
    void SetFullScreen(bool on);
    bool FullScreen() const;
    bool Maximised() const;
    /// The window's size in screen points when last neither maximised nor full screen: what a player
    /// expects the window to come back as.
    PixelSize RestoredSize() const { return restored_; }
    /// The usable part of the window's display in screen points (0 × 0 when unknown).
    PixelSize DisplaySize() const;
    /// What the system covers of the window (a phone's status bar, cut-out, navigation bar), in
    /// drawable pixels; nothing on a desktop.
    SafeInsets PlatformInsets() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    bool vsync_ = false;
    bool ownsVideo_ = false;
    bool backPressed_ = false;
    PixelSize restored_;
    unsigned settleUntil_ = 0; // SDL ticks
    void NoteRestoredSize();
};

} // namespace qm
