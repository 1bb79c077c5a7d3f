/*
 * Fits a user interface drawn for a reference resolution into a rectangle of screen pixels. Resize
 * derives two values from the view and its insets: scale_, the pixels per canvas unit, and size_,
 * the view measured in those units. Layout passes hand rectangles down the node tree, and the
 * conversion methods use the same two values to go between pixels, world and clip space.
 * FollowScreen must therefore run before layout if the screen may have changed.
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
// `safe`: the canvas's safe area in the same space as `rect` (a node's local space).
void LayoutChildren(Node& n, const UIRect& rect, const UIRect& safe)
{
    // Arranged before the loop, so what the grid sets on the children is in place when they are
    // laid out.
    if (auto* grid = n.object().GetComponent<GridLayout>(); grid && grid->enabled()) grid->Arrange(rect);
    for (Node* child : n.Children()) {
        SceneObject& o = child->object();
        if (!o.activeSelf()) continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (rt) rt->Layout(rt->safeArea ? safe : rect);
        // Read after Layout, so the offset matches where the child ends up. With the safe area's
        // left edge at -90 and the child at x = 30, that edge is at -120 for the child.
        const Vec3 p = child->LocalPosition();
        const Vec2 at{p.x, p.y};
        const UIRect childSafe{safe.min - at, safe.max - at};
        // A child without a RectTransform passes its parent's rectangle on, shifted into its own
        // space.
        if (rt) LayoutChildren(*child, rt->rect(), childSafe);
        else LayoutChildren(*child, {rect.min - at, rect.max - at}, childSafe);
    }
}
} // namespace

void Canvas::OnEnable()
{
    FollowScreen();
    // FollowScreen resizes only on a change, so this call makes sure the template's settings are
    // applied.
    Resize();
    scene().System<UISystem>().Add(*this);
}

void Canvas::OnDisable()
{
    // FindSystem, because System would create the UI system if it were not there.
    if (auto* ui = scene().FindSystem<UISystem>()) ui->Remove(*this);
}

void Canvas::Resize()
{
    // The lower bounds of 1 keep the divisions and logarithms below finite.
    const float rw = std::max(referenceResolution.x, 1.0f), rh = std::max(referenceResolution.y, 1.0f);
    const float vw = static_cast<float>(std::max(view_.width, 1)), vh = static_cast<float>(std::max(view_.height, 1));
    if (expand) {
        const float sw = std::max(vw - static_cast<float>(insets_.left + insets_.right), 1.0f);
        const float sh = std::max(vh - static_cast<float>(insets_.top + insets_.bottom), 1.0f);
        // The smaller ratio lets the whole reference area fit inside the insets.
        scale_ = std::min(sw / rw, sh / rh);
    } else {
        const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Blends the ratios as logarithms, so doubling and halving cancel out: ratios 2 and 0.5 at
        // m = 0.5 give 1, not 1.25.
        scale_ = std::exp2(std::log2(vw / rw) * (1 - m) + std::log2(vh / rh) * m);
    }
    size_ = {vw / scale_, vh / scale_};
}

void Canvas::FollowScreen()
{
    const ScreenLayout* layout = ScreenLayout::Find(scene());
    const PixelRect view = layout ? layout->Rect() : PixelRect{};
    const SafeInsets insets = layout ? layout->Insets() : SafeInsets{};
    if (!(view == view_) || !(insets == insets_)) {
        view_ = view;
        insets_ = insets;
        Resize();
    }
}

void Canvas::SetViewRect(PixelRect view)
{
    // The renderer draws over the whole screen it has just given the layout; a canvas drawn into
    // another rectangle (a test's) takes that one.
    const ScreenLayout* layout = ScreenLayout::Find(scene());
    if (layout && view == layout->Rect()) {
        FollowScreen();
    } else if (!(view == view_)) {
        view_ = view;
        Resize();
    }
    LayoutTree();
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
    // Maps the canvas edges to -1 and 1. For x from 100 to 500, a = 0.005 and c = -1.5.
    m.a = 2 / s.x;
    m.e = 2 / s.y;
    m.c = -c.x * m.a;
    m.f = -c.y * m.e;
    return m;
}

UIRect Canvas::SafeRect() const
{
    const Vec2 half = size_ * 0.5f;
    // Insets are pixels, hence the division: 60 pixels at scale 2 take off 30 units. Bottom
    // belongs to the minimum because y points up.
    return {-half + Vec2{static_cast<float>(insets_.left), static_cast<float>(insets_.bottom)} / scale_,
            half - Vec2{static_cast<float>(insets_.right), static_cast<float>(insets_.top)} / scale_};
}

Vec2 Canvas::WorldToScreenTopLeft(Vec2 world) const
{
    const UIRect r = WorldRect();
    const Vec2 out{static_cast<float>(view_.x) + (world.x - r.min.x) * scale_, static_cast<float>(view_.y) + (world.y - r.min.y) * scale_};
    const ScreenLayout* layout = ScreenLayout::Find(scene());
    const float top = static_cast<float>(layout ? layout->Size().height : view_.y + view_.height);
    // Flips y to count from the top: 300 up on a screen 1000 high becomes 700.
    return {out.x, top - out.y};
}

void Canvas::Layout()
{
    FollowScreen();
    LayoutTree();
}

// Kept apart from Layout so that SetViewRect can lay out in a rectangle of its own; FollowScreen
// would put the screen's back.
void Canvas::LayoutTree()
{
    const Vec2 half = size_ * 0.5f;
    LayoutChildren(node(), {-half, half}, SafeRect());
}

void Canvas::Describe(FieldTable<Canvas>& f)
{
    f.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("expand", &Canvas::expand)
        .Field("sortingOrder", &Canvas::overlayOrder);
}

QM_COMPONENT(Canvas)

} // namespace qm
