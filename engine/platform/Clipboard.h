#pragma once
// Clipboard: puts a text on the system's clipboard (through the window system),
// so the player can paste it elsewhere. Main thread only.
#include <functional>
#include <string>

namespace qm {

class Clipboard {
public:
    /// Copies `text`; false (logged) when there is no clipboard, as in headless runs.
    static bool SetText(const std::string& text);
    /// Replaces where copied texts go (default: SDL's clipboard); tests. Empty: back to SDL's.
    static void SetBackend(std::function<bool(const std::string&)> backend);
};

} // namespace qm
