/*
 * Drives the application through the same three entry functions a host uses and checks the launch,
 * the context-loss path and the background and foreground reports. Each test launches first, then
 * acts and compares what the director, the fake sound and the recorded host calls show. A Mark
 * taken just before the action limits the sound and host call checks to what followed it. The
 * application object outlives a single test, so the tests rely on the director's state, not on a
 * new delegate, to get a fresh launch.
 */
#include "core/app_delegate.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_entry.hpp"
#include "core/global_var.hpp"
#include "core/testing/app_test.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/render/gl_state.hpp"
#include "engine/render/gl_view.hpp"
#include "engine/render/texture.hpp"
#include "engine/services/notification_center.hpp"

namespace {

class AppDelegateTest : public AppTest {
protected:
    // The hooks, the texture backend and onPost live in process-wide objects, and the context-loss
    // test fills them with lambdas that hold its local vector by reference. Left in place, they
    // would write to a destroyed vector during a later test.
    void TearDown() override {
        eng::gl::installContextHooks({});
        eng::TextureCache::instance().setBackend({});
        eng::NotificationCenter::instance().onPost = nullptr;
        AppTest::TearDown();
    }
    // The first native initialisation, then one frame so the splash has entered.
    void launch(int width = 1280, int height = 720) {
        // This launches only while the director has no GL view; with one set, the same call takes
        // the context-loss path.
        singalongNativeInit(width, height);
        step();
    }
    bool splashRuns() {
        eng::Scene* scene = director().runningScene();
        // The running scene is a container, so the class name is read from its first child.
        return scene && !scene->children().empty() && scene->children()[0]->className() == "SceneSplash";
    }
};

TEST_F(AppDelegateTest, FirstInitialisationLaunchesTheSplashAt1024x768ExactFit) {
    // Both values are set away from the expected ones first, so the checks below show that the
    // launch itself sets them.
    director().setDisplayStats(true);
    director().setAnimationInterval(0.5);
    launch(1280, 720);

    EXPECT_EQ(AppDelegate::createdCount(), 1);  // for the process, whichever test launched first
    ASSERT_NE(Application::sharedApplication(), nullptr);
    eng::GLView& view = eng::GLView::sharedOpenGLView();
    EXPECT_EQ(director().openGLView(), &view);
    EXPECT_EQ(view.frameSize(), eng::Size(1280, 720));
    EXPECT_EQ(view.designResolutionSize(), eng::Size(1024, 768));
    EXPECT_EQ(view.resolutionPolicy(), eng::ResolutionPolicy::ExactFit);
    // 1280 / 1024 = 1.25 across, and 720 / 768 = 0.9375 down.
    EXPECT_FLOAT_EQ(view.scaleX(), 1.25f);  // stretched on each axis on its own
    EXPECT_FLOAT_EQ(view.scaleY(), 720.0f / 768);
    EXPECT_FALSE(director().isDisplayStats());
    EXPECT_DOUBLE_EQ(director().animationInterval(), 1.0 / 60);
    EXPECT_TRUE(splashRuns());
    EXPECT_EQ(host.callTexts(), std::vector<std::string>{"logEvent(\"SceneSplash\")"});
}

TEST_F(AppDelegateTest, ContextLossRestoresGlStateWithoutRelaunching) {
    launch();
    ASSERT_EQ(AppDelegate::createdCount(), 1);
    eng::Scene* running = director().runningScene();

    std::vector<std::string> steps;
    // note("x") returns a callback that appends "x" to steps, so the order of the entries is the
    // order in which the hooks ran.
    auto note = [&steps](const char* s) { return [&steps, s] { steps.push_back(s); }; };
    eng::gl::installContextHooks({note("invalidate"), note("shaders"), note("primitives"), note("defaults")});
    // Puts a texture in the cache, so the reload has at least one to renew.
    eng::TextureCache::instance().addImage("gfx/not_in_the_tree.png");
    eng::TextureCache::instance().setBackend({[&steps](eng::Texture&) { steps.push_back("texture"); }, {}});
    eng::NotificationCenter::instance().onPost = [&steps](const std::string& name, eng::Ref* object) {
        steps.push_back(name + (object ? " (object)" : ""));
    };

    // The second round shows that a restore leaves everything ready for another loss.
    for (int loss = 1; loss <= 2; ++loss) {
        SCOPED_TRACE(loss);
        steps.clear();
        Mark m = mark();
        singalongNativeInit(800, 600);
        step();
        // Three hooks, one texture and one notification make five; the check also keeps begin() +
        // 3 below within the vector.
        ASSERT_GE(steps.size(), 5u);
        // Every texture is renewed once; the director's defaults (when they reach the GL
        // backend) come after the notification.
        std::vector<std::string> head(steps.begin(), steps.begin() + 3);
        EXPECT_EQ(head, (std::vector<std::string>{"invalidate", "shaders", "primitives"}));
        auto post = std::find(steps.begin(), steps.end(), "event_come_to_foreground");
        ASSERT_NE(post, steps.end());
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "event_come_to_foreground"), 1);
        EXPECT_GE(std::count(steps.begin() + 3, post, "texture"), 1);
        // Passes too when nothing follows the notification.
        for (auto it = post + 1; it != steps.end(); ++it) EXPECT_EQ(*it, "defaults");

