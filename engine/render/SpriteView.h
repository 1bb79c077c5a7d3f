#pragma once
// SpriteView: draws one sprite at its object's pose, tinted by `color`.
// "Sliced" sprites keep their atlas borders at native size and stretch the
// middle to `size` (world units), so one wall sprite serves every wall length.
#include "engine/scene/FieldCodec.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace qm {

enum class SpriteDrawMode : int { Simple = 0, Sliced = 1 };

class SpriteView : public Drawable {
public:
    Sprite sprite;
    Rgba color = Rgba::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// World size of a sliced sprite (before the object's scale); ignored by simple sprites.
    Vec2 size{1, 1};

    /// The drawn rectangle in the object's local space (before its scale and rotation); empty
    /// (both corners 0) without a sprite.
    void LocalBounds(Vec2& lo, Vec2& hi) const;

    void Submit(DrawContext& dc) override;
    static void Describe(FieldTable<SpriteView>& f);
};

} // namespace qm

QM_ENUM_VALUES(qm::SpriteDrawMode, 0, 1)
