#pragma once
// Label: rich text drawn in the world at its object's pose (see TextLayout for
// the tags). `fontSize` is the font's size in world units; glyphs are rasterised
// at the pixel size the drawing camera needs, so text stays sharp at any output
// size. Icons of <sprite=N> are sprite "N" of `iconAtlas`.
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/TextBlock.h"

namespace qm {

class Label : public Drawable {
public:
    std::string text;
    std::string font = "NotoSans";
    float fontSize = 0.4f;
    Rgba color = Rgba::White();
    TextAlign alignment = TextAlign::Center;
    /// Which point of the text block sits on the object (0..1 from the bottom-left).
    Vec2 pivot{0.5f, 0.5f};
    /// Wrap width in world units; 0 = no wrapping.
    float maxWidth = 0;
    float lineSpacing = 1;
    Rgba outlineColor = Rgba::Black();
    /// Outline width in world units; 0 = none.
    float outlineWidth = 0;
    std::string iconAtlas = "icons";

    void Submit(DrawContext& dc) override;
    /// The layout of the last draw (empty before it).
    const TextLayout& Layout() const { return block_.Layout(); }
    static void Describe(FieldTable<Label>& f);

private:
    TextBlock block_;
};

} // namespace qm
