#pragma once
// Canvas: the root of an interface tree, drawn over the whole screen (see
// ScreenOverlay) at a reference resolution scaled to the screen.
//
// The canvas is `referenceResolution` (1080 × 1920, portrait) scaled to the
// screen (the scene's ScreenLayout; the reference screen headless). With `expand`
// (the default) the scale is the largest at which the whole reference rectangle
// fits inside the safe area, so a board laid out for the reference keeps its
// proportions at every shape and the canvas grows beyond the reference on the
// long side. Without it the scale is the geometric blend of the width and height
// ratios by `matchWidthOrHeight` (0 = keep the width, 1 = keep the height). The
// canvas's own size is the screen divided by the scale.
//
// World space of the tree: canvas units, the canvas's rectangle centred on its
// node's position. Pointer hit tests and the draw both lay the tree out first.
#include "engine/render/ScreenLayout.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/RectTransform.h"

namespace qm {

class Canvas : public ScreenOverlay {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    bool expand = true;

    /// The canvas's size in canvas units.
    Vec2 Size() const { return size_; }
    /// Output pixels per canvas unit.
    float ScaleFactor() const { return scale_; }
    /// The canvas's rectangle in world space.
    UIRect WorldRect() const;
    /// The part of the canvas clear of the screen's safe-area insets, in the canvas's local space.
    UIRect SafeRect() const;
    /// World space of the tree → screen pixels with the origin at the top-left (how pointers are given).
    Vec2 WorldToScreenTopLeft(Vec2 world) const;
    /// A point of the output (pixels, origin bottom-left) → world space of the tree.
    Vec2 OutputToWorld(Vec2 outputPixel) const;
    PixelRect ViewRect() const { return view_; }

    /// Lays every active element below the canvas out (RectTransform::Layout, parents first).
    void Layout();

    void SetViewRect(PixelRect view) override;
    Affine2D WorldToClip() const override;
    float PixelsPerUnit() const override { return scale_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Layout(); }
    static void Describe(FieldTable<Canvas>& f);

private:
    void Resize();
    void FollowScreen();
    void LayoutTree();
    PixelRect view_;
    SafeInsets insets_;
    Vec2 size_{1080, 1920};
    float scale_ = 1;
};

} // namespace qm
