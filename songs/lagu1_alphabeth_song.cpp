/*
 * Plays a song about the letters A to Z as a chain of timed scenes on one set of sprites. Tables
 * give each sprite's start, the lyric timings and the order of the scenes; buildCast adds the
 * sprites and lyrics, statAwal sets them to their start, and the timeline then calls one frame
 * method after another. The frames start moves that overlap and mostly bring sprites back to where
 * they were, since the next frame carries on from the positions, pictures and z orders left
 * behind. Both passes of a verse share one method, with hurufMode and tambah telling later
 * callbacks which pass is running.
 */
#include "songs/lagu1_alphabeth_song.hpp"

#include "engine/particles/particle_look.hpp"
#include "songs/song_moves.hpp"


using namespace eng::act;
using eng::Point;
using Song = Lagu1AlphabethSong;

// Counts the sun's picture changes for GantiGambar. It lives outside the song object and so
// outlasts it, which is why resetCounters has to put it back to 0.
int tambah = 0;

namespace {

using Row = CastRow<Song::Cast>;

// clang-format off
constexpr Row kScenery[] = {
    {.member = Song::Background, .picture = "Scene1Background.png", .position = eng::kDesignCentre, .z = -2},
    {.member = Song::Garden, .picture = "Scene1BackgroundTaman.png", .position = {512, 218}, .z = -1},
    {.member = Song::Rabbit, .picture = "Scene1Kelinci.png", .position = {901, 329}},
    {.member = Song::Raccoon, .picture = "Scene1Rakun.png", .position = {133, 295}},
    {.member = Song::CloudA0, .picture = "Scene1Awan.png", .position = {133, 499}, .scale = 0.95f},
    {.member = Song::CloudB0, .picture = "Scene1Awan.png", .position = {-891, 499}, .scale = 0.85f},
    {.member = Song::CloudA1, .picture = "Scene1Awan.png", .position = {357, 654}, .scale = 0.75f},
    {.member = Song::CloudB1, .picture = "Scene1Awan.png", .position = {-667, 654}, .scale = 0.95f},
    {.member = Song::CloudA2, .picture = "Scene1Awan.png", .position = {727, 644}, .scale = 0.85f},
    {.member = Song::CloudB2, .picture = "Scene1Awan.png", .position = {-297, 644}},
    {.member = Song::CloudA3, .picture = "Scene1Awan.png", .position = {893, 519}, .scale = 0.75f},
    {.member = Song::CloudB3, .picture = "Scene1Awan.png", .position = {-131, 519}, .scale = 0.85f},
    {.member = Song::Sky, .picture = "Scene1Langit.png", .position = {512, 573}},
    {.member = Song::SunRays, .picture = "Scene1MatahariPutar.png", .position = {208, 571}},
    {.member = Song::SunFace, .picture = "Scene1MatahariKepala.png", .position = {208, 571}},
    {.member = Song::Tree, .picture = "Scene1BackgroundPohon.png", .position = {512, 447}},
    {.member = Song::BoxBack, .picture = "Scene1BoxBekalang.png", .position = {506, 266}},
    {.member = Song::Light, .picture = "Scene1Cahaya.png", .position = {523, 525}, .anchor = {0.5f, 0.1f}, .start = Start::Transparent, .keepsPicture = true},
    {.member = Song::LetterA, .picture = "Scene1Huruf%c.png", .position = {530, 256}, .start = Start::Hidden, .count = 26, .first = 'A'},
    {.member = Song::BoxFront, .picture = "Scene1BoxDepan.png", .position = {527, 230}, .z = 2},
    {.member = Song::Flower1Stem, .picture = "Scene1BungaTangkai.png", .position = {115, 125}},
    {.member = Song::Flower1Leaf1, .picture = "Scene1BungaDaun1.png", .position = {118, 112}, .anchor = {1, 0}},
    {.member = Song::Flower1Leaf2, .picture = "Scene1BungaDaun2.png", .position = {117, 104}, .anchor = {0, 0}},
    {.member = Song::Flower1Head, .picture = "Scene1BungaKepala.png", .position = {122, 162}},
    {.member = Song::Flower2Stem, .picture = "Scene1BungaTangkai.png", .position = {915, 125}},
    {.member = Song::Flower2Leaf1, .picture = "Scene1BungaDaun1.png", .position = {918, 112}, .anchor = {1, 0}},
    {.member = Song::Flower2Leaf2, .picture = "Scene1BungaDaun2.png", .position = {917, 104}, .anchor = {0, 0}},
    {.member = Song::Flower2Head, .picture = "Scene1BungaKepala.png", .position = {922, 162}},
    {.member = Song::Fence, .picture = "Scene1ForegroundPagar.png", .position = {512, 57}, .z = 3},
    {.member = Song::Star1, .picture = "Scene1PartikelBintang.png", .position = {392, 464}, .start = Start::Transparent},
    {.member = Song::Star2, .picture = "Scene1PartikelBintang.png", .position = {662, 574}, .scale = 0.8f, .start = Start::Transparent},
    {.member = Song::Star3, .picture = "Scene1PartikelBintang.png", .position = {652, 384}, .scale = 0.6f, .start = Start::Transparent},
};
// clang-format on

// clang-format off
constexpr Row kChildren[] = {
    {.member = Song::BoyShadow, .picture = "Scene2TobiLumBayangan.png", .position = {336, 137}, .start = Start::Transparent},
    {.member = Song::BoyRightHand, .picture = "Scene2TobiLumTanganKanan.png", .position = {258, 280}, .anchor = {1, 1}, .start = Start::Transparent},
    {.member = Song::BoyLeftHand, .picture = "Scene2TobiLumTanganKiri.png", .position = {295, 231}, .anchor = {0, 0}, .start = Start::Transparent},
    {.member = Song::BoyBody, .picture = "Scene2TobiLumBadan.png", .position = {279, 203}, .start = Start::Transparent},
    {.member = Song::BoyHead, .picture = "Scene2TobiLumKepala.png", .position = {238, 269}, .anchor = {0.5f, 0}, .start = Start::Transparent},
    {.member = Song::GirlShadow, .picture = "Scene2ZuliBayangan.png", .position = {697, 206}, .start = Start::Transparent},
    {.member = Song::GirlLegs, .picture = "Scene2ZuliKaki.png", .position = {705, 238}, .anchor = {0, 1}, .start = Start::Transparent},
    {.member = Song::GirlBody, .picture = "Scene2ZuliBadan.png", .position = {700, 256}, .start = Start::Transparent},
    {.member = Song::GirlHead, .picture = "Scene2ZuliKepala.png", .position = {715, 296}, .anchor = {0.5f, 0}, .start = Start::Transparent},
    {.member = Song::GirlRightHand, .picture = "Scene2ZuliTanganKanan.png", .position = {689, 288}, .anchor = {1, 0}, .start = Start::Transparent},
    {.member = Song::GirlLeftHand, .picture = "Scene2ZuliTanganKiri.png", .position = {712, 294}, .anchor = {0, 0.5f}, .start = Start::Transparent},
};
// clang-format on

// stem, then s, hold, out, sweep (t1 [to p1, pause, t2])
// clang-format off
constexpr LyricRow<> kVerse1Lyrics[] = {
    {"Scene1LirikA", {0, 4.3, 0.2, {4.1}}},
    {"Scene1LirikB", {4.5, 4.7, 0.3, {3.1, 55, 0, 1.4}}},
    {"Scene1LirikC", {9.5, 4.5, 0.3, {4.5}}},
    {"Scene1LirikD", {14.3, 4.8, 0.3, {1.1, 15, 0.3, 3.1}}},
};
// clang-format on
// clang-format off
constexpr LyricRow<> kVerse2Lyrics[] = {
    {"Scene2LirikA", {0, 4.7, 0.3, {4.5}}},
    {"Scene2LirikB", {5, 4.8, 0.3, {4.5}}},
};
// clang-format on

// When each letter leaps, from the start of a verse 1 frame.
constexpr double kLetterAt[26] = {0,   0.5, 1.2, 1.8, 2.3, 2.8, 3.4,  4.8,  5.3,  5.8,  6.4,  6.9,  7.3,
                                  7.8, 8.2, 8.6, 9.6, 10.1, 10.6, 12.1, 12.6, 13.3, 14.6, 15.8, 17, 18.3};

// clang-format off
constexpr TimelineStep<Song> kTimeline[] = {
    {&Song::PartikelOpening, 2.25},
    {&Song::frameIntro, 15},
    {&Song::frame1, 19.5},
    {&Song::frame2, 10},
    {&Song::frametengah1, 10},
    {&Song::frame1_add, 19.5},
    {&Song::frame2_add, 10},
    {&Song::frameEnd, 6.8},
    {&Song::vfinish, 0},
};
// clang-format on

// The letter fireworks of the second verse 1.
const eng::ParticleLook kFirework{
    .preset = eng::ParticlePreset::Fireworks, .totalParticles = 50, .texture = "gfx/Lagu1AlphabethSong/Scene1PartikelBintang.png",
    .duration = 0.5f, .speed = 100, .speedVar = 150, .angle = 450, .life = 0.2f,
    .tangentialAccel = 0, .tangentialAccelVar = 200, .radialAccel = -50, .posVar = eng::Point{100, 50},
    .startColor = eng::Color4F{1, 1, 1, 1}, .startColorVar = eng::Color4F{0, 0, 0, 0},
    .endColor = eng::Color4F{0.5f, 1, 0.5f, 1}, .endColorVar = eng::Color4F{0, 0, 0, 0},
    .blendAdditive = false, .autoRemoveOnFinish = true, .position = eng::Point{530, 286}};

// The flower heads' bursts, mirrored in colour and spin.
const eng::ParticleLook kFlowerBurstLeft = crystalBurst({122, 162}, {0.2f, 0.3f, 0.8f, 1}, 720, 10);
const eng::ParticleLook kFlowerBurstRight = crystalBurst({922, 162}, {0.5f, 0.8f, 0.2f, 1}, -720, 10);

// clang-format off
constexpr CloudPair<Song::Cast> kClouds[] = {
    {.leading = Song::CloudA0, .trailing = Song::CloudB0, .period = 14.5},
    {.leading = Song::CloudA1, .trailing = Song::CloudB1, .period = 13.5},
    {.leading = Song::CloudA2, .trailing = Song::CloudB2, .period = 15.5},
    {.leading = Song::CloudA3, .trailing = Song::CloudB3, .period = 16.5},
};
// clang-format on

bool isBoy(Song::Cast part) { return part >= Song::BoyShadow && part <= Song::BoyHead; }

// The children's moves: m = 1 for the boy, -1 mirrors them for the girl.
A bob() { return yoyo(5, moveBy(0.5, 0, -7), moveBy(0.5, 0, 7)); }
// Five turns by a and back at 1 s each, so 5 s in all, ending at the starting angle. childrenDance
// chains two 5 s halves to fill its 10 s step.
A swing(float a) { return yoyo(5, rotateBy(0.5, a), rotateBy(0.5, -a)); }
// Jumps in the first half of each second and rests in the second half.
A beatJumps() { return repeat(5, seq({jumpBy(0.5, 0, 0, 25, 1), delay(0.5)})); }
// Rests first and then jumps, so a part with this move is in the air while one with beatJumps
// stands.
A offBeatJumps() { return repeat(5, after(0.5, jumpBy(0.5, 0, 0, 25, 1))); }
// Five hops out and back take 5 s and the last jump 1 s, 6 s together, within the 6.8 s of
// frameEnd. With m = 1 a hop goes 30 right and 10 up; with m = -1 it goes 30 left and 10 down.
A endHop(float m) {
    return seq({yoyo(5, jumpBy(0.5, 30 * m, 10 * m, 25, 1), jumpBy(0.5, -30 * m, -10 * m, 25, 1)),
                sineInOut(jumpBy(1, 0, 0, 22, 1))});
}
// The shadow's version of endHop: the same track and timing but no height, so it stays on the
// ground under the hopping child. The closing jump of height 0 moves nothing and only fills the
// last second.
A endGlide(float m) {
    return seq({yoyo(5, moveBy(0.5, 30 * m, 10 * m), moveBy(0.5, -30 * m, -10 * m)),
                sineInOut(jumpBy(1, 0, 0, 0, 1))});
}

// Leaf sways: a for flower 1 leaf 1 and flower 2 leaf 2, -a for the other two.
A leafBeat(float a) {
    // One block is 6 times 0.81 s, or 4.86 s; four blocks make 19.44 s, just under the 19.5 s of a
    // verse 1 step.
    auto block = [](float b) { return yoyo(6, rotateBy(0.405, b), rotateBy(0.405, -b)); };
    return seq({block(a), block(-a), block(a), block(-a)});
}
// The second 5 s turn the other way first, so the leaf leans to both sides of its rest angle over
// the 10 s.
A leafSteps(float a) {
    return seq({yoyo(5, rotateBy(0.5, a), rotateBy(0.5, -a)), yoyo(5, rotateBy(0.5, -a), rotateBy(0.5, a))});
}
// Like leafSteps but with 3 s halves, to match the 6 s of the other closing moves.
A leafEnd(float a) {
    return seq({yoyo(3, rotateBy(0.5, a), rotateBy(0.5, -a)), yoyo(3, rotateBy(0.5, -a), rotateBy(0.5, a))});
}

}  // namespace

