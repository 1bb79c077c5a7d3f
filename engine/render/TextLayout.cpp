/*
 * Turns UTF-8 text with colour, size and sprite tags into quads in pixels, y down from the block's
 * top-left. Build works in passes over one list of items: tags and characters become items, runs
 * of items are shaped into glyphs, lines are broken by the advances that shaping produced, and
 * glyphs and icons are placed. The order is fixed, since each pass reads what the one before
 * stored in the items. Line metrics come from the first face of the font chain, even where a
 * fallback face draws the character.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontRegistry.h"

namespace qm {
namespace {
// One character or icon, the smallest unit a line can break at. An icon keeps cp at 0, so it is
// never taken for a space or newline. A character that does not start a cluster keeps advance 0
// and an empty glyph range.
struct Item {
    char32_t cp = 0;
    int icon = -1;
    int face = 0;
    int px = 0;
    float advance = 0;
    Rgba color = Rgba::White();
    bool tinted = false;
    std::size_t glyphBegin = 0, glyphEnd = 0; ///< the shaped glyphs of the cluster this item starts
};

// Characters that may begin a line without a space before them. Kana fall in the first range, and
// Hangul syllables count too, so Korean text can break inside a word.
bool IsCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Accepts "#RRGGBB" and "#RRGGBBAA"; without the last pair alpha stays 1. "#ff8000" gives 1,
// 128/255, 0 and 1. `out` is written only on success.
bool ParseHexColor(const std::u32string& s, Rgba& out)
{
    if ((s.size() != 7 && s.size() != 9) || s[0] != U'#') return false;
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        int b = 0;
        for (std::size_t k = 1; k <= 2; ++k) {
            const char32_t c = s[i + k];
            int d = c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0')
                  : c >= U'a' && c <= U'f' ? static_cast<int>(c - U'a') + 10
                  : c >= U'A' && c <= U'F' ? static_cast<int>(c - U'A') + 10 : -1;
            if (d < 0) return false;
            b = b * 16 + d;
        }
        v[i / 2] = static_cast<float>(b) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
// "N" (label units) or "N%" (of the size around the tag) as pixels; false when it is neither.
bool ParseSize(const std::u32string& v, int outerPx, float unit, int& out)
{
    if (v.empty()) return false;
    const bool percent = v.back() == U'%';
    const std::size_t n = v.size() - (percent ? 1 : 0);
    // At most six characters count, the point included and the percent sign not, which keeps the
    // value small.
    if (n == 0 || n > 6) return false;
    float value = 0, scale = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = v[i];
        // The digits are gathered as a whole number and scale counts the decimals: "12.5" gives
        // 125 and 10. A second point fails the digit test below.
        if (c == U'.' && scale == 0) {
            scale = 1;
            continue;
        }
        if (c < U'0' || c > U'9') return false;
        value = value * 10 + static_cast<float>(c - U'0');
        if (scale > 0) scale *= 10;
    }
    if (scale > 0) value /= scale;
    // "150%" inside 20 px text gives 30. Without a positive unit a plain number is already in
    // pixels.
    const float px = percent ? static_cast<float>(outerPx) * value / 100.0f : unit > 0 ? value * unit : value;
    out = std::clamp(static_cast<int>(std::lround(px)), 1, 512);
    return true;
}
} // namespace

std::u32string TextLayout::DecodeUtf8(const std::string& s)
{
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte announces; 4 marks a byte that
        // cannot start a character.
        const std::size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte. For E2 82 AC, n is 2 and the lead
        // gives 2; the next bytes extend it to 0x82 and then 0x20AC.
        char32_t cp = n == 0 ? c : static_cast<char32_t>(c & (0x3F >> n));
        bool ok = n < 4 && i + n < s.size();
        for (std::size_t k = 1; ok && k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // A bad or cut-off sequence yields one replacement character and skips one byte, so
        // decoding picks up again at the next valid lead byte.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

void TextLayout::Build(const std::string& text, const TextStyle& style, GlyphCache& cache)
{
    quads_.clear();
    plain_.clear();
    width_ = height_ = 0;
    lines_ = 0;
    const int basePx = std::max(style.pixelSize, 1);
    const std::vector<int> chain = FontRegistry::Shared().Chain(style.font);
    // Without a face the layout stays empty, with no lines and zero size.
    if (chain.empty()) return;
    const int primary = chain.front();

    // 1. Items: code points and icons, with tag colours and sizes.
    const std::u32string s = DecodeUtf8(text);
    std::vector<Item> items;
    std::vector<Rgba> colors;
    std::vector<int> sizes;
    auto currentPx = [&] { return sizes.empty() ? basePx : sizes.back(); };
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'<') {
            // Whatever is not a complete known tag falls through to the plain character below, so
            // "a < b" or a "</color>" with nothing to close shows up as typed.
            const std::size_t close = s.find(U'>', i);
            if (close != std::u32string::npos) {
                const std::u32string tag = s.substr(i + 1, close - i - 1);
                // The length limit allows six digits, so the number built below cannot overflow an
                // int.
                if (tag.rfind(U"sprite=", 0) == 0 && tag.size() > 7 &&
                    std::all_of(tag.begin() + 7, tag.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; }) && tag.size() < 14) {
                    Item it;
                    it.icon = 0;
                    it.px = currentPx();
                    for (std::size_t k = 7; k < tag.size(); ++k) it.icon = it.icon * 10 + static_cast<int>(tag[k] - U'0');
                    const LineMetrics lm = cache.Metrics(primary, it.px);
                    // An icon is a square as tall as ascent plus descent of the text size around
                    // it.
                    it.advance = static_cast<float>(lm.ascent + lm.descent);
                    items.push_back(it);
                    i = close;
                    continue;
                }
                Rgba c;
                if (tag.rfind(U"color=", 0) == 0 && ParseHexColor(tag.substr(6), c)) {
                    colors.push_back(c);
                    i = close;
                    continue;
                }
                if (tag == U"/color" && !colors.empty()) {
                    colors.pop_back();
                    i = close;
                    continue;
                }
                int px = 0;
                // Percentages refer to the enclosing size, so they multiply when nested: 50%
                // inside 50% of 40 px is 10 px.
                if (tag.rfind(U"size=", 0) == 0 && ParseSize(tag.substr(5), currentPx(), style.sizeUnit, px)) {
                    sizes.push_back(px);
                    i = close;
                    continue;
                }
                if (tag == U"/size" && !sizes.empty()) {
                    sizes.pop_back();
                    i = close;
                    continue;
                }
            }
        }
        Item it;
        it.cp = s[i];
        it.px = currentPx();
        // The plain text takes characters and newlines, but no recognised tags and no icons.
        plain_.push_back(s[i]);
        if (!colors.empty()) it.color = colors.back(), it.tinted = true;
        if (it.cp != U'\n') it.face = cache.PickFace(chain, it.px, it.cp);
        items.push_back(it);
    }

    // 2. Shaping: each run of one face and size at once. A glyph belongs to the item that starts
    // its cluster; the other items of a cluster (a vowel sign, a virama) take no room of their own.
    std::vector<ShapedGlyph> glyphs;
    for (std::size_t b = 0; b < items.size();) {
        if (items[b].icon >= 0 || items[b].cp == U'\n') {
            ++b;
            continue;
        }
        std::size_t e = b;
        std::u32string run;
        // Colour is left out of the comparison, so a colour tag does not interrupt shaping; a
        // cluster that spans two colours is drawn in the colour of its first item.
        while (e < items.size() && items[e].icon < 0 && items[e].cp != U'\n' && items[e].face == items[b].face &&
               items[e].px == items[b].px) {
            run.push_back(items[e].cp);
            ++e;
        }
        std::vector<ShapedGlyph> shaped = cache.Shape(items[b].face, items[b].px, run);
        // Clusters come in visual order; for the left-to-right scripts drawn here that is the
        // order of the text, so each item's glyphs are one stretch.
        std::stable_sort(shaped.begin(), shaped.end(), [](const ShapedGlyph& x, const ShapedGlyph& y) { return x.cluster < y.cluster; });
        // The stable sort kept the glyphs of a cluster in shaping order. Their advances add up on
        // the owning item, which then stands for the whole cluster when lines are measured.
        for (std::size_t g = 0; g < shaped.size();) {
            const std::size_t cluster = shaped[g].cluster;
            Item& owner = items[b + std::min(cluster, run.size() - 1)];
            owner.glyphBegin = glyphs.size();
            while (g < shaped.size() && shaped[g].cluster == cluster) {
                owner.advance += shaped[g].advance;
                glyphs.push_back(shaped[g]);
                ++g;
            }
            owner.glyphEnd = glyphs.size();
        }
        b = e;
    }

    // 3. Lines: greedy, breaking after the last space or between CJK characters.
    struct Line {
        std::size_t begin, end;
        float width;
        LineMetrics metrics;
    };
    std::vector<Line> lines;
    std::size_t start = 0;
    // Equality is allowed so that a final newline still opens an empty last line, and empty text
    // yields one empty line.
    while (start <= items.size()) {
        float x = 0;
        std::size_t breakAt = std::string::npos, i = start;
        bool hardBreak = false;
        for (; i < items.size(); ++i) {
            const Item& it = items[i];
            if (it.cp == U'\n') {
                hardBreak = true;
                break;
            }
            // The first item of a line stays even when it is wider than maxWidth; otherwise the
            // break would fall at `start` and the loop would not advance.
            if (style.maxWidth > 0 && x + it.advance > style.maxWidth && i > start) {
                if (it.cp == U' ') {
                    breakAt = i; // a space at the break disappears
                } else if (breakAt == std::string::npos || IsCjk(it.cp)) {
                    // With no earlier place to break, an overlong word is split before this item.
                    breakAt = i;
                }
                break;
            }
            // Remembers the latest place to break. For "ab cd" with advances of 10 and maxWidth
            // 45, the d would reach 50, so the line ends at the space, index 2, and the next one
            // starts at the c.
            if (it.cp == U' ') breakAt = i;
            else if (IsCjk(it.cp) && i > start) breakAt = i;
            x += it.advance;
        }
        if (i >= items.size() || hardBreak) {
            lines.push_back({start, i, 0, {}});
            if (!hardBreak) break;
            start = i + 1;
            continue;
        }
        lines.push_back({start, breakAt, 0, {}});
        // Spaces are skipped only after a wrapped line; those after a newline stay as indentation.
        start = breakAt;
        while (start < items.size() && items[start].cp == U' ') ++start;
    }

    // 4. Positions. A line takes the height of its largest text (in the label's own font, so a
    // fallback face does not change the spacing); an empty line that of the size it starts in.
    for (Line& l : lines) {
        float x = 0;
        for (std::size_t i = l.begin; i < l.end; ++i) x += items[i].advance;
        // Trailing spaces do not count for alignment.
        for (std::size_t i = l.end; i > l.begin && items[i - 1].cp == U' '; --i) x -= items[i - 1].advance;
        l.width = x;
        width_ = std::max(width_, x);
        // An empty line begins at the newline that ends it and takes that item's size. After a
        // final newline there is no such item, so the last item's size serves.
        const int emptyPx = l.begin < items.size() ? items[l.begin].px : (items.empty() ? basePx : items.back().px);
        bool any = false;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const LineMetrics m = cache.Metrics(primary, items[i].px);
            // The three values are maximised separately, so they may come from different items of
            // the line.
            if (!any || m.lineSkip > l.metrics.lineSkip) l.metrics.lineSkip = m.lineSkip;
            if (!any || m.ascent > l.metrics.ascent) l.metrics.ascent = m.ascent;
            if (!any || m.descent > l.metrics.descent) l.metrics.descent = m.descent;
            any = true;
        }
        if (!any) l.metrics = cache.Metrics(primary, emptyPx);
    }
    lines_ = static_cast<int>(lines.size());
    // Outlines go straight into quads_ while fills wait here and are appended at the end, so no
    // outline is drawn over a neighbouring glyph.
    std::vector<TextQuad> fills;
    float lineTop = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Only the position is rounded; lineTop keeps its fraction so errors do not add up. Steps
        // of 12.5 put the tops at 0, 13 and 25.
        const float top = std::round(lineTop);
        const float baseline = top + static_cast<float>(l.metrics.ascent);
        // Lines align within the widest line, not within maxWidth: a line of 60 in a block of 100
        // starts at 20 when centred and at 40 when right-aligned.
        float x = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? (width_ - l.width) * 0.5f : width_ - l.width;
        x = std::round(x);
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const Item& it = items[i];
            if (it.icon >= 0) {
                const LineMetrics m = cache.Metrics(primary, it.px);
                TextQuad q;
                q.kind = TextQuad::ICON;
                q.icon = it.icon;
                q.x = x;
                // Half the line gap is added below the ascent line. With ascent 12, descent 4 and
                // lineSkip 20, the 16 px icon starts 10 px above the baseline.
                q.y = baseline - static_cast<float>(m.ascent) + static_cast<float>(m.lineSkip - m.ascent - m.descent) * 0.5f;
                q.w = q.h = it.advance;
                fills.push_back(q);
                x += it.advance;
                continue;
            }
            for (std::size_t gi = it.glyphBegin; gi < it.glyphEnd; ++gi) {
                const ShapedGlyph& sg = glyphs[gi];
                // Pass 0 makes the outline and is skipped when the style has none; pass 1 makes
                // the fill. An outline of 4 on a 40 px label becomes 2 for a 20 px run, and never
                // less than 1.
                for (int pass = style.outline > 0 ? 0 : 1; pass < 2; ++pass) {
                    // A run of another size gets an outline in proportion, so small text stays legible.
                    const int outline = pass == 1 ? 0
                                        : it.px == basePx ? style.outline
                                                          : std::max(1, static_cast<int>(std::lround(static_cast<float>(style.outline * it.px) / static_cast<float>(basePx))));
                    const Glyph g = cache.GetIndex(it.face, it.px, outline, sg.index);
                    // A glyph without a bitmap, such as a space, makes no quad, but x still moves
                    // on by its advance below.
                    if (g.w == 0) continue;
                    TextQuad q;
                    q.kind = pass == 0 ? TextQuad::OUTLINE : TextQuad::GLYPH;
                    q.glyph = g;
                    // The pen is rounded for each glyph while x keeps its fraction, so rounding
                    // does not pile up along the line.
                    q.x = std::round(x + sg.offsetX) + static_cast<float>(g.left);
                    q.y = std::round(baseline + sg.offsetY) + static_cast<float>(g.top);
                    q.w = static_cast<float>(g.w);
                    q.h = static_cast<float>(g.h);
                    q.color = it.color;
                    q.tinted = it.tinted;
                    (pass == 0 ? quads_ : fills).push_back(q);
                }
                x += sg.advance;
            }
        }
        const float step = static_cast<float>(l.metrics.lineSkip);
        // Line spacing applies between lines but not after the last: two lines with lineSkip 20
        // and spacing 1.5 make a height of 50.
        lineTop += li + 1 < lines.size() ? step * style.lineSpacing : step;
    }
    height_ = lines.empty() ? 0 : lineTop;
    quads_.insert(quads_.end(), fills.begin(), fills.end());
}

} // namespace qm
