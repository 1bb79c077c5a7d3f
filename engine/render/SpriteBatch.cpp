/*
 * Queues quads as vertices in client memory and hands them to GLES2 as one indexed draw when
 * something that holds for the whole draw changes. Quad and QuadUv flush on a new texture or a
 * full queue, SetBlend on a new mode, and Begin before it swaps view, counters and program, so
 * queued quads are drawn under the state they were queued with. Begin must come before the first
 * flush that has quads, because program_ starts null and Flush dereferences it.
 */
#include "engine/render/SpriteBatch.h"

#include <stdexcept>

#include <GLES2/gl2.h>

#include "engine/render/ShaderProgram.h"

namespace qm {
namespace {
// 16384 quads of 4 vertices make 65536 vertices, so the highest index is 65535, the last one a
// 16-bit index can hold.
constexpr int MAX_QUADS = 16384; // 16-bit indices

// The two rows hold a 2x3 affine matrix; the 1.0 appended to the position makes the third element
// of each row the translation.
const char* SPRITE_VS = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec3 u_row0;
uniform vec3 u_row1;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    vec3 p = vec3(a_pos, 1.0);
    gl_Position = vec4(dot(u_row0, p), dot(u_row1, p), 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// A premultiplied vertex colour scales rgb and alpha together, so a premultiplied texel is still
// premultiplied after the tint.
const char* SPRITE_FS = R"(
precision mediump float;
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_tex, v_uv) * v_color; }
)";
} // namespace

std::uint32_t PackPremultiplied(Rgba c)
{
    // Alpha is clamped before it multiplies the channels. Colour (1, 0.5, 0, 0.5) gives bytes 128,
    // 64, 0, 128, packed as 0x80004080.
    const float a = Clamp01(c.a);
    auto b = [](float v) { return static_cast<std::uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
    // Byte order in memory: r, g, b, a.
    return b(c.r * a) | (b(c.g * a) << 8) | (b(c.b * a) << 16) | (b(a) << 24);
}

SpriteBatch::SpriteBatch()
{
    sprite_ = std::make_unique<ShaderProgram>();
    std::string error;
    if (!sprite_->Build(SPRITE_VS, SPRITE_FS, &error)) {
        throw std::runtime_error("sprite shader: " + error);
    }
    indices_.reserve(MAX_QUADS * 6);
    for (int q = 0; q < MAX_QUADS; ++q) {
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets indices 4, 5, 6,
        // 4, 6, 7. The pattern is the same for every quad, so the index buffer is filled once and
        // later draws use a prefix of it.
        const auto b = static_cast<std::uint16_t>(q * 4);
        for (std::uint16_t i : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<std::uint16_t>(b + i));
    }
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)), indices_.data(), GL_STATIC_DRAW);
    vertices_.reserve(4096);
}

SpriteBatch::~SpriteBatch()
{
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

void SpriteBatch::Begin(const Affine2D& view, DrawStats* stats, ShaderProgram* program)
{
    Flush();
    view_ = view;
    stats_ = stats;
    program_ = program ? program : sprite_.get();
}

void SpriteBatch::SetBlend(BlendMode mode)
{
    // The mode outlives Begin and End, so a caller that switches to Additive has to switch back
    // itself.
    if (mode == blend_) return;
    Flush();
    blend_ = mode;
}

void SpriteBatch::Quad(unsigned texture, const Vec2 (&corners)[4], const UvRect& uv, std::uint32_t color)
{
    // The old quads must go out before texture_ changes, because Flush binds whatever texture_
    // holds at that moment.
    if (texture != texture_ || vertices_.size() >= MAX_QUADS * 4) {
        Flush();
        texture_ = texture;
    }
    // Corners 0 and 1 are the bottom edge and v0 is the top of the texture, so the bottom corners
    // take v1.
    vertices_.push_back({corners[0].x, corners[0].y, uv.u0, uv.v1, color});
    vertices_.push_back({corners[1].x, corners[1].y, uv.u1, uv.v1, color});
    vertices_.push_back({corners[2].x, corners[2].y, uv.u1, uv.v0, color});
    vertices_.push_back({corners[3].x, corners[3].y, uv.u0, uv.v0, color});
}

void SpriteBatch::QuadUv(unsigned texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], std::uint32_t color)
{
    if (texture != texture_ || vertices_.size() >= MAX_QUADS * 4) {
        Flush();
        texture_ = texture;
    }
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, color});
}

void SpriteBatch::Flush()
{
    // Returning early also keeps Begin's flush harmless before a program has been set.
    if (vertices_.empty()) return;
    ShaderProgram& p = *program_;
    p.Use();
    glUniform3f(p.Uniform("u_row0"), view_.a, view_.b, view_.c);
    glUniform3f(p.Uniform("u_row1"), view_.d, view_.e, view_.f);
    glUniform1i(p.Uniform("u_tex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_BLEND);
    // Both modes take the source at full weight because its alpha is already multiplied into rgb.
    if (blend_ == BlendMode::Additive) glBlendFunc(GL_ONE, GL_ONE);
    else glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // A vertex is 20 bytes: position at 0, texture coordinate at 8, colour at 16. A program given
    // to Begin must have its attributes at locations 0, 1 and 2 in that order. GL_TRUE maps the
    // colour bytes from 0..255 to 0..1.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(8));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(16));
    const auto quads = static_cast<GLsizei>(vertices_.size() / 4);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    if (stats_) {
        ++stats_->drawCalls;
        stats_->quads += quads;
    }
    vertices_.clear();
}

} // namespace qm
