/*
 * Plays an animated song scene as a timed chain of frame methods, each of which starts actions on
 * sprites placed from the cast table. buildCast() has to create the sprites, flowers and lyric
 * lines before statAwal() can set their starting state and before timeline() and its frames can
 * move them. A frame doesn't wait for its actions: they run on their own, several at once on one
 * sprite, so scrolling started in one frame goes on beneath the bobbing added by later ones. Four
 * casts share one boat position, and the opacity methods cross-fade between them at the start or
 * middle of a verse. Flowers and mushrooms vary at random as the land scrolls by, and
 * finishExtras() halts the scenery.
 */
#include "songs/lagu9_row_row_row_your_boat.hpp"

#include "core/format_name.hpp"
#include "core/global_var.hpp"
#include "engine/base/log.hpp"
#include "engine/particles/particle_look.hpp"

using namespace eng::act;
using eng::Point;
using Song = Lagu9RowRowRowYourBoat;

namespace {

using Row = CastRow<Song::Cast>;
// Sprites that start this way are already in place, so a later fadeIn is enough to bring them on
// without moving them.
constexpr Start kClear = Start::Transparent;  // opacity 0 from statAwal on

// clang-format off
constexpr Row kCast[] = {
    {.member = Song::BackgroundAdd, .picture = "Scene2Background1_add.png", .position = {512, 384}},
    {.member = Song::Background, .picture = "Scene1Background1.png", .position = {512, 384}},
    {.member = Song::Cloud1A, .picture = "Scene1Awan.png", .position = {294, 580}},
    {.member = Song::Cloud1B, .picture = "Scene1Awan.png", .position = {-730, 580}},
    {.member = Song::Cloud2A, .picture = "Scene1Awan.png", .position = {141, 660}},
    {.member = Song::Cloud2B, .picture = "Scene1Awan.png", .position = {-883, 660}},
    {.member = Song::Cloud3A, .picture = "Scene1Awan.png", .position = {428, 620}},
    {.member = Song::Cloud3B, .picture = "Scene1Awan.png", .position = {-596, 620}},
    {.member = Song::Cloud4A, .picture = "Scene1Awan.png", .position = {856, 700}},
    {.member = Song::Cloud4B, .picture = "Scene1Awan.png", .position = {-168, 700}},
    {.member = Song::MountainsA, .picture = "BackgroundGunung.png", .position = {512, 490}},
    {.member = Song::MountainsB, .picture = "BackgroundGunung.png", .position = {-512, 490}},
    {.member = Song::Smoke, .picture = "Scene1Asap.png", .position = {132, 487}, .start = kClear},
    {.member = Song::House, .picture = "Scene1Rumah.png", .position = {120, 464}},
    {.member = Song::MillTowerA, .picture = "RumahKincir.png", .position = {-812, 490}},
    {.member = Song::MillTowerB, .picture = "RumahKincir.png", .position = {-212, 490}},
    {.member = Song::FarBankA, .picture = "BackgroundTanahA.png", .position = {512, 420}},
    {.member = Song::FarBankB, .picture = "BackgroundTanahB.png", .position = {-512, 420}},
    {.member = Song::DogTail, .picture = "Scene1AnjingEkor.png", .position = {-213, 406}},
    {.member = Song::DogBody, .picture = "Scene1AnjingBadan.png", .position = {-180, 383}},
    {.member = Song::DogHead, .picture = "Scene1AnjingKepala.png", .position = {-145, 415}},
    {.member = Song::GoatA1, .picture = "Scene3Kambing1.png", .position = {650, 430}},
    {.member = Song::GoatA2, .picture = "Scene3Kambing2.png", .position = {780, 430}},
    {.member = Song::GoatB1, .picture = "Scene3Kambing1.png", .position = {-374, 400}},
    {.member = Song::GoatB2, .picture = "Scene3Kambing1.png", .position = {-244, 400}},
    {.member = Song::Sky1, .picture = "Scene1Langit.png", .position = {512, 648}},
    {.member = Song::MiddleBankA, .picture = "ForegroundTengah.png", .position = {512, 330}},
    {.member = Song::MiddleBankB, .picture = "ForegroundTengah.png", .position = {-512, 330}},
    {.member = Song::BackBushesA, .picture = "ForegroundSemakBelakang.png", .position = {-512, 540}},
    {.member = Song::BackBushesB, .picture = "ForegroundSemakBelakang.png", .position = {-512, 540}},
    {.member = Song::FrontBushesA, .picture = "ForegroundSemakDepan.png", .position = {-512, 370}},
    {.member = Song::FrontBushesB, .picture = "ForegroundSemakDepan.png", .position = {-512, 370}},
    {.member = Song::TopA, .picture = "Scene1ForegroundAtas.png", .position = {512, 721}},
    {.member = Song::TopB, .picture = "Scene1ForegroundAtas.png", .position = {-512, 721}},
    {.member = Song::Beetle, .picture = "Scene1Kumbang.png", .position = {932, 415}, .start = Start::Hidden},
    {.member = Song::Sky2, .picture = "Scene2Langit.png", .position = {512, 630}, .start = kClear},
    {.member = Song::BladeA, .picture = "Scene2Kincir.png", .position = {-812, 543}},
    {.member = Song::BladeB, .picture = "Scene2Kincir.png", .position = {-212, 543}},
    {.member = Song::Cow, .picture = "Scene2Sapi.png", .position = {796, 424}, .start = kClear},
    {.member = Song::Drop1, .picture = "Scene2PartikelAir.png", .position = {551, 263}, .start = kClear},
    {.member = Song::Drop2, .picture = "Scene2PartikelAir.png", .position = {650, 235}, .start = kClear},
    {.member = Song::Drop3, .picture = "Scene2PartikelAir.png", .position = {612, 198}, .start = kClear},
    {.member = Song::Drop4, .picture = "Scene2PartikelAir.png", .position = {615, 237}, .start = kClear},
    {.member = Song::Drop5, .picture = "Scene2PartikelAir.png", .position = {594, 248}, .start = kClear},
    {.member = Song::Drop6, .picture = "Scene2PartikelAir.png", .position = {624, 265}, .start = kClear},
    {.member = Song::Drop7, .picture = "Scene2PartikelAir.png", .position = {610, 218}, .start = kClear},
    {.member = Song::Fish, .picture = "Scene2Ikan.png", .position = {657, 170}, .z = 2, .start = kClear},
    {.member = Song::Sky3, .picture = "Scene3Langit.png", .position = {512, 640}, .start = kClear},
    {.member = Song::CrocRightHand, .picture = "Scene3BuayaTanganKanan.png", .position = {477, 274}, .anchor = {1, 0}, .start = kClear},
    {.member = Song::CrocLeftHand, .picture = "Scene3BuayaTanganKiri.png", .position = {522, 274}, .anchor = {0, 0}, .start = kClear},
    {.member = Song::CrocBody, .picture = "Scene3BuayaBadan.png", .position = {499, 291}, .start = kClear},
    {.member = Song::Splash1, .picture = "Scene3BuayaCipratanAir.png", .position = {360, 411}, .start = kClear},
    {.member = Song::Splash2, .picture = "Scene3BuayaCipratanAir.png", .position = {664, 411}, .start = kClear},
    {.member = Song::Shout, .picture = "Scene3BuayaWaa.png", .position = {504, 526}, .start = kClear},
    {.member = Song::C3TobiBody, .picture = "Scene3TobiLumBadan.png", .position = {330, 295}, .start = kClear},
    {.member = Song::C3ZullyBody, .picture = "Scene3ZullyBadan.png", .position = {668, 299}, .start = kClear},
    {.member = Song::C3Boat, .picture = "Scene1Kapal.png", .position = {512, 271}, .start = kClear},
    {.member = Song::C3TobiRightHand, .picture = "Scene3TobiLumTanganKanan.png", .position = {294, 318}, .anchor = {0.5f, 1}, .start = kClear},
    {.member = Song::C3TobiHead, .picture = "Scene3TobiLumKepala.png", .position = {255, 421}, .start = kClear},
    {.member = Song::C3TobiLeftHand, .picture = "Scene3TobiLumTanganKiri.png", .position = {369, 292}, .anchor = {1, 0}, .start = kClear},
    {.member = Song::C3ZullyHead, .picture = "Scene3ZullyKepala.png", .position = {732, 442}, .start = kClear},
    {.member = Song::C3ZullyRightHand, .picture = "Scene3ZullyTanganKanan.png", .position = {619, 323}, .anchor = {0, 0}, .start = kClear},
    {.member = Song::C3ZullyLeftHand, .picture = "Scene3ZullyTanganKiri.png", .position = {698, 290}, .anchor = {0, 0}, .start = kClear},
    {.member = Song::C3Paddle, .picture = "Scene2Dayung.png", .position = {422, 218}, .start = kClear},
    {.member = Song::WaterA, .picture = "ForegroundAir.png", .position = {512, 165}, .z = 2},
    {.member = Song::WaterB, .picture = "ForegroundAir.png", .position = {-512, 165}, .z = 2},
    {.member = Song::Lion, .picture = "Scene4Singa.png", .position = {-510, 550}, .start = kClear},
    {.member = Song::LilyPad, .picture = "Scene4KodokDaun.png", .position = {-935, 270}},
    {.member = Song::Frog, .picture = "Scene4Kodok.png", .position = {-934, 280}},
    {.member = Song::SwanBody, .picture = "Scene4AngsaBadan.png", .position = {-65, 261}},
    {.member = Song::SwanHead, .picture = "Scene4AngsaKepala.png", .position = {-78, 281}},
    {.member = Song::C1TobiBody, .picture = "Scene1TobiLumBadan.png", .position = {367, 290}},
    {.member = Song::C1TobiHead, .picture = "Scene1TobiLumKepala.png", .position = {350, 313}, .anchor = {0.5f, 0}},
    {.member = Song::C1ZullyBody, .picture = "Scene1ZullyBadan.png", .position = {623, 296}},
    {.member = Song::C1ZullyHead, .picture = "Scene1ZullyKepala.png", .position = {627, 328}, .anchor = {0.5f, 0}},
    {.member = Song::C1Boat, .picture = "Scene1Kapal.png", .position = {512, 271}},
    {.member = Song::C1TobiHand, .picture = "Scene1TobiLumTangan.png", .position = {393, 340}, .anchor = {1, 1}},
    {.member = Song::C1ZullyHand, .picture = "Scene1ZullyTangan.png", .position = {657, 340}, .anchor = {1, 1}},
    {.member = Song::C2TobiLeftArm, .picture = "Scene2TobiLumTanganKiri.png", .position = {350, 297}, .anchor = {0, 1}, .start = kClear},
    {.member = Song::C2Paddle1, .picture = "Scene2Dayung.png", .position = {363, 242}, .start = kClear},
    {.member = Song::C2TobiFingers, .picture = "Scene2TobiLumTanganKiriJari.png", .position = {392, 276}, .start = kClear},
    {.member = Song::C2TobiBody, .picture = "Scene2TobiLumBadan.png", .position = {348, 286}, .start = kClear},
    {.member = Song::C2TobiHead, .picture = "Scene2TobiLumKepala.png", .position = {333, 314}, .anchor = {0.5f, 0}, .start = kClear},
    {.member = Song::C2ZullyBody, .picture = "Scene2ZullyBadan.png", .position = {625, 295}, .start = kClear},
    {.member = Song::C2Boat, .picture = "Scene1Kapal.png", .position = {512, 271}, .start = kClear},
    {.member = Song::C2Paddle2, .picture = "Scene2Dayung.png", .position = {346, 239}, .start = kClear},
    {.member = Song::C2TobiRightArm, .picture = "Scene2TobiLumTanganKanan.png", .position = {319, 293}, .anchor = {0, 1}, .start = kClear},
    {.member = Song::C2TobiShoulder, .picture = "Scene2TobiLumBahu.png", .position = {310, 319}, .anchor = {0, 1}, .start = kClear},
    {.member = Song::C2ZullyHead, .picture = "Scene2ZullyKepala.png", .position = {623, 326}, .anchor = {0.5f, 0}, .start = kClear},
    {.member = Song::C2ZullyLeftHand, .picture = "Scene2ZullyTanganKiri.png", .position = {669, 293}, .anchor = {1, 0}, .start = kClear},
    {.member = Song::C2ZullyRightHand, .picture = "Scene2ZullyTanganKanan.png", .position = {601, 290}, .anchor = {0, 0}, .start = kClear},
    {.member = Song::Leaf1, .picture = "Scene4PartikelDaun.png", .position = {-686, 713}, .start = kClear},
    {.member = Song::Leaf2, .picture = "Scene4PartikelDaun.png", .position = {-647, 747}, .start = kClear},
    {.member = Song::Leaf3, .picture = "Scene4PartikelDaun.png", .position = {-387, 760}, .start = kClear},
    {.member = Song::Leaf4, .picture = "Scene4PartikelDaun.png", .position = {-381, 724}, .start = kClear},
    {.member = Song::Leaf5, .picture = "Scene4PartikelDaun.png", .position = {-318, 680}, .start = kClear},
    {.member = Song::Leaf6, .picture = "Scene4PartikelDaun.png", .position = {-662, 660}, .start = kClear},
    {.member = Song::C4TobiBody, .picture = "Scene4TobiLumBadan.png", .position = {328, 268}, .start = kClear},
    {.member = Song::C4TobiHead, .picture = "Scene4TobiLumKepala.png", .position = {287, 317}, .anchor = {0.5f, 0}, .start = kClear},
    {.member = Song::C4TobiRightHand, .picture = "Scene4TobiLumTanganKanan.png", .position = {297, 287}, .anchor = {1, 0}, .start = kClear},
    {.member = Song::C4TobiLeftHand, .picture = "Scene4TobiLumTanganKiri.png", .position = {351, 305}, .anchor = {0, 0}, .start = kClear},
    {.member = Song::C4ZullyBody, .picture = "Scene4ZullyBadan.png", .position = {668, 277}, .start = kClear},
    {.member = Song::C4ZullyHead, .picture = "Scene4ZullyKepala.png", .position = {720, 422}, .start = kClear},
    {.member = Song::C4ZullyRightHand, .picture = "Scene4ZullyTanganKanan.png", .position = {631, 300}, .anchor = {0.5f, 0}, .start = kClear},
    {.member = Song::C4ZullyLeftHand, .picture = "Scene4ZullyTanganKiri.png", .position = {694, 275}, .anchor = {0, 0}, .start = kClear},
    {.member = Song::C4Boat, .picture = "Scene1Kapal.png", .position = {512, 271}, .start = kClear},
    {.member = Song::NearBankA, .picture = "ForegroundBawah.png", .position = {512, 65}, .z = 2},
    {.member = Song::NearBankB, .picture = "ForegroundBawah.png", .position = {-512, 65}, .z = 2},
};
// clang-format on

// The six flowers along the near bank (z 3): stem, leaf 1, leaf 2 and head positions. Each
// head's picture is drawn at build time.
struct FlowerRow {
    // Rows 3 to 5 repeat rows 0 to 2 exactly one screen further left, for example stem 42 - 1024 =
    // -982. frame1() relies on that spacing to keep a flower set on screen while the other set
    // wraps.
    Point stem, leaf1, leaf2, head;
};
// clang-format off
constexpr FlowerRow kFlowerRows[Song::kFlowers] = {
    {{42, 45}, {46, 33}, {43, 24}, {48, 85}},
    {{542, 45}, {546, 33}, {543, 24}, {548, 85}},
    {{959, 45}, {963, 33}, {960, 24}, {966, 85}},
    {{-982, 45}, {-978, 33}, {-981, 24}, {-976, 85}},
    {{-482, 45}, {-478, 33}, {-481, 24}, {-476, 85}},
    {{-65, 45}, {-61, 33}, {-64, 24}, {-58, 85}},
};
// clang-format on
constexpr int kFlowerZ = 3, kLyricZ = 3, kLastVerseLyricZ = 1;
// The number filled in is drawn from 1 to 3, at build time and again whenever a head wraps, so a
// new head picture also needs the range in both places widened.
constexpr const char* kFlowerHead = "BungaKepala%d.png";

// Lyric pictures 1 to 4, lines A to D: stem, then s, hold, out, sweep (t1 [to p1, then t2]).
constexpr LyricTiming kLineA{0, 2.1, 0.2, {0.9, 40, 0, 1.2}};
// The start follows from line A: 0 + 2.1 hold + 0.2 out = 2.3, so B begins as A has gone.
constexpr LyricTiming kLineB{2.3, 2, 0.2, {2}};
constexpr LyricTiming kLineC{4.8, 2, 0.2, {2}};
// 7 + 2.4 + 0.2 = 9.6, which keeps the last line inside the 9.8 s verse.
constexpr LyricTiming kLineD{7, 2.4, 0.2, {2}};
// clang-format off
constexpr LyricRow<> kLyrics[4][4] = {
    {{"Scene1LirikA", kLineA}, {"Scene1LirikB", kLineB}, {"Scene1LirikC", {4.8, 2.2, 0.2, {2.2}}},
     {"Scene1LirikD", {7.2, 2, 0.2, {2}}}},
    {{"Scene2LirikA", kLineA}, {"Scene2LirikB", kLineB}, {"Scene2LirikC", kLineC}, {"Scene2LirikD", kLineD}},
    {{"Scene3LirikA", kLineA}, {"Scene3LirikB", kLineB}, {"Scene3LirikC", kLineC}, {"Scene3LirikD", kLineD}},
    {{"Scene4LirikA", kLineA}, {"Scene4LirikB", kLineB}, {"Scene4LirikC", kLineC}, {"Scene4LirikD", kLineD}},
};
// clang-format on

// clang-format off
constexpr TimelineStep<Song> kTimeline[] = {
    {&Song::PartikelOpening, 3.5},
    {&Song::frameIntro, 9.8},
    {&Song::frame1, 9.8},
    {&Song::frame2, 9.8},
    {&Song::frameTengah, 5},
    {&Song::frame3, 9.8},
    {&Song::frame4, 9.8},
    {&Song::frameTengah2, 2.4},
    {&Song::frame1_loop1, 9.8},
    {&Song::frame1_loop2, 12},
    {&Song::vfinish, 0},
};
// clang-format on

// The casts and the groups the cross-fades and the end screen work on, in adding order.
constexpr int kCast1[] = {Song::C1TobiBody, Song::C1TobiHead, Song::C1ZullyBody, Song::C1ZullyHead,
                          Song::C1Boat,     Song::C1TobiHand, Song::C1ZullyHand};
constexpr int kCast2[] = {Song::C2TobiLeftArm,  Song::C2Paddle1,      Song::C2TobiFingers, Song::C2TobiBody,
                          Song::C2TobiHead,     Song::C2ZullyBody,    Song::C2Boat,        Song::C2Paddle2,
                          Song::C2TobiRightArm, Song::C2TobiShoulder, Song::C2ZullyHead,   Song::C2ZullyLeftHand,
                          Song::C2ZullyRightHand};
constexpr int kCast3[] = {Song::C3TobiBody,  Song::C3ZullyBody,      Song::C3Boat,
                          Song::C3TobiRightHand, Song::C3TobiHead,   Song::C3TobiLeftHand,
                          Song::C3ZullyHead, Song::C3ZullyRightHand, Song::C3ZullyLeftHand, Song::C3Paddle};
// Cast 4 without its boat, which the cross-fades name apart.
constexpr int kCast4[] = {Song::C4TobiBody,  Song::C4TobiHead,  Song::C4TobiRightHand,  Song::C4TobiLeftHand,
                          Song::C4ZullyBody, Song::C4ZullyHead, Song::C4ZullyRightHand, Song::C4ZullyLeftHand};
// The order matters to frame4(), which pairs each leaf with the wait at the same index.
constexpr int kLeaves[] = {Song::Leaf1, Song::Leaf2, Song::Leaf3, Song::Leaf4, Song::Leaf5, Song::Leaf6};
// What the end screen stops besides the flowers: the strips, bushes, frog, swan, smoke, house.
// clang-format off
constexpr int kStillAtTheEnd[] = {
    Song::Cloud1A,     Song::Cloud1B,     Song::Cloud2A,      Song::Cloud2B,      Song::Cloud3A,      Song::Cloud3B,
    Song::Cloud4A,     Song::Cloud4B,     Song::WaterA,       Song::WaterB,       Song::NearBankA,    Song::NearBankB,
    Song::BackBushesA, Song::BackBushesB, Song::FrontBushesA, Song::FrontBushesB, Song::MiddleBankA,  Song::MiddleBankB,
    Song::MountainsA,  Song::MountainsB,  Song::FarBankA,     Song::FarBankB,     Song::TopA,         Song::TopB,
    Song::Frog,        Song::LilyPad,     Song::SwanBody,     Song::SwanHead,     Song::Smoke,        Song::House};

// The endless strips: period P (one screen width), the hidden jump J.
struct Strip {
    // Member a starts one screen width to the right of b. runStrip() depends on that, because it
    // gives the two different action orders for the same cycle.
    Song::Cast a, b;
    // Both members repeat after 2P + J seconds, so they stay in step over any number of cycles.
    double P, J;
};
// clang-format on
// clang-format off
constexpr Strip kClouds[] = {
    {Song::Cloud1A, Song::Cloud1B, 12, 0.1},
    {Song::Cloud2A, Song::Cloud2B, 13.5, 0.1},
    {Song::Cloud3A, Song::Cloud3B, 13, 0.1},
    {Song::Cloud4A, Song::Cloud4B, 12.5, 0.1},
};
// clang-format on
// clang-format off
constexpr Strip kLandStrips[] = {
    {Song::WaterA, Song::WaterB, 18, 0},
    {Song::NearBankA, Song::NearBankB, 12, 0},
    {Song::MiddleBankA, Song::MiddleBankB, 12, 0},
    {Song::FarBankA, Song::FarBankB, 14.5, 0},
    {Song::MountainsA, Song::MountainsB, 17, 0},
    {Song::TopA, Song::TopB, 12, 0},
};
// clang-format on

constexpr float kScreen = 1024;
// Ten beats make 4.9 s, half a verse, and twenty make the 9.8 s verse. The repeat counts of 5
// there-and-back pairs all over the frames come from this: 5 x 2 x 0.49 = 4.9. Changing the beat
// means changing the timeline's waits as well.
constexpr double kBeat = 0.49, kHalfBeat = 0.245, kBridgeStep = 0.45;
// Fade-in and hold add up to 0.2 + 4.7 = 4.9 s, so the fade-out starts at the very moment the next
// cast's fade-in does, and the two overlap for 0.2 s.
constexpr double kShownFor = 4.7;   // a cast that shows for 4.9 s holds 4.7 s between its fades
constexpr double kSecondHalf = 4.9;  // half a verse: when the next cast comes in
constexpr double kFade = 0.2;
constexpr double kJamurEvery = 2.5;
// Must match the fish's position in the cast table, since the last verse puts the fish back here.
constexpr Point kFishHome{657, 170};
constexpr Point kSplashFromFish{-40, -20};

// --- the scrolling landscape ---

A move(double t) { return moveBy(t, kScreen, 0); }
// The move takes no time and happens while the sprite is hidden, so nothing is seen sweeping back
// across the screen. Two screen widths undo two passes of move().
A jumpBack() { return seq({hide(), moveBy(0, -2 * kScreen, 0), show()}); }
void runStrip(eng::Sprite* a, eng::Sprite* b, double P, double J) {
    // Starting at x 512, this one leaves to 1536, reappears at -512 and scrolls back to 512. It
    // needs its jump in the middle of the cycle, while b covers the screen.
    a->runAction(forever(seq({move(P), hide(), moveBy(J, -2 * kScreen, 0), show(), move(P)})));
    // Starting at x -512, this one crosses to 512, goes on to 1536 and only then jumps back to
    // -512, half a cycle after a. A J above zero makes the jump itself take that long, during
    // which the sprite is hidden.
    b->runAction(forever(seq({move(P), move(P), hide(), moveBy(J, -2 * kScreen, 0), show()})));
}
// The leaves' sway while they scroll: (a, -a, b, -b) six times, 12 s.
A leafSway(float a, float b) {
    // Each turn is undone by the next, so the leaf ends at the angle it began with and the sway
    // can be repeated without drifting. The 6 x 4 x 0.5 s must stay equal to the 12 s move it is
    // spawned with.
    return repeat(6, seq({rotateBy(0.5, a), rotateBy(0.5, -a), rotateBy(0.5, b), rotateBy(0.5, -b)}));
}

// --- the beat's moves ---

Point against(Point v) { return {-v.x, -v.y}; }
// The second move cancels the first, so the sprite ends where it started and can be scrolled by
// another action meanwhile. One pair lasts 0.98 s.
A bob(Point v, int n) { return yoyo(n, moveBy(kBeat, v), moveBy(kBeat, against(v))); }
A rock(float a, int n) { return yoyo(n, rotateBy(kBeat, a), rotateBy(kBeat, -a)); }
// A pair lasts one beat here instead of two, so two calls with the same n fill the time of one
// rock() call: 2 x 5 x 0.49 = 4.9 s.
A rockFast(float a, int n) { return yoyo(n, rotateBy(kHalfBeat, a), rotateBy(kHalfBeat, -a)); }
A nod(Point v, float a, int n) {
    // The shift and the turn are reversed together, so neither position nor angle builds up over
    // the n pairs.
    return yoyo(n, spawn({moveBy(kBeat, v), rotateBy(kBeat, a)}), spawn({moveBy(kBeat, against(v)), rotateBy(kBeat, -a)}));
}
// Hops in place: on the beat, or on the off-beat.
A hopsOnBeat(float h) { return repeat(5, seq({jumpBy(kBeat, 0, 0, h, 1), delay(kBeat)})); }
// The mirror of hopsOnBeat(): with both running, one sprite is in the air while the other rests.
// Either lasts 5 x 0.98 = 4.9 s.
A hopsOffBeat(float h) { return repeat(5, seq({delay(kBeat), jumpBy(kBeat, 0, 0, h, 1)})); }
A cowHops(int n) {
    // One round is four beats, 1.96 s, and ends where it began. Five rounds fill a 9.8 s verse;
    // six take 11.76 s and fit the 12 s last verse.
    return repeat(n, seq({jumpBy(kBeat, -20, 0, 20, 1), delay(kBeat), jumpBy(kBeat, 20, 0, 20, 1), delay(kBeat)}));
}
// The beetle's pulse and crawl: s1 then s2 with the move there and back, twice.
A beetleCrawl(float s1, float s2) {
    // One half is 5 x 2 beats = 4.9 s. The moves cancel out, but the scales are absolute, so the
    // beetle is left at size s2 whatever size it had before.
    auto half = [&] {
        return repeat(5, seq({spawn({scaleTo(kBeat, s1), moveBy(kBeat, -30, 10)}),
                              spawn({scaleTo(kBeat, s2), moveBy(kBeat, 30, -10)})}));
    };
    return seq({half(), half()});
}
// The bridge's step: there and back twice.
A bridge(Point v) { return yoyo(2, moveBy(kBridgeStep, v), moveBy(kBridgeStep, against(v))); }
A bridgeRock(float a) { return yoyo(2, rotateBy(kBridgeStep, a), rotateBy(kBridgeStep, -a)); }
A fadeInAfter(double t) { return after(t, fadeIn(kFade)); }
// Lasts 5.1 s in all. It is meant for a cast that should be seen only in the first half of a
// verse, paired with fadeInAfter(kSecondHalf) on the cast that follows.
A shownFor() { return seq({fadeIn(kFade), delay(kShownFor), fadeOut(kFade)}); }

// --- particles ---

constexpr eng::ParticleLook fishSplash(int particles, float angle, float speed) {
    // The emitter runs for 0.2 s and removes itself when finished, so whoever adds one keeps no
    // pointer to it and has nothing to clean up.
    return {.preset = eng::ParticlePreset::Fireworks, .totalParticles = particles,
            .texture = "gfx/Lagu9RowRowRowYourBoat/Scene2PartikelAir.png", .duration = 0.2f, .speed = speed,
            .angle = angle, .life = 0.1f, .startColor = eng::Color4F{1, 1, 1, 1},
            .startColorVar = eng::Color4F{0, 0, 0, 0}, .endColor = eng::Color4F{1, 1, 1, 1},
            .endColorVar = eng::Color4F{0, 0, 0, 0}, .blendAdditive = false, .autoRemoveOnFinish = true};
}
const eng::ParticleLook kSplashBurst1 = fishSplash(35, 360, 150);
// An angle of 400 degrees points the same way as 40, so this burst leaves at a different slant
// from the first, which uses a full 360.
const eng::ParticleLook kSplashBurst2 = fishSplash(25, 400, 130);
// 3.5 s of emission plus 1.5 s of particle life span the 5 s interlude that frameTengah() has in
// the timeline.
const eng::ParticleLook kInterludeRain{
    .preset = eng::ParticlePreset::Rain, .texture = "gfx/crystal.png", .duration = 3.5f, .speed = 60, .angle = 250,
    .life = 1.5f, .startSpin = 360, .startColor = eng::Color4F{1, 1, 1, 1}, .startColorVar = eng::Color4F{0, 0, 0, 0},
    .endColor = eng::Color4F{1, 1, 1, 1}, .endColorVar = eng::Color4F{0, 0, 0, 0}, .blendAdditive = true,
    .autoRemoveOnFinish = true, .position = Point{512, 700}, .scale = 2};
// With 9 s of emission and a life of at most 1 + 1 s, the last particles are gone after about 11
// s, inside the 12 s last step.
const eng::ParticleLook kClosingBurst{
    .preset = eng::ParticlePreset::Explosion, .totalParticles = 120, .texture = "gfx/crystal.png", .duration = 9,
    .speed = 120, .angle = 260, .life = 1, .lifeVar = 1, .startSpin = 360, .startColor = eng::Color4F{1, 1, 1, 1},
    .startColorVar = eng::Color4F{0, 0, 0, 0}, .endColor = eng::Color4F{1, 1, 1, 1},
    .endColorVar = eng::Color4F{0, 0, 0, 0}, .blendAdditive = true, .autoRemoveOnFinish = true};
// One emitter is made for each x, 150 points apart, which spreads the burst across the width of
// the scene.
constexpr float kClosingX[] = {150, 300, 450, 600, 750, 900};
constexpr float kClosingY = 800;

}  // namespace

