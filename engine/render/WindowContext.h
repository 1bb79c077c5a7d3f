#pragma once
// WindowContext: an SDL2 window with an OpenGL ES 2.0 context and vsync.
// The window is resizable; Renderer letterboxes the game's portrait view into it.
#include <functional>
#include <string>

#include "engine/render/GraphicsContext.h"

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
    /// Polls every pending window event and hands each to `each` (may be empty). Returns false
    /// once the window was asked to close.
    bool PumpEvents(const std::function<void(const SDL_Event&)>& each = {});
    /// The back key (Escape, or a phone's back button) was pressed during the last PumpEvents.
    bool BackPressed() const { return backPressed_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    bool vsync_ = false;
    bool ownsVideo_ = false;
    bool backPressed_ = false;
};

} // namespace qm
