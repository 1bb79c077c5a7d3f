/*
 * Turns a field of summed droplet sprites into visible liquid surfaces, using threshold shaders
 * generated per combination of liquids. After Init, a frame calls BeginField, has its sprites
 * drawn into the bound field, then calls Composite with the areas they touched. Composite packs
 * the liquids' parameters into uniform arrays, groups the areas by the channels in them, copies
 * the view behind refracting liquids and draws the groups. Channel i stands for liquids[i] in the
 * area masks, style string, uniform arrays and field components alike.
 */
#include "engine/render/MetaballRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <GLES2/gl2.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace qm {
namespace {
// Texture coordinates come from the clip position, so 0..1 spans the viewport whatever part of it
// a quad covers. The field and the copied view are both read with them.
const char* PASS_VS = R"(
attribute vec2 a_pos;
varying vec2 v_uv;
void main() {
    v_uv = a_pos * 0.5 + 0.5;
    gl_Position = vec4(a_pos, 0.0, 1.0);
}
)";

// Per channel: u_shape = (cut-off, edge band, style, tint amount), style 0 Regular, 1 Toon,
// 2 Refracting; u_ripple = (strength, speed). The channel that passes its cut-off by the most
// wins where surfaces meet. The channel calls are unrolled per channel count: software
// rasterisers run indexed loops over uniform arrays many times slower.
const char* PASS_FS_HEAD = R"(
precision mediump float;
uniform sampler2D u_field;
uniform sampler2D u_behind;
uniform vec4 u_fill[4];
uniform vec4 u_stroke[4];
uniform vec4 u_shape[4];
uniform vec2 u_ripple[4];
uniform float u_time;
uniform vec2 u_texel;
varying vec2 v_uv;
void Surface(float over, vec4 fill, vec4 stroke, float band, inout float best, inout vec4 outc) {
    // Branch-free: software rasterisers run both sides of a branch anyway.
    const float aa = 0.04;
    vec4 c = mix(stroke, fill, smoothstep(band, band + aa, over));
    outc = mix(outc, vec4(c.rgb * c.a, c.a) * smoothstep(0.0, aa, over), step(best, over));
    best = max(best, over);
}
void Flat(float f, vec4 fill, vec4 stroke, vec4 shape, vec2 ripple, inout float best, inout vec4 outc) {
    Surface(f - shape.x, fill, stroke, shape.y, best, outc);
}
void Refract(float f, vec4 fill, vec4 stroke, vec4 shape, vec2 ripple, inout float best, inout vec4 outc) {
    vec2 wobble = vec2(sin(v_uv.y * 40.0 + u_time * ripple.y), cos(v_uv.x * 40.0 + u_time * ripple.y));
    vec4 behind = texture2D(u_behind, v_uv + wobble * ripple.x * u_texel);
    Surface(f - shape.x, vec4(mix(behind.rgb, fill.rgb, shape.w), 1.0), stroke, shape.y, best, outc);
}
void main() {
    vec4 field = texture2D(u_field, v_uv);
    float best = 0.0;
    vec4 outc = vec4(0.0);
)";

// `styles`: one letter per channel, 'F' flat (Regular, Toon), 'R' refracting, '-' left out.
std::string PassSource(const std::string& styles)
{
    static const char* const COMPONENT = "rgba";
    std::string s = PASS_FS_HEAD;
    if (std::count(styles.begin(), styles.end(), '-') + 1 == static_cast<std::ptrdiff_t>(styles.size())) {
        // One flat liquid alone: its surface with no other to win against.
        const std::size_t i = styles.find_first_not_of('-');
        // A lone 'R' goes on to the general loop, because its fill has to be mixed from the view
        // behind.
        if (styles[i] == 'F') {
            const std::string n = std::to_string(i), f = std::string("field.") + COMPONENT[i];
            // With cut-off 0.2 and band 0.1, a field of 0.25 gives over = 0.05, which is opaque
            // stroke; 0.35 gives 0.15, past 0.1 + 0.04, which is pure fill; below 0.2 the pixel
            // stays transparent.
            return s + "    float over = " + f + " - u_shape[" + n + "].x;\n" +
                   "    vec4 c = mix(u_stroke[" + n + "], u_fill[" + n + "], smoothstep(u_shape[" + n + "].y, u_shape[" + n + "].y + 0.04, over));\n" +
                   "    gl_FragColor = vec4(c.rgb * c.a, c.a) * smoothstep(0.0, 0.04, over);\n}\n";
        }
    }
    // The index is written into the source as a literal, so "F-" and "-F" are different programs.
    // On an exact tie the later channel wins, since step(best, over) is 1 when both are equal.
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (styles[i] == '-') continue;
        const std::string n = std::to_string(i);
        s += std::string(styles[i] == 'R' ? "    Refract(" : "    Flat(") + "field." + std::string(1, COMPONENT[i]) + ", u_fill[" + n + "], u_stroke[" + n + "], u_shape[" + n +
             "], u_ripple[" + n + "], best, outc);\n";
    }
    return s + "    gl_FragColor = outc;\n}\n";
}