Song::Lagu9RowRowRowYourBoat() : SongOf(songInfo(9)) {}

// Puts the mushroom spawner back to its first slot. jamurCount serves as the index into
// jamurSlots, so the count and the table have to be reset together.
void Song::resetCounters() {
    jamurOn = true;
    jamurCount = 0;
    jamurSlots.fill(nullptr);
}

void Song::buildCast() {
    // The row order is also the order of adding, which decides what covers what among sprites of
    // equal z. Moving a row in the table can therefore put a head behind its body or a passenger
    // in front of the boat.
    addCast(kCast, cast_);
    for (int i = 0; i < kFlowers; ++i) {
        const FlowerRow& f = kFlowerRows[i];
        // The string has to stay alive until addCast() below has run, because the head's row holds
        // only a pointer to its characters.
        const std::string head = formatName(kFlowerHead, GlobalVar::getRandom(1, 3));
        // clang-format off
        const CastRow<int> rows[] = {
            {.member = FlowerFirst + 4 * i + Stem, .picture = "Scene2BungaTangkai.png", .position = f.stem, .z = kFlowerZ},
            {.member = FlowerFirst + 4 * i + Leaf1Part, .picture = "Scene2BungaDaun1.png", .position = f.leaf1, .anchor = {1, 0}, .z = kFlowerZ},
            {.member = FlowerFirst + 4 * i + Leaf2Part, .picture = "Scene2BungaDaun2.png", .position = f.leaf2, .anchor = {0, 0}, .z = kFlowerZ},
            {.member = FlowerFirst + 4 * i + Head, .picture = head.c_str(), .position = f.head, .z = kFlowerZ},
        };
        // clang-format on
        addCast(rows, cast_);
    }
    // Lines for all four verses are added first and the bars in a second loop, so bars come after
    // every line at the same z.
    for (int p = 0; p < 4; ++p) addLyricLines(kLyrics[p], lines_[p], kLyricZ);
    for (auto& lines : lines_) addLyricBars(lines, kLyricZ);
}

