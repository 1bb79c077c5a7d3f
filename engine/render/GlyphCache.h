#pragma once
// GlyphCache: fonts opened with FreeType, text shaped with HarfBuzz, and the
// shaped glyphs rasterised into one shared atlas image, so all text of a frame
// can be drawn from one texture. Shaping is what joins scripts whose letters
// change with their neighbours (Devanagari conjuncts and vowel signs, stacked
// Vietnamese marks, kerning). The renderer uploads the rows that changed. When
// the atlas is full it starts over (Generation() changes). Needs no GL; fonts
// come from FontRegistry. Main thread only. Interface art may be pinned into a
// band at the top of the image, so that an interface and its labels are drawn
// from that one texture too.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Image.h"

namespace qm {

struct Glyph {
    int x = 0, y = 0, w = 0, h = 0; ///< atlas pixels; w = 0 for blank glyphs
    int left = 0, top = 0;          ///< bitmap offset from the pen x and from the baseline (y down)
    float advance = 0;
};

struct LineMetrics {
    int ascent = 0, descent = 0, lineSkip = 0;
};

/// One glyph of a shaped run: which glyph of the face, where the pen puts it, and the
/// character of the run (its index) that starts the cluster it belongs to.
struct ShapedGlyph {
    unsigned index = 0;
    std::size_t cluster = 0;
    float advance = 0;            ///< pixels
    float offsetX = 0, offsetY = 0; ///< pixels from the pen, y down
};

class GlyphCache {
public:
    static GlyphCache& Shared();
    explicit GlyphCache(int atlasSize = 2048);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    /// The first face of `chain` that has `cp` (the first face when none has it).
    int PickFace(const std::vector<int>& chain, int px, char32_t cp);
    /// Shapes `text` (one script run or several; HarfBuzz finds the script and direction) in face
    /// `face` at `px` pixels. Glyphs come in visual order, left to right.
    std::vector<ShapedGlyph> Shape(int face, int px, const std::u32string& text);
    /// The bitmap of glyph `index` of `face` at `px`; `outline` > 0 gives its outline of that width.
    Glyph GetIndex(int face, int px, int outline, unsigned index);
    /// The glyph of `cp` unshaped (its advance and bitmap alone).
    Glyph Get(int face, int px, int outline, char32_t cp);
    LineMetrics Metrics(int face, int px);
    /// False when the face's file cannot be opened (logged once).
    bool FaceUsable(int face, int px);
    /// Opens the font file `path` (face `faceIndex`) ahead of its first text, so that a screen drawn
    /// with it does not wait for it. False when it cannot be opened.
    bool Preload(const std::string& path, int faceIndex, int px = 32);
    /// Some face of file `path` is open.
    bool IsOpen(const std::string& path) const;

    /// Copies `art` (premultiplied) into the band at the top that glyphs never use and gives its
    /// place; the same `key` is placed once. False when it does not fit beside the art pinned
    /// before or is higher than half the image. Glyphs placed before start over below the band.
    bool Pin(const void* key, const Image& art, int& x, int& y);

    const Image& Pixels() const { return pixels_; }
    int DirtyBegin() const { return dirtyBegin_; }
    int DirtyEnd() const { return dirtyEnd_; }
    void MarkClean() { dirtyBegin_ = dirtyEnd_ = 0; }
    std::uint64_t Generation() const { return generation_; }

private:
    struct Sized; // a face opened at one pixel size, with its shaping font
    Sized* Open(int face, int px);
    bool Place(int w, int h, int& x, int& y);
    void Reset();

    Image pixels_;
    void* library_ = nullptr; // FT_Library
    std::map<std::tuple<int, int>, Sized*> sized_;
    std::map<std::tuple<int, int, int, unsigned>, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int bandX_ = 0, bandH_ = 0; // pinned art: left to right along the top, this many rows
    std::map<const void*, std::pair<int, int>> pins_;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    std::uint64_t generation_ = 1;
};

} // namespace qm
