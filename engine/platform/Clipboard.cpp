/*
 * Sends a text to the installed backend if there is one, otherwise to SDL's clipboard.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace qm {
namespace {
std::function<bool(const std::string&)>& Backend()
{
    static std::function<bool(const std::string&)> backend;
    return backend;
}
} // namespace

bool Clipboard::SetText(const std::string& text)
{
    // Asked before the video check, so an installed backend also works in headless runs.
    if (Backend()) return Backend()(text);
    // SDL's clipboard belongs to its video subsystem, so without that there is nothing to copy to.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::Warn("clipboard: there is no window system to copy to");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warn("clipboard: ", SDL_GetError());
        return false;
    }
    return true;
}

void Clipboard::SetBackend(std::function<bool(const std::string&)> backend) { Backend() = std::move(backend); }

} // namespace qm