void Song::statAwal() {
    for (auto& lines : lines_) hideLines(lines);
    // Works on the table's sprites only. The flowers aren't in kCast, so their look at the start
    // is settled by frameIntro().
    applyStart(kCast, cast_);
}

// The two windmill blades turn for as long as the layer lives, from the timeline's start on.
A Song::timeline() {
    // A step's number is the wait before the next step. Added up, frameIntro runs at 3.5 s, frame1
    // at 13.3, frame2 at 23.1, frameTengah at 32.9, frame3 at 37.9, frame4 at 47.7, frameTengah2
    // at 57.5, frame1_loop1 at 59.9, frame1_loop2 at 69.7 and vfinish at 81.7. Changing one wait
    // shifts everything after it, while actions already running keep their own lengths.
    A steps = timelineOf<Song>(kTimeline);
    at(BladeA)->runAction(forever(rotateBy(2, 100)));
    at(BladeB)->runAction(forever(rotateBy(2.2, 100)));
    return steps;
}

// --- node animations the frames hand over through callN ---

A Song::K() { return callN(this, &Song::AnimasiKapalframe2); }
// Like K() and D(), this takes no time inside a sequence: it only starts a separate action on the
// node that runs it. Whatever follows it in the sequence therefore plays alongside the hops, not
// after them.
A Song::L() { return callN(this, &Song::AnimasiLompatFrame4); }
A Song::D() { return callN(this, &Song::AnimasiAnjingframe1); }