Song::Lagu1AlphabethSong() : SongOf(songInfo(1)) {}

// Without this a second run would count tambah on to 3 and 4, for which GantiGambar has no
// picture, and the sun would stop changing its face.
void Song::resetCounters() {
    hurufMode = 1;
    tambah = 0;
}

// The calls fix the order of adding: scenery, verse 1 lyrics, children, verse 2 lyrics, bars. The
// bars take the verse arrays, so they come after both addLyricLines calls.
void Song::buildCast() {
    addCast(kScenery, cast_);
    addLyricLines(kVerse1Lyrics, verse1_);
    addCast(kChildren, cast_);
    addLyricLines(kVerse2Lyrics, verse2_);
    addLyricBars(verse1_);
    addLyricBars(verse2_);
}

// Reads the same tables as buildCast, so a changed start value in a row serves both.
void Song::statAwal() {
    applyStart(kScenery, cast_);
    applyStart(kChildren, cast_);
    hideLines(verse1_);
    hideLines(verse2_);
}

// The number in each row is the time until the next step, and the frame's moves are cut to fit it:
// 15 s of moves for frameIntro, 19.44 s for the 19.5 s of frame1. Change a row and its frame
// together.
A Song::timeline() { return timelineOf<Song>(kTimeline); }

// --- frames ---

