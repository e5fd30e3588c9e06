// Most frames step a running action's current leaf directly; these check that shortcut against
// the full walk through the composites and against stops that happen while it runs.
#include <cstdlib>

#include "engine/actions/tests/action_fixture.hpp"

namespace eng::testing {
namespace {

using Lane = ActionTest;

FiniteAction* timeline() {
    return act::repeat(20, act::seq({act::moveBy(0.7, 33, -5), act::rotateBy(0.3, 45), act::delay(0.05),
                                     act::fadeTo(0.45, 10), act::scaleTo(0.5, 1.7f), act::moveTo(0.2, 5, 9)}));
}

TEST_F(Lane, StepsMatchTheFullWalkBitForBit) {
    // A spawn never takes the shortcut, so its member runs the full walk every frame.
    Node* direct = node(10, 20);
    Node* walked = node(10, 20);
    run(direct, timeline());
    run(walked, act::spawn({timeline()}));
    srand48(7);
    for (int f = 0; f < 5000 && direct->numberOfRunningActions() > 0; ++f) {
        frame(f % 3 ? 1.0 / 60 : 0.004 + 0.03 * drand48());
        ASSERT_EQ(direct->position(), walked->position()) << "frame " << f;
        ASSERT_EQ(direct->rotation(), walked->rotation()) << "frame " << f;
        ASSERT_EQ(direct->opacity(), walked->opacity()) << "frame " << f;
        ASSERT_EQ(direct->scaleX(), walked->scaleX()) << "frame " << f;
    }
    EXPECT_EQ(direct->numberOfRunningActions(), 0);
    EXPECT_EQ(walked->numberOfRunningActions(), 0);
}

TEST_F(Lane, AnActionStoppedDirectlyIsNotSteppedAgain) {
    Node* n = node();
    Action* a = run(n, act::forever(act::seq({act::moveBy(1, 60, 0), act::moveBy(1, -60, 0)})));
    frames(10);
    a->stop();
    Point at = n->position();
    frames(10);
    EXPECT_EQ(n->position(), at);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

// A setter override that stops everything on its node while a leaf writes through it.
class StopsOnOpacity : public Node {
public:
    void setOpacity(uint8_t o) override {
        Node::setOpacity(o);
        if (o < 200) stopAllActions();
    }
};

TEST_F(Lane, ASetterThatStopsItsNodeMidStep) {
    auto* n = makeAutoreleased<StopsOnOpacity>();
    root->addChild(n);
    run(n, act::fadeTo(1, 0));
    run(n, act::moveBy(1, 100, 0));
    frames(60);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_LT(n->positionX(), 100);
    float x = n->positionX();
    frames(5);
    EXPECT_EQ(n->positionX(), x);
}

}  // namespace
}  // namespace eng::testing
