#pragma once
// RenderTarget: somewhere to draw. Either an offscreen colour texture behind a
// framebuffer object (a render texture), or a wrapper of the window's default
// framebuffer. Needs a current context; movable, not copyable.
#include "engine/render/GraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace qm {

class RenderTarget {
public:
    RenderTarget() = default;
    /// An offscreen RGBA8 target of w × h (at least 1 × 1).
    RenderTarget(int w, int h);
    /// The default framebuffer of a window, of the given size (not owned).
    static RenderTarget Screen(PixelSize size);
    ~RenderTarget();
    RenderTarget(RenderTarget&& o) noexcept;
    RenderTarget& operator=(RenderTarget&& o) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Makes this the target of the following draws, with the viewport on all of it.
    void Bind() const;
    /// Reallocates an offscreen target (contents are lost); for the screen, records the new size.
    void Resize(PixelSize size);
    /// Reads the whole target back, first row at the top. Finishes pending drawing first.
    Image ReadPixels() const;

    PixelSize Size() const { return size_; }
    bool IsScreen() const { return !offscreen_; }
    /// The colour texture of an offscreen target (invalid for the screen).
    const Texture& ColorTexture() const { return color_; }

private:
    unsigned fbo_ = 0;
    Texture color_;
    PixelSize size_;
    bool offscreen_ = false;
};

} // namespace qm
