/*
 * Keeps a text layout between frames and turns its pixel quads into world-space draws. Build lays
 * the text out again only when an input changed; Emit draws what the last Build left and takes
 * transform, base colours and icon atlas as arguments, so these can change without a new layout.
 * Glyph quads refer to places in the shared glyph cache, so Build should run before Emit to catch
 * a new cache generation.
 */
#include "engine/render/TextBlock.h"

#include <memory>

#include "engine/render/Drawable.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/SpriteAtlas.h"

namespace qm {

const TextLayout& TextBlock::Build(const std::string& text, const TextStyle& style)
{
    GlyphCache& cache = GlyphCache::Shared();
    // built_ is needed because empty text in a default style would otherwise match the initial
    // members and skip the first layout.
    if (!built_ || text != builtText_ || !(style == builtStyle_) || cache.Generation() != builtGeneration_) {
        layout_.Build(text, style, cache);
        builtText_ = text;
        builtStyle_ = style;
        builtGeneration_ = cache.Generation();
        built_ = true;
    }
    return layout_;
}

void TextBlock::Emit(DrawContext& dc, const Affine2D& m, Vec2 topLeft, float unitsPerPx, Rgba color, Rgba outline,
                     const std::string& iconAtlas) const
{
    const GlyphCache& cache = GlyphCache::Shared();
    const float aw = static_cast<float>(cache.Pixels().width), ah = static_cast<float>(cache.Pixels().height);
    std::shared_ptr<const SpriteAtlas> icons;
    // With topLeft (-1, 2) and 0.01 units per pixel, layout point (50, 20) lands at local (-0.5,
    // 1.8).
    auto toWorld = [&](float x, float y) { return m.Apply({topLeft.x + x * unitsPerPx, topLeft.y - y * unitsPerPx}); };
    for (const TextQuad& q : layout_.Quads()) {
        const Vec2 c[4] = {toWorld(q.x, q.y + q.h), toWorld(q.x + q.w, q.y + q.h), toWorld(q.x + q.w, q.y), toWorld(q.x, q.y)};
        if (q.kind == TextQuad::ICON) {
            // Loaded at the first icon, so text without icons needs no atlas. A missing atlas or
            // sprite skips the drawing, but the icon's room stays in the line.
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
        Rgba tint = q.kind == TextQuad::OUTLINE ? Rgba{outline.r, outline.g, outline.b, outline.a * color.a}
                                                : (q.tinted ? q.color : color);
        // An untinted glyph already carries color's alpha; multiplying it again would fade it
        // twice.
        if (q.kind != TextQuad::OUTLINE && q.tinted) tint.a *= color.a;
        dc.GlyphQuad(c, uv, tint);
    }
}

} // namespace qm
