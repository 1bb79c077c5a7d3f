#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontRegistry.h"

namespace qm {
namespace {
struct Item {
    char32_t cp = 0;
    int icon = -1;
    int face = 0;
    float advance = 0;
    Rgba color = Rgba::White();
    bool tinted = false;
};

bool IsCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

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
} // namespace

std::u32string TextLayout::DecodeUtf8(const std::string& s)
{
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
        char32_t cp = n == 0 ? c : static_cast<char32_t>(c & (0x3F >> n));
        bool ok = n < 4 && i + n < s.size();
        for (std::size_t k = 1; ok && k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3F);
        }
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
    const int px = std::max(style.pixelSize, 1);
    const std::vector<int> chain = FontRegistry::Shared().Chain(style.font);
    if (chain.empty()) return;
    const LineMetrics lm = cache.Metrics(chain.front(), px);
    const float lineH = static_cast<float>(lm.lineSkip) * style.lineSpacing;

    // 1. Items: code points and icons, with tag colours.
    const std::u32string s = DecodeUtf8(text);
    std::vector<Item> items;
    std::vector<Rgba> colors;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'<') {
            const std::size_t close = s.find(U'>', i);
            if (close != std::u32string::npos) {
                const std::u32string tag = s.substr(i + 1, close - i - 1);
                if (tag.rfind(U"sprite=", 0) == 0 && tag.size() > 7 &&
                    std::all_of(tag.begin() + 7, tag.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; }) && tag.size() < 14) {
                    Item it;
                    it.icon = 0;
                    for (std::size_t k = 7; k < tag.size(); ++k) it.icon = it.icon * 10 + static_cast<int>(tag[k] - U'0');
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
            }
        }
        Item it;
        it.cp = s[i];
        plain_.push_back(s[i]);
        if (!colors.empty()) it.color = colors.back(), it.tinted = true;
        if (it.cp != U'\n') {
            it.face = cache.PickFace(chain, px, it.cp);
            it.advance = cache.Get(it.face, px, 0, it.cp).advance;
        }
        items.push_back(it);
    }

    // 2. Lines: greedy, breaking after the last space or between CJK characters.
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    std::size_t start = 0;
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
            if (style.maxWidth > 0 && x + it.advance > style.maxWidth && i > start) {
                if (it.cp == U' ') {
                    breakAt = i; // a space at the break disappears
                } else if (breakAt == std::string::npos || IsCjk(it.cp)) {
                    breakAt = i;
                }
                break;
            }
            if (it.cp == U' ') breakAt = i;
            else if (IsCjk(it.cp) && i > start) breakAt = i;
            x += it.advance;
        }
        if (i >= items.size() || hardBreak) {
            lines.push_back({start, i, 0});
            if (!hardBreak) break;
            start = i + 1;
            continue;
        }
        lines.push_back({start, breakAt, 0});
        start = breakAt;
        while (start < items.size() && items[start].cp == U' ') ++start;
    }

    // 3. Positions.
    for (Line& l : lines) {
        float x = 0;
        for (std::size_t i = l.begin; i < l.end; ++i) x += items[i].advance;
        // Trailing spaces do not count for alignment.
        for (std::size_t i = l.end; i > l.begin && items[i - 1].cp == U' '; --i) x -= items[i - 1].advance;
        l.width = x;
        width_ = std::max(width_, x);
    }
    lines_ = static_cast<int>(lines.size());
    height_ = lines.empty() ? 0 : lineH * static_cast<float>(lines.size() - 1) + static_cast<float>(lm.lineSkip);
    std::vector<TextQuad> fills;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        const float top = std::round(lineH * static_cast<float>(li));
        float x = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? (width_ - l.width) * 0.5f : width_ - l.width;
        x = std::round(x);
        char32_t prev = 0;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const Item& it = items[i];
            if (it.icon >= 0) {
                TextQuad q;
                q.kind = TextQuad::ICON;
                q.icon = it.icon;
                q.x = x;
                q.y = top + static_cast<float>(lm.lineSkip - lm.ascent - lm.descent) * 0.5f;
                q.w = q.h = it.advance;
                fills.push_back(q);
                x += it.advance;
                prev = 0;
                continue;
            }
            if (prev) x += static_cast<float>(cache.Kerning(it.face, px, prev, it.cp));
            prev = it.cp;
            for (int pass = style.outline > 0 ? 0 : 1; pass < 2; ++pass) {
                const int outline = pass == 0 ? style.outline : 0;
                const Glyph g = cache.Get(it.face, px, outline, it.cp);
                if (g.w == 0) continue;
                TextQuad q;
                q.kind = pass == 0 ? TextQuad::OUTLINE : TextQuad::GLYPH;
                q.glyph = g;
                q.x = x + static_cast<float>(g.left);
                q.y = top + static_cast<float>(g.top);
                q.w = static_cast<float>(g.w);
                q.h = static_cast<float>(g.h);
                q.color = it.color;
                q.tinted = it.tinted;
                (pass == 0 ? quads_ : fills).push_back(q);
            }
            x += it.advance;
        }
    }
    quads_.insert(quads_.end(), fills.begin(), fills.end());
}

} // namespace qm
