/*
 * Maps between design points, whose y runs up from the bottom, and frame pixels. Changing either
 * size recomputes both scale factors through update(), and the conversions only read them. Each
 * axis scales on its own, so the design area fills the frame.
 */
#include "engine/render/gl_view.hpp"

#include <cmath>
#include <utility>

#include "engine/base/design_space.hpp"
#include "engine/base/log.hpp"

namespace eng {

GLView& GLView::sharedOpenGLView() {
    static GLView view;
    return view;
}

// Until a host gives the surface its size, a frame of one pixel a point.
GLView::GLView() : frame_(kDesignSize), design_(kDesignSize) { update(); }

void GLView::setFrameSize(float width, float height) {
    if (!(width > 0) || !(height > 0)) {
        log("GLView: ignoring frame size %g x %g", width, height);
        return;
    }
    frame_ = Size(width, height);
    update();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Written as a negation so that NaN is refused too; a zero size would make update() divide by
    // zero.
    if (!(width > 0) || !(height > 0)) {
        log("GLView: ignoring design resolution %g x %g", width, height);
        return;
    }
    design_ = Size(width, height);
    policy_ = policy;
    update();
}

void GLView::update() {
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
}

PixelRect GLView::viewport() const {
    return pointsToPixels(Rect(0, 0, design_.width, design_.height));
}

PixelRect GLView::pointsToPixels(const Rect& points) const {
    // Rounding both edges (not origin and size) keeps neighbouring rectangles seamless.
    long x0 = std::lround(points.minX() * scaleX_), x1 = std::lround(points.maxX() * scaleX_);
    long y0 = std::lround(points.minY() * scaleY_), y1 = std::lround(points.maxY() * scaleY_);
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

Point GLView::pixelsToPoints(float px, float py) const {
    // Pixel y counts down from the top: with a frame 1536 high and a design 768 high, py 0 gives
    // 768 and py 1536 gives 0.
    return {px / scaleX_, (frame_.height - py) / scaleY_};
}

}  // namespace eng