void Song::AnimasiKapalframe2(eng::Node* node) {
    node->runAction(seq({yoyo(5, moveBy(kBeat, 10, 0), moveBy(kBeat, -10, 0)),
                         yoyo(5, moveBy(kBeat, -10, 0), moveBy(kBeat, 10, 0))}));
}

// Lasts 4.9 s, so started at half a verse it ends with the verse.
void Song::AnimasiLompatFrame4(eng::Node* node) { node->runAction(hopsOnBeat(20)); }

// Five rounds of four beats fill the 9.8 s verse. The hop up by (10, 5) is undone by the next one,
// so the dog's walk across the scene isn't disturbed.
void Song::AnimasiAnjingframe1(eng::Node* node) {
    node->runAction(repeat(5, seq({jumpBy(kBeat, 10, 5, 10, 1), delay(kBeat), jumpBy(kBeat, -10, -5, 10, 1), delay(kBeat)})));
}

// --- frames ---

void Song::frameIntro() {
    playMusic();
    // Only the clouds drift from the intro on. The land strips wait for frame1(), so during the
    // intro the boat bobs in front of a landscape that stands still.
    for (const Strip& s : kClouds) runStrip(at(s.a), at(s.b), s.P, s.J);

    constexpr float kFirstTurn[] = {720, 600, 660};
    // The turn slows down towards its end at 9.8 s, just when frame1() starts the endless turning.
    for (int i = 0; i < 3; ++i) flower(i, Head)->runAction(sineOut(rotateBy(9.8, kFirstTurn[i])));
    // Flowers 3 to 5 are still left of the screen, so hiding some of them at random isn't noticed.
    // The first three stay visible because they are in view.
    for (int i = 3; i < kFlowers; ++i) Visib(flower(i, Head));
    // The 0.05 s wait lets the heads' random choice be made first; RataVisib() then copies it to
    // the stems and leaves. Every call handles all six flowers, so running it from nine nodes
    // gives the same result as running it once.
    for (int i = 3; i < kFlowers; ++i)
        for (FlowerPart p : {Leaf1Part, Leaf2Part, Stem}) flower(i, p)->runAction(after(0.05, call(this, &Song::RataVisib)));

    // The dog's parts get the same walk so that they stay together. The body goes from -180 to
    // 1144 in 16.5 s, jumps to -136 and walks to 1188. The return is 1280 and not 1324, so each
    // pass starts 44 points further right.
    for (Cast c : {DogBody, DogTail, DogHead})
        at(c)->runAction(seq({delay(7), moveBy(16.5, 1324, 0), hide(), moveBy(0, -1280, 0), show(),
                              moveBy(16.5, 1324, 0), hide(), moveBy(0, -1280, 0), show()}));

    at(C1Boat)->runAction(seq({bob({5, -5}, 5), bob({-5, -5}, 5)}));
    for (Cast c : {C1TobiBody, C1TobiHand, C1ZullyBody, C1ZullyHand})
        at(c)->runAction(seq({bob({5, 5}, 5), bob({-5, 5}, 5)}));
    for (Cast c : {C1TobiHead, C1ZullyHead}) at(c)->runAction(seq({bob({5, -8}, 5), bob({-5, -8}, 5)}));
    at(DogHead)->runAction(seq({bob({0, -5}, 5), bob({0, -5}, 5)}));
    // The anchor is the pivot of the tail's rocking, here near its right end at the bottom edge.
    // It stays in force for the rocks that frame1() and frame1_loop1() start later.
    setAnchor(at(DogTail), {0.9f, 0});
    at(DogTail)->runAction(seq({rock(-10, 5), rock(-10, 5)}));
    auto beetleTurn = [](float a) {
        return repeat(5, seq({spawn({scaleTo(kBeat, 1.2f), rotateBy(kBeat, a)}), spawn({scaleTo(kBeat, 1), rotateBy(kBeat, -a)})}));
    };
    at(Beetle)->runAction(seq({beetleTurn(-10), beetleTurn(10)}));

    // A puff rises 40 points while it fades in and out, then drops back unseen.
    auto puff = [] {
        // The drop of 40 points comes right after the fade-out inside the spawn, at the moment the
        // second rise of 20 ends, so a puff leaves no net height and the next one starts from the
        // same place.
        return seq({spawn({fadeIn(0.2), moveBy(kBeat, 0, 20)}),
                    spawn({moveBy(kBeat, 0, 20), seq({fadeOut(kBeat), moveBy(0, 0, -40)})})});
    };
    at(Smoke)->runAction(forever(seq({repeat(6, puff()), repeat(6, puff())})));
}

