#pragma once
// Graphic: an interface element that draws into its RectTransform's rectangle
// (images, labels). Its colour is faded by the alpha of every RectTransform
// above it and tinted by a selectable that uses it as its target graphic. With
// `raycastTarget` it catches the pointer: a press on it goes to the interface,
// never to the level below.
#include "engine/render/Drawable.h"
#include "engine/ui/RectTransform.h"

namespace qm {

class Graphic : public Drawable {
public:
    Rgba color = Rgba::White();
    bool raycastTarget = true;
    /// Multiplies `color` while drawing (a button's pressed or disabled look); not saved.
    Rgba tint = Rgba::White();

    /// The rectangle it draws into, in its node's local space (a 100 × 100 square without a RectTransform).
    UIRect Rect() const;
    /// color × tint, alpha faded by the RectTransforms above.
    Rgba DrawColor() const;
    /// Whether a world point of the canvas falls inside its rectangle.
    bool Contains(Vec2 world) const;

    static void Describe(FieldTable<Graphic>& f);
};

} // namespace qm
