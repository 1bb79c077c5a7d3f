/*
 * Draws a label by choosing a raster size in pixels, laying the text out in those pixels and
 * scaling the result back to world units. All lengths passed to the layout are therefore converted
 * with the same unitsPerPx.
 */
#include "engine/render/Label.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Node.h"

namespace qm {

void Label::Submit(DrawContext& dc)
{
    if (text.empty() || fontSize <= 0) return;
    const Affine2D m = WorldMatrix(node());
    // Raster at the size the text covers on screen (object scale included), in steps of 2 px.
    const float scaleY = std::sqrt(m.b * m.b + m.e * m.e);
    const float wantPx = fontSize * scaleY * dc.PixelsPerUnit();
    // With fontSize 0.4, scale 1 and 100 pixels per unit this gives 40 px and 0.01 units per
    // pixel; 41.5 would give 42. When the clamp bites, unitsPerPx follows px, so the block keeps
    // its world size.
    const int px = std::clamp(static_cast<int>(std::lround(wantPx / 2)) * 2, 6, 256);
    const float unitsPerPx = fontSize / static_cast<float>(px);
    const int outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth / unitsPerPx))) : 0;
    const float widthPx = maxWidth > 0 ? maxWidth / unitsPerPx : 0;
    TextStyle style;
    style.font = font;
    style.pixelSize = px;
    style.maxWidth = widthPx;
    style.align = alignment;
    style.lineSpacing = lineSpacing;
    style.outline = outlinePx;
    style.sizeUnit = 1 / unitsPerPx;
    const TextLayout& layout = block_.Build(text, style);
    const float W = layout.Width(), H = layout.Height();
    // The origin is the block's top-left corner: 200x50 px at 0.01 with a centred pivot gives (-1,
    // 0.25). Object scale isn't in unitsPerPx because m applies it.
    block_.Emit(dc, m, {-pivot.x * W * unitsPerPx, H * (1 - pivot.y) * unitsPerPx}, unitsPerPx, color, outlineColor, iconAtlas);
}

void Label::Describe(FieldTable<Label>& f)
{
    f.Base<Drawable>()
        .Field("text", &Label::text)
        .Field("font", &Label::font)
        .Field("fontSize", &Label::fontSize)
        .Field("color", &Label::color)
        .Field("alignment", &Label::alignment)
        .Field("pivot", &Label::pivot)
        .Field("maxWidth", &Label::maxWidth)
        .Field("lineSpacing", &Label::lineSpacing)
        .Field("outlineColor", &Label::outlineColor)
        .Field("outlineWidth", &Label::outlineWidth)
        .Field("iconAtlas", &Label::iconAtlas);
}

QM_COMPONENT(Label)

} // namespace qm