void Song::frameIntro() {
    // The music starts here and not in the opening step 2.25 s earlier, so the lengths of the
    // steps from here on keep the scenes in time with it.
    playMusic();
    // In kScenery each trailing cloud starts 1024 to the left of its leading one, for example 133
    // and -891.
    for (const auto& c : kClouds) driftCloudPair(at(c.leading), at(c.trailing), c.period);
    // Five rounds of two 55 steps carry the sun 550 to the right in 7.5 s, from x 208 to 758, and
    // the same way back in the next 7.5 s.
    auto sunWalk = [] {
        return seq({repeat(5, seq({moveBy(0.75, 55, 0), moveBy(0.75, 55, 0)})),
                    repeat(5, seq({moveBy(0.75, -55, 0), moveBy(0.75, -55, 0)}))});
    };
    at(SunFace)->runAction(sunWalk());
    // The rays take the same walk as the face, through a second call that builds their own action,
    // so the two stay together while only the rays turn.
    at(SunRays)->runAction(spawn({rotateBy(15, 600), sunWalk()}));

    // 5 s of small steps and 6 times 1.66 s of jumps come to 14.96 s, inside the 15 s step, and
    // end at the starting place.
    auto shuffle = [](float m) {  // m = -1: the raccoon's mirror image
        return seq({yoyo(5, moveBy(0.5, -10 * m, 0), moveBy(0.5, 10 * m, 0)),
                    yoyo(6, jumpBy(0.83, -25 * m, 0, 30, 1), jumpBy(0.83, 25 * m, 0, 15, 1))});
    };
    at(Rabbit)->runAction(shuffle(1));
    at(Raccoon)->runAction(shuffle(-1));
    at(Flower1Head)->runAction(rotateBy(15, 1440));
    at(Flower2Head)->runAction(rotateBy(15, -1440));

    // The stars and the light appear one after another in the last second. The last two fades end
    // at 15.05 s, slightly inside frame1, which moves, scales and turns these sprites but leaves
    // their opacity alone.
    at(Star1)->runAction(after(14, sineInOut(fadeIn(0.5))));
    at(Star2)->runAction(after(14.3, sineInOut(fadeIn(0.5))));
    at(Star3)->runAction(after(14.55, sineInOut(fadeIn(0.5))));
    at(Light)->runAction(after(14.55, sineInOut(fadeIn(0.5))));
}