        EXPECT_EQ(AppDelegate::createdCount(), 1);
        EXPECT_EQ(director().runningScene(), running);
        EXPECT_TRUE(hostCallsSince(m).empty());  // no second splash
    }
}

TEST_F(AppDelegateTest, BackgroundWithoutMusicPausesEffectsOnly) {
    launch();
    auto* app = static_cast<AppDelegate*>(Application::sharedApplication());
    GlobalVar::playEffect("sfx/touch");
    sound.stopBackgroundMusic();  // whatever the first scene started
    Mark m = mark();
    singalongEnterBackground();
    EXPECT_FALSE(director().isAnimating());
    EXPECT_FALSE(app->musicPaused());
    singalongEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_EQ(soundsSince(m), (std::vector<std::string>{"effect pause-all", "effect resume-all"}));
}

TEST_F(AppDelegateTest, BackgroundDuringASongPausesAndResumesBothWhereTheyStopped) {
    launch();
    auto* app = static_cast<AppDelegate*>(Application::sharedApplication());
    GlobalVar::playBackgroundMusic("sfx/song1_tupit_alphabet", false);
    GlobalVar::playEffect("sfx/title_lagu1");
    // Moves the music off its start, so a resume that began again from zero would fail the
    // position check.
    advance(1.0);
    const std::vector<std::string> effects = sound.playingEffects();
    Mark m = mark();
    singalongEnterBackground();
    EXPECT_TRUE(app->musicPaused());
    EXPECT_EQ(sound.musicState(), eng::MusicState::Paused);
    double at = sound.musicPosition();
    step(30);  // no frames run while stopped, and the music does not move
    singalongEnterForeground();
    EXPECT_EQ(sound.musicState(), eng::MusicState::Playing);
    EXPECT_NEAR(sound.musicPosition(), at, 1e-9);
    // The order counts as well: effects come before music both when pausing and when resuming.
    EXPECT_EQ(soundsSince(m), (std::vector<std::string>{"effect pause-all", "music pause", "effect resume-all",
                                                        "music resume"}));
    EXPECT_EQ(sound.playingEffects(), effects);
    EXPECT_NE(std::find(effects.begin(), effects.end(), "sfx/title_lagu1.mp3"), effects.end());
}

TEST_F(AppDelegateTest, MusicPausedStaysSetUntilTheNextLaunch) {
    launch();
    auto* app = static_cast<AppDelegate*>(Application::sharedApplication());
    // Music has to be playing at the first background for the flag to be set.
    GlobalVar::playMainTheme();
    singalongEnterBackground();
    singalongEnterForeground();
    sound.stopBackgroundMusic();

    // A later background with no music playing still resumes on return (a no-op for a
    // stopped track), since the flag was not cleared.
    Mark m = mark();
    singalongEnterBackground();
    singalongEnterForeground();
    EXPECT_TRUE(app->musicPaused());
    EXPECT_EQ(soundsSince(m), (std::vector<std::string>{"effect pause-all", "effect resume-all", "music resume"}));
    EXPECT_EQ(sound.musicState(), eng::MusicState::Stopped);

    // Without a GL view the next native initialisation launches again. The existing delegate is
    // reused, so app stays valid and the cleared flag comes from running the same object a second
    // time.
    director().reset();
    director().setOpenGLView(nullptr);
    launch();
    EXPECT_FALSE(app->musicPaused());
}

}  // namespace
