// Time handling: leftovers, instants, timelines, repeats, and when actions start and finish.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/actions/tests/action_fixture.hpp"

namespace eng {
namespace {

using Timing = testing::ActionTest;

TEST_F(Timing, LeftoverTimePassesToTheNextMemberWithinTheUpdate) {
    Node* n = node();
    run(n, act::seq({act::moveBy(0.3, 30, 0), act::moveBy(0.3, 0, 30)}));
    frame(0.25);
    EXPECT_FLOAT_EQ(n->positionX(), 25);
    frame(0.25);  // 0.5 s: the first move is done, the second has had 0.2 s
    EXPECT_FLOAT_EQ(n->positionX(), 30);
    EXPECT_FLOAT_EQ(n->positionY(), 20);
    frame(0.25);
    EXPECT_EQ(n->position(), Point(30, 30));
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(Timing, InstantsAndZeroLengthActionsTakeNoTime) {
    Node* n = node();
    std::vector<int> calls;
    // Leading instants and a zero-length move apply before the first draw.
    run(n, act::seq({act::call([&] { calls.push_back(1); }), act::moveBy(0, 10, 0),
                     act::call([&] { calls.push_back(2); }), act::delay(0.5),
                     act::call([&] { calls.push_back(3); }), act::call([&] { calls.push_back(4); }),
                     act::fadeOut(0)}));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(n->positionX(), 10);
    EXPECT_EQ(n->opacity(), 255);
    frame(0.6);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_EQ(n->numberOfRunningActions(), 0);

    // A whole sequence of instants finishes as it starts.
    run(n, act::seq({act::place(5, 5), act::hide()}));
    EXPECT_EQ(n->position(), Point(5, 5));
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

// 35 calls over 110 s, each behind its own delay (zero for calls that share a time).
struct Timeline {
    std::vector<double> at;  // stated times, seconds
    Timeline() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> gap(0.3, 3.0);
        double t = 0;
        for (int i = 0; i < 34; ++i) {
            if (i == 5 || i == 20) { at.push_back(t); continue; }  // a call at the same time
            // Frame-aligned times (multiples of 1/30) test the exact boundary.
            t = i % 4 == 0 ? double(int(t + 2)) : t + gap(rng);
            at.push_back(t);
        }
        at.push_back(110);
    }
};

class TimelineTest : public Timing, public ::testing::WithParamInterface<int> {};

TEST_P(TimelineTest, EveryCallFiresOnTheFirstFrameAtOrAfterItsTime) {
    const Timeline timeline;
    ASSERT_EQ(timeline.at.size(), 35u);
    ASSERT_LT(timeline.at[33], 110);
    std::vector<double> firedAt;
    std::vector<act::A> steps;
    double previous = 0;
    for (double t : timeline.at) {
        steps.push_back(act::delay(t - previous));
        steps.push_back(act::call([&] { firedAt.push_back(now); }));
        previous = t;
    }
    ASSERT_EQ(steps.size(), 70u);
    Node* n = node();
    run(n, act::seq(steps));

    std::mt19937 rng(11);
    std::uniform_real_distribution<double> jitter(0.004, 0.05);
    auto nextDt = [&] { return GetParam() == 0 ? jitter(rng) : 1.0 / GetParam(); };
    std::vector<double> frameTimes{0};
    while (n->numberOfRunningActions() > 0 && now < 120) {
        frame(nextDt());
        frameTimes.push_back(now);
    }
    ASSERT_EQ(firedAt.size(), timeline.at.size());
    for (std::size_t k = 0; k < firedAt.size(); ++k) {
        // The frame it fired on is due, and the frame before it was not (a frame within a
        // microsecond of the time counts as on time: summed dt carries rounding).
        const double due = timeline.at[k] - 1e-6;
        auto f = std::find(frameTimes.begin(), frameTimes.end(), firedAt[k]);
        ASSERT_NE(f, frameTimes.begin()) << k;
        EXPECT_GE(*f, due) << "call " << k << " early";
        EXPECT_LT(*(f - 1), due) << "call " << k << " late";
    }
    EXPECT_EQ(firedAt.back(), frameTimes.back());  // the sequence leaves with its last call
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TimelineTest, ::testing::Values(60, 30, 0),
                         [](const auto& info) { return info.param ? std::to_string(info.param) + "fps" : std::string("jitter"); });

TEST_F(Timing, RepeatRestartsItsInnerActionAndKeepsLeftovers) {
    Node* n = node();
    // moveTo restarts from where the previous loop left the node.
    run(n, act::repeat(3, act::seq({act::moveBy(0.5, 10, 0), act::moveTo(0, 0, 0), act::moveBy(0, 1, 0)})));
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        frame(0.4);
        xs.push_back(n->positionX());
    }
    // Each loop ends at x = 1. 0.4: 8; 0.8: loop 2 at 0.3 s -> 1 + 6; 1.2: loop 3 at 0.2 s -> 1 + 4.
    EXPECT_FLOAT_EQ(xs[0], 8);
    EXPECT_FLOAT_EQ(xs[1], 7);
    EXPECT_FLOAT_EQ(xs[2], 5);
    EXPECT_FLOAT_EQ(xs[3], 1);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(Timing, ForeverOfAZeroLengthActionRunsOncePerFrame) {
    Node* n = node();
    int calls = 0;
    run(n, act::forever(act::call([&] { ++calls; })));
    EXPECT_EQ(calls, 1);
    frames(3, 1.0);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
}

TEST_F(Timing, ForeverHandsLeftoversAcrossManyLoopsInOneFrame) {
    Node* n = node();
    int loops = 0;
    run(n, act::forever(act::seq({act::delay(0.1), act::call([&] { ++loops; })})));
    frame(1.05);
    EXPECT_EQ(loops, 10);
    frame(0.05);
    EXPECT_EQ(loops, 11);
}

TEST_F(Timing, SpawnEndsWithItsLongestMember) {
    Node* n = node();
    run(n, act::spawn({act::moveBy(1, 100, 0), act::fadeOut(2), act::blink(0.5, 1)}));
    frame(0.9);
    EXPECT_TRUE(n->isVisible());  // the blink ended and restored what it found
    frame(0.1);
    EXPECT_FLOAT_EQ(n->positionX(), 100);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    frame(1);
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(Timing, ActionsWaitUntilTheirNodeRunsAndIsNotPaused) {
    Node* loose = Node::create();  // not in the running tree
    loose->setOpacity(255);
    loose->runAction(act::fadeIn(1));
    frames(3, 0.5);
    EXPECT_EQ(loose->opacity(), 255);  // not even started
    EXPECT_EQ(loose->numberOfRunningActions(), 1);
    root->addChild(loose);
    manager().startPending();
    EXPECT_EQ(loose->opacity(), 0);
    frame(0.5);
    EXPECT_EQ(loose->opacity(), 128);

    loose->pauseSchedulerAndActions();
    frames(4, 0.5);
    EXPECT_EQ(loose->opacity(), 128);
    loose->resumeSchedulerAndActions();
    frame(0.5);
    EXPECT_EQ(loose->opacity(), 255);
}

TEST_F(Timing, AnActionStartedDuringAnUpdateShowsItsStartThenProgressesNextUpdate) {
    Node* a = node();
    Node* b = node();
    b->setOpacity(255);
    run(a, act::seq({act::delay(0.5), act::call([&] { b->runAction(act::fadeIn(1)); })}));
    frame(0.5);
    EXPECT_EQ(b->opacity(), 0);  // started before this frame's draw, not yet stepped
    frame(0.25);
    EXPECT_EQ(b->opacity(), 64);
}

TEST_F(Timing, RunningActionCountIsExact) {
    Node* n = node();
    n->runAction(act::seq({act::delay(0.5), act::callN([](Node* self) {
                               self->runAction(act::forever(act::rotateBy(1, 90)));
                           })}));
    EXPECT_EQ(n->numberOfRunningActions(), 1);  // pending counts
    manager().startPending();
    for (int i = 0; i < 60; ++i) {
        frame();
        ASSERT_EQ(n->numberOfRunningActions(), 1) << "frame " << i;
    }

    Node* m = node();
    run(m, act::moveBy(0.5, 1, 0));
    Action* tagged = act::delay(5);
    tagged->setTag(7);
    run(m, tagged);
    EXPECT_EQ(m->numberOfRunningActions(), 2);
    EXPECT_EQ(m->getActionByTag(7), tagged);
    frame(0.5);  // the move finishes: it leaves in this update
    EXPECT_EQ(m->numberOfRunningActions(), 1);
    m->stopActionByTag(7);
    EXPECT_EQ(m->numberOfRunningActions(), 0);
    EXPECT_EQ(m->getActionByTag(7), nullptr);
    EXPECT_EQ(manager().targetCount(), 1u);  // only n
}

// Loops that span many frames keep their boundaries over minutes of jittery frames: every
// mid-loop call fires on the first frame at or after its time, and the motions never drift.
TEST_F(Timing, LongLoopsKeepTheirBoundariesUnderJitter) {
    Node* a = node();
    Node* b = node();
    int foreverCalls = 0, repeatCalls = 0;
    run(a, act::forever(act::seq({act::moveBy(0.7, 10, 0), act::call([&] { ++foreverCalls; }),
                                  act::moveBy(0.3, -10, 0)})));
    run(b, act::repeat(200, act::seq({act::rotateBy(0.45, 30), act::call([&] { ++repeatCalls; }),
                                      act::delay(0.2), act::rotateBy(0.15, -30)})));
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> jitter(0.5 / 60, 2.5 / 60);
    while (now < 100) {
        frame(jitter(rng));
        int dueForever = int(std::floor(now - 0.7 + 1e-9)) + 1;
        int dueRepeat = std::min(200, int(std::floor((now - 0.45 + 1e-9) / 0.8)) + 1);
        ASSERT_EQ(foreverCalls, dueForever) << "at " << now;
        ASSERT_EQ(repeatCalls, dueRepeat) << "at " << now;
        ASSERT_GE(a->positionX(), -1e-3f);
        ASSERT_LE(a->positionX(), 10 + 1e-3f);
    }
    frames(60, 1.0);  // past the repeat's 160 s
    EXPECT_FLOAT_EQ(b->rotation(), 0);
    EXPECT_EQ(repeatCalls, 200);
    EXPECT_EQ(b->numberOfRunningActions(), 0);
    EXPECT_EQ(a->numberOfRunningActions(), 1);
}

}  // namespace
}  // namespace eng
