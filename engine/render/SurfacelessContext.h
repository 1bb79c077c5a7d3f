#pragma once
// SurfacelessContext: EGL display on the surfaceless platform with a GLES2
// context and no surface; there is no default framebuffer to draw into.
#include <string>

#include "engine/render/GraphicsContext.h"

namespace qm {

class SurfacelessContext final : public GraphicsContext {
public:
    ~SurfacelessContext() override;
    /// Opens the display and makes the context current; false with `error` set on failure.
    bool Open(std::string* error);
    void MakeCurrent() override;
    PixelSize DrawableSize() const override { return {}; }

private:
    void* display_ = nullptr; // EGLDisplay
    void* context_ = nullptr; // EGLContext
};

} // namespace qm
