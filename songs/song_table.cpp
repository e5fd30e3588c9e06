#include "songs/song_table.hpp"

#include "engine/base/log.hpp"

namespace {

constexpr eng::Point kParkLow{0, -200};
constexpr eng::Point kParkMid{512, -705};

// number, class / event, Home Replay Next, title picture, T, D, title sound, d0, music,
// end screen, highlight park, quirks.
constexpr SongInfo kSongs[] = {
    {1, "Lagu1AlphabethSong", 1, 2, 3, "gfx/TextLagu1.png", 1, 1.2, "sfx/title_lagu1",
     2.25, "sfx/song1_tupit_alphabet", 93.05, kParkLow, {}},
    {2, "Lagu2TwinkleTwinkleLittleStar", 1, 2, 3, "gfx/TextLagu2.png", 2.5, 2.7, "sfx/title_lagu2",
     3.75, "sfx/song2_tupit_twinklelittlestar", 103.75, kParkMid,
     {.panelZ = 4, .glowZ = 4, .glowsFirst = true}},
    {3, "Lagu3AreYouSleeping", 1, 2, 3, "gfx/TextLagu3.png", 1, 1.2, "sfx/title_lagu3",
     2.25, "sfx/song3_tupit_areyousleeping", 65.65, kParkLow,
     {.logsTouches = true}},
    {4, "Lagu4HappyAndYouKnowIt", 1, 2, 3, "gfx/TextLagu4.png", 2.5, 2.5, "sfx/title_lagu4",
     3.75, "sfx/song4_tupit_happyyouknowit", 75.15, kParkLow, {}},
    {5, "Lagu5HeadShouldersKnessAndToes", 0, 1, 2, "gfx/TextLagu5.png", 1.75, 1.9, "sfx/title_lagu5",
     3, "sfx/song5_tupit_headshoulders", 110.03, std::nullopt,
     {.startStateInOpening = true, .closingStopsActions = true}},
    {6, "Lagu6MarryHadALittleLamb", 1, 2, 3, "gfx/TextLagu6.png", 2.5, 2.5, "sfx/title_lagu6",
     3.75, "sfx/song6_tupit_maryhad", 90.65, kParkMid,
     {.titleZ = 2}},
    {7, "Lagu7OhWhereOhWhereHasMyLittleDogGone", 1, 2, 3, "gfx/TextLagu7.png", 1.75, 1.9, "sfx/title_lagu7",
     3, "sfx/song7_tupit_littledoggone", 91.9, kParkLow, {}},
    {8, "Lagu8OldMacDonaldHadAFarm", 0, 1, 2, "gfx/TextLagu8.png", 1, 1.2, "sfx/title_lagu8",
     2.25, "sfx/song8_tupit_oldmcdonald", 60.65, std::nullopt,
     {.menuZ = 5, .startStateInOpening = true}},
    {9, "Lagu9RowRowRowYourBoat", 1, 2, 3, "gfx/TextLagu9.png", 2.25, 2.5, "sfx/title_lagu9",
     3.5, "sfx/song9_tupit_rowyourboat", 81.7, kParkMid,
     {.finishStopsActionsFirst = true}},
    {10, "Lagu10WheelOnTheBus", 1, 2, 3, "gfx/TextLagu10.png", 1.5, 1.7, "sfx/title_lagu10",
     2.75, "sfx/song10_tupit_wheelonthebus", 64.95, kParkLow, {.touchParticleFirst = true}},
};

}  // namespace

const SongInfo& songInfo(int number) {
    if (number < 1 || number > 10) {
        eng::log("songInfo: no song %d, using song 1", number);
        number = 1;
    }
    return kSongs[number - 1];
}
