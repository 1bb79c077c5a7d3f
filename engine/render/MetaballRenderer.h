#pragma once
// MetaballRenderer: the GL side of MetaballPass — the offscreen field and the
// full-screen threshold pass. Used by Renderer only. Needs a current context.
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteBatch.h"

namespace qm {

class Material;

class MetaballRenderer {
public:
    static constexpr int MAX_CHANNELS = 4;
    struct Liquid {
        const Material* material = nullptr;
        Rgba spriteColor; ///< mean colour of the sprites drawn into this channel
    };

    MetaballRenderer() = default;
    ~MetaballRenderer();
    MetaballRenderer(const MetaballRenderer&) = delete;
    MetaballRenderer& operator=(const MetaballRenderer&) = delete;

    /// Compiles the pass; false with `error` set when the shader is not supported.
    bool Init(std::string* error);
    /// Binds the field target, sized `size`, cleared to nothing.
    void BeginField(PixelSize size);
    /// Draws the surfaces of `liquids` (channel i = liquids[i]) over `output`, inside `rect`.
    void Composite(const std::vector<Liquid>& liquids, const RenderTarget& output, PixelRect rect, float time, DrawStats& stats);
    /// The accumulated field (tests look at it).
    const RenderTarget& Field() const { return field_; }

private:
    RenderTarget field_;
    Texture behind_; // a copy of the output under the surface, for refraction
    ShaderProgram pass_;
    unsigned vbo_ = 0;
};

} // namespace qm
