/*
 * Draws a scene through its cameras, lays the screen overlays on top and hands the finished
 * picture to waiting captures. Render gathers drawables with Collect, sorts them and lets each
 * submit quads to Impl, the DrawContext they draw through. Impl's channel steers those quads:
 * below zero they go straight to the sprite batch, otherwise into a list for a metaball field,
 * with tile marks that limit how much is cleared and composited. Textures and pinned atlas places
 * are cached in Impl across frames, while the camera, overlay and item lists are rebuilt for each.
 * A GL context must be current, because Impl is created during Render.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include <GLES2/gl2.h>

#include "engine/core/Log.h"
#include "engine/render/Drawable.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/MetaballPass.h"
#include "engine/render/MetaballRenderer.h"
#include "engine/render/ScreenLayout.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Scene.h"

namespace qm {
namespace {
// A drawable found by Collect. The layer is tested against each camera, and seq, its place in the
// tree walk, settles ties when sorting.
struct Item {
    Drawable* drawable;
    int layer;
    int seq;
};

/// Packs `a` into channel `ch` of the field (each channel adds up one material's coverage).
std::uint32_t ChannelColor(int ch, float a)
{
    // Rounds to the nearest of 256 steps and shifts into the channel's byte: 0.5 on channel 1
    // gives 128 << 8, or 0x8000. The other bytes stay zero, so adding the quad leaves the other
    // channels alone.
    return static_cast<std::uint32_t>(Clamp01(a) * 255.0f + 0.5f) << (8 * ch);
}

// `overlays`: null while collecting an overlay's own tree (overlays inside overlays are drawn with it).
void Collect(SceneObject& o, std::vector<Camera*>& cams, std::vector<Item>& items, int& seq,
             std::vector<ScreenOverlay*>* overlays)
{
    // An inactive object hides its whole subtree.
    if (!o.activeSelf()) return;
    if (overlays) {
        if (auto* ov = o.GetComponent<ScreenOverlay>(); ov && ov->isActiveAndEnabled()) {
            // The overlay's tree is kept out of the world and collected again by DrawOverlays. A
            // disabled overlay does not get here, and its tree is drawn with the world.
            overlays->push_back(ov);
            return;
        }
    }
    // An object's own drawables are numbered before those of its children, so with equal sorting
    // values the children are drawn over it. Cameras are gathered only on the world pass.
    for (const auto& c : o.Components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* d = dynamic_cast<Drawable*>(c.get())) items.push_back({d, o.layer, seq++});
        else if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && overlays) cams.push_back(cam);
    }
    for (Node* child : o.node().Children()) Collect(child->object(), cams, items, seq, overlays);
}
} // namespace

// One instance serves all cameras and overlays in turn, so pixelsPerUnit, channel and the batch's
// matrix have to be set before each group of drawables submits.
struct Renderer::Impl final : DrawContext {
    SpriteBatch batch;
    MetaballRenderer metaball;
    bool metaballOk = false;
    std::unordered_map<const SpriteAtlas*, Texture> atlasTextures;
    std::vector<std::shared_ptr<const SpriteAtlas>> keepAlive;
    Texture glyphs;
    std::uint64_t glyphGeneration = ~0ull;
    // A failed attempt is stored as well, with ok false, so an atlas that did not load or fit is
    // not tried again every frame.
    struct Pinned {
        bool ok = false;
        float x = 0, y = 0, w = 1, h = 1; // the atlas inside the glyph page, 0..1
    };
    std::unordered_map<const SpriteAtlas*, Pinned> pinned;
    // Set when pinning an atlas changed the glyph page's generation; Render then draws the frame
    // once more.
    bool pinnedThisFrame = false;
    // std::map leaves its elements in place, so a pointer from FindRenderTexture survives the
    // adding of other textures.
    std::map<std::string, RenderTarget> renderTextures;
    std::unique_ptr<RenderTarget> halfWorld; // low graphics: the world at half the view's size, then scaled up
    std::vector<Camera*> cameras;
    std::vector<ScreenOverlay*> overlays;
    std::vector<Item> items, normal, liquid;

    // Per camera being drawn.
    float pixelsPerUnit = 1;
    int channel = -1; // >= 0 while drawing a metaball field
    std::vector<Rgba> channelSum;
    std::vector<int> channelCount;
    // Where the field was drawn: tiles of the camera's rectangle, so that its surfaces are
    // composited only there.
    static constexpr int TILE = 16;
    Affine2D fieldClip;
    PixelSize fieldRect;
    int tileCols = 0, tileRows = 0;
    // One byte per tile with one bit per field channel, row 0 at the bottom.
    std::vector<std::uint8_t> tiles;
    std::vector<MetaballRenderer::Area> areas;
    std::vector<PixelRect> fieldClears;
    // The field's quads, kept until its tiles are known: the field is cleared only around them.
    struct FieldQuad {
        unsigned texture;
        Vec2 corners[4];
        UvRect uv;
        std::uint32_t color;
    };
    std::vector<FieldQuad> fieldQuads;

    void ClearTiles(const Affine2D& clip, PixelSize size)
    {
        fieldClip = clip;
        fieldRect = size;
        // Rounded up so that a partial tile at the edge counts: a width of 100 gives 7 columns.
        tileCols = (size.width + TILE - 1) / TILE;
        tileRows = (size.height + TILE - 1) / TILE;
        tiles.assign(static_cast<std::size_t>(tileCols) * static_cast<std::size_t>(tileRows), 0);
    }
    /// Marks the tiles under a quad of field channel `ch`: each tile keeps the channels drawn on it.
    void MarkTiles(const Vec2 (&corners)[4], int ch)
    {
        // A turned quad marks the tiles of its whole bounding box, which can be more than it
        // covers but not less.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vec2& c : corners) {
            const Vec2 q = fieldClip.Apply(c);
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
        // Clip space to pixels of the rectangle (y up), two pixels wider for filtering.
        const float w = static_cast<float>(fieldRect.width), h = static_cast<float>(fieldRect.height);
        // With a width of 320, a left edge at clip x 0 is pixel 160; less the margin, 158 / 16
        // gives column 9. floor matters for quads off the left or bottom: their last column or row
        // becomes -1 and the loops below do not run, where a plain cast would turn -0.5 into 0 and
        // mark a tile.
        const int c0 = std::max(0, static_cast<int>(std::floor(((x0 * 0.5f + 0.5f) * w - 2) / TILE)));
        const int c1 = std::min(tileCols - 1, static_cast<int>(std::floor(((x1 * 0.5f + 0.5f) * w + 2) / TILE)));
        const int r0 = std::max(0, static_cast<int>(std::floor(((y0 * 0.5f + 0.5f) * h - 2) / TILE)));
        const int r1 = std::min(tileRows - 1, static_cast<int>(std::floor(((y1 * 0.5f + 0.5f) * h + 2) / TILE)));
        const auto bit = static_cast<std::uint8_t>(1u << ch);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) tiles[static_cast<std::size_t>(r * tileCols + c)] |= bit;
        }
    }
    /// The marked tiles as rectangles of tiles with the same channels: runs along each row, a run
    /// joined with the one below when it spans the same columns with the same channels.
    const std::vector<MetaballRenderer::Area>& Areas()
    {
        areas.clear();
        std::vector<std::size_t> open; // areas that ended on the previous row
        for (int r = 0; r < tileRows; ++r) {
            // Gathers the areas that reach this row and replaces open afterwards, so only runs on
            // adjacent rows are joined. Indices are kept because areas may reallocate as it grows.
            std::vector<std::size_t> next;
            for (int c = 0; c < tileCols;) {
                const std::uint8_t mask = tiles[static_cast<std::size_t>(r * tileCols + c)];
                if (!mask) {
                    ++c;
                    continue;
                }
                // e becomes the last column of the run whose tiles hold exactly the same channels.
                int e = c;
                while (e + 1 < tileCols && tiles[static_cast<std::size_t>(r * tileCols + e + 1)] == mask) ++e;
                // The last column and row are cut to the rectangle: with a width of 100, column 6
                // starts at 96 and is 4 wide.
                const int x = c * TILE, w = std::min((e + 1) * TILE, fieldRect.width) - x;
                const int y = r * TILE, h = std::min((r + 1) * TILE, fieldRect.height) - y;
                auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                    return areas[i].rect.x == x && areas[i].rect.width == w && areas[i].channels == mask;
                });
                if (above != open.end()) {
                    areas[*above].rect.height += h;
                    next.push_back(*above);
                } else {
                    next.push_back(areas.size());
                    areas.push_back({{x, y, w, h}, mask});
                }
                c = e + 1;
            }
            open = std::move(next);
        }
        return areas;
    }

    Impl()
    {
        std::string error;
        metaballOk = metaball.Init(&error);
        if (!metaballOk) Log::Warn("metaball pass unavailable, soft sprites are drawn as they are: ", error);
    }

    // Loads the image on first use and only looks it up afterwards. The blank image of a failed
    // load is cached too, so its error is logged once.
    unsigned AtlasTexture(const SpriteAtlas& atlas)
    {
        auto it = atlasTextures.find(&atlas);
        if (it != atlasTextures.end()) return it->second.Id();
        std::string error;
        auto img = Image::LoadPng(atlas.ImagePath(), &error);
        if (!img || img->width != atlas.Width() || img->height != atlas.Height()) {
            Log::Error("atlas '", atlas.Name(), "' has no usable image: ", img ? "size differs from its description" : error);
            img = Image(1, 1); // transparent: draws nothing rather than something wrong
        }
        img->Premultiply();
        // Keep the atlas alive while its texture is cached under its address.
        keepAlive.push_back(atlas.shared_from_this());
        return atlasTextures.emplace(&atlas, Texture(*img)).first->second.Id();
    }

    unsigned GlyphTexture()
    {
        GlyphCache& cache = GlyphCache::Shared();
        // A new generation replaces the whole texture; otherwise only the rows changed since the
        // last MarkClean are uploaded.
        if (cache.Generation() != glyphGeneration || !glyphs.Valid()) {
            glyphs = Texture(cache.Pixels());
            glyphGeneration = cache.Generation();
            cache.MarkClean();
        } else if (cache.DirtyEnd() > cache.DirtyBegin()) {
            glyphs.UpdateRows(cache.Pixels(), cache.DirtyBegin(), cache.DirtyEnd() - cache.DirtyBegin());
            cache.MarkClean();
        }
        return glyphs.Id();
    }

    void Put(unsigned texture, const Vec2 (&corners)[4], const UvRect& uv, Rgba color)
    {
        if (channel < 0) {
            batch.Quad(texture, corners, uv, PackPremultiplied(color));
            return;
        }
        auto ch = static_cast<std::size_t>(channel);
        // Sums the colours of a channel's quads for Render to average into one tint per material.
        // The field quad itself carries alpha only.
        channelSum[ch] = {channelSum[ch].r + color.r, channelSum[ch].g + color.g, channelSum[ch].b + color.b, channelSum[ch].a + color.a};
        ++channelCount[ch];
        MarkTiles(corners, channel);
        FieldQuad q{texture, {corners[0], corners[1], corners[2], corners[3]}, uv, ChannelColor(channel, color.a)};
        fieldQuads.push_back(q);
    }

    // An atlas drawn from the text's texture: its place in the glyph page (loaded and pinned there
    // the first time), or nullptr when it has its own texture.
    const Pinned* PinnedIn(const SpriteAtlas& atlas)
    {
        if (!atlas.WithText()) return nullptr;
        auto it = pinned.find(&atlas);
        if (it == pinned.end()) {
            Pinned p;
            std::string error;
            auto img = Image::LoadPng(atlas.ImagePath(), &error);
            GlyphCache& cache = GlyphCache::Shared();
            int x = 0, y = 0;
            if (img && img->width == atlas.Width() && img->height == atlas.Height()) {
                img->Premultiply();
                // Compared again after Pin: a change means that quads already put out in this
                // frame may point at old places in the page.
                const std::uint64_t generation = cache.Generation();
                if (cache.Pin(&atlas, *img, x, y)) {
                    // Both axes are divided by the width, so this relies on a square page.
                    const float size = static_cast<float>(cache.Pixels().width);
                    p = {true, static_cast<float>(x) / size, static_cast<float>(y) / size, static_cast<float>(img->width) / size,
                         static_cast<float>(img->height) / size};
                    keepAlive.push_back(atlas.shared_from_this());
                    pinnedThisFrame = pinnedThisFrame || cache.Generation() != generation;
                } else {
                    Log::Warn("atlas '", atlas.Name(), "' does not fit beside the text; it is drawn from its own texture");
                }
            }
            it = pinned.emplace(&atlas, p).first;
        }
        // Elements of an unordered_map keep their address when it rehashes, so this pointer stays
        // good while more atlases are added.
        return it->second.ok ? &it->second : nullptr;
    }

    void Quad(const SpriteAtlas& atlas, const Vec2 (&corners)[4], const UvRect& uv, Rgba color) override
    {
        if (const Pinned* p = PinnedIn(atlas)) {
            // Scales coordinates of the atlas into its part of the page: with x 0.25 and w 0.5, u
            // = 1 becomes 0.75. PinnedIn runs before GlyphTexture, so pixels it has just added are
            // uploaded before the quad is stored.
            Put(GlyphTexture(), corners, {p->x + uv.u0 * p->w, p->y + uv.v0 * p->h, p->x + uv.u1 * p->w, p->y + uv.v1 * p->h}, color);
            return;
        }
        Put(AtlasTexture(atlas), corners, uv, color);
    }
    void QuadUv(const SpriteAtlas& atlas, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Rgba color) override
    {
        if (channel >= 0) return; // shapes of this kind never go into a liquid field
        if (const Pinned* p = PinnedIn(atlas)) {
            Vec2 in[4];
            for (int i = 0; i < 4; ++i) in[i] = {p->x + uvs[i].x * p->w, p->y + uvs[i].y * p->h};
            batch.QuadUv(GlyphTexture(), corners, in, PackPremultiplied(color));
            return;
        }
        batch.QuadUv(AtlasTexture(atlas), corners, uvs, PackPremultiplied(color));
    }
    void GlyphQuad(const Vec2 (&corners)[4], const UvRect& uv, Rgba color) override { Put(GlyphTexture(), corners, uv, color); }
    void SetBlend(BlendMode mode) override
    {
        // Ignored while a field is being collected, because all its quads are drawn later in one
        // additive batch.
        if (channel < 0) batch.SetBlend(mode);
    }
    float PixelsPerUnit() const override { return pixelsPerUnit; }
};

// Defined where Impl is a complete type, which destroying it through impl_ needs.
Renderer::Renderer() = default;
Renderer::~Renderer() = default;

PixelRect Renderer::ViewRect() const
{
    if (!output_) return {};
    const PixelSize s = output_->Size();
    return {0, 0, s.width, s.height};
}

// A render texture comes into being when a camera naming it is first drawn; until then, and before
// the first Render, the result is null.
RenderTarget* Renderer::FindRenderTexture(const std::string& name)
{
    if (!impl_) return nullptr;
    auto it = impl_->renderTextures.find(name);
    return it == impl_->renderTextures.end() ? nullptr : &it->second;
}

void Renderer::Draw()
{
    if (drawEachFrame_) Render();
}

void Renderer::Render()
{
    stats_ = {};
    if (!output_ || !scene_) return;
    if (!impl_) {
        try {
            impl_ = std::make_unique<Impl>();
        } catch (const std::exception& e) {
            Log::Error("renderer unavailable: ", e.what());
            // Without an output, later calls return at the check above instead of trying to build
            // Impl again every frame.
            output_ = nullptr;
            return;
        }
    }
    Impl& r = *impl_;
    r.cameras.clear();
    r.overlays.clear();
    r.items.clear();
    int seq = 0;
    for (Node* root : scene_->Roots()) Collect(root->object(), r.cameras, r.items, seq, &r.overlays);
    // Lower depth is drawn first; cameras of equal depth keep their order in the tree.
    std::stable_sort(r.cameras.begin(), r.cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    const PixelRect view = ViewRect();
    // The cameras, the interface and the pointer all see the screen the picture is drawn on.
    ScreenLayout::Of(*scene_).SetSize({view.width, view.height});
    // What is in front is decided by drawing order alone, so depth testing stays off. A scissor
    // left on would confine the clear below to its rectangle.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    output_->Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const float time = static_cast<float>(scene_->clock().time);
    // Low graphics draws the world (cameras, liquids) at half resolution and scales it up; the
    // interface is drawn afterwards at full resolution, so its text stays sharp.
    const bool half = lowGraphics_ && view.width >= 2 && view.height >= 2;
    if (half) {
        if (!r.halfWorld) r.halfWorld = std::make_unique<RenderTarget>(view.width / 2, view.height / 2);
        // Follows a view whose size has changed since the target was made.
        r.halfWorld->Resize({view.width / 2, view.height / 2});
        r.halfWorld->Bind();
        glClear(GL_COLOR_BUFFER_BIT);
    }

    for (Camera* cam : r.cameras) {
        RenderTarget* target = half ? r.halfWorld.get() : output_;
        PixelRect rect = half ? PixelRect{0, 0, r.halfWorld->Size().width, r.halfWorld->Size().height} : view;
        if (!cam->targetTexture.empty()) {
            // Creates the texture the first time its name is used. Such a camera draws at the full
            // size of the view even with low graphics.
            RenderTarget& rt = r.renderTextures[cam->targetTexture];
            rt.Resize({view.width, view.height});
            target = &rt;
            rect = {0, 0, rt.Size().width, rt.Size().height};
        }
        target->Bind();
        glViewport(rect.x, rect.y, rect.width, rect.height);
        if (cam->clearFlags == CameraClear::SolidColor) {
            const Rgba bg = cam->backgroundColor;
            // glClear obeys the scissor but not the viewport, so the scissor confines it to this
            // camera's rectangle. The colour is multiplied by its alpha to match the premultiplied
            // blending used for drawing.
            glEnable(GL_SCISSOR_TEST);
            glScissor(rect.x, rect.y, rect.width, rect.height);
            glClearColor(bg.r * bg.a, bg.g * bg.a, bg.b * bg.a, bg.a);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
        const auto* pass = cam->GetComponent<MetaballPass>();
        // Without a working pass on this camera, metaball materials are drawn among the normal
        // sprites and sorted with them.
        const bool merge = r.metaballOk && pass && pass->isActiveAndEnabled();
        r.normal.clear();
        r.liquid.clear();
        for (const Item& it : r.items) {
            if (!cam->SeesLayer(it.layer)) continue;
            const bool isLiquid = merge && it.drawable->material && it.drawable->material->IsMetaball();
            (isLiquid ? r.liquid : r.normal).push_back(it);
        }
        std::stable_sort(r.normal.begin(), r.normal.end(), [](const Item& a, const Item& b) {
            if (a.drawable->sortingLayer != b.drawable->sortingLayer) return a.drawable->sortingLayer < b.drawable->sortingLayer;
            if (a.drawable->sortingOrder != b.drawable->sortingOrder) return a.drawable->sortingOrder < b.drawable->sortingOrder;
            return a.seq < b.seq;
        });

        const Affine2D clip = cam->WorldToClip();
        // orthographicSize is half the visible height, so 1080 pixels at size 5 give 108 pixels
        // per unit. The lower limit prevents a division by zero.
        r.pixelsPerUnit = static_cast<float>(rect.height) / (2 * std::max(cam->orthographicSize, 1e-3f));
        r.channel = -1;
        r.batch.Begin(clip, &stats_);
        r.batch.SetBlend(BlendMode::Premultiplied);
        for (const Item& it : r.normal) {
            scene_->Guard(*it.drawable, "Submit", [&] { it.drawable->Submit(r); });
        }
        r.batch.End();
        // The normal batch has ended by now, so a camera's liquids are drawn after all its normal
        // sprites, whatever their sorting values.
        if (r.liquid.empty()) continue;

        // Metaball surfaces: one channel per material, every sprite into the field at once.
        if (liquidObserver_) liquidObserver_(true);
        std::vector<MetaballRenderer::Liquid> liquids;
        std::vector<const Material*> channels;
        r.channelSum.assign(MetaballRenderer::MAX_CHANNELS, Rgba::Clear());
        r.channelCount.assign(MetaballRenderer::MAX_CHANNELS, 0);
        // Must come before the drawables submit, since Put marks tiles through this matrix and
        // size.
        r.ClearTiles(clip, {rect.width, rect.height});
        r.fieldQuads.clear();
        for (const Item& it : r.liquid) {
            const Material* m = it.drawable->material.get();
            auto found = std::find(channels.begin(), channels.end(), m);
            if (found == channels.end()) {
                // Once all channels are taken, drawables of any further material are left out for
                // this camera.
                if (channels.size() == MetaballRenderer::MAX_CHANNELS) continue;
                channels.push_back(m);
                found = channels.end() - 1;
            }
            // From here until channel returns to -1, what the drawables submit is stored and
            // marked instead of drawn.
            r.channel = static_cast<int>(found - channels.begin());
            scene_->Guard(*it.drawable, "Submit", [&] { it.drawable->Submit(r); });
        }
        r.channel = -1;
        const std::vector<MetaballRenderer::Area>& areas = r.Areas();
        // Low graphics already draws this camera at half the view (see above).
        const float scale = std::clamp(pass->resolutionScale, 0.05f, 1.0f);
        // Rounded to the nearest pixel and never below 1: a width of 960 at scale 0.5 gives 480.
        const PixelSize fieldSize{std::max(1, static_cast<int>(static_cast<float>(rect.width) * scale + 0.5f)),
                                  std::max(1, static_cast<int>(static_cast<float>(rect.height) * scale + 0.5f))};
        // The field is read only inside the areas (filtering reaches a texel further).
        auto field = [&](int v) { return static_cast<int>(std::floor(static_cast<float>(v) * scale)); };
        r.fieldClears.clear();
        for (const MetaballRenderer::Area& area : areas) {
            const PixelRect& a = area.rect;
            // Widens the area on all sides and makes up for rounding down. At scale 0.5, x 48 and
            // width 32 give a start of 22 and a width of 21; that ends at 43, three texels past
            // the area's own end at 40.
            r.fieldClears.push_back({field(a.x) - 2, field(a.y) - 2, field(a.width) + 5, field(a.height) + 5});
        }
        r.metaball.BeginField(fieldSize, r.fieldClears);
        const int before = stats_.drawCalls;
        r.batch.Begin(clip, &stats_);
        r.batch.SetBlend(BlendMode::Additive);
        // Replays the stored quads now that the field has been cleared around them.
        for (const auto& q : r.fieldQuads) r.batch.Quad(q.texture, q.corners, q.uv, q.color);
        r.batch.End();
        r.batch.SetBlend(BlendMode::Premultiplied);
        stats_.liquidDrawCalls += stats_.drawCalls - before;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            const Rgba s = r.channelSum[i];
            // A material whose drawables put out no quads has a count of 0, which must not become
            // the divisor.
            const float n = static_cast<float>(std::max(r.channelCount[i], 1));
            liquids.push_back({channels[i], {s.r / n, s.g / n, s.b / n, 1}});
        }
        if (liquids.empty()) {
            if (liquidObserver_) liquidObserver_(false);
            continue;
        }
        r.metaball.Composite(liquids, *target, rect, areas, time, stats_);
        // Pairs with the true sent before the field was built; the early way out above does the
        // same.
        if (liquidObserver_) liquidObserver_(false);
    }
    if (half) {
        output_->Bind();
        glViewport(view.x, view.y, view.width, view.height);
        // These corners already span the whole of clip space, so no camera matrix is needed to
        // fill the view.
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        r.batch.Begin(Affine2D{}, &stats_);
        r.batch.SetBlend(BlendMode::Premultiplied);
        // A render texture's first row is its bottom.
        r.batch.Quad(r.halfWorld->ColorTexture().Id(), corners, UvRect{0, 1, 1, 0}, 0xFFFFFFFFu);
        r.batch.End();
    }
    DrawOverlays(view);
    if (r.pinnedThisFrame) {
        // Interface art joined the text's texture this frame and moved the glyphs already drawn.
        r.pinnedThisFrame = false;
        // The flag is cleared first, and pinned atlases are remembered, so another repeat needs an
        // atlas not met before. Captures are still waiting at this point and receive the picture
        // of the last pass only.
        Render();
        return;
    }
    if (!captures_.empty()) {
        const Image all = output_->ReadPixels();
        // The view's rectangle counts rows from the bottom; the picture's first row is the top.
        const int w = std::clamp(view.width, 0, all.width), h = std::clamp(view.height, 0, all.height);
        // Turns a distance from the bottom into one from the top: in an image 100 rows high, a
        // view at y 10 with height 60 starts at row 30.
        const int x0 = std::clamp(view.x, 0, all.width - w), top = std::clamp(all.height - view.y - h, 0, all.height - h);
        Image picture(w, h);
        for (int y = 0; y < h; ++y) std::copy_n(all.rgba.data() + (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(all.width) + static_cast<std::size_t>(x0)) * 4,
                                                static_cast<std::size_t>(w) * 4, picture.Pixel(0, y));
        // Moved out before the calls, so that a callback asking for another capture does not
        // change the vector being walked. A moved-from vector has no promised content, hence the
        // clear.
        auto captures = std::move(captures_);
        captures_.clear();
        for (auto& done : captures) done(picture);
    }
}

// Reuses r.items, so it may run only after the cameras are done with the world's list.
void Renderer::DrawOverlays(const PixelRect& view)
{
    Impl& r = *impl_;
    if (r.overlays.empty()) return;
    // A higher overlayOrder is drawn later and so on top; equal ones keep their order in the tree.
    std::stable_sort(r.overlays.begin(), r.overlays.end(),
                     [](ScreenOverlay* a, ScreenOverlay* b) { return a->overlayOrder < b->overlayOrder; });
    output_->Bind();
    glViewport(view.x, view.y, view.width, view.height);
    r.channel = -1;
    std::vector<Camera*> none;
    for (ScreenOverlay* ov : r.overlays) {
        // Comes before PixelsPerUnit and WorldToClip are read, so that the overlay knows the
        // current view by then.
        scene_->Guard(*ov, "SetViewRect", [&] { ov->SetViewRect(view); });
        r.items.clear();
        int seq = 0;
        // Passing null skips the overlay test; otherwise Collect would find this same overlay on
        // its first object and return with nothing.
        Collect(ov->object(), none, r.items, seq, nullptr);
        // Unlike for cameras, sortingLayer is not compared inside an overlay.
        std::stable_sort(r.items.begin(), r.items.end(), [](const Item& a, const Item& b) {
            if (a.drawable->sortingOrder != b.drawable->sortingOrder) return a.drawable->sortingOrder < b.drawable->sortingOrder;
            return a.seq < b.seq;
        });
        r.pixelsPerUnit = ov->PixelsPerUnit();
        // Each overlay has its own matrix and therefore its own batch.
        r.batch.Begin(ov->WorldToClip(), &stats_);
        r.batch.SetBlend(BlendMode::Premultiplied);
        for (const Item& it : r.items) {
            scene_->Guard(*it.drawable, "Submit", [&] { it.drawable->Submit(r); });
        }
        r.batch.End();
    }
}

} // namespace qm