// The timeline holds methods without parameters, so each pass of a verse has a small wrapper that
// picks the mode.
void Song::frame1() { verse1(1); }
void Song::frame1_add() { verse1(2); }

void Song::verse1(int mode) {
    // Kept in a field because AnimasiHuruf runs later, letter by letter, and is handed only the
    // sprite. It must not change until the last letter has leapt.
    hurufMode = mode;
    showLines(verse1_, kVerse1Lyrics);

    // Four parts of 4.86 s: hops to the right and back, hops to the left and back, then two rounds
    // of shrinking to 0.9 and growing to 1. All of them end at the starting place and size.
    auto sunDance = [] {
        auto sway = [](float dx) { return yoyo(3, jumpBy(0.81, dx, 0, 7, 1), jumpBy(0.81, -dx, 0, 7, 1)); };
        auto pulse = [] { return yoyo(3, scaleTo(0.81, 0.9f), scaleTo(0.81, 1)); };
        return seq({sway(20), sway(-20), pulse(), pulse()});
    };
    at(SunFace)->runAction(sunDance());
    // Turning and dancing run side by side on the rays, since one changes the angle and the other
    // position and scale.
    at(SunRays)->runAction(rotateBy(19.44, 720));
    at(SunRays)->runAction(sunDance());

    if (mode == 1) {
        at(Flower1Head)->runAction(rotateBy(19.44, 1800));
        at(Flower2Head)->runAction(rotateBy(19.44, -1800));
    } else {
        // These heads stay on through the second verse 2, until frameEnd swaps them again.
        at(Flower1Head)->setPicture(picture("Scene1BungaKepala2.png"));
        at(Flower2Head)->setPicture(picture("Scene1BungaKepala2.png"));
        at(Flower1Head)->runAction(rotateBy(19.44, -1800));
        at(Flower2Head)->runAction(rotateBy(19.44, 1800));
    }
    flowers(leafBeat, 20);

    // One round is four quarters of 0.405 s: leap left, rest, leap right, rest. Six rounds last
    // 9.72 s, and the two calls below fill 19.44 s.
    auto onBeat = [] {
        return repeat(6, seq({jumpBy(0.405, -20, 0, 25, 1), delay(0.405), jumpBy(0.405, 20, 0, 25, 1), delay(0.405)}));
    };
    // Begins with the rest, so the raccoon leaps while the rabbit stands, and in mirrored
    // directions.
    auto offBeat = [] {
        return repeat(6, seq({delay(0.405), jumpBy(0.405, 20, 0, 25, 1), delay(0.405), jumpBy(0.405, -20, 0, 25, 1)}));
    };
    at(Rabbit)->runAction(seq({onBeat(), onBeat()}));
    at(Raccoon)->runAction(seq({offBeat(), offBeat()}));

    // The loops swing between each star's scale in kScenery and one step away from it; Star1
    // shrinks while the other two grow. They have no end of their own, unlike the 20 s turns of
    // the second pass.
    if (mode == 1) {
        at(Star1)->runAction(forever(seq({scaleTo(0.5, 0.8f), scaleTo(0.5, 1)})));
        at(Star2)->runAction(forever(seq({scaleTo(0.5, 1), scaleTo(0.5, 0.8f)})));
        at(Star3)->runAction(forever(seq({scaleTo(0.5, 0.8f), scaleTo(0.5, 0.6f)})));
    } else {
        at(Star1)->runAction(rotateBy(20, 1440));
        at(Star2)->runAction(rotateBy(20, -1440));
        at(Star3)->runAction(rotateBy(20, 1200));
    }
    // The light's anchor is near its foot (0.5, 0.1), so the beam sways from the bottom. The
    // angles are absolute, which keeps it from drifting however often the loop repeats.
    at(Light)->runAction(forever(seq({rotateTo(0.5, 5), rotateTo(0.5, -5)})));

    // Relies on the 26 letters standing in a row in Cast from LetterA, in the order of kLetterAt.
    // The last one starts at 18.3 s and needs 1 s, so it is done before the 19.5 s are over.
    for (int i = 0; i < 26; ++i) {
        A leap = callN(this, &Song::AnimasiHuruf);
        at(Cast(LetterA + i))->runAction(after(kLetterAt[i], leap));
    }
}

