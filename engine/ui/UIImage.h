#pragma once
// UIImage: a sprite drawn into its rectangle.
//   Simple  — stretched to the rectangle (or fitted inside it with preserveAspect).
//   Sliced  — the sprite's atlas borders keep their size (times borderScale, in canvas
//             units per sprite pixel) and the middle stretches: rounded panels of any size.
//   Filled  — only `fillAmount` (0..1) of it is drawn: from the left or right
//             (Horizontal), bottom or top (Vertical), or as a clockwise or
//             counter-clockwise sweep from twelve o'clock (Radial360).
// No sprite: nothing is drawn (use a plain white sprite for flat colour).
#include "engine/scene/FieldCodec.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace qm {

enum class ImageType : int { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class UIImage : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    float borderScale = 1;

    /// Sizes the element to the sprite's own size (one canvas unit per sprite pixel); the anchors
    /// are brought together at their middle so the size holds. Nothing without a sprite.
    void SetNativeSize();

    void Submit(DrawContext& dc) override;
    static void Describe(FieldTable<UIImage>& f);

private:
    void SubmitSliced(DrawContext& dc, const Affine2D& m, const UIRect& r, Rgba c);
    void SubmitFilled(DrawContext& dc, const Affine2D& m, const UIRect& r, Rgba c);
};

} // namespace qm

QM_ENUM_VALUES(qm::ImageType, 0, 2)
QM_ENUM_VALUES(qm::FillMethod, 0, 2)
