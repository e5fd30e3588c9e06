#pragma once
// The GL view: the frame (the host's surface, in pixels) and the design resolution shown on it,
// with exact fit (each axis stretched on its own: no borders, no cropping). Converts points to
// pixels for viewport and scissor, and host pixels (origin top left) to design points (origin
// bottom left) for touches. Holds no GL state.
#include "engine/base/geometry.hpp"

namespace eng {

enum class ResolutionPolicy { ExactFit };

// A rectangle in whole pixels, origin bottom left (as glViewport and glScissor take it).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class GLView {
public:
    // The view the director and the hosts share.
    static GLView& sharedOpenGLView();

    GLView();

    // Pixels of the host's surface; non-positive sizes are ignored with a log line.
    void setFrameSize(float width, float height);
    Size frameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size designResolutionSize() const { return design_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }

    // Pixels per point on each axis.
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

    // The design space in pixels (the whole frame under exact fit).
    PixelRect viewport() const;
    // A rectangle in design points as pixels, edges rounded to the nearest pixel.
    PixelRect pointsToPixels(const Rect& points) const;
    // A host location (pixels, origin top left) as design points (origin bottom left).
    Point pixelsToPoints(float px, float py) const;

private:
    void update();

    Size frame_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace eng