struct Shape {
    Rgba fill, stroke;
    float cutoff, band, style, tint, strength, speed;
};

Rgba Darker(Rgba c) { return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a}; }

// The material must not be null. Any style other than "Toon" and "Refracting", an empty one
// included, is treated as Regular. Toon leaves tint, strength and speed at zero, as the flat
// surface does not use them.
Shape ShapeOf(const MetaballRenderer::Liquid& l)
{
    const Material& m = *l.material;
    Shape s{};
    if (m.Style() == "Toon") {
        s.fill = m.GetColor("_Color", l.spriteColor);
        s.stroke = m.GetColor("_StrokeColor", Darker(s.fill));
        s.cutoff = m.GetFloat("_Cutoff", 0.2f);
        s.band = m.GetFloat("_StrokeWidth", 0.1f);
        s.style = 1;
    } else {
        s.fill = l.spriteColor;
        s.stroke = m.GetColor("_StrokeColor", Darker(s.fill));
        s.cutoff = m.GetFloat("_botmcut", 0.2f);
        s.band = m.GetFloat("_constant", 0.2f);
        s.style = m.Style() == "Refracting" ? 2.0f : 0.0f;
        s.tint = Clamp01(m.GetFloat("_AmountOfTintColor", 0.5f));
        s.strength = m.GetFloat("_Mag", 5.0f);
        s.speed = m.GetFloat("_Speed", 5.0f);
    }
    return s;
}
} // namespace

