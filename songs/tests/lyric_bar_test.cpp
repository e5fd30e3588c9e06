// The lyric bar variants on a bare line: what the plain picture, the bar and its highlight show
// over time. Song 1's standard lines are checked in its own tests.
#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/layer.hpp"
#include "engine/testing/engine_test.hpp"
#include "songs/lyric_bar.hpp"

namespace {

using namespace eng::act;

// Drives two lyric lines through their showings at 60 frames a second and compares opacity and
// sweep with tables of times. The fixture builds both lines hidden in a running scene; a test
// starts a showing, calls begin() to make that frame time zero, and then steps to the moments it
// checks. Time moves only forward, so samples must be in ascending order: an earlier one would be
// checked against the later state.
struct Sample {
    double t;
    int plain;         // opacity, -1: not checked
    int bar;           // opacity, -1: not checked
    float percentage;  // -1: not checked
};

class LyricBarTest : public eng::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = eng::Scene::create();
        auto* layer = eng::Layer::create();
        scene->addChild(layer);
        for (LyricLine* l : {&a, &b}) {
            l->plain = eng::Sprite::create("gfx/LirikTest1.png");
            l->highlight = eng::Sprite::create("gfx/LirikTest2.png");
            layer->addChild(l->plain);
            // The bar is made from the highlight sprite, so the bar joins the layer and the
            // highlight is not added itself.
            l->bar = eng::ProgressBar::create(l->highlight);
            layer->addChild(l->bar);
            hideLine(*l);
        }
        director().runWithScene(scene);
        step();
    }

    // Call right after starting a showing: its t = 0 is applied on the next frame.
    void begin() {
        step();
        frames = 0;
    }
    void runUntil(double t) {
        // The 1e-9 keeps rounding from costing an extra frame: 0.1 s is 6 frames, not 7.
        while (frames * (1.0 / 60) < t - 1e-9) {
            step();
            ++frames;
        }
    }
    void expectSamples(const LyricLine& line, const std::vector<Sample>& samples) {
        for (const Sample& s : samples) {
            runUntil(s.t);
            SCOPED_TRACE(testing::Message() << "at " << s.t << " s");
            if (s.plain >= 0) {
                EXPECT_NEAR(line.plain->opacity(), s.plain, 1);
            }
            if (s.bar >= 0) {
                EXPECT_NEAR(line.bar->opacity(), s.bar, 1);
            }
            if (s.percentage >= 0) {
                EXPECT_NEAR(line.bar->percentage(), s.percentage, 0.5f);
            }
        }
    }

    eng::Scene* scene = nullptr;
    LyricLine a, b;
    long frames = 0;
};

TEST_F(LyricBarTest, LineSungTwiceSweepsAgainFromZeroAfterItsReset) {
    a.bar->setPercentage(100);  // left over from an earlier showing
    // The second sweep starts at 1.4 + 0.1 + 0.1 = 1.6 s and takes 1.3 s, so it is half way at
    // 2.25.
    showLineTwice(a, {0, 1.4, 0.1, 1.4, 0.1, 1.3, 0.3, 1.3}, resetBar(a));
    begin();
    expectSamples(a, {
                         {0, 255, 255, 0},
                         {0.65, 255, 255, 50},
                         {1.3, 255, 255, 100},
                         {1.55, -1, -1, 0},  // reset at 1.5 while blinked out
                         {1.6, 255, 255, 0},
                         {2.25, 255, 255, 50},
                         {2.9, 255, 255, 100},
                         {3.15, 0, 0, -1},
                     });
}

TEST_F(LyricBarTest, FadesAndSweepInTheBarsOwnSequence) {
    // The samples fit a 0.2 s fade-in, then 20 percent in 0.35 s, a hold of 0.75 s and the last 80
    // percent in 1 s: 0.375 s is half of the first leg (10), 1.8 s half of the last (20 + 40).
    showLineInOne(a, {0, 2.35, {0.35, 20, 0.75, 1}, 0.25});
    begin();
    expectSamples(a, {
                         {0.1, 127, 127, 0},
                         {0.375, 255, 255, 10},
                         {1.0, 255, 255, 20},
                         {1.8, 255, 255, 60},
                         {2.4, 255, 255, 100},
                         {2.8, 0, 0, -1},
                     });
}

TEST_F(LyricBarTest, HandOverFadesThePreviousLineWhileItsHighlightStillGrows) {
    handOver(nullptr, a, 2.3);
    begin();
    runUntil(1.0);
    handOver(&a, b, 2);
    begin();
    runUntil(0.1);
    EXPECT_NEAR(a.plain->opacity(), 127, 2);
    // The sweep of a counts from its own start, 1.0 + 0.1 s. The frame spent in the second begin()
    // adds about 0.7 percent, which the tolerance of 1 covers.
    EXPECT_NEAR(a.bar->percentage(), 1.1 / 2.3 * 100, 1);
    EXPECT_NEAR(b.bar->percentage(), 5, 0.5);
    runUntil(0.25);
    EXPECT_EQ(a.plain->opacity(), 0);
    EXPECT_EQ(a.bar->opacity(), 0);
    EXPECT_EQ(b.plain->opacity(), 255);
    EXPECT_EQ(b.bar->opacity(), 255);
}

TEST_F(LyricBarTest, BarTailResetsTheBarOnceTheLineHasGone) {
    // The fade runs from 1.7 to 1.9 s; the bar must stay full at 1.8 and be empty at 1.95.
    showLine(a, {0, 1.7, 0.2, {1.5}}, resetBar(a));
    begin();
    expectSamples(a, {
                         {1.5, 255, 255, 100},
                         {1.8, -1, -1, 100},
                         {1.95, 0, 0, 0},
                     });
}

}  // namespace
