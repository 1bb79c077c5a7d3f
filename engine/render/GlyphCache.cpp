/*
 * Turns text into positioned glyphs and glyphs into atlas rectangles. Open is the gate to
 * FreeType: the other methods go through it to get a face at one pixel size, or null when it can't
 * be had. Shape yields glyph indices, which GetIndex rasterises once, packs with Place and
 * remembers in glyphs_. Pinned art and glyphs share pixels_, split at row bandH_. A rectangle
 * holds for one generation: Reset empties glyphs_ and lets the rows below the band be reused.
 */
#include "engine/render/GlyphCache.h"

#include <algorithm>
#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/core/Log.h"
#include "engine/render/FontRegistry.h"

namespace qm {
namespace {
// Keeps an empty column and row after a glyph or pinned image, as linear filtering at its edge
// would otherwise mix in the neighbour.
constexpr int PAD = 1;
// Light hinting snaps outlines vertically only, so shaped advances stay as the font drew them.
constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// Rounds 26.6 fixed point (64 units to the pixel) up to whole pixels: 65 becomes 128, so 2 pixels;
// 64 stays 1.
int Ceil26(FT_Pos v) { return static_cast<int>((v + 63) & -64) / 64; }
} // namespace

struct GlyphCache::Sized {
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    LineMetrics metrics;
};

GlyphCache& GlyphCache::Shared()
{
    static GlyphCache cache;
    return cache;
}

GlyphCache::GlyphCache(int atlasSize) : pixels_(atlasSize, atlasSize) {}

GlyphCache::~GlyphCache()
{
    // sized_ owns its entries, and null marks a face that failed to open. The HarfBuzz font holds
    // its own reference to the face, so both are released, and the library goes last because
    // closing it destroys the faces still in it.
    for (auto& [k, s] : sized_) {
        if (!s) continue;
        if (s->font) hb_font_destroy(s->font);
        if (s->face) FT_Done_Face(s->face);
        delete s;
    }
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Returns the cached entry for this face and size. Failures are cached as null too, so a missing
// file isn't tried again for every glyph.
GlyphCache::Sized* GlyphCache::Open(int face, int px)
{
    const auto key = std::make_tuple(face, px);
    if (auto it = sized_.find(key); it != sized_.end()) return it->second;
    if (!library_) {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            static bool reported = false;
            if (!reported) Log::Error("text unavailable: the font engine does not start");
            reported = true;
            return sized_[key] = nullptr;
        }
        library_ = lib;
    }
    const FontFace& f = FontRegistry::Shared().Face(face);
    FT_Face ft = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), f.path.c_str(), f.index, &ft) != 0 || FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(px)) != 0) {
        // The face is non-null here when the file opened but refused the pixel size.
        if (ft) FT_Done_Face(ft);
        static std::set<std::string> reported;
        if (reported.insert(f.name).second) Log::Error("font '", f.name, "' (", f.path, " face ", f.index, ") cannot be opened");
        return sized_[key] = nullptr;
    }
    auto* s = new Sized;
    s->face = ft;
    s->font = hb_ft_font_create_referenced(ft);
    // HarfBuzz must load glyphs with the flags GetIndex uses, or the advances would not match the
    // bitmaps.
    hb_ft_font_set_load_flags(s->font, LOAD_FLAGS);
    // y_scale takes font units to 26.6 pixels. At 32 px with a 1000-unit em, an ascender of 1069
    // gives about 2189, or 34.2 pixels, rounded up to 35. FreeType's descender is negative below
    // the baseline, hence the sign change.
    const FT_Fixed scale = ft->size->metrics.y_scale;
    s->metrics.ascent = Ceil26(FT_MulFix(ft->ascender, scale));
    s->metrics.descent = -Ceil26(FT_MulFix(ft->descender, scale));
    s->metrics.lineSkip = Ceil26(FT_MulFix(ft->height, scale));
    return sized_[key] = s;
}

bool GlyphCache::FaceUsable(int face, int px) { return Open(face, px) != nullptr; }

