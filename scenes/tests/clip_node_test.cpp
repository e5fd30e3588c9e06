// The clipping node: its scissor arithmetic, its log line and its drawing pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/testing/engine_test.hpp"
#include "scenes/clip_node.hpp"

namespace {

using eng::Rect;

// Records scissor changes and quads in traversal order.
class TraceRenderer : public eng::Renderer {
public:
    void drawQuads(eng::Texture*, const eng::Quad*, std::size_t count, eng::Blend) override {
        for (std::size_t i = 0; i < count; ++i) trace.push_back("quad");
    }
    void setScissor(bool enabled, const Rect& r) override {
        trace.push_back(enabled ? "scissor on" : "scissor off");
        if (enabled) rects.push_back(r);
    }
    std::vector<std::string> trace;
    std::vector<Rect> rects;
};

class ClipNodeTest : public eng::testing::EngineTest {
protected:
    void TearDown() override {
        if (node) node->release();
        EngineTest::TearDown();
    }
    ClipNode* node = new ClipNode();
};

TEST_F(ClipNodeTest, ScissorHalvesTheOriginAndScalesTheSize) {
    struct Case {
        Rect region;
        float scale;
        Rect expected;
    };
    // clang-format off
    const Case cases[] = {
        {{0, 274, 1024, 495}, 1, {0, 137, 1024, 495}},  // the collection's strip
        {{100, 60, 200, 80}, 1, {50, 30, 200, 80}},
        {{100, 60, 200, 80}, 2, {100, 60, 400, 160}},
        {{0, 274, 1024, 495}, 2, {0, 274, 2048, 990}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        node->setScale(c.scale);
        node->setClippingRegion(c.region);
        EXPECT_EQ(node->getScissorRect(), c.expected);
        EXPECT_EQ(node->getClippingRegion(), c.region);
        EXPECT_EQ(node->contentSize(), c.region.size);
    }
}

TEST_F(ClipNodeTest, SetScaleLogsAndDoublesTheRectangle) {
    node->setClippingRegion({100, 60, 200, 80});
    const Rect atOne = node->getScissorRect();
    eng::LogCapture log;
    node->setScale(2);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"ClipNode::setScale 2.000000"});
    const Rect atTwo = node->getScissorRect();
    EXPECT_EQ(atTwo, Rect(atOne.origin.x * 2, atOne.origin.y * 2, atOne.size.width * 2, atOne.size.height * 2));
    EXPECT_FLOAT_EQ(node->scaleX(), 2);
    EXPECT_FLOAT_EQ(node->scaleY(), 2);

    // One axis alone goes through the plain node and leaves the rectangle behind.
    node->setScaleX(3);
    EXPECT_EQ(node->getScissorRect(), atTwo);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ClipNodeTest, DrawingPassWrapsTheChildrenInTheScissorOnlyWhenClipping) {
    // Off until switched on: the collection's strip is left unclipped (its header and footer
    // cover the ends), since the halved origin would cut it at 137 instead of 274.
    EXPECT_FALSE(node->getClipsToBounds());
    node->setClipsToBounds(true);
    node->setClippingRegion({0, 274, 1024, 495});
    node->addChild(eng::Sprite::create("gfx/Star.png"));
    node->addChild(eng::Sprite::create("gfx/Star.png"));

    TraceRenderer clipped;
    node->visit(clipped, eng::Affine());
    EXPECT_EQ(clipped.trace, (std::vector<std::string>{"scissor on", "quad", "quad", "scissor off"}));
    ASSERT_EQ(clipped.rects.size(), 1u);
    EXPECT_EQ(clipped.rects[0], Rect(0, 137, 1024, 495));

    node->setClipsToBounds(false);
    TraceRenderer plain;
    node->visit(plain, eng::Affine());
    EXPECT_EQ(plain.trace, (std::vector<std::string>{"quad", "quad"}));

    // Hidden, it draws nothing and leaves the scissor alone.
    node->setClipsToBounds(true);
    node->setVisible(false);
    TraceRenderer hidden;
    node->visit(hidden, eng::Affine());
    EXPECT_TRUE(hidden.trace.empty());
}

}  // namespace