void Song::AnimasiHuruf(eng::Node* letter) {
    if (hurufMode != 1 && hurufMode != 2) return;
    A leap = seq({show(), spawn({jumpBy(1, 0, 0, 250, 1), fadeIn(0.2), after(0.4, fadeOut(0.6))}), hide()});
    letter->runAction(hurufMode == 2 ? seq({call(this, &Song::Partikel), leap}) : leap);
}

// A new system for every letter: some letters follow after 0.4 s while a burst emits for 0.5 s, so
// two can be alive at once. Each removes itself when finished, so no pointer is kept.
void Song::Partikel() { addChild(eng::makeParticles(kFirework), 0); }

void Song::frame2() { verse2(false); }
void Song::frame2_add() { verse2(true); }

void Song::verse2(bool again) {
    showLines(verse2_, kVerse2Lyrics);
    // Clears the stage for the children; frametengah1 brings all of these back.
    for (Cast c : {Star1, Star2, Star3, BoxBack, BoxFront, Light}) at(c)->runAction(fadeOut(0.3));

    // From x 208 the sun leaves on the right at 1208 after 8 s, changes its face there out of
    // sight, and returns from -92 to 208 in 2 s. The call has to stay between the first move and
    // the re-entry, or the change would be seen.
    at(SunFace)->runAction(seq({moveBy(8, 1000, 0), call(this, &Song::GantiGambar), place(-92, 571), moveBy(2, 300, 0)}));
    // Same path and times as the face. 400 degrees in 8 s and 100 in 2 s are both 50 a second, so
    // the spin keeps its speed across the jump.
    at(SunRays)->runAction(seq({spawn({moveBy(8, 1000, 0), rotateBy(8, 400)}), place(-92, 571),
                                spawn({moveBy(2, 300, 0), rotateBy(2, 100)})}));

    // Since the interlude each sprite shows the other animal, so they rise from each other's place.
    const float rabbitFrom = again ? -55 : -21, raccoonFrom = again ? -21 : -55;
    // 0.5 s of rising by 130 and four rounds of 2.36 s make 9.94 s of the 10 s step. The steps
    // cancel out, so x is unchanged at the end.
    auto rise = [](float x, float y, float m) {
        return seq({place(x, y), easeIn(moveBy(0.5, 0, 130), 0.3f),
                    repeat(4, seq({moveBy(0.59, -40 * m, 0), jumpBy(0.59, 0, 0, 30, 1), moveBy(0.59, 40 * m, 0),
                                   jumpBy(0.59, 0, 0, 30, 1)}))});
    };
    // In front of the garden at -1, yet still behind the box front at 2 and the fence at 3.
    at(Rabbit)->setZOrder(1);
    at(Raccoon)->setZOrder(1);
    at(Rabbit)->runAction(rise(901, rabbitFrom, 1));
    at(Raccoon)->runAction(rise(133, raccoonFrom, -1));

    childrenDance();

    if (again) PartikelBunga();
    // The second pass turns heads and leaves the other way round.
    const float sign = again ? -1 : 1;
    at(Flower1Head)->runAction(rotateBy(10, 1080 * sign));
    at(Flower2Head)->runAction(rotateBy(10, -1080 * sign));
    flowers(leafSteps, 20 * sign);
}