bool GlyphCache::Preload(const std::string& path, int faceIndex, int px)
{
    FontRegistry& fonts = FontRegistry::Shared();
    int face = fonts.FindFile(path, faceIndex);
    if (face < 0) {
        // A file not yet registered gets the name path#index, so the second FindFile has an entry
        // to find.
        fonts.Register(path + "#" + std::to_string(faceIndex), path, faceIndex);
        face = fonts.FindFile(path, faceIndex);
    }
    Sized* s = Open(face, px);
    if (!s) return false;
    // The tables a first text needs (character map, layout) are read now rather than then.
    Shape(face, px, U"0123456789");
    return true;
}

bool GlyphCache::IsOpen(const std::string& path) const
{
    const FontRegistry& fonts = FontRegistry::Shared();
    for (const auto& [key, s] : sized_) {
        if (s && fonts.Face(std::get<0>(key)).path == path) return true;
    }
    return false;
}

// Glyph index 0 means the face lacks the character. Faces that don't open are passed over, but the
// fallback result may be one of them; an empty chain gives id 0.
int GlyphCache::PickFace(const std::vector<int>& chain, int px, char32_t cp)
{
    for (int face : chain) {
        Sized* s = Open(face, px);
        if (s && FT_Get_Char_Index(s->face, static_cast<FT_ULong>(cp)) != 0) return face;
    }
    return chain.empty() ? 0 : chain.front();
}

LineMetrics GlyphCache::Metrics(int face, int px)
{
    Sized* s = Open(face, px);
    // A face that can't be opened still gets a line of px height, so layout can go on.
    return s ? s->metrics : LineMetrics{px, 0, px};
}

std::vector<ShapedGlyph> GlyphCache::Shape(int face, int px, const std::u32string& text)
{
    std::vector<ShapedGlyph> out;
    Sized* s = Open(face, px);
    if (!s || text.empty()) return out;
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                        static_cast<int>(text.size()));
    // Script and direction are guessed from the buffer's contents, so this must come after the
    // text is added and before shaping.
    hb_buffer_guess_segment_properties(buf);
    hb_shape(s->font, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    out.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        ShapedGlyph g;
        // After shaping, codepoint holds a glyph index, not a character. The cluster is an index
        // into text, because the whole string was added from offset 0.
        g.index = info[i].codepoint;
        g.cluster = info[i].cluster;
        g.advance = static_cast<float>(pos[i].x_advance) / 64.0f;
        g.offsetX = static_cast<float>(pos[i].x_offset) / 64.0f;
        // HarfBuzz's y axis points up, the atlas and pen offsets point down.
        g.offsetY = -static_cast<float>(pos[i].y_offset) / 64.0f;
        out.push_back(g);
    }
    hb_buffer_destroy(buf);
    return out;
}

// Clears the rows below the band and restarts packing there; pins survive. The dirty range ends up
// empty, so the new generation is the sign that the whole image has changed.
void GlyphCache::Reset()
{
    std::fill(pixels_.rgba.begin() + static_cast<std::ptrdiff_t>(pixels_.width) * bandH_ * 4, pixels_.rgba.end(), std::uint8_t{0});
    glyphs_.clear();
    shelfX_ = shelfH_ = 0;
    shelfY_ = bandH_;
    ++generation_;
    MarkClean();
}

// Places art left to right: a 300x40 image goes to x 0, then a 200x60 one to x 301, and the band
// becomes 61 rows high. The key is compared by address, and a known key returns its first place
// without looking at art.
bool GlyphCache::Pin(const void* key, const Image& art, int& x, int& y)
{
    if (auto it = pins_.find(key); it != pins_.end()) {
        x = it->second.first;
        y = it->second.second;
        return true;
    }
    const int band = std::max(bandH_, art.height + PAD);
    if (art.Empty() || bandX_ + art.width > pixels_.width || art.height > pixels_.height / 2) return false;
    x = bandX_;
    y = 0;
    bandX_ += art.width + PAD;
    bandH_ = band;
    for (int row = 0; row < art.height; ++row)
        std::copy_n(art.Pixel(0, row), static_cast<std::size_t>(art.width) * 4, pixels_.Pixel(x, row));
    pins_[key] = {x, y};
    // The first pin comes here even without glyphs: shelfY_ is still 0 and must move below the
    // band. Later art that fits the band's height, with no glyphs cached, just marks its own rows
    // dirty.
    if (!glyphs_.empty() || shelfY_ < bandH_) {
        Reset(); // glyphs start below the band; their places change, as when the atlas is full
    } else if (dirtyEnd_ <= dirtyBegin_) {
        dirtyBegin_ = 0, dirtyEnd_ = art.height;
    } else {
        dirtyBegin_ = 0, dirtyEnd_ = std::max(dirtyEnd_, art.height);
    }
    return true;
}

