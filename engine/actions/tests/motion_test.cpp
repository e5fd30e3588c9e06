// Moves, jumps, curves, rotations and scales; relative actions stack and land exactly.
#include <cmath>
#include <vector>

#include "engine/actions/tests/action_fixture.hpp"

namespace eng {
namespace {

using Motion = testing::ActionTest;

struct JumpCase {
    float height;
    int jumps;
    double t;
    float y;  // expected height over the straight path (dy = 0)
};

class JumpArcs : public Motion, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpArcs, FollowTheArcFormula) {
    const JumpCase c = GetParam();
    Node* n = node(10, 20);
    // The duration is 1, so seconds equal t, and with dy = 0 all the height comes from the arc.
    run(n, act::jumpBy(1, 100, 0, c.height, c.jumps));
    frame(c.t);
    EXPECT_NEAR(n->positionX(), 10 + 100 * c.t, 1e-3);
    EXPECT_NEAR(n->positionY(), 20 + c.y, 1e-3);
}

// The last case reaches 1.5 arcs at t = 0.5, which is the lowest point of the second dip.
INSTANTIATE_TEST_SUITE_P(Cases, JumpArcs,
                         ::testing::Values(JumpCase{80, 1, 0.5, 80},        // apex
                                           JumpCase{80, 1, 0.25, 60},       // 4 * 0.25 * 0.75
                                           JumpCase{80, 2, 0.25, 80},       // apex of the first of two
                                           JumpCase{80, 2, 0.5, 0},         // touching down between
                                           JumpCase{-30, 1, 0.5, -30},      // a negative height dips
                                           JumpCase{-30, 3, 0.5, -30}));

TEST_F(Motion, JumpsAndCurvesLandExactly) {
    Node* a = node(75.2f, 33.3f);
    Node* b = node(75.2f, 33.3f);
    // Both curves get the same start and the same points, which are offsets for one and places for
    // the other, so they must end apart.
    Node* c = node(12.5f, -7.1f);
    Node* d = node(12.5f, -7.1f);
    run(a, act::jumpBy(0.7, 0, -80, 80, 1));
    run(b, act::jumpTo(0.7, 512, 385, -40, 3));
    run(c, act::bezierBy(1.3, Point(100, 300), Point(250, -50), Point(400, 20)));
    run(d, act::bezierTo(1.3, Point(100, 300), Point(250, -50), Point(400, 20)));
    // Seven even frames and one odd step reach 0.65 s, half of the curve's 1.3 s, where the
    // weights are 0.375, 0.375 and 0.125.
    frames(7);
    // Midway the curve follows the cubic with control points relative to the start.
    frame(0.65 - 7.0 / 60);
    EXPECT_NEAR(c->positionX(), 12.5f + 0.375f * 100 + 0.375f * 250 + 0.125f * 400, 1e-3);
    EXPECT_NEAR(c->positionY(), -7.1f + 0.375f * 300 - 0.375f * 50 + 0.125f * 20, 1e-3);
    frames(50);
    // The sum is made in double and rounded once, as the relative actions do it, so the comparison
    // can be exact.
    EXPECT_EQ(a->position(), Point(75.2f, float(33.3f - 80.0)));
    EXPECT_EQ(b->position(), Point(512, 385));
    EXPECT_EQ(c->position(), Point(float(12.5 + 400), float(-7.1f + 20.0)));
    EXPECT_EQ(d->position(), Point(400, 20));
}

TEST_F(Motion, ConcurrentRelativeMotionsAddUpAndAPlaceComposes) {
    Node* n = node(10, 10);
    run(n, act::moveBy(1, 100, 0));
    run(n, act::moveBy(2, 0, 50));
    run(n, act::jumpBy(1, 0, 0, 30, 1));
    // After half a second the first move has added 50 in x, the slower one a quarter of its 50 in
    // y, and the jump is at its apex of 30.
    frames(30);
    EXPECT_NEAR(n->positionX(), 60, 1e-3);
    EXPECT_NEAR(n->positionY(), 10 + 12.5 + 30, 1e-3);
    frames(90);
    EXPECT_EQ(n->position(), Point(110, 60));

    Node* m = node(0, 0);
    run(m, act::moveBy(1, 100, 0));
    // The move has reached 50 when the place puts the node back to 0. The move takes that as an
    // outside change of -50 and adds its remaining 50 from there.
    run(m, act::seq({act::delay(0.5), act::place(0, 0)}));
    frames(60);
    EXPECT_NEAR(m->positionX(), 50, 1e-3);  // the second half of the move, from the place

    // Later-started absolute actions win: they step after earlier ones.
    Node* k = node();
    run(k, act::moveTo(1, 100, 0));
    run(k, act::moveTo(1, 0, 100));
    frame(0.5);
    // Both moves write the whole position, so nothing of the first one's x = 50 is left.
    EXPECT_EQ(k->position(), Point(0, 50));
}

TEST_F(Motion, TheCloudLoopNeverDrifts) {
    Node* cloud = node(75.2f, 600);
    std::vector<Point> atLoopEnd;
    std::vector<bool> visible;
    // The three moves add up to zero: 1024 - 2048 + 1024. Each loop must therefore end where it
    // began, and the callback records that place.
    run(cloud, act::forever(act::seq({act::moveBy(7.3, 1024, 0), act::hide(), act::moveBy(0.1, -2048, 0),
                                       act::show(), act::moveBy(7.3, 1024, 0),
                                       act::callN([&](Node* c) { atLoopEnd.push_back(c->position()); })})));
    frame(1);
    EXPECT_NEAR(cloud->positionX(), 75.2f + 1024 / 7.3, 1e-3);
    // This is 7.35 s in, inside the jump back that runs from 7.3 to 7.4 s.
    frame(6.35);
    EXPECT_FALSE(cloud->isVisible());  // jumping back, hidden
    frame(0.1);
    EXPECT_TRUE(cloud->isVisible());
    for (int i = 0; i < 16000; ++i) frame(0.1 + (i % 7) * 0.013);  // uneven frames, ~150 loops
    ASSERT_GE(atLoopEnd.size(), 100u);
    EXPECT_NEAR(atLoopEnd[0].x, 75.2f, 1e-3);
    // Exact equality on purpose: a rounding error carried from loop to loop would show up here,
    // however small.
    for (Point p : atLoopEnd) ASSERT_EQ(p, atLoopEnd[0]);
}

// The middle value tells the direction: from 0 to 270 it is -45 by the shorter way and would be
// 135 by the longer.
struct RotateCase {
    float from, to, mid;
};

class RotateToShorterWay : public Motion, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateToShorterWay, TurnsTheShorterWay) {
    const RotateCase c = GetParam();
    Node* n = node();
    n->setRotation(c.from);
    run(n, act::rotateTo(1, c.to));
    frame(0.5);
    EXPECT_NEAR(n->rotation(), c.mid, 1e-3);
    frame(0.5);
    // Compared modulo full turns, because a turn from 350 to 10 ends at 370.
    EXPECT_NEAR(std::remainder(n->rotation() - c.to, 360.0), 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotateToShorterWay,
                         ::testing::Values(RotateCase{0, 90, 45}, RotateCase{0, 270, -45},
                                           RotateCase{350, 10, 360}, RotateCase{-30, 30, 0},
                                           RotateCase{0, 180, 90},      // exactly 180 keeps its sign
                                           RotateCase{0, -180, -90},
                                           RotateCase{90, 270, 180}, RotateCase{720, 45, 22.5f}));

TEST_F(Motion, RotateByStacksAndScalesInterpolateFromTheStart) {
    Node* n = node();
    n->setRotation(10);
    run(n, act::rotateBy(1, 90));
    run(n, act::rotateBy(1, -30));
    n->setScale(2);
    run(n, act::scaleBy(1, 1.5f));
    frame(0.5);
    // Half of both turns on top of the start: 10 + 45 - 15.
    EXPECT_NEAR(n->rotation(), 40, 1e-4);
    EXPECT_FLOAT_EQ(n->scale(), 2.5f);
    frame(0.5);
    EXPECT_FLOAT_EQ(n->rotation(), 70);
    EXPECT_FLOAT_EQ(n->scaleX(), 3);

    // Each axis runs on its own from the 3 reached above: x goes down to 1 and passes 2, y goes up
    // to 5 and passes 4.
    run(n, act::scaleTo(1, 1, 5));
    frame(0.5);
    EXPECT_FLOAT_EQ(n->scaleX(), 2);
    EXPECT_FLOAT_EQ(n->scaleY(), 4);
    frame(0.5);
    // A factor of -1 takes x from 1 through zero to -1, while y keeps its 5.
    run(n, act::scaleBy(0.5, -1, 1));  // a mirror
    frame(0.5);
    EXPECT_FLOAT_EQ(n->scaleX(), -1);
    EXPECT_FLOAT_EQ(n->scaleY(), 5);
}

}  // namespace
}  // namespace eng
