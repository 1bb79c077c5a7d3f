#pragma once
// TextLayout: UTF-8 rich text → positioned glyph and icon quads, in pixels with
// y down from the top of the text block. Tags: <sprite=N> (icon N of the icon
// atlas, as tall as the text), <color=#rrggbb[aa]> ... </color>, <size=N> or
// <size=N%> ... </size> (N in the label's own font-size units, see `sizeUnit`);
// anything else is shown as written. Runs of one face and size are shaped as a
// whole (see GlyphCache::Shape), so joined scripts and marks come out right.
// Lines wrap at spaces, and between CJK characters, to fit `maxWidth`; "\n"
// breaks a line; a line is as tall as the largest text on it.
#include "engine/scene/FieldCodec.h"
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlyphCache.h"

namespace qm {

enum class TextAlign : int { Left = 0, Center = 1, Right = 2 };

struct TextStyle {
    std::string font = "NotoSans";
    int pixelSize = 32;
    float maxWidth = 0; ///< pixels; 0 = no wrapping
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1;
    int outline = 0; ///< pixels; 0 = none
    float sizeUnit = 0; ///< pixels per unit of a <size=N> tag; 0 = N is in pixels
    bool operator==(const TextStyle&) const = default;
};

struct TextQuad {
    enum Kind { GLYPH, OUTLINE, ICON } kind = GLYPH;
    float x = 0, y = 0, w = 0, h = 0; ///< pixels, y down from the block's top
    Glyph glyph;                      ///< GLYPH, OUTLINE: where it is in the glyph atlas
    int icon = -1;                    ///< ICON: the N of <sprite=N>
    Rgba color = Rgba::White();       ///< from <color> tags (white elsewhere: the label tints it)
    bool tinted = false;              ///< colour set by a tag
};

class TextLayout {
public:
    /// Lays `text` out; the glyphs it needs are added to `cache`.
    void Build(const std::string& text, const TextStyle& style, GlyphCache& cache);
    /// Outline quads come first, so the fill is drawn over them.
    const std::vector<TextQuad>& Quads() const { return quads_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    int LineCount() const { return lines_; }
    /// Code points of the text without its tags (tests, measuring).
    const std::u32string& Plain() const { return plain_; }

    /// Decodes UTF-8; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(const std::string& s);

private:
    std::vector<TextQuad> quads_;
    std::u32string plain_;
    float width_ = 0, height_ = 0;
    int lines_ = 0;
};

} // namespace qm

QM_ENUM_VALUES(qm::TextAlign, 0, 2)
