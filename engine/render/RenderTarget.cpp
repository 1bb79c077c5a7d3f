/*
 * Wraps either a framebuffer object with its colour texture or the default framebuffer, whose id
 * is 0. `offscreen_` tells them apart: Resize() allocates only when it is set, and only non-zero
 * ids are deleted. Drawing calls go wherever the last Bind() pointed, and a reallocation or
 * ReadPixels() also leaves this target bound.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <GLES2/gl2.h>

namespace qm {

RenderTarget::RenderTarget(int w, int h) : offscreen_(true) { Resize({w, h}); }

RenderTarget RenderTarget::Screen(PixelSize size)
{
    RenderTarget t;
    t.size_ = size;
    return t;
}

RenderTarget::~RenderTarget()
{
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

// Taking the id out of `o` leaves its destructor nothing to delete.
RenderTarget::RenderTarget(RenderTarget&& o) noexcept
    : fbo_(std::exchange(o.fbo_, 0u)), color_(std::move(o.color_)), size_(o.size_), offscreen_(o.offscreen_)
{
}

RenderTarget& RenderTarget::operator=(RenderTarget&& o) noexcept
{
    if (this != &o) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        fbo_ = std::exchange(o.fbo_, 0u);
        color_ = std::move(o.color_);
        size_ = o.size_;
        offscreen_ = o.offscreen_;
    }
    return *this;
}

void RenderTarget::Resize(PixelSize size)
{
    size.width = std::max(size.width, 1);
    size.height = std::max(size.height, 1);
    if (!offscreen_) {
        size_ = size;
        return;
    }
    // An unchanged size keeps the contents and leaves the current binding alone.
    if (fbo_ && size == size_) return;
    size_ = size;
    color_ = Texture(size.width, size.height);
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The texture is new, so it has to be attached again even when the framebuffer already
    // existed.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.Id(), 0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_.width, size_.height);
}

Image RenderTarget::ReadPixels() const
{
    Image img(size_.width, size_.height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size_.width, size_.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL's first row is the bottom one.
    const std::size_t row = static_cast<std::size_t>(size_.width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends inwards; of five rows, 0 and 4 then 1 and 3 change places, and the
    // middle one stays.
    for (int y = 0; y < size_.height / 2; ++y) {
        std::uint8_t* a = img.Pixel(0, y);
        std::uint8_t* b = img.Pixel(0, size_.height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return img;
}

} // namespace qm
