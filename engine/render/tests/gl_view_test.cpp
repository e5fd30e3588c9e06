/*
 * Runs GLView without a GL context, since it is plain arithmetic on two sizes. Frame and design
 * sizes go in first, then rectangles convert to frame pixels and touch locations back to design
 * points. The last test feeds it sizes it must refuse.
 */
#include "engine/render/gl_view.hpp"

#include <gtest/gtest.h>

#include "engine/base/log.hpp"

namespace eng {
namespace {

struct FitCase {
    float frameW, frameH;
    Rect points;
    PixelRect pixels;
};

TEST(GLView, ExactFitStretchesEachAxisOnItsOwn) {
    // In the third case the y scale is 720 / 768 = 0.9375, so the edges 137 and 632 land on 128.4
    // and 592.5, rounded to 128 and 593, which leaves 465. Rounding the height by itself (464.06)
    // would give 464.
    const FitCase cases[] = {
        {1024, 768, Rect(0, 0, 1024, 768), {0, 0, 1024, 768}},
        {1280, 720, Rect(0, 0, 1024, 768), {0, 0, 1280, 720}},
        {1280, 720, Rect(0, 137, 1024, 495), {0, 128, 1280, 465}},  // edges 128.4 and 592.5
        {512, 384, Rect(100, 100, 200, 50), {50, 50, 100, 25}},
        {2048, 768, Rect(10, 10, 1, 1), {20, 10, 2, 1}},
    };
    for (const auto& c : cases) {
        GLView view;
        view.setFrameSize(c.frameW, c.frameH);
        view.setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
        EXPECT_EQ(view.pointsToPixels(c.points), c.pixels) << c.frameW << "x" << c.frameH;
        EXPECT_EQ(view.viewport(), (PixelRect{0, 0, int(c.frameW), int(c.frameH)}));
    }
}

TEST(GLView, HostPixelsBecomeDesignPointsWithTheOriginAtTheBottomLeft) {
    GLView view;
    view.setFrameSize(1280, 720);
    view.setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    struct { float px, py; Point expected; } cases[] = {
        {0, 0, {0, 768}}, {1280, 720, {1024, 0}}, {640, 360, {512, 384}}, {0, 720, {0, 0}},
    };
    for (const auto& c : cases) {
        Point p = view.pixelsToPoints(c.px, c.py);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.px << "," << c.py;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.px << "," << c.py;
    }
}

TEST(GLView, NonPositiveSizesAreIgnoredWithALogLine) {
    LogCapture logs;
    GLView view;
    view.setFrameSize(800, 600);
    view.setFrameSize(0, 600);
    view.setFrameSize(800, -1);
    view.setDesignResolutionSize(0, 0, ResolutionPolicy::ExactFit);
    EXPECT_EQ(view.frameSize(), Size(800, 600));
    // The design size was not set successfully here, so 1024 x 768 is what the constructor chose.
    EXPECT_EQ(view.designResolutionSize(), Size(1024, 768));
    EXPECT_EQ(logs.count("GLView: ignoring"), 3);
}

}  // namespace
}  // namespace eng
