/*
 * Lays out rich text at the pixel density it will be shown at and draws it aligned in the label's
 * rectangle. Submit finds the density, Measure chooses the font size, and LayoutAt builds the
 * block. Layout sizes are in pixels; LayoutAt also sets unitsPerPx_, which turns them into canvas
 * units, so the factor is valid only for the layout built last.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Drawable.h"
#include "engine/scene/Node.h"

namespace qm {

const TextLayout& UILabel::LayoutAt(float size, float pixelsPerUnit, Vec2 box)
{
    // Rounds to an even pixel size between 6 and 256. Size 48 at 0.7 pixels per unit gives 34, and
    // unitsPerPx_ becomes 48/34, so the text still measures 48 units.
    const int px = std::clamp(static_cast<int>(std::lround(size * pixelsPerUnit / 2)) * 2, 6, 256);
    unitsPerPx_ = size / static_cast<float>(px);
    TextStyle style;
    style.font = font;
    style.pixelSize = px;
    // A width of 0 means no wrapping here, hence the minimum of one unit for an empty box.
    style.maxWidth = wrap ? std::max(box.x, 1.0f) / unitsPerPx_ : 0;
    style.align = alignment;
    style.lineSpacing = lineSpacing;
    style.outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth / unitsPerPx_))) : 0;
    // <size=N> is in the label's own font-size units, and shrinks with it when the label fits itself.
    style.sizeUnit = static_cast<float>(px) / std::max(fontSize, 1.0f);
    drawnSize_ = size;
    return block_.Build(text, style);
}

const TextLayout& UILabel::Measure(float pixelsPerUnit)
{
    const Vec2 box = Rect().Size();
    const FitKey key{text, font, fontSize, minFontSize, pixelsPerUnit, lineSpacing, outlineWidth, box, wrap, autoSize, alignment};
    // A matching key skips the search, not the build. Anything that affects the fit must be in the
    // key, or a change to it would keep the old size.
    if (key == fitKey_) return LayoutAt(drawnSize_, pixelsPerUnit, box);
    fitKey_ = key;
    float size = std::max(fontSize, 1.0f);
    for (;;) {
        const TextLayout& layout = LayoutAt(size, pixelsPerUnit, box);
        const bool fits = layout.Width() * unitsPerPx_ <= box.x + 0.5f && layout.Height() * unitsPerPx_ <= box.y + 0.5f;
        // Each round takes off 8 percent: 48, 44.16, 40.63 and so on, ending exactly at
        // minFontSize. Text that still does not fit there is returned as it is.
        if (!autoSize || fits || size <= minFontSize) return layout;
        size = std::max(minFontSize, size * 0.92f);
    }
}

void UILabel::Submit(DrawContext& dc)
{
    if (text.empty() || fontSize <= 0) return;
    const Rgba c = DrawColor();
    if (c.a <= 0) return;
    const Affine2D m = WorldMatrix(node());
    // Node scale counts towards the density, so a label whose scale is being animated changes the
    // key and is fitted again.
    const float scaleY = std::sqrt(m.b * m.b + m.e * m.e);
    const TextLayout& layout = Measure(dc.PixelsPerUnit() * std::max(scaleY, 1e-3f));
    const UIRect r = Rect();
    const float W = layout.Width() * unitsPerPx_, H = layout.Height() * unitsPerPx_;
    // The block is as wide as its widest line; its lines are aligned inside it by the layout.
    float x = r.min.x;
    if (alignment == TextAlign::Center) x = r.Center().x - W * 0.5f;
    else if (alignment == TextAlign::Right) x = r.max.x - W;
    float y = r.max.y;
    if (verticalAlignment == VerticalAlign::Middle) y = r.Center().y + H * 0.5f;
    else if (verticalAlignment == VerticalAlign::Bottom) y = r.min.y + H;
    block_.Emit(dc, m, {x, y}, unitsPerPx_, c, outlineColor, iconAtlas);
}

void UILabel::Describe(FieldTable<UILabel>& f)
{
    f.Base<Graphic>()
        .Field("text", &UILabel::text)
        .Field("font", &UILabel::font)
        .Field("fontSize", &UILabel::fontSize)
        .Field("alignment", &UILabel::alignment)
        .Field("verticalAlignment", &UILabel::verticalAlignment)
        .Field("wrap", &UILabel::wrap)
        .Field("lineSpacing", &UILabel::lineSpacing)
        .Field("autoSize", &UILabel::autoSize)
        .Field("minFontSize", &UILabel::minFontSize)
        .Field("outlineColor", &UILabel::outlineColor)
        .Field("outlineWidth", &UILabel::outlineWidth)
        .Field("iconAtlas", &UILabel::iconAtlas);
}

QM_COMPONENT(UILabel)

} // namespace qm