void Song::frame1() {
    // These strips never stop by themselves; finishExtras() ends them.
    for (const Strip& s : kLandStrips) runStrip(at(s.a), at(s.b), s.P, s.J);
    // House and smoke share the far bank's 14.5 s per screen, so they appear to stand on it. The
    // house goes 120, 1144, back to -904, then 120, 1144 and -904 again. That takes 43.5 s and
    // leaves it waiting off screen for frame1_loop1().
    for (Cast c : {House, Smoke}) at(c)->runAction(seq({move(14.5), jumpBack(), move(14.5), move(14.5), jumpBack()}));
    for (Cast c : {GoatA1, GoatA2}) at(c)->runAction(seq({move(14.5), jumpBack()}));
    // Crosses two screens while hopping, 10 hops per screen; the other goat makes 11 in the same 9
    // s, so the two drift out of step.
    at(GoatB1)->runAction(seq({delay(4), jumpBy(9, kScreen, 0, 10, 10), jumpBy(9, kScreen, 0, 10, 10), jumpBack()}));
    at(GoatB2)->runAction(seq({delay(4), jumpBy(9, kScreen, 0, 10, 11), jumpBy(9, kScreen, 0, 10, 11), jumpBack()}));

    // The flowers scroll with the near bank and change at every wrap: a new head picture, and
    // the whole flower shown or hidden.
    auto wrap = [this] {
        // show() has to come before Visib(), which then makes the final choice. A stem's or leaf's
        // own random result is at once overwritten by RataVisib() with the head's state, so the
        // parts agree whichever of them wraps first.
        return seq({hide(), moveBy(0, -2 * kScreen, 0), show(), callN(this, &Song::Visib), call(this, &Song::RataVisib)});
    };
    auto headWrap = [this] {
        // The picture is changed while the head is hidden, so the new one first appears on the
        // next pass.
        return seq({hide(), callN(this, &Song::GantiWarnaBunga_all), moveBy(0, -2 * kScreen, 0), show(),
                    callN(this, &Song::Visib), call(this, &Song::RataVisib)});
    };
    for (int i = 0; i < kFlowers; ++i) {
        // The first three flowers start on screen and wrap after one pass; the others start one
        // screen to the left and wrap after two. Both cycles take 24 s, and 12 s per screen is
        // also the near bank's speed, so the flowers stay rooted in it.
        if (i < 3) {
            flower(i, Stem)->runAction(forever(seq({move(12), wrap(), move(12)})));
            // Leaf 1 and leaf 2 sway with opposite signs and turn about their bottom inner
            // corners, set by the anchors in buildCast(), so they open and close around the stem.
            flower(i, Leaf1Part)->runAction(forever(seq({spawn({move(12), leafSway(20, 20)}), wrap(), spawn({move(12), leafSway(-20, -20)})})));
            flower(i, Leaf2Part)->runAction(forever(seq({spawn({move(12), leafSway(-20, -20)}), wrap(), spawn({move(12), leafSway(20, 20)})})));
            flower(i, Head)->runAction(forever(seq({spawn({move(12), rotateBy(12, 600)}), headWrap(), spawn({move(12), rotateBy(12, 600)})})));
        } else {
            flower(i, Stem)->runAction(forever(seq({move(12), move(12), wrap()})));
            flower(i, Leaf1Part)->runAction(forever(seq({spawn({move(12), leafSway(-20, 20)}), spawn({move(12), leafSway(20, -20)}), wrap()})));
            flower(i, Leaf2Part)->runAction(forever(seq({spawn({move(12), leafSway(20, -20)}), spawn({move(12), leafSway(-20, 20)}), wrap()})));
            flower(i, Head)->runAction(forever(seq({spawn({move(12), rotateBy(12, 720)}), spawn({move(12), rotateBy(12, 720)}), headWrap()})));
        }
    }
    // Runs on the layer itself for the rest of the scene. Setting jamurOn to false doesn't end the
    // loop; its calls then return without spawning.
    runAction(forever(seq({call(this, &Song::CreateJamur), delay(kJamurEvery)})));

    showVerse(1);
    cast1Rowing();
    // Six rounds of 6 x 0.98 s come to 35.28 s, so head and tail keep moving well past this frame,
    // while D() covers this verse only.
    at(DogHead)->runAction(seq({D(), repeat(6, bob({0, -5}, 6))}));
    at(DogBody)->runAction(D());
    at(DogTail)->runAction(seq({D(), repeat(6, rock(-30, 6))}));
    at(Beetle)->runAction(beetleCrawl(1.2f, 1));
    at(GoatA1)->runAction(seq({hopsOnBeat(30), hopsOnBeat(30)}));
    at(GoatA2)->runAction(seq({hopsOffBeat(30), hopsOffBeat(30)}));
}

// Takes the verse number from 1 to 4, as in the picture names; any other value would index outside
// both tables.
void Song::showVerse(int picture) { showLines(lines_[picture - 1], kLyrics[picture - 1]); }

// Cast 1 bobbing in its boat, verse 1's way.
void Song::cast1Rowing() {
    // Every part gets the same 5-point lift, with turns added for heads and hands, so the cast
    // rises as one piece with its boat. The whole lasts 9.8 s.
    for (Cast c : {C1Boat, C1TobiBody, C1ZullyBody}) at(c)->runAction(seq({bob({0, 5}, 5), bob({0, 5}, 5)}));
    for (Cast c : {C1TobiHead, C1ZullyHead}) at(c)->runAction(seq({nod({0, 5}, -7, 5), nod({0, 5}, 7, 5)}));
    for (Cast c : {C1TobiHand, C1ZullyHand}) at(c)->runAction(seq({nod({0, 5}, -15, 5), nod({0, 5}, -15, 5)}));
}

