#pragma once
// What the desktop window remembers with the player's settings: its size, and the
// safe-area inset the player set (for screens with parts the game must keep clear).
#include "engine/render/GraphicsContext.h"
#include "engine/render/ScreenLayout.h"

namespace qm {
class PrefStore;
}

namespace qm::app {

/// The window's size when nothing (or nothing usable) is remembered.
constexpr PixelSize DEFAULT_WINDOW{540, 960};

/// The remembered window size in screen points. A missing size, one below 160 points or past 8192 in
/// either direction, or one larger than `display` (when known) gives DEFAULT_WINDOW.
PixelSize RememberedWindowSize(PrefStore& prefs, PixelSize display);
/// Remembers `size` (ignored when it is not a usable size).
void RememberWindowSize(PrefStore& prefs, PixelSize size);

/// The safe-area inset the player set ("SafeArea": "TOP,BOTTOM" or "TOP,BOTTOM,LEFT,RIGHT" in
/// pixels); none when unset or unreadable.
SafeInsets RememberedSafeArea(PrefStore& prefs);
void RememberSafeArea(PrefStore& prefs, const SafeInsets& insets);

} // namespace qm::app
