/*
 * Opens one shared EGL display on first need, then gives each object its own pbuffer surface and
 * GLES2 context on it. The constructor and recreate() both go through create(), which picks a
 * config, makes the surface, then the context, and binds them. A failing step goes through fail(),
 * which records the reason and tears down what was already built, so a context handle that is set
 * means creation went all the way through. Reading pixels and flushing act on whichever context is
 * current, so this one must be current when they are called.
 */
#include "engine/platform/gl/headless_context.hpp"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/base/log.hpp"

namespace eng {
namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// One display for the process, initialised on first use and never terminated: Mesa leaks a
// little on every initialise/terminate cycle, and a display costs nothing while unused.
EGLDisplay g_display = EGL_NO_DISPLAY;

// Matches whole names in a space-separated list: a hit inside a longer name is skipped and the
// search goes on after it. A null list, which EGL returns when it has no client extensions to
// report, counts as not found.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

EGLDisplay openDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
        }
    }
    log("HeadlessContext: no surfaceless EGL platform; trying the default display");
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

}  // namespace

HeadlessContext::HeadlessContext(int width, int height) : width_(width), height_(height) {
    if (width_ <= 0 || height_ <= 0) {
        fail("size must be positive");
        return;
    }
    // A failed open leaves the shared handle unset, so the next object constructed tries again.
    if (g_display == EGL_NO_DISPLAY) g_display = openDisplay();
    if (g_display == EGL_NO_DISPLAY) {
        fail("no EGL display");
        return;
    }
    display_ = g_display;
    create();
}

HeadlessContext::~HeadlessContext() { destroy(); }

// Logs before destroy(), whose own EGL calls would overwrite the error code. The constant false
// lets create() fail in a single return statement.
bool HeadlessContext::fail(const std::string& what) {
    error_ = what;
    log("HeadlessContext: %s (EGL error 0x%x)", what.c_str(), unsigned(eglGetError()));
    destroy();
    return false;
}

// The frame is shown as a screen would show it, opaque, so a surface without alpha (as a window's
// usually is) serves: blending into it is cheaper and the read-back alpha is 255 either way.
// Plain 8-bit colour without depth or stencil first, then with alpha.
EGLConfig HeadlessContext::chooseConfig() const {
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig configs[256];
    EGLint found = 0;
    if (!eglChooseConfig(display_, attributes, configs, 256, &found)) return nullptr;
    EGLConfig best = nullptr;
    int bestRank = 3;
    for (EGLint i = 0; i < found; ++i) {
        auto get = [&](EGLint what) {
            EGLint v = -1;
            eglGetConfigAttrib(display_, configs[i], what, &v);
            return v;
        };
        // The sizes requested above are minimums, so deeper colour formats can be returned as well
        // and are dropped here.
        if (get(EGL_RED_SIZE) != 8 || get(EGL_GREEN_SIZE) != 8 || get(EGL_BLUE_SIZE) != 8) continue;
        int alpha = get(EGL_ALPHA_SIZE);
        bool lean = get(EGL_DEPTH_SIZE) == 0 && get(EGL_STENCIL_SIZE) == 0;
        // Lower is better. RGB8 without depth or stencil ranks 0, the same with 8-bit alpha 1, and
        // either of them with a 24-bit depth buffer 2. A 2-bit alpha ranks 3, which never beats
        // the starting bestRank, so such a config is not chosen. Among equals the first one stays.
        int rank = alpha == 0 && lean ? 0 : alpha == 8 && lean ? 1 : alpha == 8 || alpha == 0 ? 2 : 3;
        if (rank < bestRank) best = configs[i], bestRank = rank;
    }
    return best;
}

bool HeadlessContext::create() {
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no OpenGL ES API");
    EGLConfig config = chooseConfig();
    if (!config) return fail("no RGB8 pbuffer config for GLES2");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config, surfaceAttributes);
    if (surface_ == EGL_NO_SURFACE) return fail("cannot create a pbuffer");
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) return fail("cannot create a GLES2 context");
    if (!makeCurrent()) return fail("cannot make the context current");
    return true;
}

// Unbinds first, because EGL keeps a destroyed context alive while it is current; another object's
// current context is left alone. Resetting the handles makes a second call harmless.
void HeadlessContext::destroy() {
    if (display_ == EGL_NO_DISPLAY) return;
    if (context_ != EGL_NO_CONTEXT && eglGetCurrentContext() == context_)
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    context_ = EGL_NO_CONTEXT;
    surface_ = EGL_NO_SURFACE;
}

bool HeadlessContext::makeCurrent() {
    return context_ != EGL_NO_CONTEXT && eglMakeCurrent(display_, surface_, surface_, context_);
}

bool HeadlessContext::recreate() {
    // No display was stored if the constructor gave up early, so there is nothing to rebuild on.
    if (display_ == EGL_NO_DISPLAY) return false;
    destroy();
    error_.clear();
    return create();
}

Image HeadlessContext::readPixels() const {
    Image image;
    if (!ok()) return image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(std::size_t(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom row first.
    std::size_t stride = std::size_t(width_) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from the outside in; with a height of 5, rows 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = image.rgba.data() + std::size_t(y) * stride;
        uint8_t* b = image.rgba.data() + std::size_t(height_ - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return image;
}

bool HeadlessContext::writePng(const std::string& file, std::string* why) const {
    return eng::writePng(file, readPixels(), why);
}

void HeadlessContext::present() const {
    if (ok()) glFlush();
}

}  // namespace eng