void Song::frame2() {
    opacity1();
    showVerse(2);
    // Tower and blade share their x and their moves, which keeps the blades on the tower. Tower A
    // goes from -812 to 212, then 1236, and back to -812, in 29 s.
    for (Cast c : {MillTowerA, MillTowerB, BladeA, BladeB}) at(c)->runAction(seq({move(14.5), move(14.5), jumpBack()}));
    cast2Rowing(5);
    // The leaps last 1.08 + 3 x 1.18 = 4.62 s, so after the 4.8 s lead they end at 9.42 s, still
    // within the verse.
    fishLeaps(delay(4.8), false);
    at(Cow)->runAction(cowHops(5));
}

// Cast 2 rowing: n beat pairs to each half (5 in verses 2 and 4, 6 in the last verse).
void Song::cast2Rowing(int n) {
    // K() comes first in every sequence, so the sideways sway runs under the rocking from the
    // start. With n = 6 the rocking lasts 11.76 s while the sway still ends after 9.8 s.
    at(C2TobiHead)->runAction(seq({K(), rock(10, n), rock(-10, n)}));
    at(C2TobiShoulder)->runAction(seq({K(), rock(-5, n), rock(-5, n)}));
    at(C2TobiRightArm)->runAction(seq({K(), rock(-10, n), rock(-10, n)}));
    at(C2TobiLeftArm)->runAction(seq({K(), rock(10, n), rock(10, n)}));
    at(C2ZullyHead)->runAction(seq({K(), rock(-10, n), bob({0, -6}, n)}));
    // Two fast runs of n pairs take as long as one slow run of n, so the hands stay in time with
    // the arms and paddles.
    at(C2ZullyRightHand)->runAction(seq({K(), rock(-10, n), rockFast(-5, n), rockFast(-5, n)}));
    at(C2ZullyLeftHand)->runAction(seq({K(), rock(10, n), rockFast(5, n), rockFast(5, n)}));
    // Sets the point the paddle turns about. frameTengah() rocks the paddles without setting it
    // and so relies on this method having run before.
    setAnchor(at(C2Paddle2), {0.7f, 0.8f});
    at(C2Paddle2)->runAction(seq({K(), rock(-20, n), rock(-20, n)}));
    setAnchor(at(C2Paddle1), {0.7f, 0.8f});
    at(C2Paddle1)->runAction(seq({K(), rock(20, n), rock(20, n)}));
    for (Cast c : {C2TobiBody, C2ZullyBody, C2TobiFingers, C2Boat}) at(c)->runAction(K());
}

// Four leaps to the left, each with its splash, after lead (when given); andBack: then the fish
// turns round and leaps four times to the right, throwing its splashes the other way.
void Song::fishLeaps(A lead, bool andBack) {
    auto leaps = [this](void (Song::*splash)(), float dx, bool turn) {
        auto leap = [&](bool first) {
            // The splash is called before the jump because it reads the fish's position at that
            // moment; the 0.1 s pause then lets it show before the fish leaves.
            std::vector<A> steps{call(this, splash), delay(0.1)};
            // Turning round belongs to the first leap only and comes after its splash.
            if (first && turn) steps.push_back(flipX(true));
            steps.push_back(jumpBy(0.98, dx, 0, 125, 1));
            return seq(steps);
        };
        // The first leap has no pause before it, the other three have 0.1 s each. Four leaps of
        // -70 take the fish from x 657 to 377.
        return seq({leap(true), repeat(3, seq({delay(0.1), leap(false)}))});
    };
    std::vector<A> steps;
    // An empty lead is left out, which is how the last verse starts the fish at once.
    if (lead) steps.push_back(lead);
    steps.push_back(leaps(&Song::PartikelAirIkan, -70, false));
    if (andBack) steps.push_back(leaps(&Song::PartikelAirIkan2, 70, true));
    at(Fish)->runAction(seq(steps));
}

void Song::frameTengah() {
    PartikelTengah();
    // Both front bushes start at x -512, so the 12 s head start is what puts them one screen
    // apart. One pass runs -512, 512, 1536 and back, and the two passes outlast the frames that
    // follow.
    at(FrontBushesA)->runAction(seq({move(12), move(12), jumpBack(), move(12), move(12), jumpBack()}));
    at(FrontBushesB)->runAction(after(12, seq({move(12), move(12), jumpBack(), move(12), move(12), jumpBack()})));
    at(BackBushesA)->runAction(after(12, seq({move(12), move(12), jumpBack()})));
    at(BackBushesB)->runAction(after(24, seq({move(12), move(12), jumpBack()})));
    // Lion and leaves scroll together, still transparent. Moving off at 44.9 s, the lion has come
    // from -510 to about 147 when frame4() fades it in at 52.6 s, so this wait and that fade
    // depend on each other.
    at(Lion)->runAction(after(12, seq({move(12), move(12), jumpBack()})));
    for (int c : kLeaves) at(c)->runAction(after(12, seq({move(12), move(12), jumpBack()})));

    // Cast 2 once more, one half each.
    at(C2TobiHead)->runAction(seq({K(), rock(10, 5)}));
    at(C2TobiShoulder)->runAction(seq({K(), rock(-5, 5)}));
    at(C2TobiRightArm)->runAction(seq({K(), rock(-10, 5)}));
    at(C2TobiLeftArm)->runAction(seq({K(), rock(10, 5)}));
    at(C2ZullyHead)->runAction(seq({K(), rock(-10, 5)}));
    at(C2ZullyRightHand)->runAction(seq({K(), rockFast(-10, 5), rockFast(-10, 5)}));
    at(C2ZullyLeftHand)->runAction(seq({K(), rockFast(10, 5), rockFast(10, 5)}));
    at(C2Paddle2)->runAction(seq({K(), rock(-20, 5)}));
    at(C2Paddle1)->runAction(seq({K(), rock(20, 5)}));
    for (Cast c : {C2TobiBody, C2ZullyBody, C2TobiFingers, C2Boat}) at(c)->runAction(K());
    at(Cow)->runAction(bob({-20, 0}, 5));
}

