#pragma once
// SpriteBatch: collects textured quads and draws runs that share a texture,
// shader and blend mode in one draw call. Needs a current context.
#include "engine/scene/FieldCodec.h"
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"

namespace qm {

class ShaderProgram;

enum class BlendMode : std::uint8_t {
    Premultiplied, ///< over: src + dst * (1 - src alpha)
    Additive,      ///< src + dst (soft fields, glows)
};

/// Counters of what one frame cost the GPU side.
struct DrawStats {
    int drawCalls = 0;
    int quads = 0;
    int liquidDrawCalls = 0; ///< draw calls spent on the metaball field and its pass
};

/// Texture coordinates of a quad's corners, v = 0 at the top of the texture.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

/// A vertex colour, premultiplied, packed RGBA8.
std::uint32_t PackPremultiplied(Rgba c);

class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// Starts a run of draws through `view` (world → clip) with `program` (the default sprite
    /// shader when nullptr); counts into `stats`.
    void Begin(const Affine2D& view, DrawStats* stats, ShaderProgram* program = nullptr);
    void SetBlend(BlendMode mode);
    /// One quad; corners in world units counter-clockwise from bottom-left; colour packed.
    void Quad(unsigned texture, const Vec2 (&corners)[4], const UvRect& uv, std::uint32_t color);
    /// The same with a texture coordinate per corner.
    void QuadUv(unsigned texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], std::uint32_t color);
    /// Draws what is queued (Begin and End do too).
    void Flush();
    void End() { Flush(); }

    /// The shader every sprite uses: texture times vertex colour.
    ShaderProgram& SpriteShader() { return *sprite_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint32_t color;
    };
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    unsigned vbo_ = 0, ibo_ = 0;
    unsigned texture_ = 0;
    BlendMode blend_ = BlendMode::Premultiplied;
    Affine2D view_;
    DrawStats* stats_ = nullptr;
    ShaderProgram* program_ = nullptr;
    std::unique_ptr<ShaderProgram> sprite_;
};

} // namespace qm

QM_ENUM_VALUES(qm::BlendMode, 0, 1)
