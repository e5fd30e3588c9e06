// The settings and exit dialogs: their pops, their host calls, their way back to the menu with
// the theme still playing, and one replacement per layer however often close is asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/scene_collection.hpp"
#include "scenes/scene_menu.hpp"
#include "scenes/scene_menu_exit.hpp"
#include "scenes/scene_menu_setting.hpp"
#include "scenes/tests/replacement_check.hpp"
#include "scenes/tests/scene_test.hpp"

namespace {

class DialogTest : public SceneTest {};

// Follows the whole round trip, menu to settings and back. One mark taken before the first tap
// covers the theme checks at the end, while later marks narrow each group of checks to its own
// taps.
TEST_F(DialogTest, SettingsButtonSlidesTheDialogInAndItsFiveLinksAskTheHost) {
    auto* menu = start<SceneMenu>();
    runUntil(1.2 + 0.5 + dt);  // the settings button has popped
    Mark m = mark();
    tap(960, 60);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_TRUE(leadsTo(replacements[0], "SceneMenuSetting", eng::TransitionKind::SlideInRight, 0.75f));
    EXPECT_EQ(menu->getExitCode(), 0);
    EXPECT_EQ(host.count("showBanner", m.hostCalls), 1);
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
    // Times passed to runUntil count from here on. Without the restart, the 0.9 s wait below would
    // already lie behind the 1.7 s spent in the menu.
    restartClock();
    finishTransition();
    ASSERT_EQ(runningClass(), "SceneMenuSetting");

    // Rate cannot be hit before it pops.
    runUntil(0.9);
    Mark early = mark();
    tap(400, 480);
    EXPECT_EQ(host.count("showRate", early.hostCalls), 0);

    runUntil(1.5 + 0.35 + dt);
    Mark links = mark();
    // The five links stand in one column at x 400, 76 points apart, from y 480 down to 176. The
    // sixth tap returns to the first link to show that it still answers after use.
    for (eng::Point p : {eng::Point(400, 480), eng::Point(400, 404), eng::Point(400, 328), eng::Point(400, 252),
                         eng::Point(400, 176), eng::Point(400, 480)})
        tap(p.x, p.y);
    EXPECT_EQ(hostCallsSince(links), (std::vector<std::string>{"showRate()", "showMore()", "showMail()",
                                                              "showFacebook()", "showTwitter()", "showRate()"}));
    EXPECT_EQ(effectsPlayedSince(links), std::vector<std::string>(6, "sfx/touch.mp3"));
    // Still the menu's own replacement: no link leaves the dialog.
    EXPECT_EQ(replacements.size(), 1u);

    Mark close = mark();
    tap(857, 626);
    ASSERT_EQ(replacements.size(), 2u);
    EXPECT_TRUE(leadsTo(replacements[1], "SceneMenu", eng::TransitionKind::Fade, 0.35f));
    // The touch sound has to come last, since an effect stop issued after it would cut it off.
    EXPECT_EQ(soundsSince(close).back(), "effect play sfx/touch.mp3");
    restartClock();
    finishTransition();
    ASSERT_EQ(runningClass(), "SceneMenu");
    runUntil(5.0);  // past the menu's first jingle, which leaves a playing theme alone
    // Counted from the mark before the settings tap, so the theme starts once and plays through
    // both scene changes.
    EXPECT_EQ(count(soundsSince(m), "music stop"), 0);
    EXPECT_EQ(count(soundsSince(m), "music play sfx/theme.mp3"), 1);
    EXPECT_EQ(sound.musicState(), eng::MusicState::Playing);
}

// The panel falls 520 points, from y 905 to 385, while the title unfolds from zero height. The
// More button comes to rest at scale 0.7, not at full size.
TEST_F(DialogTest, SettingsOpeningDropsThePanelAndPopsTheButtons) {
    auto* dialog = start<SceneMenuSetting>();
    EXPECT_EQ(dialog->getPanel()->position(), eng::Point(512, 905));
    EXPECT_FLOAT_EQ(dialog->getTitle()->scaleY(), 0);
    runUntil(1.0 + dt);
    EXPECT_NEAR(dialog->getPanel()->positionY(), 385, 0.01);
    runUntil(1.2 + 0.35 + dt);
    EXPECT_FLOAT_EQ(dialog->getButtonMore()->scale(), 0.7f);
    EXPECT_FLOAT_EQ(dialog->getTitle()->scaleY(), 1);
}

TEST_F(DialogTest, BackKeyDuringTheSettingsOpeningReturnsAtOnce) {
    start<SceneMenuSetting>();
    // At 0.3 s the panel is still on its way down, so closing must not wait for the opening to
    // finish.
    runUntil(0.3);
    back();
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_TRUE(leadsTo(replacements[0], "SceneMenu", eng::TransitionKind::Fade, 0.35f));
}

TEST_F(DialogTest, ExitDialogReviewStaysAndBackReturnsToTheMenu) {
    auto* dialog = start<SceneMenuExit>();
    EXPECT_EQ(dialog->getPanel()->position(), eng::Point(512, 905));
    runUntil(1.0 + dt);
    EXPECT_NEAR(dialog->getPanel()->positionY(), 445, 0.01);
    runUntil(1.4 + 0.35 + dt);
    Mark m = mark();
    // Tapped twice because the button stays live: each tap reaches the host and neither replaces
    // the scene.
    tap(512, 335);
    tap(512, 335);
    EXPECT_EQ(hostCallsSince(m), (std::vector<std::string>{"showRate()", "showRate()"}));
    EXPECT_TRUE(replacements.empty());
    back();
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_TRUE(leadsTo(replacements[0], "SceneMenu", eng::TransitionKind::Fade, 0.35f));
    EXPECT_EQ(soundsSince(m).back(), "effect play sfx/touch.mp3");
    // Back in this dialog means returning to the menu, so the application must still be running.
    EXPECT_FALSE(director().hasEnded());
}

// However often close is asked for before the fade takes over, the scene is replaced once and
// the touch sound plays once.
template <class T>
class CloseOnce : public SceneTest {};

using Closers = ::testing::Types<SceneMenu, SceneMenuSetting, SceneMenuExit, SceneCollection>;
// Runs the test below once for each of the four scenes in the list.
TYPED_TEST_SUITE(CloseOnce, Closers);

// Calls the handler directly, twice with no frame between, so the second call arrives before the
// transition can advance. The host call count must rise on the first call and stay put on the
// second, which shows that no second scene was built.
TYPED_TEST(CloseOnce, SecondBackKeyDoesNothing) {
    TypeParam* layer = this->template start<TypeParam>();
    ASSERT_NE(layer, nullptr);
    auto m = this->mark();
    const int hostCalls = static_cast<int>(this->host.calls().size());
    layer->keyBackClicked();
    const int afterFirst = static_cast<int>(this->host.calls().size());
    layer->keyBackClicked();
    EXPECT_EQ(static_cast<int>(this->host.calls().size()), afterFirst);
    EXPECT_GT(afterFirst, hostCalls);  // the next scene was built and announced itself
    // Gives a late second replacement one frame to show up before the count is checked.
    this->step(1, this->dt);
    EXPECT_EQ(this->replacements.size(), 1u);
    EXPECT_EQ(this->count(this->effectsPlayedSince(m), "sfx/touch.mp3"), 1);
}

}  // namespace
