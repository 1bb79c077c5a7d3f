#pragma once
// GraphicsContext: an OpenGL ES 2.0 context, either behind a window or
// surfaceless (pictures without any display). Everything in engine/render that
// touches GL needs one current on the calling thread; GL objects made under a
// context must be released before it is destroyed.
#include <memory>
#include <string>

namespace qm {

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;
    /// Makes this context current on the calling thread.
    virtual void MakeCurrent() = 0;
    /// Pixels of the default framebuffer: the window's drawable size, 0×0 when surfaceless.
    virtual PixelSize DrawableSize() const = 0;
    /// Shows what was drawn into the default framebuffer; nothing when surfaceless.
    virtual void Present() {}

    /// A context with no display at all (EGL on Mesa's surfaceless platform); draw into a
    /// RenderTarget. nullptr with `error` set when the platform offers none.
    static std::unique_ptr<GraphicsContext> CreateSurfaceless(std::string* error);
    /// "OpenGL ES 2.0 Mesa ..." of the current context, for logs.
    static std::string Describe();
};

} // namespace qm
