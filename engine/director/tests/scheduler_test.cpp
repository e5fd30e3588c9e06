/*
 * Drives timers set on nodes through the fixture's step(), which runs whole frames of a chosen
 * length, and checks in which frame each callback fires and with what dt. Timing cases compare
 * recorded frame numbers with expected lists, so they cover early, late and missing calls alike.
 * The other tests cover a timer's life: scheduling twice, unscheduling, pausing, its hold on the
 * node, and changes made from inside a running callback. Director and scheduler are shared
 * instances, so each test starts from the scene and node that SetUp builds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/actions/actions.hpp"
#include "engine/director/scheduler.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/testing/engine_test.hpp"

namespace eng {
namespace {

class SchedulerTest : public testing::EngineTest {
protected:
    // The base set-up runs first, then the recordings are emptied. Emptying matters because one
    // test calls this again for each row of its table, and old entries would otherwise mix with
    // the new row's.
    void SetUp() override {
        EngineTest::SetUp();
        frames.clear();
        dts.clear();
        scene = Scene::create();
        director().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Schedules `key` on node, recording the frame number and dt of each call.
    void record(const std::string& key, float interval) {
        // The callback captures the fixture, so the recordings outlive each call. Inside a
        // callback frameCount() does not yet include the current frame, hence the added 1: a call
        // in the very first frame is recorded as 1.
        node->scheduleFunction(key, [this](float dt) {
            frames.push_back(director().frameCount() + 1);  // the frame being run
            dts.push_back(dt);
        }, interval);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<long> frames;
    std::vector<float> dts;
};

// One row: a timer of `interval` run for `frames` frames of `dt` seconds must fire in exactly the
// frames listed, counted from 1.
struct TimingCase {
    const char* name;
    float interval;
    double dt;
    int frames;
    std::vector<long> fired;
};

TEST_F(SchedulerTest, FiresOneIntervalAfterSchedulingKeepsTheRemainderAtMostOnceAFrame) {
    // In the first row 0.1 s frames reach 0.3 in frame 3, which fires and keeps 0.05; frame 5 then
    // reaches 0.25 exactly, and the pattern repeats at 8 and 10. Dropping the remainder would give
    // 3, 6, 9. In the third row 0.35 s holds three intervals of 0.1, yet each frame gives one
    // call.
    const TimingCase cases[] = {
        {"remainder kept", 0.25f, 0.1, 10, {3, 5, 8, 10}},
        {"interval 0 runs every frame", 0, 1.0 / 60, 3, {1, 2, 3}},
        {"long frames still fire once each", 0.1f, 0.35, 3, {1, 2, 3}},
        {"summed 1/60 reaches half a second", 0.5f, 1.0 / 60, 60, {30, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the director restarts the frame count, and SetUp then builds a new scene and
        // node, so every row counts its frames from 1.
        director().reset();
        SetUp();
        record("t", c.interval);
        step(c.frames, c.dt);
        EXPECT_EQ(frames, c.fired);
    }
}

TEST_F(SchedulerTest, TheFirstCallComesOneIntervalAfterSchedulingWhereverThatHappens) {
    // Scheduled from a touch (delivered at the start of a frame, before the update), from an
    // action's call (inside the update) and from a scene being entered (after the update):
    // each first fires 0.3 s of frame time later.
    struct Tapped : Layer {
        std::function<void()> onTouch;
        void touchesBegan(const TouchSet&) override { onTouch(); }
    };
    auto* layer = makeAutoreleased<Tapped>();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    std::vector<std::pair<double, double>> scheduledAndFired;
    // Notes the time of scheduling and pairs it with the time of the first call. The callback
    // unschedules itself, so each key adds a single pair; the closing steps cover 0.6 s and would
    // otherwise let a key fire twice.
    auto scheduleHere = [this, &scheduledAndFired](const char* key) {
        const double at = director().time();
        node->scheduleFunction(key, [this, &scheduledAndFired, at, key](float) {
            scheduledAndFired.emplace_back(at, director().time());
            node->unscheduleFunction(key);
        }, 0.3f);
    };
    layer->onTouch = [&] { scheduleHere("touch"); };
    step(2, 0.1);
    // Only queued here; it reaches the layer during the next step, which is when the timer gets
    // scheduled.
    TouchDispatcher::instance().queueTouch(TouchPhase::Began, 1, Point(5, 5));
    step(1, 0.1);
    node->runAction(act::call([&] { scheduleHere("call"); }));
    step(1, 0.1);
    scheduleHere("outside");
    step(6, 0.1);
    // Checked with ASSERT, as a missing pair would let the loop below pass without testing that
    // key.
    ASSERT_EQ(scheduledAndFired.size(), 3u);
    for (auto [at, fired] : scheduledAndFired) EXPECT_NEAR(fired - at, 0.3, 1e-9) << "scheduled at " << at;
}

// With 0.1 s frames the calls come in frames 3 and 5, so the callback is given 0.3 and then 0.2:
// the frame time that really passed, neither the interval nor the remainder carried over.
TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItsPreviousCall) {
    record("t", 0.25f);
    step(5, 0.1);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.3, 1e-6);
    EXPECT_NEAR(dts[1], 0.2, 1e-6);
}

TEST_F(SchedulerTest, UnscheduleAndScheduleAgain) {
    node->unscheduleFunction("never");  // nothing scheduled: no effect
    record("t", 0.2f);
    step(1, 0.1);
    node->unscheduleFunction("t");
    EXPECT_FALSE(node->isFunctionScheduled("t"));
    step(5, 0.1);
    EXPECT_TRUE(frames.empty());
    // Six frames have run by now. A fresh 0.2 s is two more frames, so the call comes in frame 8;
    // had the 0.1 s from before the unschedule survived, it would come in frame 7.
    record("t", 0.2f);  // counts from now, not from the first schedule
    step(2, 0.1);
    EXPECT_EQ(frames, (std::vector<long>{8}));
}

TEST_F(SchedulerTest, SchedulingTheSameKeyAgainOnlyChangesTheInterval) {
    record("t", 1.0f);
    step(5, 0.1);
    int otherCalls = 0;
    // The key is taken, so the time already gathered (0.5 s) and the first callback stay, and this
    // new callback is discarded. Counting from zero would delay the call to frame 11.
    node->scheduleFunction("t", [&](float) { ++otherCalls; }, 0.6f);
    EXPECT_EQ(Scheduler::instance().timerCount(), 1u);
    step(1, 0.1);  // 0.6 s accumulated under the new interval
    EXPECT_EQ(frames, (std::vector<long>{6}));
    EXPECT_EQ(otherCalls, 0);
}

TEST_F(SchedulerTest, WaitsWhileTheNodeIsNotRunningOrPaused) {
    Node* loose = Node::create();
    int calls = 0;
    // The node has no parent yet, so it is not running: ten frames, five times the interval, must
    // add nothing. Once it joins the scene it still needs two full frames.
    loose->scheduleFunction("t", [&](float) { ++calls; }, 0.2f);
    step(10, 0.1);
    EXPECT_EQ(calls, 0);
    scene->addChild(loose);
    step(1, 0.1);
    EXPECT_EQ(calls, 0);
    step(1, 0.1);
    EXPECT_EQ(calls, 1);

    loose->pauseSchedulerAndActions();
    step(10, 0.1);
    EXPECT_EQ(calls, 1);
    loose->resumeSchedulerAndActions();
    step(1, 0.1);
    EXPECT_EQ(calls, 1);  // paused time did not count
    step(1, 0.1);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, SchedulesDieWithTheirNodeButNotWithItsActions) {
    // Taken after SetUp, so it includes the scene and node but not the child made next.
    long base = Ref::liveCount();
    Node* child = Node::create();
    node->addChild(child);
    int calls = 0;
    child->scheduleFunction("t", [&](float) { ++calls; }, 0);
    child->stopAllActions();
    step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(child->isFunctionScheduled("t"));

    node->removeFromParent();  // cleans up the whole subtree
    // Asked before any further frame runs, because by the count at the end both nodes have been
    // destroyed; the pointers must not be used after that.
    EXPECT_FALSE(child->isFunctionScheduled("t"));
    step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Scheduler::instance().timerCount(), 0u);
    EXPECT_EQ(Ref::liveCount(), base - 1);  // node and child are gone (node was counted in base)
}

TEST_F(SchedulerTest, KeepsAScheduledNodeAliveUntilUnscheduled) {
    long base = Ref::liveCount();
    Node* loose = Node::create();
    loose->scheduleFunction("t", [](float) {}, 1);
    // Drops the reference that create() left in the pool, so what still keeps the node alive is
    // its timer.
    AutoreleasePool::drain();
    EXPECT_EQ(Ref::liveCount(), base + 1);
    loose->unscheduleAllSelectors();
    AutoreleasePool::drain();
    EXPECT_EQ(Ref::liveCount(), base);
}

// Two methods of the same signature, so a key built from the type alone could not tell them apart.
class Ticker : public Node {
public:
    void tick(float) { ++ticks; }
    void tock(float) { ++tocks; }
    int ticks = 0, tocks = 0;
};

TEST_F(SchedulerTest, MemberSelectorsAreKeyedApart) {
    auto* t = makeAutoreleased<Ticker>();
    scene->addChild(t);
    t->schedule(&Ticker::tick);
    t->schedule(&Ticker::tock, 0.5f);
    EXPECT_TRUE(t->isScheduled(&Ticker::tock));
    // The first 30 frames bring 30 ticks and one tock. Unscheduling tick must leave tock's timer
    // alone, which then fires once more in the second 30.
    step(30);
    t->unschedule(&Ticker::tick);
    EXPECT_FALSE(t->isScheduled(&Ticker::tick));
    EXPECT_TRUE(t->isScheduled(&Ticker::tock));
    step(30);
    EXPECT_EQ(t->ticks, 30);
    EXPECT_EQ(t->tocks, 2);
}

TEST_F(SchedulerTest, CallbacksMayScheduleUnscheduleAndRemoveTheirNode) {
    std::vector<std::string> calls;
    Node* victim = Node::create();
    scene->addChild(victim);
    // Runs first: unschedules the next timer before it fires, and adds one that waits a frame.
    node->scheduleFunction("a", [&](float) {
        calls.push_back("a");
        victim->unscheduleFunction("b");
        node->unscheduleFunction("a");
        node->scheduleFunction("c", [&](float) { calls.push_back("c"); }, 0);
    }, 0);
    victim->scheduleFunction("b", [&](float) { calls.push_back("b"); }, 0);
    // Removes its own node while it runs.
    victim->scheduleFunction("d", [&, victim](float) {
        calls.push_back("d");
        victim->removeFromParent();
    }, 0);
    // Frame 1 runs a, which cancels b before its turn, then d, which removes victim. The timer c
    // was added during this frame and so first runs in frame 2, then again in frame 3. It is the
    // one timer left at the end.
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "d"}));
    step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "d", "c", "c"}));
    EXPECT_EQ(Scheduler::instance().timerCount(), 1u);
}

}  // namespace
}  // namespace eng
