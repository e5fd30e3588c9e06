/*
 * Holds one constant row per song and hands a row out by song number. SongLayer keeps a reference
 * to its row and reads names, times, exit codes and quirks from it while the scene runs. The times
 * here do not drive a song by themselves: a song's own timeline table is the clock, and
 * checkTimeline logs where its first delay or end-screen step differs from d0 or endScreenAt, so a
 * change of timing belongs in both places. In each row d0 is revealTime plus 1.25 s, as in song
 * 10, where 1.5 gives 2.75.
 */
#include "songs/song_table.hpp"

#include "engine/base/log.hpp"

namespace {

// Both parking places lie below y 0, away from the lyric place at (512, 705). Songs 5 and 8 use
// neither: their highlightPark is empty, so their highlight sprites are not added.
constexpr eng::Point kParkLow{0, -200};
// The lyric place mirrored below y 0: the same x, with y negated.
constexpr eng::Point kParkMid{512, -705};

// clang-format off
constexpr SongInfo kSongs[] = {
    {.number = 1, .className = "Lagu1AlphabethSong",
     .home = 1, .replay = 2, .next = 3,
     .titlePicture = "gfx/TextLagu1.png", .revealTime = 1, .sunDuration = 1.2, .titleSound = "sfx/title_lagu1",
     .d0 = 2.25, .music = "sfx/song1_tupit_alphabet", .endScreenAt = 93.05,
     .highlightPark = kParkLow},
    {.number = 2, .className = "Lagu2TwinkleTwinkleLittleStar",
     .home = 1, .replay = 2, .next = 3,
     .titlePicture = "gfx/TextLagu2.png", .revealTime = 2.5, .sunDuration = 2.7, .titleSound = "sfx/title_lagu2",
     .d0 = 3.75, .music = "sfx/song2_tupit_twinklelittlestar", .endScreenAt = 103.75,
     .highlightPark = kParkMid,
     .quirks = {.panelZ = 4, .glowZ = 4, .glowsFirst = true}},
    {.number = 3, .className = "Lagu3AreYouSleeping",
     .home = 1, .replay = 2, .next = 3,
     .titlePicture = "gfx/TextLagu3.png", .revealTime = 1, .sunDuration = 1.2, .titleSound = "sfx/title_lagu3",
     .d0 = 2.25, .music = "sfx/song3_tupit_areyousleeping", .endScreenAt = 65.65,
     .highlightPark = kParkLow,
     .quirks = {.logsTouches = true}},
    {.number = 4, .className = "Lagu4HappyAndYouKnowIt",
     .home = 1, .replay = 2, .next = 3,
     .titlePicture = "gfx/TextLagu4.png", .revealTime = 2.5, .sunDuration = 2.5, .titleSound = "sfx/title_lagu4",
     .d0 = 3.75, .music = "sfx/song4_tupit_happyyouknowit", .endScreenAt = 75.15,
     .highlightPark = kParkLow},
    {.number = 5, .className = "Lagu5HeadShouldersKnessAndToes",
     .home = 0, .replay = 1, .next = 2,
     .titlePicture = "gfx/TextLagu5.png", .revealTime = 1.75, .sunDuration = 1.9, .titleSound = "sfx/title_lagu5",
     .d0 = 3, .music = "sfx/song5_tupit_headshoulders", .endScreenAt = 110.03,
     .highlightPark = std::nullopt,
     .quirks = {.startStateInOpening = true, .closingStopsActions = true}},
    {.number = 6, .className = "Lagu6MarryHadALittleLamb",
     .home = 1, .replay = 2, .next = 3,
     .titlePicture = "gfx/TextLagu6.png", .revealTime = 2.5, .sunDuration = 2.5, .titleSound = "sfx/title_lagu6",
     .d0 = 3.75, .music = "sfx/song6_tupit_maryhad", .endScreenAt = 90.65,
     .highlightPark = kParkMid,
     .quirks = {.titleZ = 2}},
    {.number = 7, .className = "Lagu7OhWhereOhWhereHasMyLittleDogGone",
     .home = 1, .replay = 2, .next = 3,
     .titlePicture = "gfx/TextLagu7.png", .revealTime = 1.75, .sunDuration = 1.9, .titleSound = "sfx/title_lagu7",
     .d0 = 3, .music = "sfx/song7_tupit_littledoggone", .endScreenAt = 91.9,
     .highlightPark = kParkLow},
    {.number = 8, .className = "Lagu8OldMacDonaldHadAFarm",
     .home = 0, .replay = 1, .next = 2,
     .titlePicture = "gfx/TextLagu8.png", .revealTime = 1, .sunDuration = 1.2, .titleSound = "sfx/title_lagu8",
     .d0 = 2.25, .music = "sfx/song8_tupit_oldmcdonald", .endScreenAt = 60.65,
     .highlightPark = std::nullopt,
     .quirks = {.menuZ = 5, .startStateInOpening = true}},
    {.number = 9, .className = "Lagu9RowRowRowYourBoat",
     .home = 1, .replay = 2, .next = 3,
     .titlePicture = "gfx/TextLagu9.png", .revealTime = 2.25, .sunDuration = 2.5, .titleSound = "sfx/title_lagu9",
     .d0 = 3.5, .music = "sfx/song9_tupit_rowyourboat", .endScreenAt = 81.7,
     .highlightPark = kParkMid,
     .quirks = {.finishStopsActionsFirst = true}},
    {.number = 10, .className = "Lagu10WheelOnTheBus",
     .home = 1, .replay = 2, .next = 3,
     .titlePicture = "gfx/TextLagu10.png", .revealTime = 1.5, .sunDuration = 1.7, .titleSound = "sfx/title_lagu10",
     .d0 = 2.75, .music = "sfx/song10_tupit_wheelonthebus", .endScreenAt = 64.95,
     .highlightPark = kParkLow,
     .quirks = {.touchParticleFirst = true}},
};
// clang-format on

}  // namespace

// The reference points into the constant table, so it stays valid for the whole run and a layer
// can keep it without owning a copy.
const SongInfo& songInfo(int number) {
    // Checked before indexing, since 0 or 11 would read outside the table. Such a number falls
    // back to song 1, so the caller gets a usable row in every case.
    if (number < 1 || number > 10) {
        // Logged before number is overwritten, so the message shows the value that was asked for.
        eng::log("songInfo: no song %d, using song 1", number);
        number = 1;
    }
    // The row is found by its position, not by its number field, so rows must stay in song order:
    // song 10 is at index 9.
    return kSongs[number - 1];
}
