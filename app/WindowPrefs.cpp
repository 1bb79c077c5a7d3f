/*
 * Keeps the desktop window's size and safe-area inset in the preference store between runs. One
 * range check guards the size both when it is written and when it is read back, and reading also
 * holds it against the current display, which may differ from the one it was saved on. Stored
 * values that fail a check are logged and replaced by a fallback, so callers get a result either
 * way.
 */
#include "app/WindowPrefs.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"

namespace qm::app {
namespace {
constexpr int MIN_SIDE = 160, MAX_SIDE = 8192;

bool Usable(PixelSize s) { return s.width >= MIN_SIDE && s.height >= MIN_SIDE && s.width <= MAX_SIDE && s.height <= MAX_SIDE; }
} // namespace

PixelSize RememberedWindowSize(PrefStore& prefs, PixelSize display)
{
    const PixelSize s{prefs.GetInt("WindowWidth", 0), prefs.GetInt("WindowHeight", 0)};
    // Zero is the fallback for a missing key, so a store without a size takes the default
    // silently. With one side missing, 540x0 say, the range check below refuses it and a warning
    // is logged.
    if (s.width == 0 && s.height == 0) return DEFAULT_WINDOW;
    // A display side of zero or less means the display is unknown and rules nothing out. Otherwise
    // both sides must fit: 540x960 on a 1920x900 display is refused for its height.
    const bool fits = display.width <= 0 || display.height <= 0 || (s.width <= display.width && s.height <= display.height);
    if (!Usable(s) || !fits) {
        Log::Warn("the remembered window size ", s.width, "x", s.height, " is not usable here; the window opens at ",
                  DEFAULT_WINDOW.width, "x", DEFAULT_WINDOW.height);
        return DEFAULT_WINDOW;
    }
    return s;
}

void RememberWindowSize(PrefStore& prefs, PixelSize size)
{
    if (!Usable(size)) return;
    if (prefs.GetInt("WindowWidth", 0) == size.width && prefs.GetInt("WindowHeight", 0) == size.height) return;
    // Width and height only make sense as a pair: a new width beside an old height could pass the
    // range check as a size the window never had. The transaction spans both writes and ends with
    // the function.
    PrefStore::Transaction both(prefs);
    prefs.SetInt("WindowWidth", size.width);
    prefs.SetInt("WindowHeight", size.height);
}

SafeInsets RememberedSafeArea(PrefStore& prefs)
{
    const std::string text = prefs.GetString("SafeArea", "");
    SafeInsets in;
    if (!text.empty() && !ParseSafeInsets(text, in)) {
        Log::Warn("the remembered safe area '", text, "' is not TOP,BOTTOM[,LEFT,RIGHT]; none is kept clear");
        // Returns fresh insets, not `in`, so nothing a failed parse may have left there gets out.
        return {};
    }
    return in;
}

void RememberSafeArea(PrefStore& prefs, const SafeInsets& in)
{
    // The order must stay top, bottom, left, right, as the reader expects it; all four are written
    // even when the sides are zero.
    prefs.SetString("SafeArea", std::to_string(in.top) + "," + std::to_string(in.bottom) + "," + std::to_string(in.left) + "," +
                                    std::to_string(in.right));
}

} // namespace qm::app