// Each child sways for 5 s and then jumps for 5 s, the boy on the beat and the girl off it. All
// parts of one child need the same jump pattern or the figure comes apart; the shadows get no jump
// and stay on the ground.
void Song::childrenDance() {
    dance(BoyHead, seq({bob(), beatJumps()}));
    dance(BoyRightHand, seq({swing(15), spawn({beatJumps(), swing(15)})}));
    dance(BoyLeftHand, seq({swing(-15), spawn({beatJumps(), swing(-15)})}));
    dance(BoyBody, after(5, beatJumps()));
    dance(BoyShadow);
    dance(GirlHead, seq({bob(), offBeatJumps()}));
    dance(GirlRightHand, seq({swing(-15), spawn({offBeatJumps(), swing(-15)})}));
    dance(GirlLeftHand, seq({swing(15), spawn({offBeatJumps(), swing(15)})}));
    dance(GirlLegs, seq({swing(-10), spawn({offBeatJumps(), swing(-10)})}));
    dance(GirlBody, after(5, offBeatJumps()));
    dance(GirlShadow);
}

// The part fades in and sways (the callN), and its own moves start at the same moment.
void Song::dance(Cast part, A own) {
    // Any part outside BoyShadow to BoyHead counts as the girl's, so the boy's parts must stay
    // together in Cast.
    A sway = isBoy(part) ? callN(this, &Song::AnimasiTobiLum) : callN(this, &Song::AnimasiZuli);
    // The shadows pass no move of their own, and then only the sway runs.
    at(part)->runAction(own ? seq({sway, own}) : sway);
}

