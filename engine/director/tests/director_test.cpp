/*
 * Drives the director through simulated frames and checks when scene changes happen, what gets
 * drawn and what gets released. The fixture starts each test with scene A already run for one
 * frame. Probe scenes write their enter, exit and destruction into a shared event list, while a
 * recording renderer keeps the quads of the latest frame. A frame updates first, then carries out
 * a pending change, then draws and drains the pool, so checks after a step see the state past that
 * boundary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.hpp"
#include "engine/director/director.hpp"
#include "engine/director/scheduler.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/testing/engine_test.hpp"

namespace eng {
namespace {

// Keeps the colour and first corner of every quad of the last frame drawn.
class FrameRecorder : public Renderer {
public:
    struct Drawn {
        Color4B color;
        Point origin;
    };
    // Clearing here rather than at the end of the frame leaves the last picture readable between
    // steps.
    void beginFrame() override {
        drawn.clear();
        ++frames;
    }
    void drawQuads(Texture*, const Quad* quads, std::size_t count, Blend) override {
        // Quads are appended in draw order, so the first entry lies at the bottom of the picture
        // and the last on top.
        for (std::size_t i = 0; i < count; ++i) drawn.push_back({quads[i].corners[0].color, quads[i].corners[0].pos});
    }
    void setScissor(bool, const Rect&) override {}
    std::vector<Drawn> drawn;
    int frames = 0;
};

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// A scene that notes its life: a coloured backdrop, a timer counting frames, a moving sprite.
class ProbeScene : public Scene {
public:
    static ProbeScene* create(Color4B color, std::vector<std::string>* events, const char* name) {
        auto* s = makeAutoreleased<ProbeScene>();
        s->events_ = events;
        s->name_ = name;
        s->addChild(LayerColor::create(color));
        s->mover = Node::create();
        s->addChild(s->mover);
        // With interval 0 this fires once per update, but only while the scene runs and is not
        // paused, so ticks shows whether it is frozen. The timer also retains the scene: one that
        // is built but not yet shown outlives the pool drain at each frame's end until cleanup
        // unschedules it.
        s->scheduleFunction("count", [s](float) { ++s->ticks; }, 0);
        return s;
    }
    void onEnter() override {
        // Noted before the base class does its work, so the list shows the order in which the
        // director made the calls.
        note("enter");
        Scene::onEnter();
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    // The destructor still writes to the event list, so that list must outlive the scene.
    ~ProbeScene() override { note("gone"); }

    Node* mover = nullptr;
    int ticks = 0;

private:
    void note(const char* what) {
        if (events_) events_->push_back(name_ + " " + what);
    }
    std::vector<std::string>* events_ = nullptr;
    std::string name_;
};

class DirectorTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().setRenderer(&recorder);
        // Counted before A exists, so that a reset which releases every scene must bring the live
        // count back to exactly this number.
        base = Ref::liveCount();
        a = ProbeScene::create(kRed, &events, "A");
        director().runWithScene(a);
        // This frame drains the pool, which leaves A held by the director and its own timer. It
        // also makes the frame count 1, which the stopped animation test relies on.
        step(1, 0.1);
    }
    ProbeScene* make(Color4B c, const char* name) { return ProbeScene::create(c, &events, name); }
    bool happened(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }

    FrameRecorder recorder;
    std::vector<std::string> events;
    long base = 0;
    ProbeScene* a = nullptr;
};

TEST_F(DirectorTest, AReplacementAskedInsideACallbackTakesEffectAtTheFrameBoundary) {
    ProbeScene* b = make(kGreen, "B");
    Scene* seenInside = nullptr;
    std::vector<std::string> asked;
    director().onReplace = [&](Scene* s, TransitionKind k, float) {
        asked.push_back(std::string(s == b ? "B" : "?") + " " + transitionName(k));
    };
    a->scheduleFunction("go", [&](float) {
        director().replaceScene(b);
        seenInside = director().runningScene();
    }, 0);
    step(1, 0.1);
    // Inside the callback the request is only pending, so the running scene is still A.
    EXPECT_EQ(seenInside, a);
    EXPECT_EQ(asked, (std::vector<std::string>{"B none"}));
    EXPECT_EQ(director().runningScene(), b);
    EXPECT_FALSE(director().isInTransition());
    // Without a transition the old scene exits before the new one enters. A is destroyed last
    // because its timers hand their references to the pool, which drains after drawing.
    EXPECT_EQ(events, (std::vector<std::string>{"A enter", "A exit", "B enter", "A gone"}));
    ASSERT_FALSE(recorder.drawn.empty());
    EXPECT_EQ(recorder.drawn[0].color, kGreen);  // the new scene is drawn in that same frame
}

TEST_F(DirectorTest, AReplacementAskedInsideAnActionCallTakesEffectAtTheFrameBoundary) {
    ProbeScene* b = make(kGreen, "B");
    a->mover->runAction(act::seq({act::delay(0.15), act::call([b] { Director::instance().replaceScene(b); })}));
    step(2, 0.1);  // started at the end of the first frame; 0.1 s into the delay after the second
    EXPECT_EQ(director().runningScene(), a);
    // The third frame brings the delay to 0.2 s, past 0.15, so the call fires during the action
    // update and the change follows in that same frame.
    step(1, 0.1);
    EXPECT_EQ(director().runningScene(), b);
    EXPECT_TRUE(happened("A gone"));
}

TEST_F(DirectorTest, FadeGoesThroughBlackHalfwayAndBack) {
    ProbeScene* b = make(kGreen, "B");
    director().replaceScene(b, TransitionKind::Fade, 1.0f);
    struct Frame {
        double at;  // seconds into the transition
        Color4B scene;
        int veil;
    };
    // The veil's alpha rises to 255 at the halfway point and falls again: at 0.2 it is 0.2 x 2 x
    // 255 = 102, at 0.7 it is 0.3 x 2 x 255 = 153. The scene beneath switches at 0.5, when the
    // veil hides it completely.
    const Frame frames[] = {
        {0.0, kRed, 0}, {0.2, kRed, 102}, {0.4, kRed, 204}, {0.5, kGreen, 255}, {0.7, kGreen, 153}, {0.9, kGreen, 51},
    };
    step(1, 0.1);  // carried out: the transition starts at 0
    double at = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.at);
        // The tolerance absorbs rounding: nine additions of 0.1 come out just under 0.9, and
        // without it the loop would run one frame too many.
        while (at + 1e-9 < f.at) {
            step(1, 0.1);
            at += 0.1;
        }
        EXPECT_NEAR(director().transitionProgress(), f.at, 1e-5);
        ASSERT_GE(recorder.drawn.size(), 2u);
        EXPECT_EQ(recorder.drawn.front().color, f.scene);
        Color4B veil = recorder.drawn.back().color;
        EXPECT_EQ((std::vector<int>{veil.r, veil.g, veil.b}), (std::vector<int>{0, 0, 0}));
        EXPECT_NEAR(veil.a, f.veil, 1);
    }
    step(1, 0.1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(recorder.drawn.back().color, kGreen);  // no veil once it is over
}

TEST_F(DirectorTest, SlideMovesTheIncomingSceneInFromTheRightOverTheOldOne) {
    ProbeScene* b = make(kGreen, "B");
    director().replaceScene(b, TransitionKind::SlideInRight, 0.5f);
    step(1, 0.1);
    EXPECT_FLOAT_EQ(b->positionX(), 1024);
    step(2, 0.1);
    // Two frames after the start 0.2 of 0.5 s have passed, so progress is 0.4 and 0.6 of the width
    // remains.
    EXPECT_NEAR(b->positionX(), 1024 * 0.6, 1e-3);
    ASSERT_EQ(recorder.drawn.size(), 2u);
    EXPECT_EQ(recorder.drawn[0].color, kRed);
    EXPECT_EQ(recorder.drawn[1].color, kGreen);
    EXPECT_NEAR(recorder.drawn[1].origin.x, 1024 * 0.6, 1e-3);
    EXPECT_FLOAT_EQ(a->positionX(), 0);
    step(3, 0.1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_FLOAT_EQ(b->positionX(), 0);
}

TEST_F(DirectorTest, TransitionsStartTheIncomingSceneFreezeTheOutgoingOneAndReleaseBoth) {
    for (TransitionKind kind : {TransitionKind::Fade, TransitionKind::SlideInRight}) {
        SCOPED_TRACE(transitionName(kind));
        // Each kind needs a fresh A, since the previous pass ended with it destroyed. SetUp then
        // takes the base count again.
        director().reset();
        SetUp();
        events.clear();
        a->mover->runAction(act::moveBy(10, 100, 0));
        ProbeScene* b = make(kGreen, "B");
        b->mover->runAction(act::moveBy(1, 100, 0));  // built before it runs: starts with the transition
        step(2, 0.1);
        director().replaceScene(b, kind, 1.0f);
        step(1, 0.1);
        const int aTicks = a->ticks;
        // A's mover has covered 2 of its 100 points: its move started at the end of the first
        // frame, and the update runs before the change in the frame that freezes it.
        const float aX = a->mover->positionX();
        EXPECT_GT(aX, 0);
        ASSERT_TRUE(director().isInTransition());
        EXPECT_EQ(director().runningScene(), b);
        EXPECT_EQ(director().outgoingScene(), a);
        EXPECT_EQ(events, (std::vector<std::string>{"B enter"}));
        EXPECT_FLOAT_EQ(b->mover->positionX(), 0);
        EXPECT_FALSE(TouchDispatcher::instance().isDispatchingEvents());

        step(5, 0.1);
        EXPECT_NEAR(b->mover->positionX(), 50, 1e-3);
        // B entered after the timers of the changing frame had run, so its ticks count just the
        // five frames since.
        EXPECT_EQ(b->ticks, 5);
        EXPECT_EQ(a->ticks, aTicks);
        EXPECT_FLOAT_EQ(a->mover->positionX(), aX);

        step(5, 0.1);
        EXPECT_FALSE(director().isInTransition());
        EXPECT_EQ(director().outgoingScene(), nullptr);
        EXPECT_TRUE(TouchDispatcher::instance().isDispatchingEvents());
        EXPECT_EQ(events, (std::vector<std::string>{"B enter", "A exit", "A gone"}));
        director().reset();
        EXPECT_EQ(Ref::liveCount(), base);
    }
}

TEST_F(DirectorTest, NoTouchOrBackKeyReachesEitherSceneDuringATransition) {
    struct Listener : Layer {
        void touchesBegan(const TouchSet& s) override { touches += int(s.size()); }
        void keyBackClicked() override { ++keys; }
        int touches = 0, keys = 0;
    };
    // Held here too: each layer is read after its scene has gone.
    auto listen = [](Scene* scene) {
        RefPtr<Listener> layer = makeAutoreleased<Listener>();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
        return layer;
    };
    RefPtr<Listener> old = listen(a);
    ProbeScene* b = make(kGreen, "B");
    RefPtr<Listener> fresh = listen(b);
    auto poke = [] {
        TouchDispatcher::instance().queueTouch(TouchPhase::Began, 1, Point(10, 10));
        TouchDispatcher::instance().queueTouch(TouchPhase::Ended, 1, Point(10, 10));
        BackKeyDispatcher::instance().queueBack();
    };
    poke();
    step(1, 0.1);
    // One touch and one back key: the listener counts the Began phase and ignores Ended.
    EXPECT_EQ(old->touches + old->keys, 2);
    for (TransitionKind kind : {TransitionKind::Fade, TransitionKind::SlideInRight}) {
        SCOPED_TRACE(transitionName(kind));
        Scene* from = director().runningScene();
        Scene* to = from == b ? static_cast<Scene*>(make(kBlue, "C")) : b;
        RefPtr<Listener> next = to == b ? fresh : listen(to);
        director().replaceScene(to, kind, 0.5f);
        poke();  // queued before the change, delivered at the start of the frame that makes it
        step(1, 0.1);
        const int before = old->touches + old->keys;
        // Four frames reach 0.4 of the 0.5 s, so the transition is still running at every one of
        // these deliveries.
        for (int i = 0; i < 4; ++i) {
            poke();
            step(1, 0.1);
        }
        EXPECT_EQ(old->touches + old->keys, before);
        EXPECT_EQ(next->touches + next->keys, 0);
        step(1, 0.1);
        ASSERT_FALSE(director().isInTransition());
        poke();
        step(1, 0.1);
        EXPECT_EQ(old->touches + old->keys, before);
        // Exactly one, not five: input queued during the transition was dropped, not saved up for
        // the new scene.
        EXPECT_EQ(next->touches, 1);
        EXPECT_EQ(next->keys, 1);
        old = next;
    }
}

TEST_F(DirectorTest, TheLastRequestDuringATransitionWins) {
    ProbeScene* b = make(kGreen, "B");
    director().replaceScene(b, TransitionKind::Fade, 0.4f);
    step(1, 0.1);
    director().replaceScene(make(kBlue, "C"), TransitionKind::Fade, 0.4f);
    ProbeScene* d = make(kBlue, "D");
    director().replaceScene(d, TransitionKind::SlideInRight, 0.2f);
    step(1, 0.1);
    EXPECT_TRUE(happened("C gone"));  // dropped as soon as D replaced it
    EXPECT_FALSE(happened("C enter"));
    // The fade reaches 0.4 s in the third of these frames. A finished transition is cleared before
    // pending requests are looked at, so D starts without a frame in between.
    step(3, 0.1);  // B's fade ends here and D's slide begins
    EXPECT_EQ(director().runningScene(), d);
    EXPECT_EQ(director().outgoingScene(), b);
    step(2, 0.1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(happened("B gone"));
    director().reset();
    EXPECT_EQ(Ref::liveCount(), base);
}

TEST_F(DirectorTest, AStoppedAnimationCountsNoTimeAndDrawsNothing) {
    const int drawnFrames = recorder.frames;
    const int ticks = a->ticks;
    const double time = director().time();
    director().stopAnimation();
    step(10, 0.1);
    EXPECT_EQ(recorder.frames, drawnFrames);
    EXPECT_EQ(a->ticks, ticks);
    EXPECT_EQ(director().frameCount(), 1);

    int due = 0;
    a->scheduleFunction("due", [&](float) { ++due; }, 0.3f);
    director().startAnimation();
    step(1, 5.0);  // the host's dt spans the pause: the first frame counts as 0
    EXPECT_DOUBLE_EQ(director().time(), time);
    EXPECT_EQ(due, 0);
    EXPECT_EQ(recorder.frames, drawnFrames + 1);
    // The interval 0.3f is slightly more than 0.3, so the timer fires on the third frame only
    // thanks to the scheduler's rounding tolerance.
    step(3, 0.1);
    EXPECT_EQ(due, 1);
    EXPECT_NEAR(director().time(), time + 0.3, 1e-9);
}

TEST_F(DirectorTest, BadRequestsAreLoggedAndIgnored) {
    LogCapture logs;
    director().replaceScene(nullptr, TransitionKind::Fade, 1);
    director().runWithScene(nullptr);
    director().replaceScene(a);
    step(1, 0.1);
    director().mainLoop(-1);
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_FALSE(happened("A exit"));
    // One line each for the two null scenes, the replacement of A by itself, which is noticed only
    // when the frame carries it out, and the negative frame time.
    EXPECT_EQ(logs.lines().size(), 4u);
}

TEST_F(DirectorTest, ResetReleasesRunningOutgoingAndPendingScenes) {
    director().replaceScene(make(kGreen, "B"), TransitionKind::Fade, 1);
    step(1, 0.1);
    // Now B is running, A is outgoing and C is pending, so the reset meets a scene in each of the
    // three roles. Stopping and ending the loop gives it flags to restore.
    director().replaceScene(make(kBlue, "C"));
    director().stopAnimation();
    director().end();
    director().reset();
    EXPECT_EQ(Ref::liveCount(), base);
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(Scheduler::instance().timerCount(), 0u);
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FALSE(director().hasEnded());
    EXPECT_EQ(director().frameCount(), 0);
    EXPECT_TRUE(happened("A gone") && happened("B gone") && happened("C gone"));
}

}  // namespace
}  // namespace eng
