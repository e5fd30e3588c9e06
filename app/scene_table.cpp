/*
 * Binds each scene's class name to the static factory that makes it and hands the table to core,
 * so code that knows a scene by name alone can open it without including its header. The ten song
 * rows also carry their song number, 1 to 10, which the navigation rows leave out. Lookups by name
 * depend on the table being installed, so that has to come before the first scene is opened.
 */
#include "app/scene_table.hpp"

#include "core/scene_table.hpp"
#include "scenes/scene_collection.hpp"
#include "scenes/scene_loading.hpp"
#include "scenes/scene_menu.hpp"
#include "scenes/scene_menu_exit.hpp"
#include "scenes/scene_menu_setting.hpp"
#include "scenes/scene_splash.hpp"
#include "songs/lagu10_wheel_on_the_bus.hpp"
#include "songs/lagu1_alphabeth_song.hpp"
#include "songs/lagu2_twinkle_twinkle_little_star.hpp"
#include "songs/lagu3_are_you_sleeping.hpp"
#include "songs/lagu4_happy_and_you_know_it.hpp"
#include "songs/lagu5_head_shoulders_kness_and_toes.hpp"
#include "songs/lagu6_marry_had_a_little_lamb.hpp"
#include "songs/lagu7_oh_where_oh_where_has_my_little_dog_gone.hpp"
#include "songs/lagu8_old_mac_donald_had_a_farm.hpp"
#include "songs/lagu9_row_row_row_your_boat.hpp"

namespace {

// class name, factory, song number
// clang-format off
const SceneEntry kScenes[] = {
    {"SceneSplash", &SceneSplash::scene},
    {"SceneMenu", &SceneMenu::scene},
    {"SceneMenuSetting", &SceneMenuSetting::scene},
    {"SceneMenuExit", &SceneMenuExit::scene},
    {"SceneCollection", &SceneCollection::scene},
    {"SceneLoading", &SceneLoading::scene},
    {"Lagu1AlphabethSong", &Lagu1AlphabethSong::scene, 1},
    {"Lagu2TwinkleTwinkleLittleStar", &Lagu2TwinkleTwinkleLittleStar::scene, 2},
    {"Lagu3AreYouSleeping", &Lagu3AreYouSleeping::scene, 3},
    {"Lagu4HappyAndYouKnowIt", &Lagu4HappyAndYouKnowIt::scene, 4},
    {"Lagu5HeadShouldersKnessAndToes", &Lagu5HeadShouldersKnessAndToes::scene, 5},
    {"Lagu6MarryHadALittleLamb", &Lagu6MarryHadALittleLamb::scene, 6},
    {"Lagu7OhWhereOhWhereHasMyLittleDogGone", &Lagu7OhWhereOhWhereHasMyLittleDogGone::scene, 7},
    {"Lagu8OldMacDonaldHadAFarm", &Lagu8OldMacDonaldHadAFarm::scene, 8},
    {"Lagu9RowRowRowYourBoat", &Lagu9RowRowRowYourBoat::scene, 9},
    {"Lagu10WheelOnTheBus", &Lagu10WheelOnTheBus::scene, 10},
};
// clang-format on

}  // namespace

// kScenes has static storage, so its entries stay valid after this call. No count is passed beside
// it, so a new row needs no change here.
void installAppScenes() { installSceneTable(kScenes); }
