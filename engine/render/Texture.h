#pragma once
// Texture: a GL texture holding premultiplied RGBA8. Needs a current context to
// make, update and release; movable, not copyable.
#include <cstdint>

#include "engine/render/Image.h"

namespace qm {

class Texture {
public:
    Texture() = default;
    /// Uploads `img` (already premultiplied) with linear filtering and clamped edges.
    explicit Texture(const Image& img);
    /// An empty texture of w × h.
    Texture(int w, int h);
    ~Texture();
    Texture(Texture&& o) noexcept;
    Texture& operator=(Texture&& o) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Replaces rows [y0, y0 + rows) with the same rows of `img` (same size as the texture).
    void UpdateRows(const Image& img, int y0, int rows);

    unsigned Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Valid() const { return id_ != 0; }

private:
    unsigned id_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace qm
