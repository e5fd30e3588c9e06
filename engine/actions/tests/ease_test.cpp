// Eases reshape time; their results reach the inner action unclamped.
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/actions/tests/action_fixture.hpp"

namespace eng {
namespace {

using Ease = testing::ActionTest;

// t is the share of the duration that has passed, and fraction is the share of the move expected
// by then.
struct EaseCase {
    const char* name;
    // std::function takes both the lambdas that bind a rate and plain functions such as
    // act::sineIn.
    std::function<act::A(act::A)> wrap;
    double t, fraction;
};

class EaseCurves : public Ease, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseCurves, GiveTheirFractionAndLandExactly) {
    const EaseCase c = GetParam();
    Node* n = node(3, 0);
    // The long distance makes the check strict: a tolerance of 1e-3 over 1000 units allows an
    // error of one millionth in the fraction.
    run(n, c.wrap(act::moveBy(2, 1000, 0)));
    frame(2 * c.t);
    EXPECT_NEAR(n->positionX(), 3 + 1000 * c.fraction, 1e-3) << c.name;
    // This step goes well past the end, where the inner move must land exactly, whatever the curve
    // did before.
    frame(2);
    EXPECT_EQ(n->positionX(), 1003) << c.name;
}

const double pi = std::numbers::pi;

// The in-out cases sit on both sides of the middle: at rate 2, 0.25 gives 0.5 * 0.5^2 = 0.125 and
// 0.75 gives 1 - 0.125 = 0.875. The bounce cases take one time from each of the four parabolas.
INSTANTIATE_TEST_SUITE_P(
    Cases, EaseCurves,
    ::testing::Values(
        EaseCase{"In2", [](act::A a) { return act::easeIn(a, 2); }, 0.5, 0.25},
        EaseCase{"In3", [](act::A a) { return act::easeIn(a, 3); }, 0.5, 0.125},
        // ease-out at rate 0.4 runs at t^2.5, so it accelerates.
        EaseCase{"Out04", [](act::A a) { return act::easeOut(a, 0.4f); }, 0.5, std::pow(0.5, 2.5)},
        EaseCase{"Out2", [](act::A a) { return act::easeOut(a, 2); }, 0.25, 0.5},
        EaseCase{"InOut2Early", [](act::A a) { return act::easeInOut(a, 2); }, 0.25, 0.125},
        EaseCase{"InOut2Late", [](act::A a) { return act::easeInOut(a, 2); }, 0.75, 0.875},
        EaseCase{"InOut3", [](act::A a) { return act::easeInOut(a, 3); }, 0.25, 0.0625},
        EaseCase{"SineIn", act::sineIn, 0.5, 1 - std::cos(pi / 4)},
        EaseCase{"SineOut", act::sineOut, 0.5, std::sin(pi / 4)},
        EaseCase{"SineInOut", act::sineInOut, 0.25, 0.5 * (1 - std::cos(pi / 4))},
        EaseCase{"BackIn", act::backIn, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},  // pulls back first
        EaseCase{"BackOut", act::backOut, 0.5, 1 + 0.25 * (-2.70158 * 0.5 + 1.70158)},
        EaseCase{"BounceOutFirst", act::bounceOut, 0.2, 7.5625 * 0.04},
        EaseCase{"BounceOutSecond", act::bounceOut, 0.5, 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75},
        EaseCase{"BounceOutThird", act::bounceOut, 0.85, 7.5625 * std::pow(0.85 - 2.25 / 2.75, 2) + 0.9375},
        EaseCase{"BounceOutLast", act::bounceOut, 0.95, 7.5625 * std::pow(0.95 - 2.625 / 2.75, 2) + 0.984375}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ease, BackOutOvershootReachesTheInnerActionUnclamped) {
    Node* n = node(0, 100);
    run(n, act::backOut(act::jumpBy(0.7, 0, -80, 80, 1)));
    float highestLate = -1e9f;
    // 42 frames of 1/60 s make up the whole 0.7 s.
    for (int i = 0; i < 42; ++i) {
        frame();
        // The early frames are left out because the main arc rises far above the landing height
        // and would satisfy the check by itself.
        if (i > 30) highestLate = std::max(highestLate, n->positionY());
    }
    // The eased time passed 1 early on; past the landing the arc restarts: a small extra rise.
    EXPECT_GT(highestLate, 20 + 1);
    // The overshoot must be gone at the end, leaving 100 - 80.
    EXPECT_EQ(n->positionY(), 20);

    Node* m = node();
    // The ease drives the whole two-second sequence, so its middle is the border between the move
    // and the fade: the move is done and the opacity still full.
    run(m, act::sineInOut(act::seq({act::moveBy(1, 100, 0), act::call([] {}), act::fadeOut(1)})));
    frame(1);  // eased: exactly half way through the sequence
    EXPECT_NEAR(m->positionX(), 100, 1e-3);
    EXPECT_EQ(m->opacity(), 255);
    frame(1);
    EXPECT_EQ(m->opacity(), 0);
}

}  // namespace
}  // namespace eng
