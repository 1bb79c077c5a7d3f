#pragma once
// Drawable: a component that puts quads on screen (sprites, trails, particles,
// text). Cameras draw the drawables on the layers they see, sorted by
// (sortingLayer, sortingOrder) and then by scene order. Consecutive quads from
// one texture with one blend mode become one draw call.
#include <cstdint>

#include "engine/render/Affine2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace qm {

class SpriteAtlas;
class GlyphCache;

/// What a drawable may draw through, handed to it by the renderer for one camera.
class DrawContext {
public:
    virtual ~DrawContext() = default;
    /// A quad textured from a sprite atlas; corners counter-clockwise from bottom-left, world units.
    virtual void Quad(const SpriteAtlas& atlas, const Vec2 (&corners)[4], const UvRect& uv, Rgba color) = 0;
    /// A quad with its own texture coordinate per corner (0..1 of the atlas image, v down); for
    /// shapes a rectangle of the atlas cannot give, such as a radially filled image.
    virtual void QuadUv(const SpriteAtlas& atlas, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Rgba color) = 0;
    /// A quad from the shared glyph atlas of GlyphCache::Shared().
    virtual void GlyphQuad(const Vec2 (&corners)[4], const UvRect& uv, Rgba color) = 0;
    virtual void SetBlend(BlendMode mode) = 0;
    /// Output pixels per world unit for the camera being drawn (text picks its raster size by it).
    virtual float PixelsPerUnit() const = 0;
};

class Drawable : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// The shared material; none draws with the plain sprite shader. A "metaball" material on a
    /// camera with an enabled MetaballPass is merged into that material's liquid surface.
    MaterialRef material;

    /// Puts this drawable's quads into `dc`. Called by the renderer for each camera that sees it.
    virtual void Submit(DrawContext& dc) = 0;

    static void Describe(FieldTable<Drawable>& f);
};

/// The world map of a node (local → world), for drawing.
Affine2D WorldMatrix(const Node& n);

} // namespace qm
