#pragma once
// Canvas: the root of an interface tree, drawn over the game's view (see
// ScreenOverlay) at a reference resolution scaled to the window.
//
// The canvas is `referenceResolution` (1080 × 1920, portrait) scaled to the view
// rectangle the renderer gives it: the scale is the geometric blend of the width
// and height ratios by `matchWidthOrHeight` (0 = keep the width, 1 = keep the
// height), and the canvas's own size is the view divided by that scale. Until a
// renderer draws it (headless runs), the view is the reference screen itself.
//
// World space of the tree: canvas units, the canvas's rectangle centred on its
// node's position. Pointer hit tests and the draw both lay the tree out first.
#include "engine/render/ScreenOverlay.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/RectTransform.h"

namespace qm {

class Canvas : public ScreenOverlay {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;

    /// The canvas's size in canvas units.
    Vec2 Size() const { return size_; }
    /// Output pixels per canvas unit.
    float ScaleFactor() const { return scale_; }
    /// The canvas's rectangle in world space.
    UIRect WorldRect() const;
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
    PixelRect view_;
    Vec2 size_{1080, 1920};
    float scale_ = 1;
};

} // namespace qm
