// The collection: its grid in the clipped strip, the icon tap that asks the host, the tap test's
// limits, the snap-back after a drag, and close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/more_apps_var.hpp"
#include "scenes/scene_collection.hpp"
#include "scenes/tests/replacement_check.hpp"
#include "scenes/tests/scene_test.hpp"

namespace {

class CollectionTest : public SceneTest {
protected:
    SceneCollection* collection = nullptr;
    void SetUp() override {
        SceneTest::SetUp();
        collection = start<SceneCollection>();
        ASSERT_NE(collection, nullptr);
    }
    eng::Point iconAt(int i) { return collection->getIcon(i)->position(); }
    static std::string opened(int i) {
        return std::string("openOtherApps(\"") + MoreAppsVar::androidPackages[i] + "\")";
    }
    int openCount(std::size_t since) { return host.count("openOtherApps", since); }
};

TEST_F(CollectionTest, GridFillsTheClippedStripFiveToARow) {
    EXPECT_EQ(collection->tag(), eng::Node::kInvalidTag);
    EXPECT_EQ(SceneCollection::kIconCount, MoreAppsVar::totalMoreApps);
    EXPECT_EQ(iconAt(0), eng::Point(112, 520));
    EXPECT_EQ(iconAt(4), eng::Point(912, 520));
    EXPECT_EQ(iconAt(7), eng::Point(512, 320));
    EXPECT_EQ(iconAt(24), eng::Point(912, -280));
    EXPECT_EQ(collection->getIcon(24)->picturePath(),
              std::string("collections/education/") + MoreAppsVar::androidPackages[24] + ".png");

    ClipNode* clip = collection->getClipNode();
    EXPECT_EQ(clip->getScissorRect(), eng::Rect(0, 137, 1024, 495));
    EXPECT_FALSE(clip->getClipsToBounds());  // the header and footer cover the strip's ends
    EXPECT_EQ(clip->childCount(), static_cast<std::size_t>(MoreAppsVar::totalMoreApps));
    // The container is its only owner, so it goes with the scene.
    EXPECT_EQ(clip->parent(), collection->getContainer());
    EXPECT_EQ(clip->refCount(), 1u);
}

TEST_F(CollectionTest, IconTapAsksTheHostEveryTimeAndStays) {
    Mark m = mark();
    tap(112, 520);
    tap(512, 320);
    tap(512, 320);
    EXPECT_EQ(hostCallsSince(m), (std::vector<std::string>{opened(0), opened(7), opened(7)}));
    EXPECT_EQ(effectsPlayedSince(m), std::vector<std::string>(3, "sfx/touch.mp3"));
    EXPECT_EQ(collection->getFinishMode(), 1);
    EXPECT_TRUE(replacements.empty());
}

TEST_F(CollectionTest, TapOnTheGapKeepsTheSelectionAndOpensNothing) {
    tap(512, 320);
    Mark m = mark();
    tap(212, 520);  // between icons 0 and 1
    EXPECT_EQ(openCount(m.hostCalls), 0);
    EXPECT_EQ(collection->getSelectedIcon(), 7);
    tap(312, 520);
    EXPECT_EQ(hostCallsSince(m), std::vector<std::string>{opened(1)});
}

TEST_F(CollectionTest, TapTravelsLessThanTenPoints) {
    struct Case {
        float dy;
        int opens;
    };
    for (Case c : {Case{9, 1}, Case{-9, 1}, Case{10, 0}, Case{-10, 0}}) {
        SCOPED_TRACE(c.dy);
        Mark m = mark();
        // The grid follows the finger, so the touch ends on the icon where it began.
        drag({112, 520}, {112, 520 + c.dy});
        EXPECT_EQ(openCount(m.hostCalls), c.opens);
        advance(0.3);  // snapped back
        EXPECT_FLOAT_EQ(iconAt(0).y, c.dy > 0 ? 520 + c.dy : 520);
        drag({600, 100}, {600, 100 - std::max(0.0f, c.dy)});  // back to the start
        advance(0.3);
    }
}

// Whole points and strict edges: a 160-point icon at x 112 takes 33 to 191.
TEST_F(CollectionTest, HitTestTruncatesAndKeepsItsEdgesOut) {
    eng::Sprite* icon = collection->getIcon(0);
    ASSERT_EQ(icon->contentSize(), eng::Size(160, 160));
    struct Case {
        eng::Point at, p;
        bool hit;
    };
    // clang-format off
    const Case cases[] = {
        {{112, 520}, {32, 520}, false},     {{112, 520}, {33, 520}, true},
        {{112, 520}, {32.5f, 520}, false},  // 32.5 counts as 32
        {{112, 520}, {191.9f, 520}, true},  {{112, 520}, {192, 520}, false},
        {{112, 520}, {112, 440}, false},    {{112, 520}, {112, 599.9f}, true},
        {{112.9f, 520}, {192.5f, 520}, false},  // the icon counts as standing at 112
    };
    // clang-format on
    for (const Case& c : cases) {
        icon->setPosition(c.at);
        EXPECT_EQ(collection->isTouches(icon, c.p), c.hit) << c.at.x << " " << c.p.x << "," << c.p.y;
    }
}

// The finger stays still while the snap-back carries icon 5 under it: it began on icon 0.
TEST_F(CollectionTest, TapEndingOnAnotherIconOpensNothing) {
    drag({600, 400}, {600, 300});  // the first row rests at 420 and starts back up to 520
    Mark m = mark();
    touch(eng::TouchPhase::Began, 500, {112, 380});
    step(1, dt);
    ASSERT_EQ(collection->getSelectedIcon(), 0);
    advance(0.3);
    ASSERT_TRUE(collection->isTouches(collection->getIcon(5), {112, 380}));
    touch(eng::TouchPhase::Ended, 500, {112, 380});
    step(1, dt);
    EXPECT_EQ(openCount(m.hostCalls), 0);
    EXPECT_TRUE(effectsPlayedSince(m).empty());
}

TEST_F(CollectionTest, IconUnderTheHeaderCannotBeTapped) {
    drag({600, 300}, {600, 450});  // icon 0 rises to 670, under the header
    advance(0.3);
    ASSERT_FLOAT_EQ(iconAt(0).y, 670);
    Mark m = mark();
    tap(112, 670);
    EXPECT_EQ(openCount(m.hostCalls), 0);
    EXPECT_EQ(collection->getSelectedIcon(), 0);
}

TEST_F(CollectionTest, GridSnapsBackTo520AndTo247) {
    drag({600, 400}, {600, 300});
    EXPECT_FLOAT_EQ(iconAt(0).y, 420);
    advance(0.1);
    EXPECT_GT(iconAt(0).y, 420);
    EXPECT_LT(iconAt(0).y, 520);
    advance(0.1 + dt);
    EXPECT_FLOAT_EQ(iconAt(0).y, 520);
    EXPECT_FLOAT_EQ(iconAt(24).y, -280);

    // Up until the last row is above 247: it comes back down to 247.
    drag({600, 100}, {600, 700});
    advance(0.2 + dt);
    EXPECT_FLOAT_EQ(iconAt(24).y, 247);
    EXPECT_FLOAT_EQ(iconAt(0).y, 1047);
    EXPECT_FLOAT_EQ(iconAt(7).x, 512);
}

class CollectionClose : public CollectionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CollectionClose, ReturnsToTheMenuUnderAHalfSecondFade) {
    Mark m = mark();
    if (GetParam())
        back();
    else
        tap(962, 706);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_TRUE(leadsTo(replacements[0], "SceneMenu", eng::TransitionKind::Fade, 0.5f));
    EXPECT_EQ(effectsPlayedSince(m).front(), "sfx/touch.mp3");
    EXPECT_EQ(count(soundsSince(m), "effect stop-all"), 0);  // nothing is stopped first
    EXPECT_EQ(collection->getFinishMode(), 0);
    finishTransition();
    EXPECT_EQ(runningClass(), "SceneMenu");
}

// The close button, and the back key.
INSTANTIATE_TEST_SUITE_P(CloseOrBack, CollectionClose, ::testing::Bool());

}  // namespace
