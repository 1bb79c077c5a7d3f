/*
 * Creates, refills and frees one GL texture per object; both sized constructors go through Make,
 * so they share filtering and wrapping. A non-zero id_ belongs to exactly one object: moves hand
 * it over and leave zero, which means nothing to free. Uploads leave the texture bound.
 */
#include "engine/render/Texture.h"

#include <utility>

#include <GLES2/gl2.h>

namespace qm {
namespace {
unsigned Make(int w, int h, const void* pixels)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // No mipmap levels are uploaded, so the GL default, a mipmapped filter, would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return id;
}
} // namespace

Texture::Texture(const Image& img) : id_(Make(img.width, img.height, img.rgba.data())), width_(img.width), height_(img.height) {}
Texture::Texture(int w, int h) : id_(Make(w, h, nullptr)), width_(w), height_(h) {}

Texture::~Texture()
{
    if (id_) glDeleteTextures(1, &id_);
}

Texture::Texture(Texture&& o) noexcept
    : id_(std::exchange(o.id_, 0u)), width_(o.width_), height_(o.height_)
{
}

Texture& Texture::operator=(Texture&& o) noexcept
{
    // Self-assignment would otherwise delete the texture it is about to keep.
    if (this != &o) {
        if (id_) glDeleteTextures(1, &id_);
        id_ = std::exchange(o.id_, 0u);
        width_ = o.width_;
        height_ = o.height_;
    }
    return *this;
}

void Texture::UpdateRows(const Image& img, int y0, int rows)
{
    // A size mismatch is ignored silently, but y0 is not checked: the caller keeps y0 >= 0 and y0
    // + rows <= height.
    if (!id_ || rows <= 0 || img.width != width_ || img.height != height_) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE, img.Pixel(0, y0));
}

} // namespace qm
