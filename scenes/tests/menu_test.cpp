// The main menu on the simulated clock: opening and bus arrival, the adverts, the bird, the
// bus ride, the title and its jingles, the badge, the driver and horn, and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global_var.hpp"
#include "core/more_apps_var.hpp"
#include "engine/base/random.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "scenes/scene_collection.hpp"
#include "scenes/scene_menu.hpp"
#include "scenes/scene_menu_exit.hpp"
#include "scenes/tests/replacement_check.hpp"
#include "scenes/tests/scene_test.hpp"

namespace {

constexpr double kAtRest = 2.2;  // the door has opened and the bus button is enabled

class MenuTest : public SceneTest {
protected:
    SceneMenu* menu = nullptr;
    void open() { menu = start<SceneMenu>(); }

    int puffs() {
        int n = 0;
        for (eng::Node* node : menu->children())
            if (auto* s = dynamic_cast<eng::Sprite*>(node)) n += s->picturePath() == "gfx/PartikelAsap.png";
        return n;
    }
    // Taps the bird's head where it stands (clear of the badge).
    void tapBird() {
        eng::Point head = menu->getBirdHead()->position();
        tap(head.x + 10, head.y + 30);
    }
    static std::string iconOf(int i) {
        return std::string("collections/education/") + MoreAppsVar::androidPackages[i] + ".png";
    }
};

TEST_F(MenuTest, OpeningHidesTheBannerAndTheBusArrivesAndStops) {
    Mark m = mark();
    open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->tag(), 1);
    EXPECT_EQ(hostCallsSince(m), (std::vector<std::string>{"logEvent(\"SceneMenu\")", "hideBanner()"}));
    EXPECT_FALSE(menu->isFrozen());
    EXPECT_EQ(menu->getSelectedSong(), -1);

    runUntil(0.8 + dt);
    EXPECT_EQ(effectsPlayedSince(m), std::vector<std::string>{"sfx/klakson.mp3"});
    runUntil(kAtRest - dt);
    EXPECT_FALSE(menu->getButtonBus()->isEnabled());
    EXPECT_EQ(puffs(), 0);
    runUntil(kAtRest + dt);
    EXPECT_TRUE(menu->getButtonBus()->isEnabled());
    EXPECT_EQ(menu->getDriverHead()->picturePath(), "gfx/SopirKepala2Menu.png");
    EXPECT_NEAR(menu->getBusBodyFront()->positionX(), 509, 0.01);
    EXPECT_NEAR(menu->getSongTable()->positionX(), 505, 0.01);
    EXPECT_NEAR(menu->getTitle()->positionX(), 611, 0.01);
    EXPECT_FLOAT_EQ(menu->getBusDoor()->scaleX(), 0.25f);
    EXPECT_EQ(menu->getBusBodyFront()->numberOfRunningActions(), 1);  // the idle bob
    // One smoke puff every 0.5 s while the bus waits.
    runUntil(kAtRest + 1.5 + dt);
    EXPECT_EQ(puffs(), 3);
}

TEST_F(MenuTest, EveryOpeningCountsTowardsTheInterstitial) {
    open();
    // Through the exit dialog and back: openings 2, 3 and 4; the host is asked on 2 and 4.
    const int askedAfter[] = {1, 1, 2};
    for (int expected : askedAfter) {
        back();
        finishTransition();
        ASSERT_EQ(runningClass(), "SceneMenuExit");
        back();
        finishTransition();
        ASSERT_EQ(runningClass(), "SceneMenu");
        EXPECT_EQ(host.count("showInterstitial"), expected);
    }
    EXPECT_EQ(GlobalVar::interstitialCounter, 4);
}

TEST_F(MenuTest, BackKeyOpensTheExitDialogWhereLaterEndsTheApplication) {
    open();
    runUntil(1.0);
    Mark m = mark();
    back();
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_TRUE(leadsTo(replacements[0], "SceneMenuExit", eng::TransitionKind::Fade, 0.35f));
    EXPECT_EQ(menu->getExitCode(), 99);
    EXPECT_EQ(host.count("showBanner", m.hostCalls), 1);
    // The theme starts, effects stop, and the touch sound comes after the stop.
    const auto heard = soundsSince(m);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(count(heard, "music play sfx/theme.mp3"), 1);
    EXPECT_EQ(heard.back(), "effect play sfx/touch.mp3");
    EXPECT_EQ(count(heard, "effect stop-all"), 1);

    restartClock();
    finishTransition();
    ASSERT_EQ(runningClass(), "SceneMenuExit");
    runUntil(1.4 + 0.35 + dt);
    Mark beforeLater = mark();
    tap(512, 250);
    EXPECT_EQ(effectsPlayedSince(beforeLater), std::vector<std::string>{"sfx/touch.mp3"});
    EXPECT_TRUE(director().hasEnded());
    EXPECT_TRUE(sound.hasEnded());
    EXPECT_EQ(replacements.size(), 1u);
}

