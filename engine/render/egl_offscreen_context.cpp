/*
 * Opens an OpenGL or OpenGL ES context that needs no window or surface. Create initialises a
 * surfaceless display, then tries both APIs in the preferred order and returns the first context
 * that can be made current, or null with the reason in the error string. MakeCurrent rebinds the
 * context later, and the destructor releases it but leaves the display initialised.
 */
#include "engine/render/egl_offscreen_context.h"

#include <epoxy/egl.h>

namespace velmora::engine {

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(std::string& error,
                                                                 bool preferGles) {
    // Asked without a display, because the answer decides whether one can be opened this way.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return nullptr;
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "cannot open the surfaceless EGL display";
        return nullptr;
    }
    // From here on a failed return also runs the destructor, which releases the thread's EGL
    // state.
    auto context = std::unique_ptr<EglOffscreenContext>(new EglOffscreenContext());
    context->display_ = display;
    struct Attempt {
        EGLenum api;
        EGLint renderable;
        bool gles;
        // EGL reads up to the first EGL_NONE; the shorter ES list is padded with it to fill the
        // array.
        EGLint attributes[7];
    };
    const Attempt attempts[] = {
        {EGL_OPENGL_API,
         EGL_OPENGL_BIT,
         false,
         {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
          EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE}},
        {EGL_OPENGL_ES_API,
         EGL_OPENGL_ES3_BIT,
         true,
         {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE, EGL_NONE,
          EGL_NONE}},
    };
    for (int i = 0; i < 2; ++i) {
        // With preferGles the order is reversed: i = 0 picks entry 1, the ES one.
        const Attempt& attempt = attempts[preferGles ? 1 - i : i];
        if (!eglBindAPI(attempt.api)) continue;
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, attempt.renderable, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // Finding no config is not fatal: the context is then requested without one.
        if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
            config = nullptr;
        EGLContext ctx = eglCreateContext(display, config ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, attempt.attributes);
        if (ctx == EGL_NO_CONTEXT) continue;
        // Both members must be set before MakeCurrent, which reads them. On success the context is
        // returned already current.
        context->context_ = ctx;
        context->gles_ = attempt.gles;
        if (context->MakeCurrent()) return context;
        eglDestroyContext(display, ctx);
        // Forgets the destroyed handle, so the destructor cannot destroy it a second time.
        context->context_ = nullptr;
    }
    error = "EGL offers neither OpenGL 3.3 core nor OpenGL ES 3.0";
    return nullptr;
}

bool EglOffscreenContext::MakeCurrent() {
    if (!context_) return false;
    if (context_ && eglGetCurrentContext() == context_) return true;
    // The bound API is per-thread state that other code may have changed, so this context's own
    // API is bound again first.
    if (gles_)
        eglBindAPI(EGL_OPENGL_ES_API);
    else
        eglBindAPI(EGL_OPENGL_API);
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

EglOffscreenContext::~EglOffscreenContext() {
    if (!display_) return;
    // Unbound first, because EGL puts off destroying a context while it is current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    // The display stays initialised: terminating it unloads the driver, which
    // the process may need again, and leaves the driver's own allocations
    // orphaned for the leak checker.
    eglReleaseThread();
}

}  // namespace velmora::engine
