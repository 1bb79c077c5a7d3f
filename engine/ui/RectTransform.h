#pragma once
// RectTransform: where an interface element sits in its parent's rectangle.
//
// The element's rectangle follows the parent's: its anchors (anchorMin, anchorMax,
// 0..1 of the parent's rectangle) mark a region of the parent; the rectangle is
// that region grown by `sizeDelta`, with its `pivot` (0..1 of the rectangle) at
// the anchors' point for the pivot plus `anchoredPosition`. With both anchors at
// one point the rectangle keeps its size (`sizeDelta`); with anchors at (0,0) and
// (1,1) and a zero `sizeDelta` it fills its parent. Units are reference pixels of
// the canvas (1080 × 1920 in portrait).
//
// The canvas lays its tree out every frame (and before any hit test): it sets the
// node's local position to the pivot's point and its local scale to the authored
// scale times what the animator and a pressed button ask for. A child without a
// RectTransform keeps its own position and passes its parent's rectangle on.
// An element marked `safeArea` is laid out in the canvas's safe area instead of
// its parent's rectangle.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace qm {

struct UIRect {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    /// Fades this element and everything below it (multiplies their colours' alpha). 0 also makes them
    /// ignore the pointer.
    float alpha = 1;
    /// Lays the element out in the canvas's safe area (the screen less what notches, rounded corners
    /// and gesture bars cover) instead of its parent's rectangle: bars pinned to the screen's edges
    /// keep their buttons and texts clear of them, boards centre in what the finger can reach.
    bool safeArea = false;

    // Set at run time by the animator and by buttons; not saved.
    float animScale = 1;
    float animAlpha = 1;
    Vec2 animOffset{};
    float pressScale = 1;

    /// The rectangle in this node's local space (the pivot at the origin), as of the last layout.
    const UIRect& rect() const { return rect_; }
    Vec2 Size() const { return rect_.Size(); }
    /// alpha × animAlpha of this element and every RectTransform above it.
    float EffectiveAlpha() const;
    /// Lays this element out in its parent's rectangle (given in the parent's local space).
    void Layout(const UIRect& parentRect);

    void Awake() override;
    static void Describe(FieldTable<RectTransform>& f);

private:
    UIRect rect_{{-50, -50}, {50, 50}};
    Vec3 authoredScale_{1, 1, 1};
};

} // namespace qm
