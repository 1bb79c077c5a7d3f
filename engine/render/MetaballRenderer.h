#pragma once
// MetaballRenderer: the GL side of MetaballPass — the offscreen field and the
// full-screen threshold pass. Used by Renderer only. Needs a current context.
#include <cstdint>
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

    /// A rectangle of the view (pixels from its bottom-left) where the field was drawn, and the
    /// channels drawn there (bit i for channel i).
    struct Area {
        PixelRect rect;
        std::uint8_t channels = 0;
    };

    MetaballRenderer() = default;
    ~MetaballRenderer();
    MetaballRenderer(const MetaballRenderer&) = delete;
    MetaballRenderer& operator=(const MetaballRenderer&) = delete;

    /// Compiles the pass; false with `error` set when the shader is not supported.
    bool Init(std::string* error);
    /// Binds the field target, sized `size`, cleared to nothing inside the rectangles of `clear`
    /// (field pixels from the bottom-left; only what is cleared may be read).
    void BeginField(PixelSize size, const std::vector<PixelRect>& clear);
    /// Draws the surfaces of `liquids` (channel i = liquids[i]) over `output`, inside `rect`, only
    /// in `areas`, where the field was drawn. An area of one liquid runs that liquid's surface
    /// alone; areas where liquids meet run them all: at most one draw call per liquid and one more.
    void Composite(const std::vector<Liquid>& liquids, const RenderTarget& output, PixelRect rect, const std::vector<Area>& areas,
                   float time, DrawStats& stats);
    /// The accumulated field (tests look at it).
    const RenderTarget& Field() const { return field_; }

private:
    RenderTarget field_;
    Texture behind_; // a copy of the output under the surface, for refraction
    /// The pass for `styles`: one letter per channel, 'F' flat, 'R' refracting, '-' not drawn.
    ShaderProgram* Pass(const std::string& styles, std::string* error);

    std::map<std::string, std::unique_ptr<ShaderProgram>> passes_; // by channel styles, "FF", "-R"...
    unsigned vbo_ = 0;
};

} // namespace qm