// Fade and sway are two separate actions and so start together. The sway takes 5 s and comes back
// to its start, just as the jumps from childrenDance begin.
void Song::AnimasiTobiLum(eng::Node* part) {
    part->runAction(fadeIn(0.3));
    part->runAction(yoyo(5, moveBy(0.5, 20, 8), moveBy(0.5, -20, -8)));
}

void Song::AnimasiZuli(eng::Node* part) {
    part->runAction(fadeIn(0.3));
    part->runAction(yoyo(5, moveBy(0.5, -20, -8), moveBy(0.5, 20, 8)));
}

// Called once per verse 2, while the sun is out of sight: the first call puts on the second face,
// the second call brings the first one back.
void Song::GantiGambar() {
    ++tambah;
    if (tambah == 1)
        at(SunFace)->setPicture(picture("Scene1MatahariKepala2.png"));
    else if (tambah == 2)
        at(SunFace)->setPicture(picture("Scene1MatahariKepala.png"));
}

void Song::frametengah1() {
    // Walks the enum range, so every part of the children must lie between BoyShadow and
    // GirlLeftHand.
    for (int c = BoyShadow; c <= GirlLeftHand; ++c) at(Cast(c))->runAction(fadeTo(0.3, 0));
    at(BoxBack)->runAction(fadeTo(0.3, 255));
    at(BoxFront)->runAction(fadeTo(0.3, 255));

    // The flip comes after the picture change, which would clear it.
    at(Rabbit)->setZOrder(-1);
    at(Raccoon)->setZOrder(-1);
    // The sprites keep their sides but swap pictures, so each also takes the height of the animal
    // it now shows: 295 for the raccoon, 329 for the rabbit.
    at(Rabbit)->setPosition(901, 295);
    at(Rabbit)->setPicture(picture("Scene1Rakun.png"));
    at(Raccoon)->setPosition(133, 329);
    at(Raccoon)->setPicture(picture("Scene1Kelinci.png"));
    at(Rabbit)->setFlipX(true);
    at(Raccoon)->setFlipX(true);

    // The way back has a negative jump height, so the sun arcs over going right and dips under
    // going left. Five rounds of 2 s fill the step.
    auto sway = [] { return yoyo(5, jumpBy(1, 20, 0, 10, 1), jumpBy(1, -20, 0, -10, 1)); };
    at(SunFace)->runAction(seq({sway(), delay(0.1)}));
    at(SunRays)->runAction(spawn({rotateBy(10, 600), sway()}));

    auto shuffle = [](float m) { return yoyo(10, moveBy(0.5, -10 * m, 0), moveBy(0.5, 10 * m, 0)); };
    at(Rabbit)->runAction(shuffle(1));
    at(Raccoon)->runAction(shuffle(-1));
    at(Flower1Head)->runAction(rotateBy(10, -1080));
    at(Flower2Head)->runAction(rotateBy(10, 1080));

    // The same entrance as in frameIntro, again counted back from the end of the step: 10 s less 1
    // s here, 15 s less 1 s there. A new step length has to shift these delays.
    at(Star1)->runAction(after(9, sineInOut(fadeIn(0.5))));
    at(Star2)->runAction(after(9.3, sineInOut(fadeIn(0.5))));
    at(Star3)->runAction(after(9.55, sineInOut(fadeIn(0.5))));
    at(Light)->runAction(after(9.55, sineInOut(fadeIn(0.5))));
}

