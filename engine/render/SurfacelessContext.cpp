/*
 * Opens a GLES 2 context on EGL's surfaceless platform, so GL can run without a window.
 * CreateSurfaceless returns a context only once Open has gone through the extension check,
 * display, API, config, context and make-current steps; the first failure ends it with a message.
 * The display and context handles are stored as soon as each is usable, so the destructor can
 * release whatever a half-finished Open left.
 */
#include "engine/render/SurfacelessContext.h"

#include <cstdio>
#include <cstring>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

namespace qm {
namespace {
// Matches whole words in a space-separated list. A plain substring search would find
// "EGL_KHR_image" inside "EGL_KHR_image_base"; here the '_' after the match rejects it. A null
// list counts as empty.
bool HasExtension(const char* list, const char* name)
{
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

std::string EglError(const char* what)
{
    // eglGetError reports the latest EGL call on this thread and resets the code, so this has to
    // run straight after the call that failed.
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}
} // namespace

std::unique_ptr<GraphicsContext> GraphicsContext::CreateSurfaceless(std::string* error)
{
    auto ctx = std::make_unique<SurfacelessContext>();
    std::string e;
    // Open writes its message without testing the pointer, so it gets a local string and the
    // caller's `error` may be null. On failure the unique_ptr destroys the context object, which
    // also closes a display already opened.
    if (!ctx->Open(&e)) {
        if (error) *error = e;
        return nullptr;
    }
    return ctx;
}

std::string GraphicsContext::Describe()
{
    // glGetString returns null when no context is current, hence the "?" fallbacks.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

bool SurfacelessContext::Open(std::string* error)
{
    // Querying without a display lists the client extensions, which must be known before a display
    // exists. An EGL that lacks such a list returns null, which HasExtension takes as not found.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        *error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return false;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        *error = "EGL lacks eglGetPlatformDisplayEXT";
        return false;
    }
    EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) {
        *error = EglError("eglGetPlatformDisplay(surfaceless)");
        return false;
    }
    if (!eglInitialize(dpy, nullptr, nullptr)) {
        *error = EglError("eglInitialize");
        return false;
    }
    // Stored only after eglInitialize succeeded; from here on the destructor terminates the
    // display if a later step fails.
    display_ = dpy;
    // The bound API decides which kind of context eglCreateContext makes, so this has to come
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        *error = EglError("eglBindAPI(GLES)");
        return false;
    }
    // The surface type is named because EGL's default asks for window support, which a display
    // without windows need not offer.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Surfaceless contexts need no config at all when the display offers KHR_no_config_context.
    const bool noConfig = HasExtension(eglQueryString(dpy, EGL_EXTENSIONS), "EGL_KHR_no_config_context");
    // eglChooseConfig can succeed with no match at all, so the count is tested too.
    if (!noConfig && (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1)) {
        *error = EglError("eglChooseConfig");
        return false;
    }
    const EGLint ctxAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, noConfig ? EGL_NO_CONFIG_KHR : config, EGL_NO_CONTEXT, ctxAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        *error = EglError("eglCreateContext(GLES 2)");
        return false;
    }
    // Stored before it is made current, so that a failure there still gets the context destroyed.
    context_ = ctx;
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        *error = EglError("eglMakeCurrent(surfaceless)");
        return false;
    }
    return true;
}

void SurfacelessContext::MakeCurrent()
{
    if (display_ && context_) eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_));
}

SurfacelessContext::~SurfacelessContext()
{
    if (!display_) return;
    auto dpy = static_cast<EGLDisplay>(display_);
    // The context is released first, since EGL puts off destroying one that is still current.
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(dpy, static_cast<EGLContext>(context_));
    eglTerminate(dpy);
    eglReleaseThread();
}

} // namespace qm
