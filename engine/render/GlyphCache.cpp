#include "engine/render/GlyphCache.h"

#include <algorithm>
#include <set>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/FontRegistry.h"

namespace qm {
namespace {
constexpr int PAD = 1;
} // namespace

GlyphCache& GlyphCache::Shared()
{
    static GlyphCache cache;
    return cache;
}

GlyphCache::GlyphCache(int atlasSize) : pixels_(atlasSize, atlasSize) {}

GlyphCache::~GlyphCache()
{
    for (auto& [k, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
    if (ttfUp_) TTF_Quit();
}

TTF_Font* GlyphCache::Font(int face, int px, int outline)
{
    const auto key = std::make_tuple(face, px, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ttfUp_) {
        if (TTF_Init() != 0) {
            Log::Error("text unavailable: ", TTF_GetError());
            return fonts_[key] = nullptr;
        }
        ttfUp_ = true;
    }
    const FontFace& f = FontRegistry::Shared().Face(face);
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), px, f.index);
    if (!font) {
        static std::set<std::string> reported;
        if (reported.insert(f.name).second) Log::Error("font '", f.name, "' (", f.path, ") cannot be opened: ", TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    return fonts_[key] = font;
}

bool GlyphCache::FaceUsable(int face, int px) { return Font(face, px, 0) != nullptr; }

int GlyphCache::PickFace(const std::vector<int>& chain, int px, char32_t cp)
{
    for (int face : chain) {
        TTF_Font* f = Font(face, px, 0);
        if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return face;
    }
    return chain.empty() ? 0 : chain.front();
}

LineMetrics GlyphCache::Metrics(int face, int px)
{
    TTF_Font* f = Font(face, px, 0);
    if (!f) return {px, 0, px};
    return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

int GlyphCache::Kerning(int face, int px, char32_t a, char32_t b)
{
    TTF_Font* f = Font(face, px, 0);
    return f ? TTF_GetFontKerningSizeGlyphs32(f, static_cast<Uint32>(a), static_cast<Uint32>(b)) : 0;
}

void GlyphCache::Reset()
{
    std::fill(pixels_.rgba.begin() + static_cast<std::ptrdiff_t>(pixels_.width) * bandH_ * 4, pixels_.rgba.end(), std::uint8_t{0});
    glyphs_.clear();
    shelfX_ = shelfH_ = 0;
    shelfY_ = bandH_;
    ++generation_;
    MarkClean();
}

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
    if (!glyphs_.empty() || shelfY_ < bandH_) {
        Reset(); // glyphs start below the band; their places change, as when the atlas is full
    } else if (dirtyEnd_ <= dirtyBegin_) {
        dirtyBegin_ = 0, dirtyEnd_ = art.height;
    } else {
        dirtyBegin_ = 0, dirtyEnd_ = std::max(dirtyEnd_, art.height);
    }
    return true;
}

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
    const auto key = std::make_tuple(face, px, outline, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    TTF_Font* font = Font(face, px, outline);
    TTF_Font* plain = Font(face, px, 0);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (plain && TTF_GlyphMetrics32(plain, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = static_cast<float>(advance);
    SDL_Surface* raw = font ? TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255}) : nullptr;
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (s) {
        // Crop to the inked pixels; the surface is a cell whose top is the line's top.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        auto alpha = [&](int x, int y) { return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                if (alpha(x, y) == 0) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        if (x1 >= x0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            int ax = 0, ay = 0;
            if (!Place(w, h, ax, ay)) {
                Log::Warn("glyph atlas full: starting over");
                Reset();
                Place(w, h, ax, ay);
            }
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t a = alpha(x0 + x, y0 + y);
                    std::uint8_t* p = pixels_.Pixel(ax + x, ay + y);
                    p[0] = p[1] = p[2] = p[3] = a; // premultiplied white
                }
            }
            g.x = ax, g.y = ay, g.w = w, g.h = h;
            g.left = x0 - outline;
            g.top = y0 - outline;
            if (dirtyEnd_ <= dirtyBegin_) dirtyBegin_ = ay, dirtyEnd_ = ay + h;
            else dirtyBegin_ = std::min(dirtyBegin_, ay), dirtyEnd_ = std::max(dirtyEnd_, ay + h);
        }
        SDL_FreeSurface(s);
    }
    return glyphs_[key] = g;
}

} // namespace qm
