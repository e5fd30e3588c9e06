#pragma once
// A headless 1024 x 768 GLES2 context with a renderer, for pixel probes. Pictures come from a
// throw-away asset root holding the PNG fixtures and a small manifest. Skips when no EGL.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/nodes/node.hpp"
#include "engine/platform/gl/gl_renderer.hpp"
#include "engine/platform/gl/headless_context.hpp"
#include "engine/render/tests/pixels.hpp"

namespace eng {

class GLTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens a context of the given frame size (the view follows) with a fresh renderer.
    void open(int width, int height);
    // One frame of root drawn directly (no director), read back.
    Image draw(Node* root);
    // The pixel under a design point (origin bottom left) on a 1024 x 768 frame.
    static Color4B at(const Image& frame, float x, float y) {
        return pixelAt(frame, int(x), frame.height - 1 - int(y));
    }

    std::unique_ptr<HeadlessContext> context;
    GLView view;
    std::unique_ptr<GLRenderer> renderer;
    std::filesystem::path root;
};

// Colours compared with a tolerance of a step or two of blending rounding.
::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2);

}  // namespace eng
