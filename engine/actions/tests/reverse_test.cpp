// reverse() undoes an action; clone() runs the same again on another node.
#include <functional>
#include <vector>

#include "engine/actions/tests/action_fixture.hpp"

namespace eng {
namespace {

using Reverse = testing::ActionTest;

struct ReverseCase {
    const char* name;
    std::function<act::A()> make;
};

class Reversible : public Reverse, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(Reversible, ThenItsReverseReturnsToTheStart) {
    Node* n = node(40, 60);
    n->setRotation(15);
    n->setScale(1.5f);
    act::A a = GetParam().make();
    run(n, act::seq({a, act::reverse(a)}));
    frames(2, 0.3);
    EXPECT_NE(n->position(), Point(40, 60));
    frames(30, 0.3);
    ASSERT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_NEAR(n->positionX(), 40, 1e-3);
    EXPECT_NEAR(n->positionY(), 60, 1e-3);
    EXPECT_NEAR(n->rotation(), 15, 1e-3);
    EXPECT_NEAR(n->scaleX(), 1.5f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Reversible,
    ::testing::Values(
        ReverseCase{"MoveBy", [] { return act::moveBy(1, 30, -20); }},
        ReverseCase{"JumpBy", [] { return act::jumpBy(1, 30, 10, 50, 2); }},
        ReverseCase{"BezierBy", [] { return act::bezierBy(1, Point(0, 90), Point(50, 90), Point(60, 0)); }},
        ReverseCase{"RotateAndScale",
                    [] { return act::spawn({act::moveBy(1.2, 5, 5), act::rotateBy(0.5, 45), act::scaleBy(1, 2)}); }},
        ReverseCase{"Seq", [] { return act::seq({act::moveBy(0.5, 10, 0), act::jumpBy(0.7, 0, 10, 5, 1)}); }},
        ReverseCase{"RepeatOfEase", [] { return act::repeat(2, act::backOut(act::moveBy(0.5, 10, 3))); }},
        ReverseCase{"SineIn", [] { return act::sineIn(act::moveBy(1, 10, 0)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reverse, AppearanceReversesAndCopiesWhereNoReverseExists) {
    Node* n = node();
    n->setOpacity(255);
    run(n, act::reverse(act::fadeIn(1)));  // a fade-out
    EXPECT_EQ(n->opacity(), 255);
    frame(1);
    EXPECT_EQ(n->opacity(), 0);
    run(n, act::reverse(act::hide()));
    EXPECT_TRUE(n->isVisible());
    run(n, act::reverse(act::moveTo(1, 50, 50)));  // no reverse: the same move
    frame(1);
    EXPECT_EQ(n->position(), Point(50, 50));

    // A spawn's shorter member ended early, so reversed it starts late.
    Node* m = node();
    run(m, act::reverse(act::spawn({act::moveBy(1, 100, 0), act::moveBy(0.5, 0, 10)})));
    frame(0.5);
    EXPECT_EQ(m->position(), Point(-50, 0));
    frame(0.5);
    EXPECT_EQ(m->position(), Point(-100, -10));
}

TEST_F(Reverse, ACloneRunsIndependently) {
    Node* a = node();
    Node* b = node(100, 0);
    int calls = 0;
    act::A original = act::seq({act::moveBy(1, 10, 0), act::call([&] { ++calls; })});
    original->setTag(3);
    run(a, original);
    frame(0.5);
    run(b, original->clone());
    frames(2, 0.5);
    EXPECT_EQ(a->positionX(), 10);
    EXPECT_EQ(b->positionX(), 110);
    EXPECT_EQ(calls, 2);
}

// call and callN on a member keep the object and the member themselves: the member runs on the
// right object through a base that is not the first (its `this` is adjusted), virtual members
// go to the override, callN hands the running node as the member's type, and clones and
// reverses call the same member.
struct Counter {
    virtual ~Counter() = default;
    int padding = 0;
};
struct Listener {
    virtual ~Listener() = default;
    virtual void ping() { pings += 1; }
    void landed(Sprite* s) { landedOn.push_back(s); }
    int pings = 0;
    std::vector<Sprite*> landedOn;
};
struct Loud : Counter, Listener {
    void ping() override { pings += 10; }
};

TEST_F(Reverse, MemberCallsReachTheirObjectAndSurviveCopies) {
    Loud loud;
    Listener* listener = &loud;  // a base at an offset inside Loud
    Sprite* s = sprite();
    act::A call = act::call(listener, &Listener::ping);
    act::A callN = act::callN(listener, &Listener::landed);
    run(s, act::seq({call, callN, call->clone(), act::reverse(callN)}));
    frame(0.1);
    EXPECT_EQ(loud.pings, 20);
    EXPECT_EQ(loud.landedOn, (std::vector<Sprite*>{s, s}));
}

}  // namespace
}  // namespace eng
