/*
 * Turns a sprite and a rectangle into textured quads for the draw context. Submit makes the checks
 * every image type shares, works out colour, matrix and rectangle once, then emits one quad or
 * hands over to the sliced or filled path. Positions stay in the node's own space, with y going
 * up, until the matrix is applied as a quad is emitted. Atlas v goes down instead, so each path
 * pairs the rectangle's lower edge with the larger v. Nothing is kept between calls.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"

namespace qm {
namespace {
struct FrameUv {
    float u0, v0, u1, v1; // v0 the top row of the frame in the atlas
};

// Divides the frame's pixel edges by the atlas size: x 32 and width 64 in an atlas 256 wide give u
// from 0.125 to 0.375. The sprite must be set, because its atlas is dereferenced; Submit returns
// early without one.
FrameUv UvOf(const Sprite& s)
{
    const SpriteFrame& f = s.Frame();
    const float aw = static_cast<float>(s.Atlas()->Width()), ah = static_cast<float>(s.Atlas()->Height());
    return {static_cast<float>(f.x) / aw, static_cast<float>(f.y) / ah, static_cast<float>(f.x + f.w) / aw,
            static_cast<float>(f.y + f.h) / ah};
}

void Emit(DrawContext& dc, const SpriteAtlas& atlas, const Affine2D& m, Vec2 lo, Vec2 hi, const UvRect& uv, Rgba c)
{
    // Corners run lower left, lower right, upper right, upper left. All four go through the
    // matrix, so a rotated or skewed element keeps its shape.
    const Vec2 q[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
    dc.Quad(atlas, q, uv, c);
}

/// The point of the square [-1, 1]² boundary in direction `deg`, measured clockwise from twelve o'clock.
Vec2 Boundary(float deg)
{
    const float rad = deg * 3.14159265358979f / 180.0f;
    const Vec2 d{std::sin(rad), std::cos(rad)};
    // Dividing by the larger component pushes the unit vector out to the square's edge: 45 degrees
    // gives (1, 1), 30 degrees gives about (0.577, 1). The divisor is at least about 0.707, so it
    // cannot be zero.
    const float k = std::max(std::fabs(d.x), std::fabs(d.y));
    return {d.x / k, d.y / k};
}
} // namespace

void UIImage::SetNativeSize()
{
    auto* rt = GetComponent<RectTransform>();
    if (!sprite || !rt) return;
    // Stretched anchors of 0 and 1 both become 0.5, which leaves sizeDelta alone to set the size.
    const Vec2 mid = (rt->anchorMin + rt->anchorMax) * 0.5f;
    rt->anchorMin = rt->anchorMax = mid;
    rt->sizeDelta = {static_cast<float>(sprite.Frame().w), static_cast<float>(sprite.Frame().h)};
}

void UIImage::Submit(DrawContext& dc)
{
    if (!sprite) return;
    const Rgba c = DrawColor();
    if (c.a <= 0) return;
    const Affine2D m = WorldMatrix(node());
    UIRect r = Rect();
    if (preserveAspect && type != ImageType::Sliced) {
        const SpriteFrame& f = sprite.Frame();
        const float aspect = f.h > 0 ? static_cast<float>(f.w) / static_cast<float>(f.h) : 1;
        Vec2 size = r.Size();
        // Only the side that is too long is shortened, so the result stays inside the rectangle. A
        // square frame in 200 x 100 becomes 100 x 100, centred.
        if (size.x > size.y * aspect) size.x = size.y * aspect;
        else size.y = size.x / aspect;
        const Vec2 mid = r.Center();
        r = {mid - size * 0.5f, mid + size * 0.5f};
    }
    if (type == ImageType::Sliced) return SubmitSliced(dc, m, r, c);
    if (type == ImageType::Filled) return SubmitFilled(dc, m, r, c);
    const FrameUv uv = UvOf(sprite);
    Emit(dc, *sprite.Atlas(), m, r.min, r.max, {uv.u0, uv.v0, uv.u1, uv.v1}, c);
}

void UIImage::SubmitSliced(DrawContext& dc, const Affine2D& m, const UIRect& r, Rgba c)
{
    const SpriteFrame& f = sprite.Frame();
    const FrameUv uv = UvOf(sprite);
    const float aw = static_cast<float>(sprite.Atlas()->Width()), ah = static_cast<float>(sprite.Atlas()->Height());
    const Vec2 size = r.Size();
    // A negative scale counts as 0, which empties the border cells and leaves the middle of the
    // sprite to fill the rectangle.
    const float k = std::max(borderScale, 0.0f);
    float bl = f.border[0] * k, bb = f.border[1] * k, br = f.border[2] * k, bt = f.border[3] * k;
    // Borders that do not fit shrink together, so the corners stay round rather than overlapping.
    if (bl + br > size.x && bl + br > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving no middle
        // column.
        const float s = size.x / (bl + br);
        bl *= s, br *= s;
    }
    if (bb + bt > size.y && bb + bt > 0) {
        const float s = size.y / (bb + bt);
        bb *= s, bt *= s;
    }
    const float xs[4] = {r.min.x, r.min.x + bl, r.max.x - br, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + bb, r.max.y - bt, r.max.y};
    // The texture cuts use the unscaled borders: borderScale changes how large a border is drawn,
    // not which pixels belong to it.
    const float us[4] = {uv.u0, uv.u0 + f.border[0] / aw, uv.u1 - f.border[2] / aw, uv.u1};
    const float vs[4] = {uv.v1, uv.v1 - f.border[1] / ah, uv.v0 + f.border[3] / ah, uv.v0}; // bottom-up
    for (int row = 0; row < 3; ++row) {
        if (ys[row + 1] - ys[row] <= 0) continue;
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0) continue;
            const UvRect piece{us[col], vs[row + 1], us[col + 1], vs[row]};
            Emit(dc, *sprite.Atlas(), m, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, piece, c);
        }
    }
}

void UIImage::SubmitFilled(DrawContext& dc, const Affine2D& m, const UIRect& r, Rgba c)
{
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const FrameUv uv = UvOf(sprite);
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vec2 lo = r.min, hi = r.max;
        UvRect t{uv.u0, uv.v0, uv.u1, uv.v1};
        if (fillMethod == FillMethod::Horizontal) {
            const float w = (hi.x - lo.x) * amount, tw = (uv.u1 - uv.u0) * amount;
            // Position and texture are cut by the same share, so the picture is uncovered rather
            // than squeezed. With 0.25 of a rectangle from 0 to 200 and origin 1, lo.x becomes 150
            // and the last quarter of the frame shows.
            if (fillOrigin == 1) lo.x = hi.x - w, t.u0 = uv.u1 - tw;
            else hi.x = lo.x + w, t.u1 = uv.u0 + tw;
        } else {
            const float h = (hi.y - lo.y) * amount, th = (uv.v1 - uv.v0) * amount;
            if (fillOrigin == 1) lo.y = hi.y - h, t.v1 = uv.v0 + th;
            else hi.y = lo.y + h, t.v0 = uv.v1 - th;
        }
        Emit(dc, *sprite.Atlas(), m, lo, hi, t, c);
        return;
    }
    // Radial: up to eight triangles, one per eighth of the square's outline (each a straight edge).
    const Vec2 mid = r.Center(), half = r.Size() * 0.5f;
    const float sweep = 360.0f * amount;
    auto place = [&](Vec2 n) {
        // Mirroring the direction before both position and texture are derived from it reverses
        // the sweep without flipping the picture.
        if (!fillClockwise) n.x = -n.x;
        const Vec2 local{mid.x + n.x * half.x, mid.y + n.y * half.y};
        const Vec2 tex{uv.u0 + (n.x + 1) * 0.5f * (uv.u1 - uv.u0), uv.v1 - (n.y + 1) * 0.5f * (uv.v1 - uv.v0)};
        return std::pair{m.Apply(local), tex};
    };
    // Steps of 45 degrees put every corner of the square on a wedge boundary, so no wedge cuts
    // across one. An amount of 0.3 sweeps 108 degrees: 0 to 45, 45 to 90, and a last wedge cut off
    // at 108.
    for (int i = 0; i < 8 && 45.0f * static_cast<float>(i) < sweep; ++i) {
        const auto [c0, t0] = place({0, 0});
        const auto [c1, t1] = place(Boundary(45.0f * static_cast<float>(i)));
        const auto [c2, t2] = place(Boundary(std::min(45.0f * static_cast<float>(i + 1), sweep)));
        // The draw call takes four corners, so the triangle repeats its last one.
        const Vec2 corners[4] = {c0, c1, c2, c2};
        const Vec2 uvs[4] = {t0, t1, t2, t2};
        dc.QuadUv(*sprite.Atlas(), corners, uvs, c);
    }
}

void UIImage::Describe(FieldTable<UIImage>& f)
{
    f.Base<Graphic>()
        .Field("sprite", &UIImage::sprite)
        .Field("imageType", &UIImage::type)
        .Field("fillMethod", &UIImage::fillMethod)
        .Field("fillOrigin", &UIImage::fillOrigin)
        .Field("fillClockwise", &UIImage::fillClockwise)
        .Field("fillAmount", &UIImage::fillAmount)
        .Field("preserveAspect", &UIImage::preserveAspect)
        .Field("borderScale", &UIImage::borderScale);
}

QM_COMPONENT(UIImage)

} // namespace qm
