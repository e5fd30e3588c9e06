/*
 * Checks the node tree, sprites and bar displays through their public calls: drawing order,
 * transforms, ownership, picture swaps and missing input. The pictures named here don't exist, so
 * the sprites get the 64 by 64 placeholder, and the expected sizes and texture coordinates follow
 * from that. Tests of ownership compare Ref::liveCount before and after; the autorelease pool must
 * be drained before the second reading, as it still holds new objects until then.
 */
#include <gtest/gtest.h>

#include "engine/nodes/layer.hpp"
#include "engine/nodes/node.hpp"
#include "engine/nodes/progress_bar.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/testing/engine_test.hpp"

namespace eng {
namespace {

using NodeTest = testing::EngineTest;

std::vector<Node*> order(Node* parent) { return parent->children(); }

TEST_F(NodeTest, EqualZDrawsInArrivalOrderAndZSetReSorts) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    root->addChild(a, 1);
    root->addChild(b, 1);
    root->addChild(c, 0);
    // The lowest z comes first, so c leads although it was added last; a and b share z 1 and keep
    // their order of arrival.
    EXPECT_EQ(order(root), (std::vector<Node*>{c, a, b}));
    a->setZOrder(1);  // same value: moves behind b? no, on top of it, as if added last
    EXPECT_EQ(order(root), (std::vector<Node*>{c, b, a}));
    b->setZOrder(-1);
    EXPECT_EQ(order(root), (std::vector<Node*>{b, c, a}));
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Point(0.5f, 0.5f));
    n->setPosition(200, 100);
    // The position places the anchor: 200 - 0.5 * 100 = 150 and 100 - 0.5 * 50 = 75.
    EXPECT_EQ(n->boundingBox(), Rect(150, 75, 100, 50));
    n->setScaleX(-2);  // mirrors about the anchor
    Rect r = n->boundingBox();
    // Twice the width about a centred anchor spans 200 - 100 to 200 + 100; the box keeps a
    // positive width despite the negative scale.
    EXPECT_FLOAT_EQ(r.minX(), 100);
    EXPECT_FLOAT_EQ(r.size.width, 200);
    n->setScale(1);
    n->setRotation(90);
    r = n->boundingBox();
    // A quarter turn swaps the sides to 50 by 100, so the left edge is 200 - 25 = 175.
    EXPECT_NEAR(r.minX(), 175, 1e-3);
    EXPECT_NEAR(r.size.width, 50, 1e-3);
    EXPECT_NEAR(r.size.height, 100, 1e-3);
}