// Fills shelves left to right, each as high as its tallest glyph. In a 2048-wide atlas with
// shelfX_ at 2040, a glyph 10 wide needs 2051, so a new shelf starts below. False means no room is
// left, or that the glyph is larger than the atlas.
bool GlyphCache::Place(int w, int h, int& x, int& y)
{
    if (w + PAD > pixels_.width || h + PAD > pixels_.height) return false;
    if (shelfX_ + w + PAD > pixels_.width) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + PAD > pixels_.height) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + PAD;
    shelfH_ = std::max(shelfH_, h + PAD);
    return true;
}

Glyph GlyphCache::Get(int face, int px, int outline, char32_t cp)
{
    Sized* s = Open(face, px);
    if (!s) return {};
    return GetIndex(face, px, outline, FT_Get_Char_Index(s->face, static_cast<FT_ULong>(cp)));
}

Glyph GlyphCache::GetIndex(int face, int px, int outline, unsigned index)
{
    const auto key = std::make_tuple(face, px, outline, index);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    Sized* s = Open(face, px);
    // Failures are stored as blank glyphs, so they aren't loaded again until a Reset.
    if (!s || FT_Load_Glyph(s->face, index, LOAD_FLAGS) != 0) return glyphs_[key] = g;
    g.advance = static_cast<float>(s->face->glyph->advance.x) / 64.0f;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(s->face->glyph, &glyph) != 0) return glyphs_[key] = g;
    if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(static_cast<FT_Library>(library_), &stroker) == 0) {
            // The radius is in 26.6 units: outline 2 gives 128, a ring reaching 2 pixels to either
            // side of the contour. The final 1 of the stroke and bitmap calls frees the glyph they
            // replace, so one FT_Done_Glyph is enough.
            FT_Stroker_Set(stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_Stroke(&glyph, stroker, 1);
            FT_Stroker_Done(stroker);
        }
    }
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        const auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bm = bg->bitmap;
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        // A space has no bitmap: it takes no atlas room and keeps its advance.
        if (w > 0 && h > 0 && (bm.pixel_mode == FT_PIXEL_MODE_GRAY || bm.pixel_mode == FT_PIXEL_MODE_MONO)) {
            int ax = 0, ay = 0;
            if (!Place(w, h, ax, ay)) {
                Log::Warn("glyph atlas full: starting over");
                Reset();
                Place(w, h, ax, ay);
            }
            for (int y = 0; y < h; ++y) {
                const unsigned char* row = bm.buffer + y * bm.pitch;
                for (int x = 0; x < w; ++x) {
                    // Mono rows pack eight pixels a byte, leftmost in the high bit: x = 10 is byte
                    // 1, shifted by 5.
                    const std::uint8_t a = bm.pixel_mode == FT_PIXEL_MODE_GRAY ? row[x]
                                           : ((row[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0;
                    std::uint8_t* p = pixels_.Pixel(ax + x, ay + y);
                    p[0] = p[1] = p[2] = p[3] = a; // premultiplied white
                }
            }
            g.x = ax, g.y = ay, g.w = w, g.h = h;
            g.left = bg->left;
            // FreeType counts top upwards from the baseline; 24 above becomes -24.
            g.top = -bg->top;
            if (dirtyEnd_ <= dirtyBegin_) dirtyBegin_ = ay, dirtyEnd_ = ay + h;
            else dirtyBegin_ = std::min(dirtyBegin_, ay), dirtyEnd_ = std::max(dirtyEnd_, ay + h);
        }
    }
    FT_Done_Glyph(glyph);
    return glyphs_[key] = g;
}

} // namespace qm
