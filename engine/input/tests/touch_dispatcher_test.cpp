/*
 * Feeds touches and back presses into the two dispatchers and checks who receives them and in what
 * order. Input is first queued and reaches delegates only in deliverQueued(), so tests can arrange
 * several events for one delivery. The recording delegates write into one shared journal, whose
 * lines show the order across delegates as well as within one. The dispatchers are shared
 * instances holding plain pointers to delegates that live on a test's stack, so the fixture resets
 * both before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/input/touch_dispatcher.hpp"
#include "engine/nodes/node.hpp"
#include "engine/render/gl_view.hpp"
#include "engine/testing/engine_test.hpp"

namespace eng {
namespace {

// Writes "name:phase:id,id" per call into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    // Ids are joined in set order, so a set of touches 1 and 2 in its began phase reads
    // "first:began:1,2" while two separate deliveries would give two lines.
    void add(const std::string& who, const char* phase, const TouchSet& set) {
        std::string line = who + ":" + phase + ":";
        for (std::size_t i = 0; i < set.size(); ++i) line += (i ? "," : "") + std::to_string(set[i]->id());
        lines.push_back(line);
    }
};

struct Standard : StandardTouchDelegate {
    Standard(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
    void touchesBegan(const TouchSet& s) override { journal.add(name, "began", s); }
    void touchesMoved(const TouchSet& s) override { journal.add(name, "moved", s); }
    void touchesEnded(const TouchSet& s) override { journal.add(name, "ended", s); }
    void touchesCancelled(const TouchSet& s) override { journal.add(name, "cancelled", s); }
    Journal& journal;
    std::string name;
};

// `claims` is the answer to every began, deciding whether later phases of the touch come here.
// `onBegan` runs after the line is journalled and before the answer is given, which lets a test
// change the dispatcher in the middle of a delivery.
struct Targeted : TargetedTouchDelegate {
    Targeted(Journal& j, std::string n, bool c) : journal(j), name(std::move(n)), claims(c) {}
    bool touchBegan(Touch* t) override {
        journal.add(name, "began", {t});
        if (onBegan) onBegan();
        return claims;
    }
    void touchMoved(Touch* t) override { journal.add(name, "moved", {t}); }
    void touchEnded(Touch* t) override { journal.add(name, "ended", {t}); }
    void touchCancelled(Touch* t) override { journal.add(name, "cancelled", {t}); }
    Journal& journal;
    std::string name;
    bool claims;
    std::function<void()> onBegan;
};

struct Back : BackKeyDelegate {
    void keyBackClicked() override { ++presses; }
    int presses = 0;
};

class TouchDispatcherTest : public testing::EngineTest {
protected:
    // The base set-up comes first and the base tear-down last, so both resets happen while the
    // engine's test environment is in place.
    void SetUp() override {
        EngineTest::SetUp();
        d().reset();
        BackKeyDispatcher::instance().reset();
    }
    void TearDown() override {
        d().reset();
        BackKeyDispatcher::instance().reset();
        EngineTest::TearDown();
    }
    static TouchDispatcher& d() { return TouchDispatcher::instance(); }
    // Both phases go into one delivery, so a single call yields a complete touch that leaves
    // nothing live behind.
    static void tap(int id, Point p) {
        d().queueTouch(TouchPhase::Began, id, p);
        d().queueTouch(TouchPhase::Ended, id, p);
        d().deliverQueued();
    }
    Journal journal;
};

TEST_F(TouchDispatcherTest, ClaimsAndSwallowingDecideWhoSeesATouch) {
    struct Case {
        bool menuClaims, tableClaims;
        std::vector<std::string> expected;
    };
    // When the menu claims, it swallows the touch and nobody else sees it. When it declines, it
    // gets no ended line, and the touch goes on to the table and layer. The table does not
    // swallow, so the layer gets the touch whether the table claims it or not.
    const Case cases[] = {
        {true, true, {"menu:began:1", "menu:ended:1"}},
        {false, true, {"menu:began:1", "table:began:1", "layer:began:1", "table:ended:1", "layer:ended:1"}},
        {false, false, {"menu:began:1", "table:began:1", "layer:began:1", "layer:ended:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "menu " << c.menuClaims << " table " << c.tableClaims);
        // Drops the previous round's delegates, whose objects ended with that round.
        d().reset();
        journal.lines.clear();
        Standard layer(journal, "layer");
        Targeted menu(journal, "menu", c.menuClaims), table(journal, "table", c.tableClaims);
        // Added in the wrong order on purpose: priority, not arrival, decides.
        d().addStandardDelegate(&layer, kLayerTouchPriority);
        d().addTargetedDelegate(&table, kScrollViewTouchPriority, false);
        d().addTargetedDelegate(&menu, kMenuTouchPriority, true);
        tap(1, Point(10, 10));
        EXPECT_EQ(journal.lines, c.expected);
    }
}

TEST_F(TouchDispatcherTest, SamePriorityRunsInArrivalOrderAndTouchesOfAFrameComeAsOneSet) {
    Standard first(journal, "first"), second(journal, "second");
    d().addStandardDelegate(&first, 0);
    d().addStandardDelegate(&second, 0);
    d().addStandardDelegate(&first, 0);  // a second add keeps the first entry
    // The two began events of different touches arrive as one set. The two moves of touch 1 cannot
    // share a set, since each has its own location, so every delegate hears both, one after the
    // other.
    d().queueTouch(TouchPhase::Began, 1, Point(1, 1));
    d().queueTouch(TouchPhase::Began, 2, Point(2, 2));
    d().queueTouch(TouchPhase::Moved, 1, Point(3, 3));
    d().queueTouch(TouchPhase::Moved, 1, Point(4, 4));  // same touch twice: two deliveries
    d().queueTouch(TouchPhase::Ended, 5, Point(4, 4));  // never began: ignored
    d().deliverQueued();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first:began:1,2", "second:began:1,2", "first:moved:1",
                                                       "second:moved:1", "first:moved:1", "second:moved:1"}));
    // Touches 1 and 2 never ended, and the stray end of touch 5 created nothing.
    EXPECT_EQ(d().liveTouchCount(), 2u);
}

TEST_F(TouchDispatcherTest, OnlyDelegatesWhoseOwnerRunsGetTouches) {
    RefPtr<Node> owner = Node::create();
    Standard layer(journal, "layer");
    Targeted menu(journal, "menu", true);
    d().addStandardDelegate(&layer, 0, owner);
    d().addTargetedDelegate(&menu, -128, true, owner);
    // The owner has not been entered, so neither delegate hears of touch 1. After onEnter() the
    // menu claims and swallows touch 2, which is why the layer still has no line.
    tap(1, Point());
    EXPECT_TRUE(journal.lines.empty());
    owner->onEnter();
    tap(2, Point());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"menu:began:2", "menu:ended:2"}));
    owner->onExit();
}

TEST_F(TouchDispatcherTest, TurningDispatchOffCancelsLiveTouchesAndDropsQueuedOnes) {
    Standard layer(journal, "layer");
    Targeted table(journal, "table", true);
    d().addStandardDelegate(&layer, 0);
    d().addTargetedDelegate(&table, -64, false);
    d().queueTouch(TouchPhase::Began, 7, Point());
    d().deliverQueued();
    d().queueTouch(TouchPhase::Moved, 7, Point(5, 5));
    // Touch 7 is live and claimed by the table, so both delegates are told it was cancelled, the
    // targeted one first. The queued move is lost, and the began of touch 8, sent while dispatch
    // is off, leaves no trace after it is turned on again.
    d().setDispatchEvents(false);
    EXPECT_EQ(d().queuedCount(), 0u);
    d().queueTouch(TouchPhase::Began, 8, Point());
    d().deliverQueued();
    d().setDispatchEvents(true);
    d().queueTouch(TouchPhase::Ended, 7, Point());  // the cancelled touch is over
    d().deliverQueued();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"table:began:7", "layer:began:7", "table:cancelled:7",
                                                       "layer:cancelled:7"}));
    EXPECT_EQ(d().liveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, ListChangesDuringADeliveryWaitForItsEnd) {
    Targeted first(journal, "first", false), second(journal, "second", true);
    Standard late(journal, "late");
    d().addTargetedDelegate(&first, 0, false);
    d().addTargetedDelegate(&second, 1, false);
    // `first` is called before `second`, so the removal happens while `second` is still to come
    // and must keep it from being called. `late` joins in the same delivery but hears nothing of
    // touch 1.
    first.onBegan = [&] {
        d().removeDelegate(&second);  // silenced at once: it may be gone for good
        d().addStandardDelegate(&late, 0);
    };
    d().queueTouch(TouchPhase::Began, 1, Point());
    d().deliverQueued();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first:began:1"}));
    first.onBegan = nullptr;
    journal.lines.clear();
    tap(2, Point());
    // `first` declines touch 2 and so gets only its began, while `late`, now in the list, gets
    // both phases. `second` stays gone, leaving two delegates.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first:began:2", "late:began:2", "late:ended:2"}));
    EXPECT_EQ(d().delegateCount(), 2u);
}

TEST_F(TouchDispatcherTest, HostPixelsMapThroughTheViewUnlessAHostMapsThem) {
    std::vector<Point> seen;
    struct Where : StandardTouchDelegate {
        std::vector<Point>* seen;
        void touchesBegan(const TouchSet& s) override { seen->push_back(s[0]->location()); }
    } where;
    where.seen = &seen;
    d().addStandardDelegate(&where, 0);
    // Each press uses a new id, because a began is all that `where` records and the touches are
    // never ended.
    auto press = [](int id, float px, float py) {
        d().queueTouchPixels(TouchPhase::Began, id, px, py);
        d().deliverQueued();
    };
    // A host that attaches no view and sets no mapping still gets design points on a
    // 2048 x 1536 surface (the JVM host does exactly that).
    GLView& shared = GLView::sharedOpenGLView();
    shared.setFrameSize(2048, 1536);
    // The surface has two pixels to a design point and its y runs downward: x is 200 / 2 = 100 and
    // y is (1536 - 1400) / 2 = 68.
    press(1, 200, 1400);
    GLView own;
    own.setFrameSize(1280, 720);
    director().setOpenGLView(&own);
    // The centre of a 1280 x 720 surface lands on the centre of the design area, 512, 384, which
    // shows that the attached view is used instead of the shared one.
    press(2, 640, 360);
    // Detached here because `own` is a local that ends with the test.
    director().setOpenGLView(nullptr);
    d().setPixelToPoint([](float px, float py) { return Point(px, py); });
    press(3, 5, 6);
    d().setPixelToPoint(nullptr);
    // With the mapping cleared the shared view applies again, and its top right pixel corner gives
    // 1024, 768.
    press(4, 2048, 0);
    // The shared view outlives this test, so it is left with one pixel to a design point.
    shared.setFrameSize(1024, 768);
    EXPECT_EQ(seen, (std::vector<Point>{Point(100, 68), Point(512, 384), Point(5, 6), Point(1024, 768)}));
}

TEST_F(TouchDispatcherTest, AFloodIsCappedLoggedOnceAndDeliveredWithoutGrowth) {
    Standard layer(journal, "layer");
    d().addStandardDelegate(&layer, 0);
    LogCapture logs;
    // Two limits are met in turn: the queue stops at its capacity, then delivery stops at the
    // number of touches that may be live. Each limit logs once, however many events it drops.
    for (int i = 0; i < 5000; ++i) d().queueTouch(TouchPhase::Began, i, Point(float(i % 1024), 1));
    EXPECT_EQ(d().queuedCount(), TouchDispatcher::kQueueCapacity);
    EXPECT_EQ(logs.count("queue full"), 1);
    d().deliverQueued();
    EXPECT_EQ(d().queuedCount(), 0u);
    EXPECT_EQ(d().liveTouchCount(), TouchDispatcher::kMaxLiveTouches);
    EXPECT_EQ(logs.count("fingers down"), 1);
    // Hosts on other threads share the queue.
    std::vector<std::thread> hosts;
    // Four threads of 200 moves make 800 events, so a smaller count would mean that an update was
    // lost between threads. The joins must come before the count is read.
    for (int t = 0; t < 4; ++t)
        hosts.emplace_back([t] {
            for (int i = 0; i < 200; ++i) d().queueTouch(TouchPhase::Moved, t * 200 + i, Point());
        });
    for (auto& h : hosts) h.join();
    EXPECT_EQ(d().queuedCount(), 800u);
    d().deliverQueued();
}

TEST_F(TouchDispatcherTest, BackKeyReachesRunningOwnersOnlyAndNotWhileOff) {
    RefPtr<Node> running = Node::create(), idle = Node::create();
    running->onEnter();
    Back a, b, free;
    auto& keys = BackKeyDispatcher::instance();
    keys.addDelegate(&a, running);
    keys.addDelegate(&b, idle);
    keys.addDelegate(&free);
    keys.queueBack();
    keys.deliverQueued();
    EXPECT_EQ(a.presses, 1);
    EXPECT_EQ(b.presses, 0);
    EXPECT_EQ(free.presses, 1);

    // This press is queued while dispatch is on and dropped by turning it off. The next is queued
    // while off and dropped by the delivery that follows. Neither may appear once dispatch is on
    // again, so the count stays 1.
    keys.queueBack();
    keys.setDispatchEvents(false);
    keys.deliverQueued();
    keys.queueBack();
    keys.deliverQueued();
    keys.setDispatchEvents(true);
    keys.deliverQueued();
    EXPECT_EQ(a.presses, 1);

    LogCapture logs;
    for (int i = 0; i < 100; ++i) keys.queueBack();
    // Removed after the presses were queued but before delivery: recipients are decided at
    // delivery, so `free` stays at 1. The queue keeps 8 of the 100 presses, which takes `a` from 1
    // to 9.
    keys.removeDelegate(&free);
    keys.deliverQueued();
    EXPECT_LT(a.presses, 20);
    EXPECT_EQ(free.presses, 1);
    EXPECT_EQ(logs.count("back key"), 1);
    running->onExit();
}

}  // namespace
}  // namespace eng