TEST_F(MenuTest, BadgeOpensTheCollectionAndItsCloseComesBackWithTheThemePlaying) {
    open();
    runUntil(0.5 + 0.35 + dt);  // the badge has grown; the bus is still arriving
    Mark m = mark();
    tap(80, 90);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_TRUE(leadsTo(replacements[0], "SceneCollection", eng::TransitionKind::Fade, 0.35f));
    EXPECT_EQ(host.count("showBanner", m.hostCalls), 0);  // no closing: the banner stays hidden
    const auto heard = soundsSince(m);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "effect play sfx/touch.mp3");
    EXPECT_EQ(sound.musicState(), eng::MusicState::Playing);
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");

    finishTransition();
    ASSERT_EQ(runningClass(), "SceneCollection");
    restartClock();
    runUntil(1.0);
    Mark beforeClose = mark();
    tap(962, 706);
    ASSERT_EQ(replacements.size(), 2u);
    EXPECT_TRUE(leadsTo(replacements[1], "SceneMenu", eng::TransitionKind::Fade, 0.5f));
    EXPECT_EQ(effectsPlayedSince(beforeClose).front(), "sfx/touch.mp3");
    finishTransition();
    EXPECT_EQ(runningClass(), "SceneMenu");
    EXPECT_EQ(count(soundsSince(m), "music stop"), 0);
    EXPECT_EQ(sound.musicState(), eng::MusicState::Playing);
}

// The badge tap and the back key land in one frame: the first to act leaves, the other is dropped.
TEST_F(MenuTest, BadgeTapAndBackKeyInOneFrameLeaveOnce) {
    open();
    runUntil(1.0);
    Mark m = mark();
    touch(eng::TouchPhase::Began, 500, {80, 90});
    eng::BackKeyDispatcher::instance().queueBack();
    step(1, dt);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_TRUE(leadsTo(replacements[0], "SceneCollection", eng::TransitionKind::Fade, 0.35f));
    EXPECT_EQ(menu->getExitCode(), 0);
    EXPECT_EQ(count(effectsPlayedSince(m), "sfx/touch.mp3"), 1);
    EXPECT_EQ(host.count("showBanner", m.hostCalls), 0);
    finishTransition();
    EXPECT_EQ(runningClass(), "SceneCollection");
}

TEST_F(MenuTest, BadgeCyclesThroughEveryOtherAppAndWraps) {
    open();
    EXPECT_EQ(menu->getIconMoreApps()->picturePath(), iconOf(2));
    runUntil(1.0 + dt);
    EXPECT_EQ(menu->getIconMoreApps()->picturePath(), iconOf(1));
    runUntil(24.0 + dt);
    EXPECT_EQ(menu->getIconMoreApps()->picturePath(), iconOf(24));
    runUntil(25.0 + dt);
    EXPECT_EQ(menu->getIconIndex(), 0);
    EXPECT_EQ(menu->getIconMoreApps()->picturePath(), iconOf(0));
}

TEST_F(MenuTest, BirdHopsFiveTimesThenFliesOffAndLandsAgain) {
    open();
    runUntil(2.0);  // landed at 1.7 s
    ASSERT_EQ(menu->getBirdHead()->numberOfRunningActions(), 0);
    for (int hop = 1; hop <= 5; ++hop) {
        SCOPED_TRACE(hop);
        Mark m = mark();
        tapBird();
        EXPECT_EQ(effectsPlayedSince(m), std::vector<std::string>{"sfx/kakatua.mp3"});
        // A tap while it hops does nothing.
        step(10, dt);
        Mark during = mark();
        tapBird();
        EXPECT_TRUE(effectsPlayedSince(during).empty());
        advance(0.9);
        EXPECT_NEAR(menu->getBirdHead()->positionX(), 185 + 130 * hop, 0.01);
        EXPECT_NEAR(menu->getBirdWing()->positionX(), 185 + 132 * hop, 0.01);
        EXPECT_NEAR(menu->getBirdTail()->positionX(), 170 + 130 * hop, 0.01);
    }
    // Sixth tap: the head is past 715, so it flies off up and to the right.
    tapBird();
    const double t0 = sceneTime();
    runUntil(t0 + 1.2 + dt);
    EXPECT_NEAR(menu->getBirdHead()->positionX(), 835 + 300, 0.01);
    EXPECT_NEAR(menu->getBirdHead()->positionY(), 300, 0.01);
    runUntil(t0 + 1.5 + dt);
    EXPECT_LT(menu->getBirdHead()->positionX(), 0);  // back off the left edge
    runUntil(t0 + 1.5 + 1.2 + dt);
    EXPECT_NEAR(menu->getBirdHead()->positionX(), 185, 0.01);
    EXPECT_NEAR(menu->getBirdHead()->positionY(), 100, 0.01);
    EXPECT_NEAR(menu->getBirdWing()->positionX(), 185, 0.01);
    EXPECT_NEAR(menu->getBirdTail()->positionX(), 170, 0.01);
}