MetaballRenderer::~MetaballRenderer()
{
    // The buffer name stays 0 until Init has compiled both passes, so a failed Init leaves nothing
    // to delete here.
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool MetaballRenderer::Init(std::string* error)
{
    // Building one flat and one refracting pass reports an unsupported shader at start; mixed
    // combinations are compiled when first drawn.
    if (!Pass("F", error) || !Pass("R", error)) return false;
    glGenBuffers(1, &vbo_);
    field_ = RenderTarget(1, 1);
    return true;
}

// The map owns the programs and drops none before destruction, so returned pointers stay valid. A
// failed build is not remembered: the next call with the same styles compiles again.
ShaderProgram* MetaballRenderer::Pass(const std::string& styles, std::string* error)
{
    auto it = passes_.find(styles);
    if (it != passes_.end()) return it->second.get();
    auto p = std::make_unique<ShaderProgram>();
    if (!p->Build(PASS_VS, PassSource(styles).c_str(), error)) return nullptr;
    return (passes_[styles] = std::move(p)).get();
}

void MetaballRenderer::BeginField(PixelSize size, const std::vector<PixelRect>& clear)
{
    field_.Resize(size);
    field_.Bind();
    // glClear obeys the scissor box, which confines it to the listed rectangles; elsewhere the
    // field keeps old contents.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    for (const PixelRect& c : clear) {
        // glScissor rejects a negative size and keeps the previous box, so without this test the
        // clear would hit the wrong rectangle.
        if (c.width <= 0 || c.height <= 0) continue;
        glScissor(c.x, c.y, c.width, c.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void MetaballRenderer::Composite(const std::vector<Liquid>& liquids, const RenderTarget& output, PixelRect rect,
                                 const std::vector<Area>& areas, float time, DrawStats& stats)
{
    // Liquids past the fourth are ignored, as the field has four components.
    const int n = static_cast<int>(std::min<std::size_t>(liquids.size(), MAX_CHANNELS));
    if (n == 0 || areas.empty()) return;
    output.Bind();
    glViewport(rect.x, rect.y, rect.width, rect.height);

    float fill[16] = {}, stroke[16] = {}, shape[16] = {}, ripple[8] = {};
    std::string styles;
    std::uint8_t refracting = 0;
    float reach = 0; // how far a refracting surface looks aside, in pixels
    for (int i = 0; i < n; ++i) {
        const Shape s = ShapeOf(liquids[static_cast<std::size_t>(i)]);
        const Rgba f = s.fill, k = s.stroke;
        const float fv[4] = {f.r, f.g, f.b, f.a}, kv[4] = {k.r, k.g, k.b, k.a};
        const float sv[4] = {s.cutoff, s.band, s.style, s.tint};
        for (int c = 0; c < 4; ++c) {
            fill[i * 4 + c] = fv[c];
            stroke[i * 4 + c] = kv[c];
            shape[i * 4 + c] = sv[c];
        }
        ripple[i * 2] = s.strength;
        ripple[i * 2 + 1] = s.speed;
        const bool refracts = s.style > 1.5f;
        styles += refracts ? 'R' : 'F';
        if (refracts) {
            refracting = static_cast<std::uint8_t>(refracting | (1u << i));
            // The wobble lies in -1..1 and is scaled by strength in pixels, so a negative strength
            // looks just as far aside.
            reach = std::max(reach, std::fabs(s.strength));
        }
    }
    // For two liquids this is binary 11; it strips area bits that have no liquid.
    const auto all = static_cast<std::uint8_t>((1u << n) - 1);

    // The groups drawn: an area of one liquid with that liquid's pass, every other area (where
    // liquids meet) with the pass of all the liquids in any of them.
    struct Group {
        std::uint8_t channels = 0;
        std::vector<float> quads;
    };
    Group single[MAX_CHANNELS], shared;
    // Scales view pixels to clip space: in a view 1080 wide, x = 540 becomes 0. The rectangle's
    // width and height must not be zero.
    const float sx = 2.0f / static_cast<float>(rect.width), sy = 2.0f / static_cast<float>(rect.height);
    for (const Area& area : areas) {
        const std::uint8_t mask = area.channels & all;
        if (!mask) continue;
        // Clearing the lowest set bit leaves zero only for a single channel: 4 & 3 is 0, while 6 &
        // 5 is 4. The bit count below is undefined for zero, which the check above excludes.
        const bool one = (mask & (mask - 1)) == 0;
        Group& g = one ? single[__builtin_ctz(mask)] : shared;
        // Areas with masks 3 and 6 give the shared group mask 7, so both run the three-channel
        // pass.
        g.channels = static_cast<std::uint8_t>(g.channels | mask);
        const PixelRect& a = area.rect;
        const float x0 = static_cast<float>(a.x) * sx - 1, y0 = static_cast<float>(a.y) * sy - 1;
        const float x1 = static_cast<float>(a.x + a.width) * sx - 1, y1 = static_cast<float>(a.y + a.height) * sy - 1;
        g.quads.insert(g.quads.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }

    if (refracting) {
        // The view behind the surface, copied before any surface covers it: each area a
        // refracting liquid is drawn in, widened by how far the surface looks aside.
        if (behind_.Width() != rect.width || behind_.Height() != rect.height) behind_ = Texture(rect.width, rect.height);
        glBindTexture(GL_TEXTURE_2D, behind_.Id());
        // A strength of 5 gives a margin of 7 pixels.
        const int margin = static_cast<int>(std::ceil(reach)) + 2;
        for (const Area& area : areas) {
            if (!(area.channels & refracting)) continue;
            // Clamping to the view keeps the copy inside the texture; GL would refuse a region
            // reaching outside it and copy nothing.
            const int x0 = std::max(0, area.rect.x - margin), y0 = std::max(0, area.rect.y - margin);
            const int x1 = std::min(rect.width, area.rect.x + area.rect.width + margin);
            const int y1 = std::min(rect.height, area.rect.y + area.rect.height + margin);
            // Reads the bound framebuffer, so the output has to be bound first. Areas count from
            // the view's corner, hence rect.x and rect.y are added on the source side only.
            if (x1 > x0 && y1 > y0) glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, rect.x + x0, rect.y + y0, x1 - x0, y1 - y0);
        }
    }

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, refracting ? behind_.Id() : field_.ColorTexture().Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, field_.ColorTexture().Id());
    glEnable(GL_BLEND);
    // The shader's colours are already multiplied by alpha; multiplying by source alpha again
    // would darken the soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    glEnableVertexAttribArray(0);

    auto draw = [&](const Group& g) {
        if (g.quads.empty()) return;
        std::string groupStyles = styles;
        // Styles "FRF" with channels 0 and 2 in the group become "F-F".
        for (int i = 0; i < n; ++i) {
            if (!(g.channels & (1u << i))) groupStyles[static_cast<std::size_t>(i)] = '-';
        }
        std::string error;
        ShaderProgram* pass = Pass(groupStyles, &error);
        // A pass that fails to build loses only its own group; the others are still drawn.
        if (!pass) {
            Log::Error("metaball pass: ", error);
            return;
        }
        pass->Use();
        // Uniform values belong to a program, so they are set again for each group's pass.
        glUniform4fv(pass->Uniform("u_fill[0]"), 4, fill);
        glUniform4fv(pass->Uniform("u_stroke[0]"), 4, stroke);
        glUniform4fv(pass->Uniform("u_shape[0]"), 4, shape);
        glUniform2fv(pass->Uniform("u_ripple[0]"), 4, ripple);
        glUniform1f(pass->Uniform("u_time"), time);
        glUniform2f(pass->Uniform("u_texel"), 1.0f / static_cast<float>(rect.width), 1.0f / static_cast<float>(rect.height));
        glUniform1i(pass->Uniform("u_field"), 0);
        glUniform1i(pass->Uniform("u_behind"), 1);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.quads.size() * sizeof(float)), g.quads.data(), GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
        // Two floats make a vertex: one area has 12 floats, thus 6 vertices or two triangles.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.quads.size() / 2));
        ++stats.drawCalls;
        ++stats.liquidDrawCalls;
    };
    // Refraction samples the copy made earlier, so no group sees another group's surface through
    // its own.
    for (const Group& g : single) draw(g);
    draw(shared);
}

} // namespace qm