void Song::frame3() {
    showVerse(3);
    cast1Rowing();
    opacity2();

    // Cast 3 and the crocodile start moving when they appear, half a verse in.
    auto inSecondHalf = [this](std::initializer_list<A> rest) {
        // K() takes no time, so the steps in rest begin together with the sway, at the moment
        // opacity2() starts fading cast 3 in.
        std::vector<A> steps{delay(kSecondHalf), K()};
        steps.insert(steps.end(), rest.begin(), rest.end());
        return seq(steps);
    };
    setAnchor(at(C3TobiHead), {0.85f, 0.2f});
    // After the wait this runs for 4.9 + 2.45 + 2.45 = 9.8 s, so it is still going when frame4()
    // fades the cast out; the figures don't freeze during the fade.
    at(C3TobiHead)->runAction(inSecondHalf({bob({0, -6}, 5), rockFast(-10, 5), rockFast(-10, 5)}));
    at(C3TobiRightHand)->runAction(inSecondHalf({rock(-10, 5), rockFast(-10, 5), rockFast(-10, 5)}));
    at(C3TobiLeftHand)->runAction(inSecondHalf({rock(10, 5), rockFast(10, 5), rockFast(-10, 5)}));
    setAnchor(at(C3ZullyHead), {0.3f, 0.2f});
    at(C3ZullyHead)->runAction(inSecondHalf({bob({0, -6}, 5), rockFast(10, 5), rockFast(10, 5)}));
    at(C3ZullyRightHand)->runAction(inSecondHalf({rock(-10, 5), rockFast(-10, 5), rockFast(-10, 5)}));
    at(C3ZullyLeftHand)->runAction(inSecondHalf({rock(10, 5), rockFast(10, 5), rockFast(10, 5)}));
    for (Cast c : {C3TobiBody, C3ZullyBody, C3Boat}) at(c)->runAction(inSecondHalf({}));

    auto rise = [] { return spawn({backOut(moveBy(0.5, 0, 80)), fadeIn(0.2)}); };
    auto clap = [](float a, float b) {
        return repeat(6, seq({rotateBy(kBeat, a), rotateBy(kBeat, -a), rotateBy(kBeat, b), rotateBy(kBeat, -b)}));
    };
    // The zero-length fade-out hides the drops as soon as they land, and it has to follow the
    // jump, not run beside it.
    auto splash = [](float dx) { return seq({spawn({backOut(jumpBy(0.5, dx, 80, 100, 1)), fadeIn(0.2)}), fadeOut(0)}); };
    auto pulse = [] { return yoyo(4, scaleTo(kHalfBeat, 1), scaleTo(kHalfBeat, 1.2f)); };
    at(CrocBody)->runAction(inSecondHalf({rise()}));
    at(CrocRightHand)->runAction(inSecondHalf({spawn({rise(), clap(-15, -25)})}));
    at(CrocLeftHand)->runAction(inSecondHalf({spawn({rise(), clap(15, 15)})}));
    at(Splash1)->runAction(inSecondHalf({splash(-10)}));
    // Starts 0.4 s after the first splash and goes the other way, so the two sides don't rise as
    // mirror images.
    at(Splash2)->runAction(inSecondHalf({delay(0.4), splash(10)}));
    // Grows for 0.45 s, pulses for 2 x 1.96 s and fades for 0.245 s. With the 4.9 s wait that is
    // 9.515 s from the start of the verse, so the shout is gone just before frame4() begins.
    at(Shout)->runAction(inSecondHalf({spawn({fadeIn(0.2), scaleTo(0.45, 1.2f)}), pulse(), pulse(),
                                       spawn({fadeOut(kHalfBeat), scaleTo(kHalfBeat, 1)})}));

    // The paddle bounces about and is finally tossed up.
    auto flick = [] {
        return seq({spawn({moveBy(kHalfBeat, -10, 10), rotateBy(kHalfBeat, 15)}),
                    spawn({moveBy(kHalfBeat, 10, -10), rotateBy(kHalfBeat, -15)})});
    };
    // Only four flicks in the second group leave one beat for the toss: 9 x 0.49 + 0.49 = 4.9 s,
    // the same length as the bouncing before it.
    at(C3Paddle)->runAction(seq({delay(kSecondHalf),
                                 repeat(5, seq({spawn({jumpBy(kBeat, 25, 0, 20, 1), rotateBy(kBeat, 15)}),
                                                spawn({jumpBy(kBeat, -25, 0, 20, 1), rotateBy(kBeat, -15)})})),
                                 repeat(5, flick()), repeat(4, flick()), jumpBy(kBeat, 0, 0, 150, 1)}));

    auto goatSkip = [](float dx) {
        // Sideways steps for half a verse, then the same steps as hops. With opposite signs for dx
        // the goats, 130 points apart, close to 90 and part again.
        return seq({bob({dx, 0}, 5), yoyo(5, jumpBy(kBeat, dx, 0, 20, 1), jumpBy(kBeat, -dx, 0, 20, 1))});
    };
    at(GoatA1)->runAction(goatSkip(20));
    at(GoatA2)->runAction(goatSkip(-20));
}

void Song::frame4() {
    showVerse(4);
    cast2Rowing(5);
    opacity3();

    // Cast 4 rocks at once and hops from half a verse on.
    auto hopLater = [this](std::initializer_list<A> rest) {
        // Unlike frame3(), the sway starts at once, while the cast is still transparent. Cast 2
        // starts the same sway in this frame, so both boats are at the same offset when one fades
        // into the other.
        std::vector<A> steps{K(), delay(kSecondHalf), L()};
        steps.insert(steps.end(), rest.begin(), rest.end());
        return seq(steps);
    };
    at(C4TobiHead)->runAction(hopLater({bob({8, -6}, 5)}));
    at(C4TobiRightHand)->runAction(hopLater({rock(10, 5)}));
    at(C4TobiLeftHand)->runAction(hopLater({rock(-10, 5)}));
    for (Cast c : {C4TobiBody, C4ZullyBody}) at(c)->runAction(hopLater({}));
    at(C4ZullyHead)->runAction(hopLater({bob({-5, -6}, 5)}));
    at(C4ZullyRightHand)->runAction(hopLater({rock(10, 5)}));
    at(C4ZullyLeftHand)->runAction(hopLater({rock(-10, 5)}));
    at(C4Boat)->runAction(K());

    // The fade runs beside the first hop, since L() returns at once.
    at(Lion)->runAction(seq({delay(kSecondHalf), L(), fadeIn(kBeat)}));
    // The leaves flutter 400 points down while they fade in, fade out, and are put back 300
    // points above where they started.
    constexpr double kLeafWait[] = {0.6, 0.3, 0, 0.9, 1.2, 0};
    // The slowest leaf needs 4.9 + 1.2 + 2 + 0.4 + 0.2 = 8.7 s, so all are back up before the
    // verse ends. The turn back and the rise come after the fade-out so that they aren't seen.
    for (int i = 0; i < 6; ++i)
        at(kLeaves[i])->runAction(seq({delay(kSecondHalf),
                                       after(kLeafWait[i], spawn({moveBy(2, 0, -400),
                                                                  spawn({fadeIn(0.5), yoyo(4, rotateBy(0.25, 10), rotateBy(0.25, -10))})})),
                                       fadeOut(0.4), rotateTo(0.1, 0), moveBy(0.1, 0, 700)}));
}

void Song::frameTengah2() {
    // Two bridge() runs last 3.6 s but the step only 2.4 s, so the heads keep moving while
    // opacity4() fades this cast out.
    at(C4TobiHead)->runAction(seq({bridge({8, -6}), bridge({8, -6})}));
    at(C4ZullyHead)->runAction(seq({bridge({-8, -6}), bridge({-8, -6})}));
    for (Cast c : {C4TobiRightHand, C4ZullyRightHand}) at(c)->runAction(seq({bridgeRock(10), bridgeRock(20)}));
    for (Cast c : {C4TobiLeftHand, C4ZullyLeftHand}) at(c)->runAction(seq({bridgeRock(-10), bridgeRock(-20)}));
    auto lionBob = [] { return yoyo(5, moveBy(kBridgeStep, 0, -10), moveBy(kBridgeStep, 0, 10)); };
    at(Lion)->runAction(seq({lionBob(), lionBob()}));
    at(LilyPad)->runAction(yoyo(4, moveBy(kBridgeStep, 15, 0), moveBy(kBridgeStep, -15, 0)));
    // Jumps with the lily pad's own 15-point steps and timing, so the frog comes down on the pad
    // each time.
    at(Frog)->runAction(yoyo(4, jumpBy(kBridgeStep, 15, 0, 25, 1), jumpBy(kBridgeStep, -15, 0, 25, 1)));
    at(SwanBody)->runAction(yoyo(4, moveBy(kBridgeStep, -15, 0), moveBy(kBridgeStep, 15, 0)));
    at(SwanHead)->runAction(yoyo(4, moveBy(kBridgeStep, -15, -5), moveBy(kBridgeStep, 15, 5)));
}

void Song::frame1_loop1() {
    // Picks the house up at -904, where frame1() left it, and brings it to 220. The 23.5 s are
    // longer than the time left, so finishExtras() is what stops it.
    for (Cast c : {House, Smoke}) at(c)->runAction(moveBy(23.5, 1124, 0));
    for (Cast c : {Frog, LilyPad, SwanBody, SwanHead}) at(c)->runAction(seq({move(12), move(12), jumpBack()}));
    showVerse(1);

    auto hop = [] { return jumpBy(kBeat, 0, 0, 15, 1); };
    auto hopPairs = [&] { return repeat(5, seq({hop(), hop()})); };
    auto slowHops = [&] { return repeat(3, seq({hop(), delay(kBeat), hop(), delay(kBeat)})); };
    // 4.9 + 5.88 s, twice over, make 21.56 s, which carries the hopping through both closing
    // verses. The swan's head below uses the same pattern of lengths.
    at(Frog)->runAction(seq({hopPairs(), slowHops(), hopPairs(), slowHops()}));
    auto dip = [] { return repeat(3, seq({delay(kBeat), moveBy(kBeat, 0, -5), delay(kBeat), moveBy(kBeat, 0, 5)})); };
    at(SwanHead)->runAction(seq({bob({0, -5}, 5), dip(), bob({0, -5}, 5), dip()}));

    // The boat now sways sideways.
    for (Cast c : {C1Boat, C1TobiBody, C1ZullyBody}) at(c)->runAction(seq({bob({20, 0}, 5), bob({-20, 0}, 5)}));
    for (Cast c : {C1TobiHead, C1ZullyHead}) at(c)->runAction(seq({nod({20, 0}, -7, 5), nod({-20, 0}, 7, 5)}));
    for (Cast c : {C1TobiHand, C1ZullyHand}) at(c)->runAction(seq({nod({20, 0}, -15, 5), nod({-20, 0}, -15, 5)}));
    at(DogHead)->runAction(seq({D(), bob({0, -5}, 5), bob({0, -5}, 5)}));
    at(DogBody)->runAction(D());
    at(DogTail)->runAction(seq({D(), rock(-30, 5), rock(-30, 5)}));
    at(Beetle)->runAction(beetleCrawl(1, 0.8f));
    opacity4();
}