TEST_F(MenuTest, BusRideLeavesReturnsAndStopsAgain) {
    open();
    runUntil(kAtRest + dt);
    Mark m = mark();
    tap(93, 473);
    const double t0 = sceneTime();
    EXPECT_FALSE(menu->getButtonBus()->isEnabled());
    EXPECT_EQ(effectsPlayedSince(m), (std::vector<std::string>{"sfx/touch.mp3", "sfx/klakson.mp3"}));
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
    EXPECT_EQ(menu->getDriverHead()->picturePath(), "gfx/SopirKepala1Menu.png");

    auto busX = [&] { return menu->getBusBodyFront()->positionX(); };
    runUntil(t0 + 0.5);
    EXPECT_NEAR(busX(), 509, 0.01);
    runUntil(t0 + 2.2);
    EXPECT_NEAR(busX(), 509 - 1050, 0.01);
    EXPECT_GE(puffs(), 17);  // one every 0.1 s while riding
    runUntil(t0 + 3.2 + dt);
    EXPECT_GT(busX(), 1500);  // back in from the right
    runUntil(t0 + 4.8 + dt);
    EXPECT_EQ(count(effectsPlayedSince(m), "sfx/klakson.mp3"), 2);
    runUntil(t0 + 4.9 + dt);
    EXPECT_NEAR(busX(), 509, 0.01);
    EXPECT_EQ(menu->getBusBodyFront()->numberOfRunningActions(), 1);
    EXPECT_NEAR(menu->getHorn()->positionX(), 277, 0.01);  // it re-enters from (1327, 578)
    EXPECT_NEAR(menu->getHorn()->positionY(), 578, 1.01);
    runUntil(t0 + 5.4 - dt);
    EXPECT_FALSE(menu->getButtonBus()->isEnabled());
    runUntil(t0 + 5.4 + dt);
    EXPECT_TRUE(menu->getButtonBus()->isEnabled());
    EXPECT_EQ(menu->getDriverHead()->picturePath(), "gfx/SopirKepala2Menu.png");
    runUntil(t0 + 5.4 + 2.2);
    EXPECT_LE(puffs(), 5);  // back to one puff per 0.5 s
}

TEST_F(MenuTest, DriverAndHornAnswerOnlyWhileIdle) {
    open();
    runUntil(1.9);
    Mark early = mark();
    tap(353, 511);  // the driver has arrived, but the bus button is still disabled
    EXPECT_TRUE(effectsPlayedSince(early).empty());
    runUntil(kAtRest + dt);
    Mark m = mark();
    tap(353, 511);
    tap(353, 511);  // his head still rocks
    tap(220, 600);
    tap(220, 600);  // the horn still pulses
    EXPECT_EQ(effectsPlayedSince(m), (std::vector<std::string>{"sfx/sopir.mp3", "sfx/klakson.mp3"}));
}

// The title's jingle r decides how long the title stays untappable after it.
class MenuTitle : public MenuTest, public ::testing::WithParamInterface<int> {
protected:
    // Seeds the shared generator so that the first jingle drawn is r.
    static void seedForJingle(int r) {
        for (long seed = 1;; ++seed) {
            eng::seedRandom(seed);
            if (1 + eng::randomLong() % 3 == r) {
                eng::seedRandom(seed);
                return;
            }
        }
    }
};

TEST_P(MenuTitle, BecomesTappableWhenItsJingleEnds) {
    const int r = GetParam();
    const double jingle[] = {1.75, 3.5, 3.25};
    const double tappableAt = 4.55 + jingle[r - 1];
    seedForJingle(r);
    open();
    runUntil(1.95 + dt);
    Mark m = mark();
    EXPECT_EQ(count(effectsPlayedSince({0, 0}), "sfx/title.mp3"), 1);
    runUntil(4.55 + dt);
    EXPECT_EQ(effectsPlayedSince(m), std::vector<std::string>{"sfx/title_sub" + std::to_string(r) + ".mp3"});
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
    EXPECT_TRUE(sound.musicLoops());

    // Before the jingle ends a tap on the title falls through to nothing.
    tap(700, 680);
    runUntil(tappableAt - dt);
    EXPECT_FALSE(menu->isTitleTappable());
    runUntil(tappableAt + dt);
    EXPECT_TRUE(menu->isTitleTappable());
    EXPECT_EQ(count(effectsPlayedSince(m), "sfx/title.mp3"), 0);

    tap(700, 680);
    tap(700, 680);
    EXPECT_EQ(count(effectsPlayedSince(m), "sfx/title.mp3"), 1);
    EXPECT_FALSE(menu->isTitleTappable());
}

INSTANTIATE_TEST_SUITE_P(Jingles, MenuTitle, ::testing::Values(1, 2, 3));

TEST_F(MenuTest, RideBeforeTheJingleLeavesTheTitleUntappableForTheVisit) {
    open();
    runUntil(2.5);
    Mark m = mark();
    tap(93, 473);
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");  // the theme starts from the ride
    runUntil(14.0);
    EXPECT_FALSE(menu->isTitleTappable());
    tap(700, 680);
    for (const std::string& e : effectsPlayedSince(m)) {
        EXPECT_NE(e.rfind("sfx/title", 0), 0u) << e;
    }
}

}  // namespace