TEST_F(NodeTest, ClockwiseRotationTurnsPlusXDown) {
    Node* n = Node::create();
    n->setRotation(90);
    Point p = n->nodeToParentTransform().apply(Point(10, 0));
    EXPECT_NEAR(p.x, 0, 1e-4);
    // The y axis points up, so down is negative.
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(NodeTest, FactoryObjectsAreOwnedByTheirParentAfterTheDrain) {
    long before = Ref::liveCount();
    {
        Node* parent = Node::create();
        // Stands in for an owner: without it the drain would free the parent before the checks
        // below. The child gets no retain of its own, so its surviving the drain shows that the
        // parent holds it.
        parent->retain();
        parent->addChild(Node::create());
        AutoreleasePool::drain();
        EXPECT_EQ(parent->childCount(), 1u);
        parent->release();
    }
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(NodeTest, PictureSwapKeepsAndResetsTheListedProperties) {
    Node* parent = Node::create();
    Sprite* s = Sprite::create("gfx/missing_a.png");
    // Siblings with the same z on both sides make the sprite's index, 1, a real check: a swap that
    // removed and added it again would move it to the end.
    parent->addChild(Node::create(), 3);
    parent->addChild(s, 3, 42);
    parent->addChild(Node::create(), 3);
    s->setPosition(10, 20);
    s->setScale(2);
    s->setRotation(30);
    s->setVisible(false);
    s->setAnchorPoint(Point(0, 0));
    s->setOpacity(10);
    s->setColor(Color3B{1, 2, 3});
    s->setFlipX(true);
    s->setFlipY(true);
    s->setPicture("gfx/missing_b.png");
    EXPECT_EQ(s->position(), Point(10, 20));
    EXPECT_EQ(s->scale(), 2);
    EXPECT_EQ(s->rotation(), 30);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->tag(), 42);
    EXPECT_EQ(s->zOrder(), 3);
    EXPECT_EQ(parent->children()[1], s);
    EXPECT_EQ(s->anchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(s->opacity(), 255);
    EXPECT_EQ(s->color(), Color3B::white());
    EXPECT_FALSE(s->isFlipX());
    EXPECT_FALSE(s->isFlipY());
    EXPECT_EQ(s->picturePath(), "gfx/missing_b.png");
}

// The child calls removeFromParent while its parent is already removing it, so the removal is
// entered a second time from within.
TEST_F(NodeTest, AChildThatLeavesItsParentFromItsOwnExitIsRemovedOnce) {
    struct Leaver : Node {
        void onExit() override {
            Node::onExit();
            removeFromParent();
        }
    };
    const long before = Ref::liveCount();
    {
        RefPtr<Node> root = Node::create();
        // The root belongs to no scene, so the test sends it the enter and exit events itself.
        root->onEnter();
        Node* other = Node::create();
        root->addChild(other);
        root->addChild(makeAutoreleased<Leaver>());
        root->addChild(Node::create());
        root->removeChild(root->children()[1]);
        // Three children less one. A second removal at the same index would also take the sibling
        // that moved into the gap and leave 1.
        EXPECT_EQ(root->childCount(), 2u);
        EXPECT_EQ(root->children()[0], other);
        root->addChild(makeAutoreleased<Leaver>());
        // The same re-entry, now while the parent is clearing its whole list.
        root->removeAllChildren();
        EXPECT_EQ(root->childCount(), 0u);
        root->onExit();
    }
    AutoreleasePool::drain();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(NodeTest, MissingPictureGivesAPlaceholderAndOneLogLine) {
    LogCapture logs;
    Sprite* s = Sprite::create("gfx/definitely_missing.png");
    // A second request for the same missing file must not log again, hence the count of 1 below.
    Sprite::create("gfx/definitely_missing.png");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->texture()->isPlaceholder());
    EXPECT_EQ(s->contentSize(), Size(64, 64));
    EXPECT_EQ(logs.count("gfx/definitely_missing.png"), 1);

    // No picture at all: an empty sprite that draws nothing, a log line each, no crash.
    logs.clear();
    Sprite* fromNothing[] = {Sprite::createWithSpriteFrame(nullptr), Sprite::createWithTexture(nullptr),
                             Sprite::createWithTexture(nullptr, Rect(0, 0, 8, 8))};
    for (Sprite* empty : fromNothing) {
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->texture(), nullptr);
        EXPECT_EQ(empty->contentSize(), Size());
        empty->visit(renderer, Affine());
    }
    // The cast selects the Texture overload, as a bare nullptr could also become a string. The
    // sprite must keep the placeholder it had.
    s->setPicture(static_cast<Texture*>(nullptr));
    EXPECT_TRUE(s->texture()->isPlaceholder());
    // Three factories and one setPicture, each with its own line.
    EXPECT_EQ(logs.count("Sprite: no"), 4);
    EXPECT_EQ(renderer.quads, 0u);
}

TEST_F(NodeTest, SheetFrameKeepsFractionalRectangle) {
    Sprite* s = Sprite::create("gfx/sheet_missing.png", Rect(75.2f, 0, 75.4f, 64));
    EXPECT_FLOAT_EQ(s->contentSize().width, 75.4f);
    Quad q = s->makeQuad(Affine());
    // 75.2 / 64 = 1.175: the rectangle must not be rounded to whole pixels, and it may reach past
    // the placeholder, which is smaller than the sheet it replaces.
    EXPECT_NEAR(q.corners[0].u, 75.2f / 64, 1e-5);
}

TEST_F(NodeTest, BarDisplayShowsTheLeftPartAtFullHeight) {
    Sprite* s = Sprite::create("gfx/bar_missing.png");
    ProgressBar* bar = ProgressBar::create(s);
    bar->setType(ProgressBar::Type::Bar);
    bar->setMidpoint(Point(0, 0));
    bar->setBarChangeRate(Point(1, 0));
    struct Case { float pct; float width; };
    // Widths are the percentage of the placeholder's 64 points.
    for (Case c : {Case{0, 0}, Case{50, 32}, Case{100, 64}}) {
        bar->setPercentage(c.pct);
        Rect r = bar->shownRect();
        EXPECT_FLOAT_EQ(r.minX(), 0) << c.pct;
        EXPECT_FLOAT_EQ(r.size.width, c.width) << c.pct;
        if (c.pct > 0) {
            EXPECT_FLOAT_EQ(r.size.height, 64) << c.pct;
        }
    }
    bar->setOpacity(100);
    // The bar has no opacity apart from its sprite's, so the sprite must show the change.
    EXPECT_EQ(s->opacity(), 100);
}

}  // namespace
}  // namespace eng
