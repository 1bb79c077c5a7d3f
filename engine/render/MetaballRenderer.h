#pragma once
// MetaballRenderer: the GL side of MetaballPass — the offscreen field and the
// full-screen threshold pass. Used by Renderer only. Needs a current context.
#include <map>
#include <memory>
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
    /// Binds the field target, sized `size`, cleared to nothing inside `clear` (field pixels from
    /// the bottom-left; only what is cleared may be read).
    void BeginField(PixelSize size, PixelRect clear);
    /// Draws the surfaces of `liquids` (channel i = liquids[i]) over `output`, inside `rect`, in
    /// one draw call; only in `areas` (pixels of the rectangle, from its bottom-left), where the
    /// field was drawn.
    void Composite(const std::vector<Liquid>& liquids, const RenderTarget& output, PixelRect rect, const std::vector<PixelRect>& areas,
                   float time, DrawStats& stats);
    /// The accumulated field (tests look at it).
    const RenderTarget& Field() const { return field_; }

private:
    RenderTarget field_;
    Texture behind_; // a copy of the output under the surface, for refraction
    ShaderProgram* Pass(const std::string& styles, std::string* error);

    std::map<std::string, std::unique_ptr<ShaderProgram>> passes_; // by channel styles, "FF", "FR"...
    unsigned vbo_ = 0;
    std::vector<float> quads_;
};

} // namespace qm
