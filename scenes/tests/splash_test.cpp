// The splash: its two phases on one timeline, the letters, the bursts, the fade into the menu,
// and the back key that ends the application.
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/particle_system.hpp"
#include "scenes/scene_menu.hpp"
#include "scenes/scene_splash.hpp"
#include "scenes/tests/replacement_check.hpp"
#include "scenes/tests/scene_test.hpp"

namespace {

// Plays the splash scene on a stepped clock and checks what has happened at chosen moments, from
// its first sound to the menu taking over. Each test starts a fresh scene, which sets scene time
// 0, then runs forward to absolute times, so the checks within a test must stay in time order.
// Marks cut the logs of sounds and host calls, so that a count covers only what came after them.
// Times are probed a frame or two either side of an event, since actions advance in whole frames.
class SplashTest : public SceneTest {};

// Looks at direct children only and keeps their order, which the blend checks by index rely on.
// The pointers stay owned by the layer, and the systems remove themselves when finished, so use
// the list before stepping on.
std::vector<eng::ParticleSystem*> bursts(eng::Node* layer) {
    std::vector<eng::ParticleSystem*> out;
    for (eng::Node* n : layer->children())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(n)) out.push_back(p);
    return out;
}

TEST_F(SplashTest, RoadFromTheMakersSplashIntoTheMenu) {
    // Taken before the start, so that what the scene logs and plays while being built is counted
    // too.
    Mark m = mark();
    SceneSplash* splash = start<SceneSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->tag(), 1);
    EXPECT_EQ(hostCallsSince(m), std::vector<std::string>{"logEvent(\"SceneSplash\")"});
    EXPECT_EQ(effectsPlayedSince(m), std::vector<std::string>{"sfx/morvantix.mp3"});
    EXPECT_TRUE(splash->getSplashMaker()->isVisible());

    runUntil(4.0);
    EXPECT_FALSE(splash->getSplashMaker()->isVisible());
    EXPECT_EQ(effectsPlayedSince(m).back(), "sfx/SplashTupit.mp3");

    // A touch does nothing.
    tap(512, 384);
    EXPECT_TRUE(replacements.empty());

    runUntil(9.2 - 2 * dt);
    EXPECT_TRUE(replacements.empty());
    // A fresh mark: the splash logged an event of its own at the start, so counting from the first
    // mark would give two instead of the menu's one.
    Mark beforeFade = mark();
    runUntil(9.2 + dt);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_TRUE(leadsTo(replacements[0], "SceneMenu", eng::TransitionKind::Fade, 0.5f));
    EXPECT_NEAR(replacements[0].at, 9.2, 1e-6);
    const auto heard = soundsSince(beforeFade);
    EXPECT_EQ(count(heard, "effect stop-all"), 1);
    EXPECT_EQ(count(heard, "music stop"), 1);
    EXPECT_EQ(host.count("logEvent", beforeFade.hostCalls), 1);  // the menu is built
    finishTransition();
    EXPECT_EQ(runningClass(), "SceneMenu");
}

TEST_F(SplashTest, LettersDropInAndTheBurstsComeWithTheFourth) {
    SceneSplash* splash = start<SceneSplash>();
    // Letter 1 drops at 7.2 s (4.0 + 3.2) and letter 5 at 7.8 s.
    runUntil(7.2 - dt);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(splash->getLetter(i)->opacity(), 0) << i;
    EXPECT_TRUE(bursts(splash).empty());

    runUntil(7.6 + dt);
    const auto systems = bursts(splash);
    // Must stop the test on a wrong count, as entries 0 and 2 are read below.
    ASSERT_EQ(systems.size(), 3u);
    for (eng::ParticleSystem* p : systems) {
        EXPECT_EQ(p->position(), eng::Point(512, 440));
        EXPECT_EQ(p->zOrder(), 0);  // under the letters and the glow (z 2)
        EXPECT_EQ(p->totalParticles(), 20);
        EXPECT_TRUE(p->isAutoRemoveOnFinish());
    }
    EXPECT_TRUE(systems[0]->isBlendAdditive());
    EXPECT_FALSE(systems[2]->isBlendAdditive());

    runUntil(8.3 + 2 * dt);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(splash->getLetter(i)->opacity(), 255) << i;
    EXPECT_NEAR(splash->getLetter(0)->positionY(), 449, 0.01);
    EXPECT_NEAR(splash->getLetter(4)->positionY(), 457, 0.01);
    // Still below 100 at about 8.3 s, which shows that the full bar after 8.5 s was reached by the
    // reveal and not there from the start.
    EXPECT_LT(splash->getLabelBar()->percentage(), 100);  // revealed from 8.0 s to 8.5 s
    runUntil(8.5 + dt);
    EXPECT_FLOAT_EQ(splash->getLabelBar()->percentage(), 100);
    // The middle cloud has popped, swayed and shrunk away; the others sway on.
    EXPECT_FLOAT_EQ(splash->getCloud(4)->scale(), 0);
    EXPECT_FLOAT_EQ(splash->getCloud(0)->scale(), 1);
    EXPECT_GT(splash->getCloud(0)->numberOfRunningActions(), 1);
}

TEST_F(SplashTest, CloudsAreCutFromTheSheetAtTheirRows) {
    SceneSplash* splash = start<SceneSplash>();
    EXPECT_EQ(splash->getCloud(0)->textureRect(), eng::Rect(0, 0, 137, 75.2f));
    EXPECT_EQ(splash->getCloud(2)->textureRect(), eng::Rect(0, 0, 137, 75.4f));
    runUntil(0.2 + dt);
    // One row down: the top edge equals the row height, 75.2 for this cloud and 75.4 for cloud 4.
    EXPECT_EQ(splash->getCloud(0)->textureRect(), eng::Rect(0, 75.2f, 137, 75.2f));
    EXPECT_EQ(splash->getCloud(4)->textureRect(), eng::Rect(0, 75.4f, 137, 75.4f));
}

class SplashBackKey : public SplashTest, public ::testing::WithParamInterface<double> {};

TEST_P(SplashBackKey, EndsTheApplication) {
    start<SceneSplash>();
    runUntil(GetParam());
    Mark m = mark();
    back();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_TRUE(sound.hasEnded());
    EXPECT_EQ(count(soundsSince(m), "sound end"), 1);
    EXPECT_TRUE(replacements.empty());
}

// The maker's splash and the product splash.
INSTANTIATE_TEST_SUITE_P(Phases, SplashBackKey, ::testing::Values(1.0, 6.0));

TEST_F(SplashTest, FinishReplacesTheSceneOnce) {
    SceneSplash* splash = start<SceneSplash>();
    splash->finish();
    // Called again before any frame has run, so the guard has to hold at once and not only after
    // the replacement is under way.
    splash->finish();
    step(1, dt);
    EXPECT_EQ(replacements.size(), 1u);
}

}  // namespace