void Song::frame1_loop2() {
    jamurOn = false;
    // 6 s of waiting and 6 s of fading fill this 12 s step. As the background thins, the one added
    // before it at the same position shows through.
    at(Background)->runAction(seq({delay(6), fadeTo(6, 20)}));
    showVerse(1);
    opacity1();
    at(BladeA)->runAction(seq({rotateBy(4.9, 720), rotateBy(5.2, 1080)}));
    cast2Rowing(6);
    // There and back take 2 x 4.62 = 9.24 s and leave the fish where it began, turned round.
    fishLeaps(nullptr, true);
    at(Cow)->runAction(cowHops(6));
    PartikelClosing();

    // Verse 1's lines go under the flowers; the fish starts again from where verse 2 found it.
    for (const LyricLine& line : lines_[0]) {
        // z 1 is below the water and near bank (2) as well as the flowers (3). Plain line,
        // highlight and bar all have to be lowered, or one of them would stay in front.
        line.plain->setZOrder(kLastVerseLyricZ);
        line.highlight->setZOrder(kLastVerseLyricZ);
    }
    // Verse 2 left the fish 280 points further left, at 377.
    at(Fish)->setPosition(kFishHome);
    for (const LyricLine& line : lines_[0]) line.bar->setZOrder(kLastVerseLyricZ);
}

// --- cross-fades between the boat casts ---

void Song::opacity1() {
    for (int c : kCast2) at(c)->runAction(fadeIn(kFade));
    at(Fish)->runAction(fadeIn(kFade));
    // Fading out cast 1 over the same 0.2 s as cast 2's fade-in makes one boat seem to turn into
    // the other.
    for (int c : kCast1) at(c)->runAction(fadeOut(kFade));
}

void Song::opacity2() {
    for (int c : kCast3) at(c)->runAction(fadeInAfter(kSecondHalf));
    at(Beetle)->runAction(shownFor());
    // Cast 1 comes back for the first half of verse 3 only; cast 3 replaces it at 4.9 s.
    for (int c : kCast1) at(c)->runAction(shownFor());
    // The second and third skies stay unseen: a fade-out from full opacity would flash them up.
    at(Sky2)->runAction(fadeTo(kFade, 0));
    for (int c : kCast2) at(c)->runAction(fadeOut(kFade));
    at(Fish)->runAction(fadeOut(kFade));
}

void Song::opacity3() {
    at(C4Boat)->runAction(fadeInAfter(kSecondHalf));
    for (int c : kCast4) at(c)->runAction(fadeInAfter(kSecondHalf));
    // Cast 2 takes the first half of verse 4 and starts to fade exactly when cast 4 comes in.
    for (int c : kCast2) at(c)->runAction(shownFor());
    // The third sky, splash 1 (gone at once after its leap) and the shout (gone by 47.42 s) are
    // unseen already: they fade from their own opacity, where a fade-out would flash them up.
    at(Sky3)->runAction(fadeTo(kFade, 0));
    for (Cast c : {GoatA1, GoatA2, CrocRightHand, CrocLeftHand, CrocBody}) at(c)->runAction(fadeOut(kFade));
    for (Cast c : {Splash1, Shout}) at(c)->runAction(fadeTo(kFade, 0));
    for (int c : kCast3) at(c)->runAction(fadeOut(kFade));
}

void Song::opacity4() {
    for (Cast c : {House, Sky1}) at(c)->runAction(fadeIn(kFade));
    for (int c : kCast1) at(c)->runAction(fadeIn(kFade));
    at(Beetle)->runAction(fadeIn(kFade));
    at(C4Boat)->runAction(fadeOut(kFade));
    for (int c : kLeaves) at(c)->runAction(fadeOut(kFade));
    for (int c : kCast4) at(c)->runAction(fadeOut(kFade));
}

// --- mushrooms and flowers ---

void Song::CreateJamur() {
    const int a = GlobalVar::getRandom(1, 2);
    const int b = GlobalVar::getRandom(1, 4);
    // Both numbers are drawn before this test. About half of the calls spawn nothing, which makes
    // the gaps between mushrooms uneven.
    if (!jamurOn || a != 1) return;
    // This timeline spawns at most 23; a longer run would stop spawning rather than write past
    // the table.
    if (jamurCount >= kJamurSlots) {
        eng::log("CreateJamur: all %d mushroom slots in use, none spawned", kJamurSlots);
        return;
    }
    eng::Sprite* jamur = eng::Sprite::create(picture(formatName("Scene1Jamur%d.png", b)));
    // The count isn't raised here but by updatemandek() 0.01 s later. That is well before the next
    // call, 2.5 s on, so no two mushrooms get the same slot.
    jamurSlots[jamurCount] = jamur;
    jamur->setPosition(-100, GlobalVar::getRandom(20, 30));
    addChild(jamur, 2, jamurCount);
    if (b == 1) {
        jamur->setPosition(-100, GlobalVar::getRandom(20, 30));
        // Kinds 1 and 3 move up to the flowers' layer, the other two stay level with the near
        // bank; kind 3 also sits about 10 points lower.
        jamur->setZOrder(3);
    } else if (b == 3) {
        jamur->setPosition(-100, GlobalVar::getRandom(10, 20));
        jamur->setZOrder(3);
    }
    // 1024 points in 12 s and 170 in 2 s are both about 85 points a second, the near bank's speed,
    // so the mushroom seems to grow on it. It ends at x 1094 and takes itself off the layer.
    jamur->runAction(seq({delay(0.01), call(this, &Song::updatemandek), move(12), moveBy(2, 170, 0), removeSelf()}));
}

void Song::updatemandek() { ++jamurCount; }

void Song::Visib(eng::Node* node) {
    const int r = GlobalVar::getRandom(1, 4);
    // Two of the four values show the node, an even chance.
    node->setVisible(r == 2 || r == 4);
}

void Song::RataVisib() {
    for (int i = 0; i < kFlowers; ++i) {
        // The head decides for the whole flower, so its visibility must be settled before this
        // runs.
        const bool shown = flower(i, Head)->isVisible();
        for (FlowerPart p : {Leaf1Part, Leaf2Part, Stem}) flower(i, p)->setVisible(shown);
    }
}

void Song::GantiWarnaBunga_all(eng::Sprite* head) {
    head->setPicture(picture(formatName(kFlowerHead, GlobalVar::getRandom(1, 3))));
}

void Song::GantiWarnaBunga1(eng::Sprite* head) { head->setPicture(picture("BungaKepala1.png")); }
void Song::GantiWarnaBunga2(eng::Sprite* head) { head->setPicture(picture("BungaKepala2.png")); }
void Song::GantiWarnaBunga3(eng::Sprite* head) { head->setPicture(picture("BungaKepala3.png")); }

// --- particles ---

void Song::PartikelAirIkan() { fishSplash(70); }
// The sign is the opposite of the fish's own step: leaps of -70 throw the splash by +70 and leaps
// of +70 by -70. Inside the class fishSplash means the member, which hides the function of the
// same name that builds the looks.
void Song::PartikelAirIkan2() { fishSplash(-70); }

// Two bursts under the fish; the first leaps away by dx, the second stays where it was made.
void Song::fishSplash(float dx) {
    // With the fish at rest at (657, 170) the bursts start at (617, 150). The value is copied once
    // and not followed, so the splash stays behind as the fish leaps away.
    const Point from = castMember(Fish)->position() + kSplashFromFish;
    eng::ParticleSystem* first = eng::makeParticles(kSplashBurst1);
    first->setPosition(from);
    addChild(first, 0);
    // Same height and length as the fish's jump, but the burst is over long before the 0.98 s are
    // up, so only the start of the arc is seen.
    first->runAction(jumpBy(0.98, dx, 0, 125, 1));
    eng::ParticleSystem* second = eng::makeParticles(kSplashBurst2);
    second->setPosition(from);
    addChild(second, 0);
}

void Song::PartikelTengah() {
    addChild(eng::makeParticles(kInterludeRain), 0);
    // The rain is added last at z 0 and would cover the top strips, so these are raised to stay in
    // front of it.
    at(TopA)->setZOrder(1);
    at(TopB)->setZOrder(1);
}

void Song::PartikelClosing() {
    for (float x : kClosingX) {
        eng::ParticleSystem* burst = eng::makeParticles(kClosingBurst);
        burst->setPosition(x, kClosingY);
        addChild(burst, 0);
    }
}

// --- end screen ---

// The landscape stands still; the casts, animals, windmills and mushrooms finish what they do.
void Song::finishExtras() {
    // Sprites stay where their actions left them. Mushrooms still under way aren't touched, and no
    // new ones appear because frame1_loop2() has switched the spawner off.
    for (int c : kStillAtTheEnd) at(c)->stopAllActions();
    for (int c = FlowerFirst; c <= FlowerLast; ++c) at(c)->stopAllActions();
}
