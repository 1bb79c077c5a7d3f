#pragma once
// TextBlock: a laid-out piece of rich text that is rebuilt only when its text,
// style or the glyph atlas changed, and drawn as quads through a DrawContext.
// Shared by the world Label and the interface label.
#include <cstdint>
#include <string>

#include "engine/render/Affine2D.h"
#include "engine/render/TextLayout.h"

namespace qm {

class DrawContext;

class TextBlock {
public:
    /// The layout of `text` in `style`, rebuilt when either (or the shared glyph atlas) changed.
    const TextLayout& Build(const std::string& text, const TextStyle& style);
    const TextLayout& Layout() const { return layout_; }

    /// Draws the last layout. `toLocal` maps layout pixels (y down from the block's top-left) into the
    /// drawable's local space: local = topLeft + (x, -y) * unitsPerPx; `m` maps local to world.
    /// Glyphs take `color` (or their <color> tag, faded by `color`'s alpha), outlines `outline`,
    /// icons of <sprite=N> are sprite "N" of atlas `iconAtlas`, drawn white at `color`'s alpha.
    void Emit(DrawContext& dc, const Affine2D& m, Vec2 topLeft, float unitsPerPx, Rgba color, Rgba outline,
              const std::string& iconAtlas) const;

private:
    TextLayout layout_;
    std::string builtText_;
    TextStyle builtStyle_;
    std::uint64_t builtGeneration_ = 0;
    bool built_ = false;
};

} // namespace qm
