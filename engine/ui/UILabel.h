#pragma once
// UILabel: rich text laid out in its rectangle (tags as in TextLayout: inline
// <sprite=N> icons from `iconAtlas`, <color=#rrggbb> runs). Wraps at the
// rectangle's width when `wrap` is set; aligned left, centre or right and top,
// middle or bottom. With `autoSize` the font shrinks (down to `minFontSize`) until
// the text fits the rectangle, so a long translation never spills out of its box.
// `font` names a font of the FontRegistry; `fontSize` is in canvas units.
#include "engine/scene/FieldCodec.h"
#include <string>

#include "engine/render/TextBlock.h"
#include "engine/ui/Graphic.h"

namespace qm {

enum class VerticalAlign : int { Top = 0, Middle = 1, Bottom = 2 };

class UILabel : public Graphic {
public:
    std::string text;
    std::string font = "NotoSans";
    float fontSize = 48;
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1;
    bool autoSize = false;
    float minFontSize = 20;
    Rgba outlineColor = Rgba::Black();
    /// In canvas units; 0 = none.
    float outlineWidth = 0;
    std::string iconAtlas = "icons";

    UILabel() { raycastTarget = false; }

    void SetText(std::string t) { text = std::move(t); }
    /// The size the text was drawn at last (fontSize, or less when autoSize shrank it).
    float DrawnFontSize() const { return drawnSize_; }
    const TextLayout& Layout() const { return block_.Layout(); }
    /// The size of the last layout in canvas units.
    Vec2 TextSize() const { return {block_.Layout().Width() * unitsPerPx_, block_.Layout().Height() * unitsPerPx_}; }
    /// Lays the text out for `pixelsPerUnit` output pixels per canvas unit without drawing (tests, measuring).
    const TextLayout& Measure(float pixelsPerUnit);

    void Submit(DrawContext& dc) override;
    static void Describe(FieldTable<UILabel>& f);

private:
    /// What the last fitted size was found for: an unchanged label is not fitted again each frame.
    struct FitKey {
        std::string text, font;
        float fontSize = 0, minFontSize = 0, pixelsPerUnit = 0, lineSpacing = 0, outlineWidth = 0;
        Vec2 box;
        bool wrap = false, autoSize = false;
        TextAlign alignment = TextAlign::Left;
        bool operator==(const FitKey&) const = default;
    };
    const TextLayout& LayoutAt(float size, float pixelsPerUnit, Vec2 box);

    TextBlock block_;
    FitKey fitKey_;
    float drawnSize_ = 0;
    float unitsPerPx_ = 1;
};

} // namespace qm

QM_ENUM_VALUES(qm::VerticalAlign, 0, 2)
