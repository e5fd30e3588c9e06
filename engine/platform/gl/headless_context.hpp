#pragma once
// A GLES2 context with no window system: Mesa's surfaceless EGL platform (falling back to the
// default display) and a pbuffer of the given size, made current on construction. It owns the
// context and the surface; the display is shared by all such contexts and stays open for the
// life of the process. For the headless runner, tests and benchmarks.
#include <EGL/egl.h>

#include <string>

#include "engine/render/texture.hpp"

namespace eng {

class HeadlessContext {
public:
    // Pixels; check ok() afterwards (the reason is in error() and was logged).
    explicit HeadlessContext(int width = 1024, int height = 768);
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    bool ok() const { return context_ != EGL_NO_CONTEXT; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    bool makeCurrent();
    // Destroys the context and its surface (every GL object dies with them) and makes a new one
    // of the same size current: a simulated context loss.
    bool recreate();
    // The current frame as RGBA, top row first.
    Image readPixels() const;
    // The current frame as a PNG file; see eng::writePng below.
    bool writePng(const std::string& file, std::string* why = nullptr) const;
    // Ends a frame as a swap does on a screen (a pbuffer has none): hands the driver what was
    // queued, or a software GPU keeps every frame's commands and buffers, drawn or not, until a
    // read-back, and the memory they hold grows with every frame.
    void present() const;

private:
    EGLConfig chooseConfig() const;
    bool create();
    void destroy();
    bool fail(const std::string& what);

    int width_, height_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    std::string error_;
};

// Writes RGBA pixels (top row first) as a PNG; false when the file cannot be written, with the
// reason in `why` when given, else in a log line.
bool writePng(const std::string& file, const Image& image, std::string* why = nullptr);

}  // namespace eng
