#pragma once
// GlyphCache: glyphs rasterised with SDL_ttf into one shared atlas image, so all
// text of a frame can be drawn from one texture. The renderer uploads the rows
// that changed. When the atlas is full it starts over (Generation() changes).
// Interface art may be pinned into a band at the top of the image, so that an
// interface and its labels are drawn from that one texture too.
// Needs no GL; fonts come from FontRegistry.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/Image.h"

struct _TTF_Font;

namespace qm {

struct Glyph {
    int x = 0, y = 0, w = 0, h = 0; ///< atlas pixels; w = 0 for blank glyphs
    int left = 0, top = 0;          ///< bitmap offset from the pen x and the line's top
    float advance = 0;
};

struct LineMetrics {
    int ascent = 0, descent = 0, lineSkip = 0;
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
    /// The glyph of `cp` in face `face` at `px` pixels; `outline` > 0 gives its outline of that width.
    Glyph Get(int face, int px, int outline, char32_t cp);
    LineMetrics Metrics(int face, int px);
    int Kerning(int face, int px, char32_t a, char32_t b);
    /// False when the face's file cannot be opened (logged once).
    bool FaceUsable(int face, int px);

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
    _TTF_Font* Font(int face, int px, int outline);
    bool Place(int w, int h, int& x, int& y);
    void Reset();

    Image pixels_;
    std::map<std::tuple<int, int, int>, _TTF_Font*> fonts_;
    std::map<std::tuple<int, int, int, char32_t>, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int bandX_ = 0, bandH_ = 0; // pinned art: left to right along the top, this many rows
    std::map<const void*, std::pair<int, int>> pins_;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    std::uint64_t generation_ = 1;
    bool ttfUp_ = false;
};

} // namespace qm