// Runs in the second verse 2 and again in frameEnd. The fields hold only the newest pair, which is
// the one finishExtras stops.
void Song::PartikelBunga() {
    // The pair before runs on until it removes itself; the field lets go of it here.
    flowerParticleLeft = eng::makeParticles(kFlowerBurstLeft);
    addChild(flowerParticleLeft.get(), 0);
    // The bursts are added at z 0; at z 1 the flower heads, and further down the animals, are
    // drawn over them.
    at(Flower1Head)->setZOrder(1);
    at(Flower2Head)->setZOrder(1);
    flowerParticleRight = eng::makeParticles(kFlowerBurstRight);
    addChild(flowerParticleRight.get(), 0);
    at(Flower1Head)->setZOrder(1);
    at(Flower2Head)->setZOrder(1);
    at(Rabbit)->setZOrder(1);
    at(Raccoon)->setZOrder(1);
}

void Song::frameEnd() {
    at(Flower1Head)->setPicture(picture("Scene1BungaKepala3.png"));
    at(Flower2Head)->setPicture(picture("Scene1BungaKepala3.png"));
    PartikelBunga();

    // Two sets of three 1 s pulses last 6 s, as long as the turn that runs beside them.
    auto pulses = [] {
        auto p = [] { return yoyo(3, scaleTo(0.5, 1.2f), scaleTo(0.5, 1)); };
        return seq({p(), p()});
    };
    at(Flower1Head)->runAction(rotateBy(6, -720));
    at(Flower1Head)->runAction(pulses());
    at(Flower2Head)->runAction(rotateBy(6, 720));
    at(Flower2Head)->runAction(pulses());
    flowers(leafEnd, -20);

    // The girl mirrors the boy.
    for (Cast c : {BoyHead, BoyBody}) at(c)->runAction(endHop(1));
    // The arm swings for 5 s while the hop takes 6 s, so it is back at rest for the closing jump.
    at(BoyRightHand)->runAction(spawn({endHop(1), swing(15)}));
    at(BoyLeftHand)->runAction(spawn({endHop(1), swing(-15)}));
    at(BoyShadow)->runAction(endGlide(1));
    for (Cast c : {GirlHead, GirlBody}) at(c)->runAction(endHop(-1));
    at(GirlRightHand)->runAction(spawn({endHop(-1), swing(-15)}));
    at(GirlLeftHand)->runAction(spawn({endHop(-1), swing(15)}));
    at(GirlLegs)->runAction(spawn({endHop(-1), swing(-10)}));
    at(GirlShadow)->runAction(endGlide(-1));

    // 4 s of small steps, then four hops in 2 s that carry the animal 300 outwards: the rabbit
    // from 901 to 1201, the raccoon from 133 to -167.
    auto leave = [](float m) {
        return seq({yoyo(4, moveBy(0.5, -40 * m, 0), moveBy(0.5, 40 * m, 0)), jumpBy(2, 300 * m, 0, 20, 4)});
    };
    at(Rabbit)->runAction(leave(1));
    at(Raccoon)->runAction(leave(-1));

    // Puts the sun behind the garden at -1, so that it can set there. The moves below take it from
    // (208, 571) to (708, 271) in 6 s while it shrinks to 0.7.
    at(SunRays)->setZOrder(-2);
    at(SunFace)->setZOrder(-2);
    at(SunRays)->runAction(rotateBy(6, 300));
    for (Cast c : {SunRays, SunFace})
        at(c)->runAction(seq({moveBy(4, 300, -50), spawn({scaleTo(2, 0.7f), moveBy(2, 200, -250)})}));
}

// The bursts exist only once PartikelBunga has run, hence the null checks.
void Song::finishExtras() {
    if (flowerParticleLeft) flowerParticleLeft->stopSystem();
    if (flowerParticleRight) flowerParticleRight->stopSystem();
    for (int c = CloudA0; c <= CloudB3; ++c) {
        // The drift has to stop first: called after the glide below, this would cancel the glide
        // as well. The clouds then ease out over their last 10 to the right.
        at(Cast(c))->stopAllActions();
        at(Cast(c))->runAction(sineOut(moveBy(0.5, 10, 0)));
    }
}

// Takes the pattern as a function because every leaf needs an action of its own. The two leaves of
// one flower get opposite signs, and so do the matching leaves of the two flowers, which makes the
// flowers mirror each other.
void Song::flowers(A (*leafPattern)(float), float a) {
    at(Flower1Leaf1)->runAction(leafPattern(a));
    at(Flower2Leaf2)->runAction(leafPattern(a));
    at(Flower1Leaf2)->runAction(leafPattern(-a));
    at(Flower2Leaf1)->runAction(leafPattern(-a));
}
