#pragma once
// ScreenLayout: the shape of the screen a scene is shown on, and the parts of it
// that the system covers (notches, rounded corners, a gesture bar).
//
// Every camera fills the whole screen and every interface canvas is laid out on
// it: nothing is letterboxed. Cameras, canvases and the pointer mapping all read
// the screen from here, so they agree at once when it changes (a window resized,
// a phone turned). The window loop sets it before each frame; the renderer sets
// it to its output's size when it draws; headless runs keep the 1080 × 1920
// reference screen unless they set another.
//
// The game's play area has a fixed shape (PLAY_ASPECT, 9:16): on screens taller
// than that the world cameras show it at the screen's full width and more above
// and below; on wider screens at the full height and more at the sides
// (`WorldFit`). With safe-area insets it is kept clear of them as well, centred
// on the screen, so no pin ever lies under a notch or a rounded corner.
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/scene/SceneSystem.h"

namespace qm {

/// Pixels of the screen's edges that the system covers or that fingers cannot use well.
struct SafeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const SafeInsets&) const = default;
};

class ScreenLayout final : public SceneSystem {
public:
    static constexpr PixelSize REFERENCE{1080, 1920};
    static constexpr float PLAY_ASPECT = 9.0f / 16.0f;

    /// Screen pixels. A size of zero or less in either direction is ignored.
    void SetSize(PixelSize size);
    PixelSize Size() const { return size_; }
    /// The whole screen as a rectangle (origin bottom-left).
    PixelRect Rect() const { return {0, 0, size_.width, size_.height}; }
    float Aspect() const { return static_cast<float>(size_.width) / static_cast<float>(size_.height); }

    /// Insets are kept within the screen (each at most a third of its side).
    void SetSafeInsets(SafeInsets insets);
    SafeInsets Insets() const { return insets_; }

    /// How many times the world view is taller than the play area (1 on screens as wide as
    /// 9:16 or wider and without insets, more on taller ones): a world camera's size at rest
    /// is its size at the reference times this. The play area, centred, fits inside the screen
    /// less twice the larger inset of each pair of opposite edges.
    float WorldFit() const;

    /// Changes every time the size or the insets change (for code that caches a layout).
    unsigned Generation() const { return generation_; }

    /// The scene's layout (made on first use).
    static ScreenLayout& Of(Scene& scene);
    /// The scene's layout, or nullptr when nothing has asked for one (the reference screen then).
    static const ScreenLayout* Find(const Scene& scene);

private:
    PixelSize size_ = REFERENCE;
    SafeInsets insets_;
    unsigned generation_ = 0;
};

/// A shape of screen the game is laid out for and checked at.
struct ScreenShape {
    const char* name; ///< "9:19.5"
    PixelSize size;
};
/// The reference first, then tall phones, a tablet and a desktop window.
inline constexpr ScreenShape SCREEN_SHAPES[] = {
    {"9:16", {1080, 1920}}, {"9:19.5", {1080, 2340}}, {"9:21", {1080, 2520}}, {"3:4", {1440, 1920}}, {"16:9", {1920, 1080}},
};

/// Parses "TOP,BOTTOM" or "TOP,BOTTOM,LEFT,RIGHT" (pixels, 0 to 10000). False when the text is not that.
bool ParseSafeInsets(const std::string& text, SafeInsets& out);

} // namespace qm
