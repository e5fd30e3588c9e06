// Fades, blink, tint, bar progress, flips and frame animation.
#include <vector>

#include "engine/actions/tests/action_fixture.hpp"
#include "engine/base/log.hpp"
#include "engine/nodes/progress_bar.hpp"

namespace eng {
namespace {

using Appearance = testing::ActionTest;

// The opacity set before the run, then the values expected right after the start, after half a
// second and after a full second.
struct FadeCase {
    const char* name;
    // A function instead of a finished action, so each test makes its own action when it runs and
    // not when the table is built.
    act::A (*make)();
    int before, atStart, half, atEnd;
};

class Fades : public Appearance, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(Fades, RunFromTheirFixedStart) {
    const FadeCase c = GetParam();
    Node* n = node();
    n->setOpacity(uint8_t(c.before));
    run(n, c.make());
    // No frame has been stepped yet, so the fixed start value must already show once run returns.
    // The cases of zero duration have their end value here.
    EXPECT_EQ(n->opacity(), c.atStart);
    frame(0.5);
    // Half way between 0 and 255 is 127.5, which is expected as 128 for fading in and for fading
    // out.
    EXPECT_EQ(n->opacity(), c.half);
    frame(0.5);
    EXPECT_EQ(n->opacity(), c.atEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fades,
    ::testing::Values(
        // A fade-in on a visible node vanishes and returns; a fade-out on a transparent one flashes.
        FadeCase{"InOnVisible", [] { return act::fadeIn(1); }, 255, 0, 128, 255},
        FadeCase{"OutOnTransparent", [] { return act::fadeOut(1); }, 0, 255, 128, 0},
        FadeCase{"ToFromCurrent", [] { return act::fadeTo(1, 200); }, 100, 100, 150, 200},
        FadeCase{"InAtOnce", [] { return act::fadeIn(0); }, 0, 255, 255, 255},
        FadeCase{"OutAtOnce", [] { return act::fadeOut(0); }, 255, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Appearance, BlinkShowsTheSecondHalfOfEachSliceThenRestores) {
    Node* n = node();
    run(n, act::blink(1, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 8; ++i) {
        frame(0.125);
        seen.push_back(n->isVisible());
    }
    // Sampled at 0.125 .. 1.0 s: slices of 0.5 s, visible in [0.25, 0.5) and [0.75, 1.0).
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, false, false, false, true, true}));
    // The blink has ended by the last sample, so the final true is the restored state.
    EXPECT_EQ(n->numberOfRunningActions(), 0);

    // It restores what it found: hidden stays hidden, also when stopped while showing.
    n->setVisible(false);
    // At 0.3 s the blink is in the second half of its only slice. The delay keeps the sequence
    // running at 0.6 s, so the node must be hidden again by the end of the blink itself, not by
    // the end of the whole sequence.
    run(n, act::seq({act::blink(0.5, 1), act::delay(1)}));
    frame(0.3);
    EXPECT_TRUE(n->isVisible());
    frame(0.3);
    EXPECT_FALSE(n->isVisible());
    n->setVisible(false);
    Action* b = run(n, act::blink(1, 1));
    frame(0.75);
    EXPECT_TRUE(n->isVisible());
    n->stopAction(b);
    EXPECT_FALSE(n->isVisible());
}

TEST_F(Appearance, TintAndBarProgressInterpolateFromTheCurrentValue) {
    Node* n = node();
    n->setColor(Color3B{0, 100, 255});
    run(n, act::tintTo(1, 200, 100, 55));
    frame(0.5);
    // Each channel moves on its own: 0 to 200 gives 100, 100 stays, and 255 to 55 gives 155.
    EXPECT_EQ(n->color(), (Color3B{100, 100, 155}));

    Sprite* picture = sprite();
    ProgressBar* bar = ProgressBar::create(picture);
    root->addChild(bar);
    bar->setPercentage(20);
    run(bar, act::progressTo(1, 80));
    frame(0.5);
    EXPECT_FLOAT_EQ(bar->percentage(), 50);
    frame(0.5);
    EXPECT_FLOAT_EQ(bar->percentage(), 80);
    run(bar, act::progressFromTo(1, 100, 0));
    // The bar stood at 80, so 100 here shows that the given start value is applied when the action
    // starts, before any frame.
    EXPECT_FLOAT_EQ(bar->percentage(), 100);
    run(bar, act::fadeOut(1));  // fading the bar fades its sprite
    frame(1);
    EXPECT_EQ(picture->opacity(), 0);
    // Wrong target type: nothing happens.
    LogCapture logs;
    // A plain node is neither a bar nor a sprite. The sequence must still run to its end, so
    // members that do not fit their target may not hold it up.
    Node* plain = node();
    run(plain, act::seq({act::progressTo(0.1, 50), act::flipX(true), act::flipY(true), act::animate({}, 0.1)}));
    frame(0.2);
    EXPECT_EQ(plain->numberOfRunningActions(), 0);
    EXPECT_TRUE(logs.contains("animate: no frames"));
}

TEST_F(Appearance, FlipsAndFramesAreNotPictureSwaps) {
    Sprite* s = sprite();
    s->setOpacity(90);
    s->setAnchorPoint(Point(0, 1));
    Texture* sheet = s->texture();
    std::vector<SpriteFrame*> frames;
    // The frames differ only in their left edge, so minX tells which one is showing.
    for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::create(sheet, Rect(float(i), 0, 1, 1)));
    // The flips take no time, so both are in place before the first frame is stepped.
    run(s, act::seq({act::flipX(true), act::flipY(true), act::animate(frames, 0.2)}));
    frames.clear();
    AutoreleasePool::drain();  // the animation keeps its frames alive
    EXPECT_TRUE(s->isFlipX());
    EXPECT_TRUE(s->isFlipY());
    std::vector<float> shown;
    // Each pass samples before it steps, at 0, 0.2, 0.4 and 0.6 s. The animation is over by the
    // last sample and, without restoreOriginal, its last frame stays.
    for (int i = 0; i < 4; ++i) {
        shown.push_back(s->textureRect().minX());
        frame(0.2);
    }
    EXPECT_EQ(shown, (std::vector<float>{0, 1, 2, 2}));
    // Frame animation may change only the picture shown; flip, opacity and anchor must come
    // through untouched.
    EXPECT_TRUE(s->isFlipX());
    EXPECT_EQ(s->opacity(), 90);
    EXPECT_EQ(s->anchorPoint(), Point(0, 1));

    // Both members are instant, so run alone completes the sequence and no frame is needed.
    run(s, act::seq({act::flipX(false), act::toggleVisibility()}));
    EXPECT_FALSE(s->isFlipX());
    EXPECT_FALSE(s->isVisible());

    // restoreOriginal shows the frame it found once it ends.
    Rect before = s->textureRect();
    run(s, act::animate({SpriteFrame::create(sheet, Rect(5, 5, 2, 2))}, 0.5, true));
    EXPECT_EQ(s->textureRect(), Rect(5, 5, 2, 2));
    frame(0.5);
    EXPECT_EQ(s->textureRect(), before);
}

}  // namespace
}  // namespace eng
