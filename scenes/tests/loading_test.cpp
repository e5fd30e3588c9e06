// The loading scene, which nothing opens: adverts asked for, the bar filled, then the menu.
#include <gtest/gtest.h>

#include "scenes/scene_loading.hpp"
#include "scenes/tests/replacement_check.hpp"
#include "scenes/tests/scene_test.hpp"

namespace {

class LoadingTest : public SceneTest {};

TEST_F(LoadingTest, FillsTheBarThenFadesIntoTheMenu) {
    Mark m = mark();
    SceneLoading* loading = start<SceneLoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->tag(), 1);
    EXPECT_EQ(hostCallsSince(m), (std::vector<std::string>{"logEvent(\"SceneLoading\")", "loadAds()"}));
    EXPECT_FLOAT_EQ(loading->getLoadingBar()->percentage(), 0);
    runUntil(0.8 + dt);
    EXPECT_FLOAT_EQ(loading->getLoadingBar()->percentage(), 80);
    runUntil(1.2);
    EXPECT_FLOAT_EQ(loading->getLoadingBar()->percentage(), 80);
    runUntil(1.5 + dt);
    EXPECT_FLOAT_EQ(loading->getLoadingBar()->percentage(), 100);

    // Touches and the back key do nothing.
    tap(512, 384);
    back();
    EXPECT_TRUE(replacements.empty());
    runUntil(1.65 + dt);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_TRUE(leadsTo(replacements[0], "SceneMenu", eng::TransitionKind::Fade, 0.35f));
    EXPECT_NEAR(replacements[0].at, 1.65, 1e-6);
}

}  // namespace
