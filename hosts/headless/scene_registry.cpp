#include "hosts/headless/scene_registry.hpp"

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

namespace headless {
namespace {

struct Entry {
    const char* name;
    eng::Scene* (*make)();
};

// One row per scene class.
const Entry kScenes[] = {
    {"SceneSplash", &SceneSplash::scene},
    {"SceneMenu", &SceneMenu::scene},
    {"SceneMenuSetting", &SceneMenuSetting::scene},
    {"SceneMenuExit", &SceneMenuExit::scene},
    {"SceneCollection", &SceneCollection::scene},
    {"SceneLoading", &SceneLoading::scene},
    {"Lagu1AlphabethSong", &Lagu1AlphabethSong::scene},
    {"Lagu2TwinkleTwinkleLittleStar", &Lagu2TwinkleTwinkleLittleStar::scene},
    {"Lagu3AreYouSleeping", &Lagu3AreYouSleeping::scene},
    {"Lagu4HappyAndYouKnowIt", &Lagu4HappyAndYouKnowIt::scene},
    {"Lagu5HeadShouldersKnessAndToes", &Lagu5HeadShouldersKnessAndToes::scene},
    {"Lagu6MarryHadALittleLamb", &Lagu6MarryHadALittleLamb::scene},
    {"Lagu7OhWhereOhWhereHasMyLittleDogGone", &Lagu7OhWhereOhWhereHasMyLittleDogGone::scene},
    {"Lagu8OldMacDonaldHadAFarm", &Lagu8OldMacDonaldHadAFarm::scene},
    {"Lagu9RowRowRowYourBoat", &Lagu9RowRowRowYourBoat::scene},
    {"Lagu10WheelOnTheBus", &Lagu10WheelOnTheBus::scene},
};

}  // namespace

eng::Scene* makeScene(const std::string& className) {
    for (const Entry& e : kScenes)
        if (className == e.name) return e.make();
    return nullptr;
}

std::vector<std::string> sceneClassNames() {
    std::vector<std::string> names;
    for (const Entry& e : kScenes) names.push_back(e.name);
    return names;
}

}  // namespace headless
