/*
 * Turns a sprite's pixel rectangle into world-space quads. Submit lays the rectangle out around
 * the pivot in local units, pixels divided by pixels per unit, and maps it through the node's
 * world matrix, as one quad for a simple sprite or up to nine for a sliced one. LocalBounds
 * computes the same rectangle without the node, so the size, pivot and flip rules in the two
 * methods have to change together.
 */
#include "engine/render/SpriteView.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace qm {
namespace {
// The corners go counter-clockwise from the bottom-left, the order in which the texture rectangle
// is assigned to them.
void Emit(DrawContext& dc, const SpriteAtlas& atlas, const Affine2D& m, float x0, float y0, float x1, float y1,
          const UvRect& uv, Rgba color)
{
    const Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    dc.Quad(atlas, c, uv, color);
}
} // namespace

void SpriteView::LocalBounds(Vec2& lo, Vec2& hi) const
{
    lo = hi = {};
    if (!sprite) return;
    const SpriteFrame& fr = sprite.Frame();
    const float ppu = sprite.Atlas()->PixelsPerUnit();
    // Only the sliced mode reads `size`, and a negative size counts as zero.
    const float w = drawMode == SpriteDrawMode::Simple ? static_cast<float>(fr.w) / ppu : std::max(size.x, 0.0f);
    const float h = drawMode == SpriteDrawMode::Simple ? static_cast<float>(fr.h) / ppu : std::max(size.y, 0.0f);
    // The pivot is the local origin. A 100x50 pixel frame at 100 pixels per unit with pivot (0.5,
    // 0) spans (-0.5, 0) to (0.5, 0.5).
    lo = {-fr.pivot.x * w, -fr.pivot.y * h};
    hi = lo + Vec2{w, h};
    // Flipping mirrors about the pivot.
    if (flipX) std::swap(lo.x, hi.x), lo.x = -lo.x, hi.x = -hi.x;
    // Swapping before negating keeps lo below hi: a range of -1..3 becomes -3..1.
    if (flipY) std::swap(lo.y, hi.y), lo.y = -lo.y, hi.y = -hi.y;
}

void SpriteView::Submit(DrawContext& dc)
{
    if (!sprite || color.a <= 0) return;
    const SpriteAtlas& atlas = *sprite.Atlas();
    const SpriteFrame& fr = sprite.Frame();
    const float ppu = atlas.PixelsPerUnit();
    const float aw = static_cast<float>(atlas.Width()), ah = static_cast<float>(atlas.Height());
    Affine2D m = WorldMatrix(node());
    // Flipping mirrors about the pivot.
    if (flipX) m.a = -m.a, m.d = -m.d;
    // b and e are the factors of local y, so negating them mirrors before the node's own transform
    // applies; c and f stay, which leaves the pivot where it was.
    if (flipY) m.b = -m.b, m.e = -m.e;

    const float w = static_cast<float>(fr.w) / ppu, h = static_cast<float>(fr.h) / ppu;
    if (drawMode == SpriteDrawMode::Simple) {
        const float x0 = -fr.pivot.x * w, y0 = -fr.pivot.y * h;
        const UvRect uv{static_cast<float>(fr.x) / aw, static_cast<float>(fr.y) / ah, static_cast<float>(fr.x + fr.w) / aw,
                        static_cast<float>(fr.y + fr.h) / ah};
        Emit(dc, atlas, m, x0, y0, x0 + w, y0 + h, uv, color);
        return;
    }
    // Sliced: three columns and three rows; borders keep their native size (shrunk if the
    // requested size is smaller than both borders together).
    const float W = std::max(size.x, 0.0f), H = std::max(size.y, 0.0f);
    float bl = fr.border[0] / ppu, bb = fr.border[1] / ppu, br = fr.border[2] / ppu, bt = fr.border[3] / ppu;
    // Both borders shrink by one factor so that they meet instead of overlapping. Borders 0.3 and
    // 0.1 in a width of 0.2 give k = 0.5, so 0.15 and 0.05, with nothing left for the middle
    // column.
    if (bl + br > W && bl + br > 0) {
        const float k = W / (bl + br);
        bl *= k, br *= k;
    }
    if (bb + bt > H && bb + bt > 0) {
        const float k = H / (bb + bt);
        bb *= k, bt *= k;
    }
    const float ox = -fr.pivot.x * W, oy = -fr.pivot.y * H;
    const float xs[4] = {ox, ox + bl, ox + W - br, ox + W};
    const float ys[4] = {oy, oy + bb, oy + H - bt, oy + H};
    // Texture coordinates: v grows downwards in the atlas, rows go bottom-up here.
    const float us[4] = {static_cast<float>(fr.x) / aw, (static_cast<float>(fr.x) + fr.border[0]) / aw,
                         (static_cast<float>(fr.x + fr.w) - fr.border[2]) / aw, static_cast<float>(fr.x + fr.w) / aw};
    // These use the unshrunk border pixels, so a border that had to shrink is squeezed, not
    // cropped.
    const float vs[4] = {static_cast<float>(fr.y + fr.h) / ah, (static_cast<float>(fr.y + fr.h) - fr.border[1]) / ah,
                         (static_cast<float>(fr.y) + fr.border[3]) / ah, static_cast<float>(fr.y) / ah};
    for (int row = 0; row < 3; ++row) {
        // A missing border or a used-up middle has no extent and costs no quad.
        if (ys[row + 1] - ys[row] <= 0) continue;
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0) continue;
            // vs[row] is the lower edge of the row and so the larger v, which is why it goes in as
            // v1.
            const UvRect uv{us[col], vs[row + 1], us[col + 1], vs[row]};
            Emit(dc, atlas, m, xs[col], ys[row], xs[col + 1], ys[row + 1], uv, color);
        }
    }
}

void SpriteView::Describe(FieldTable<SpriteView>& f)
{
    f.Base<Drawable>()
        .Field("sprite", &SpriteView::sprite)
        .Field("color", &SpriteView::color)
        .Field("flipX", &SpriteView::flipX)
        .Field("flipY", &SpriteView::flipY)
        .Field("drawMode", &SpriteView::drawMode)
        .Field("size", &SpriteView::size)
        .Range(0, 10000);
}

QM_COMPONENT(SpriteView)

} // namespace qm
