#include "engine/render/Label.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace qm {

void Label::Submit(DrawContext& dc)
{
    if (text.empty() || fontSize <= 0) return;
    const Affine2D m = WorldMatrix(node());
    // Raster at the size the text covers on screen (object scale included), in steps of 2 px.
    const float scaleY = std::sqrt(m.b * m.b + m.e * m.e);
    const float wantPx = fontSize * scaleY * dc.PixelsPerUnit();
    const int px = std::clamp(static_cast<int>(std::lround(wantPx / 2)) * 2, 6, 256);
    const float unitsPerPx = fontSize / static_cast<float>(px);
    const int outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth / unitsPerPx))) : 0;
    const float widthPx = maxWidth > 0 ? maxWidth / unitsPerPx : 0;
    GlyphCache& cache = GlyphCache::Shared();
    if (px != builtPx_ || text != builtText_ || font != builtFont_ || outlinePx != builtOutline_ || widthPx != builtWidth_ ||
        lineSpacing != builtSpacing_ || alignment != builtAlign_ || cache.Generation() != builtGeneration_) {
        TextStyle style;
        style.font = font;
        style.pixelSize = px;
        style.maxWidth = widthPx;
        style.align = alignment;
        style.lineSpacing = lineSpacing;
        style.outline = outlinePx;
        layout_.Build(text, style, cache);
        builtText_ = text, builtFont_ = font, builtPx_ = px, builtOutline_ = outlinePx, builtWidth_ = widthPx;
        builtSpacing_ = lineSpacing, builtAlign_ = alignment, builtGeneration_ = cache.Generation();
    }
    const float W = layout_.Width(), H = layout_.Height();
    const float aw = static_cast<float>(cache.Pixels().width), ah = static_cast<float>(cache.Pixels().height);
    std::shared_ptr<const SpriteAtlas> icons;
    auto toWorld = [&](float x, float y) { return m.Apply({(x - pivot.x * W) * unitsPerPx, (H * (1 - pivot.y) - y) * unitsPerPx}); };
    for (const TextQuad& q : layout_.Quads()) {
        const Vec2 c[4] = {toWorld(q.x, q.y + q.h), toWorld(q.x + q.w, q.y + q.h), toWorld(q.x + q.w, q.y), toWorld(q.x, q.y)};
        if (q.kind == TextQuad::ICON) {
            if (!icons) icons = SpriteAtlas::Load(iconAtlas);
            if (!icons) continue;
            const int idx = icons->Find(std::to_string(q.icon));
            if (idx < 0) continue;
            const SpriteFrame& f = icons->Frames()[static_cast<std::size_t>(idx)];
            const float iw = static_cast<float>(icons->Width()), ih = static_cast<float>(icons->Height());
            const UvRect uv{static_cast<float>(f.x) / iw, static_cast<float>(f.y) / ih, static_cast<float>(f.x + f.w) / iw,
                            static_cast<float>(f.y + f.h) / ih};
            dc.Quad(*icons, c, uv, {1, 1, 1, color.a});
            continue;
        }
        const UvRect uv{static_cast<float>(q.glyph.x) / aw, static_cast<float>(q.glyph.y) / ah,
                        static_cast<float>(q.glyph.x + q.glyph.w) / aw, static_cast<float>(q.glyph.y + q.glyph.h) / ah};
        Rgba tint = q.kind == TextQuad::OUTLINE ? outlineColor : (q.tinted ? q.color : color);
        if (q.kind != TextQuad::OUTLINE && q.tinted) tint.a *= color.a;
        dc.GlyphQuad(c, uv, tint);
    }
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
