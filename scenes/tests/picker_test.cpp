// The song picker: a tap chooses song N and closes into it half a second later, only the first
// choice counts, the chosen cell lights up, the offset is clamped, and a waiting choice gives
// way to the back key or the badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scenes/scene_menu.hpp"
#include "scenes/tests/replacement_check.hpp"
#include "scenes/tests/scene_test.hpp"

namespace {

constexpr float kCellY = 368 + 105;  // the middle of a cell while the bus waits

// clang-format off
const char* const kSongClass[] = {
    "Lagu1AlphabethSong", "Lagu2TwinkleTwinkleLittleStar", "Lagu3AreYouSleeping", "Lagu4HappyAndYouKnowIt",
    "Lagu5HeadShouldersKnessAndToes", "Lagu6MarryHadALittleLamb", "Lagu7OhWhereOhWhereHasMyLittleDogGone",
    "Lagu8OldMacDonaldHadAFarm", "Lagu9RowRowRowYourBoat", "Lagu10WheelOnTheBus",
};
// clang-format on

class PickerTest : public SceneTest {
protected:
    SceneMenu* menu = nullptr;
    void openAtRest() {
        menu = start<SceneMenu>();
        runUntil(2.2 + dt);
    }
    // Scrolls cell idx into view and returns the screen x of its middle.
    float showCell(unsigned idx) {
        eng::TableView* table = menu->getSongTable();
        table->setContentOffset({std::max(-150.0f * idx, -1050.0f), 0}, false);
        return table->positionX() + table->contentOffset().x + 150.0f * idx + 75;
    }
    eng::Sprite* cellPicture(unsigned idx) {
        eng::TableViewCell* cell = menu->getSongTable()->cellAtIndex(idx);
        return cell ? dynamic_cast<eng::Sprite*>(cell->getChildByTag(1)) : nullptr;
    }
    static std::string button(char state, unsigned idx) {
        return "gfx/ButtonLagu" + std::string(1, state) + std::to_string(idx + 1) + ".png";
    }
};

class PickerSong : public PickerTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(PickerSong, TapOpensTheSongWithItsExitCode) {
    const unsigned idx = GetParam();
    openAtRest();
    const float x = showCell(idx);
    const float offset = menu->getSongTable()->contentOffset().x;
    Mark m = mark();
    tap(x, kCellY);
    EXPECT_EQ(effectsPlayedSince(m), std::vector<std::string>{"sfx/touch.mp3"});
    EXPECT_EQ(menu->getExitCode(), static_cast<int>(idx) + 1);
    EXPECT_EQ(menu->getSelectedSong(), static_cast<int>(idx));
    EXPECT_FLOAT_EQ(menu->getSongTable()->contentOffset().x, offset);  // kept through the reload
    ASSERT_NE(cellPicture(idx), nullptr);
    EXPECT_EQ(cellPicture(idx)->picturePath(), button('B', idx));

    // A second tap, on a neighbour, is ignored.
    const float other = x + (idx == 9 ? -150.0f : 150.0f);
    Mark second = mark();
    tap(other, kCellY);
    EXPECT_TRUE(effectsPlayedSince(second).empty());
    EXPECT_EQ(menu->getExitCode(), static_cast<int>(idx) + 1);

    const double chosenAt = sceneTime() - 2 * dt;  // the first tap ended two frames back
    runUntil(chosenAt + 0.2 + dt);
    EXPECT_EQ(cellPicture(idx)->picturePath(), button('A', idx));
    runUntil(chosenAt + 0.5 - 2 * dt);
    EXPECT_TRUE(replacements.empty());
    runUntil(chosenAt + 0.5 + dt);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_TRUE(leadsTo(replacements[0], kSongClass[idx], eng::TransitionKind::Fade, 0.35f));
    EXPECT_EQ(host.count("showBanner", m.hostCalls), 1);
    EXPECT_EQ(count(soundsSince(m), "music stop"), 1);
    finishTransition();
    EXPECT_EQ(runningClass(), kSongClass[idx]);
}

INSTANTIATE_TEST_SUITE_P(Songs, PickerSong, ::testing::Range(0u, 10u));

TEST_F(PickerTest, ChoiceIsTakenWhileTheBusIsStillArriving) {
    menu = start<SceneMenu>();
    runUntil(1.2);
    const float x = menu->getSongTable()->positionX() + 75;
    tap(x, kCellY);
    EXPECT_EQ(menu->getExitCode(), 1);
    EXPECT_TRUE(menu->isFrozen());
}

TEST_F(PickerTest, OffsetStaysBetweenMinus1050AndZero) {
    openAtRest();
    eng::TableView* table = menu->getSongTable();
    struct Case {
        float asked, kept;
    };
    for (Case c : {Case{-2000, -1050}, Case{-1055, -1050}, Case{-1050, -1050}, Case{-300, -300}, Case{40, 0}}) {
        table->setContentOffset({c.asked, 0}, false);
        EXPECT_FLOAT_EQ(table->contentOffset().x, c.kept) << c.asked;
    }
    // Dragged fully left, and fully right.
    table->setContentOffset({0, 0}, false);
    drag({900, kCellY}, {-900, kCellY});
    advance(0.5);
    EXPECT_FLOAT_EQ(table->contentOffset().x, -1050);
    drag({520, kCellY}, {2000, kCellY});
    advance(0.5);
    EXPECT_FLOAT_EQ(table->contentOffset().x, 0);
    EXPECT_EQ(menu->getExitCode(), 0);  // drags choose nothing
}

// A choice waiting for its closing gives way to the back key or the badge.
class PickerCancel : public PickerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PickerCancel, WaitingChoiceIsDroppedForTheExitDialogOrTheCollection) {
    const bool viaBadge = GetParam();
    openAtRest();
    tap(showCell(3), kCellY);
    ASSERT_EQ(menu->getExitCode(), 4);
    step(5, dt);
    if (viaBadge)
        tap(80, 90);
    else
        back();
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, viaBadge ? "SceneCollection" : "SceneMenuExit");
    advance(1.0);
    EXPECT_EQ(replacements.size(), 1u);
    EXPECT_EQ(runningClass(), viaBadge ? "SceneCollection" : "SceneMenuExit");
}

INSTANTIATE_TEST_SUITE_P(BackOrBadge, PickerCancel, ::testing::Bool());

}  // namespace
