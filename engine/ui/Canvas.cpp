/*
 * Fits the canvas to the view, lays the tree below it out and converts between output pixels,
 * world units and clip space. SetViewRect passes a changed view to Resize, which derives `scale_`
 * and `size_`; the layout and both conversions read these.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/UISystem.h"

namespace qm {
namespace {
// Works from the parent down, because a child is placed in the rectangle its parent has just been
// given. An inactive child is skipped with its whole subtree.
void LayoutChildren(Node& n, const UIRect& rect)
{
    // The grid goes first: it writes the anchors and positions that the children's own Layout
    // calls read below.
    if (auto* grid = n.object().GetComponent<GridLayout>(); grid && grid->enabled()) grid->Arrange(rect);
    for (Node* child : n.Children()) {
        SceneObject& o = child->object();
        if (!o.activeSelf()) continue;
        if (auto* rt = o.GetComponent<RectTransform>()) {
            rt->Layout(rect);
            LayoutChildren(*child, rt->rect());
        } else {
            const Vec3 p = child->LocalPosition();
            LayoutChildren(*child, {rect.min - Vec2{p.x, p.y}, rect.max - Vec2{p.x, p.y}});
        }
    }
}
} // namespace

void Canvas::OnEnable()
{
    Resize();
    scene().System<UISystem>().Add(*this);
}

void Canvas::OnDisable()
{
    if (auto* ui = scene().FindSystem<UISystem>()) ui->Remove(*this);
}

void Canvas::Resize()
{
    const float rw = std::max(referenceResolution.x, 1.0f), rh = std::max(referenceResolution.y, 1.0f);
    const float vw = static_cast<float>(std::max(view_.width, 1)), vh = static_cast<float>(std::max(view_.height, 1));
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms treats halving and doubling alike. A 540 × 1920 view on a 1080 × 1920
    // reference has ratios 0.5 and 1; at match 0.5 the scale is 2^-0.5, about 0.707.
    scale_ = std::exp2(std::log2(vw / rw) * (1 - m) + std::log2(vh / rh) * m);
    size_ = {vw / scale_, vh / scale_};
}

void Canvas::SetViewRect(PixelRect view)
{
    if (!(view == view_)) {
        view_ = view;
        Resize();
    }
    // Runs even for an unchanged view, since elements may have moved since the last layout.
    Layout();
}

UIRect Canvas::WorldRect() const
{
    const Vec3 p = node().Position();
    const Vec2 c{p.x, p.y};
    return {c - size_ * 0.5f, c + size_ * 0.5f};
}

Vec2 Canvas::OutputToWorld(Vec2 px) const
{
    const UIRect r = WorldRect();
    return r.min + Vec2{(px.x - static_cast<float>(view_.x)) / scale_, (px.y - static_cast<float>(view_.y)) / scale_};
}

Affine2D Canvas::WorldToClip() const
{
    const UIRect r = WorldRect();
    const Vec2 c = r.Center(), s = r.Size();
    Affine2D m;
    // Maps the canvas's centre to 0 and its edges to -1 and 1.
    m.a = 2 / s.x;
    m.e = 2 / s.y;
    m.c = -c.x * m.a;
    m.f = -c.y * m.e;
    return m;
}

void Canvas::Layout()
{
    const Vec2 half = size_ * 0.5f;
    LayoutChildren(node(), {-half, half});
}

void Canvas::Describe(FieldTable<Canvas>& f)
{
    f.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::overlayOrder);
}

QM_COMPONENT(Canvas)

} // namespace qm
