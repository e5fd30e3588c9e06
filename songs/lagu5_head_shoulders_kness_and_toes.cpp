#include "songs/lagu5_head_shoulders_kness_and_toes.hpp"

#include "songs/song_moves.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/particles/particle_look.hpp"
#include "engine/render/texture.hpp"

using namespace eng::act;
using eng::Point;
using Song = Lagu5HeadShouldersKnessAndToes;

// --- tables ---

namespace lagu5 {

enum class Pond { HopsLong, HopsShort, FishInTurn };
enum class Flowers { Long, Short, Pulse };

// An intro (or the ending): the figure's dance, its shadow, and what the pond and plants do.
struct IntroRow {
    double lead;  // wait before the figure shows
    int hops;     // N
    double a;
    double jumpTime;   // X: a jump of jumpTime (none at 0) ...
    float jumpHeight;
    double wait;       // ... then a wait (none at 0)
    float rise;        // y of the last jump
    double b, c, e, f;  // the shadow's steps
    Pond pond;
    Flowers flowers;
    bool longSunflowers;
    int fishLeaps = 0;  // with Pond::FishInTurn, at the splash time of the verse
};

enum class PondMove { Wobble, SwapSides, FishInTurn, FishTogether };

// A pond frame: the poses' last two times, the sways' signs, and the pond block.
struct PondRow {
    double k, t;
    float sunflowers;    // +1: S+ or D+, -1: S- or D-
    bool drift = false;  // D: the sunflowers sway and drift
    float flowers;       // +1: B+, -1: B-
    PondMove pond;
    int leaps = 0;
    double splash = 0;  // seconds per splash frame
};

enum class BalloonMove { Bob, Cross };
enum class SunMove { Drift, Bob };
constexpr double kStays = -1;

// A sky frame: the balloon, the sun and when each apple falls (kStays: it does not).
struct SkyRow {
    BalloonMove balloon;
    SunMove sun;
    Point drift;
    bool swapBalloonAndSun;
    double appleFalls[4];
};

}  // namespace lagu5

namespace {

using namespace lagu5;
using CastEntry = CastRow<Song::Cast>;

// Where the poses stand from the first return to the pond on (5 points right of the build).
constexpr Point kPosePlace{520, 385};

// clang-format off
constexpr CastEntry kCast[] = {
    {.member = Song::background1, .picture = "Scene1Background.png", .position = eng::kDesignCentre},
    {.member = Song::flowerStemLeft, .picture = "Scene1BungaTangkai.png", .position = {191, 267}},
    {.member = Song::flowerLeaf1Left, .picture = "Scene1BungaDaun1.png", .position = {193, 254}, .anchor = {1, 0}},
    {.member = Song::flowerLeaf2Left, .picture = "Scene1BungaDaun2.png", .position = {192, 246}, .anchor = {0, 0}},
    {.member = Song::flowerHeadLeft, .picture = "Scene1BungaKepala.png", .position = {197, 304}},
    {.member = Song::flowerStemRight, .picture = "Scene1BungaTangkai.png", .position = {821, 267}},
    {.member = Song::flowerLeaf1Right, .picture = "Scene1BungaDaun1.png", .position = {823, 254}, .anchor = {1, 0}},
    {.member = Song::flowerLeaf2Right, .picture = "Scene1BungaDaun2.png", .position = {822, 246}, .anchor = {0, 0}},
    {.member = Song::flowerHeadRight, .picture = "Scene1BungaKepala.png", .position = {827, 304}},
    {.member = Song::sunflowerShadowLeft, .picture = "Scene1BungaMatahariBayangan.png", .position = {93, 297}},
    {.member = Song::sunflowerStemLeft, .picture = "Scene1BungaMatahariTangkai.png", .position = {93, 322}, .anchor = {0.5f, 0}},
    {.member = Song::sunflowerPotLeft, .picture = "Scene1BungaMatahariPot.png", .position = {93, 294}, .anchor = {0.5f, 0}},
    {.member = Song::sunflowerLeaf1Left, .picture = "Scene1BungaMatahariDaun1.png", .position = {91, 370}, .anchor = {1, 0}},
    {.member = Song::sunflowerLeaf2Left, .picture = "Scene1BungaMatahariDaun2.png", .position = {95, 368}, .anchor = {0, 0}},
    {.member = Song::sunflowerHeadLeft, .picture = "Scene1BungaMatahariKepala.png", .position = {92, 450}},
    {.member = Song::sunflowerShadowRight, .picture = "Scene1BungaMatahariBayangan.png", .position = {934, 299}},
    {.member = Song::sunflowerStemRight, .picture = "Scene1BungaMatahariTangkai.png", .position = {934, 324}, .anchor = {0.5f, 0}},
    {.member = Song::sunflowerPotRight, .picture = "Scene1BungaMatahariPot.png", .position = {934, 296}, .anchor = {0.5f, 0}},
    {.member = Song::sunflowerLeaf1Right, .picture = "Scene1BungaMatahariDaun1.png", .position = {931, 368}, .anchor = {1, 0}},
    {.member = Song::sunflowerLeaf2Right, .picture = "Scene1BungaMatahariDaun2.png", .position = {935, 367}, .anchor = {0, 0}},
    {.member = Song::sunflowerHeadRight, .picture = "Scene1BungaMatahariKepala.png", .position = {934, 453}},
    {.member = Song::figureShadow, .picture = "Scene1BayanganDuda.png", .position = {525, 150}},
    {.member = Song::idleFigure, .picture = "Scene1DudaTarvoIdle.png", .position = {525, 132}, .anchor = {0.5f, 0}},
    {.member = Song::poseHead, .picture = "Scene1DudaTarvoHead.png", .position = {515, 385}, .start = Start::Hidden},
    {.member = Song::poseKnees, .picture = "Scene1DudaTarvoKness.png", .position = {515, 385}, .start = Start::Hidden},
    {.member = Song::poseShoulder, .picture = "Scene1DudaTarvoShoulder.png", .position = {515, 385}, .start = Start::Hidden},
    {.member = Song::poseToes, .picture = "Scene1DudaTarvoToes.png", .position = {515, 385}, .start = Start::Hidden},
    {.member = Song::bush1Left, .picture = "Scene1SemakKanan.png", .position = {0, 270}, .anchor = {0, 0.5f}},
    {.member = Song::bush1Right, .picture = "Scene1SemakKiri.png", .position = {1026, 268}, .anchor = {1, 0.5f}},
    {.member = Song::swanShadow, .picture = "Scene1AngsaBayangan.png", .position = {982, 148}},
    {.member = Song::swan, .picture = "Scene1Angsa.png", .position = {982, 168}},
    {.member = Song::lilyPad, .picture = "Scene1KodokDaun.png", .position = {54, 143}},
    {.member = Song::frog, .picture = "Scene1Kodok.png", .position = {54, 156}},
    {.member = Song::background2, .picture = "Scene2Backgound.png", .position = eng::kDesignCentre, .start = Start::Transparent},
    {.member = Song::sky, .picture = "Scene2Langit.png", .position = {512, 430}, .start = Start::Transparent},
    {.member = Song::cloudA1, .picture = "Scene2Awan.png", .position = {162, 458}, .start = Start::Transparent},
    {.member = Song::cloudB1, .picture = "Scene2Awan.png", .position = {-862, 458}, .start = Start::Transparent},
    {.member = Song::cloudA2, .picture = "Scene2Awan.png", .position = {756, 693}, .start = Start::Transparent},
    {.member = Song::cloudB2, .picture = "Scene2Awan.png", .position = {-268, 693}, .start = Start::Transparent},
    {.member = Song::cloudA3, .picture = "Scene2Awan.png", .position = {903, 489}, .start = Start::Transparent},
    {.member = Song::cloudB3, .picture = "Scene2Awan.png", .position = {-121, 489}, .start = Start::Transparent},
    {.member = Song::balloon, .picture = "Scene2BalonUdara.png", .position = {112, 484}, .start = Start::Transparent},
    {.member = Song::sunHead, .picture = "Scene2MatahariKepala.png", .position = {892, 608}, .start = Start::Transparent},
    {.member = Song::sunRays, .picture = "Scene2MatahariPutar.png", .position = {892, 608}, .start = Start::Transparent},
    {.member = Song::ear, .picture = "Scene2DudaTarvoEar.png", .position = {510, 339}, .start = Start::Hidden},
    // The eyes wait 700 points below their showing place.
    {.member = Song::eyes, .picture = "Scene2DudaTarvoEyes.png", .position = {510, -361}, .start = Start::Transparent},
    {.member = Song::mouth, .picture = "Scene2DudaTarvoMouth.png", .position = {510, 339}, .start = Start::Hidden},
    {.member = Song::nose, .picture = "Scene2DudaTarvoNose.png", .position = {510, 339}, .start = Start::Hidden},
    {.member = Song::treeLeft, .picture = "Scene2PohonKanan.png", .position = {0, 0}, .anchor = {0, 0}, .start = Start::Transparent},
    {.member = Song::treeRight, .picture = "Scene2PohonKiri.png", .position = {1027, 2}, .anchor = {1, 0}, .start = Start::Transparent},
    {.member = Song::apple1, .picture = "Scene2Apel.png", .position = {40, 221}, .start = Start::Transparent},
    {.member = Song::apple2, .picture = "Scene2Apel.png", .position = {112, 139}, .start = Start::Transparent},
    {.member = Song::apple3, .picture = "Scene2Apel.png", .position = {973, 233}, .start = Start::Transparent},
    {.member = Song::apple4, .picture = "Scene2Apel.png", .position = {828, 161}, .start = Start::Transparent},
    {.member = Song::bush2Left, .picture = "Scene2SemakKanan.png", .position = {274, 26}, .start = Start::Transparent},
    {.member = Song::bush2Right, .picture = "Scene2SemakKiri.png", .position = {754, 26}, .start = Start::Transparent},
};
// clang-format on

// The table's row i is cast member i, so a member's built place is kCast[member].position.
constexpr bool inCastOrder() {
    for (int i = 0; i < Song::CastCount; ++i)
        if (kCast[i].member != i) return false;
    return true;
}
static_assert(std::size(kCast) == Song::CastCount && inCastOrder());

// The sprites that each picture switch fades (idleFigure and the poses are never faded; the
// face parts are shown by the sky frames).
// clang-format off
constexpr Song::Cast kPicture1Faded[] = {
    Song::background1, Song::flowerStemLeft, Song::flowerLeaf1Left, Song::flowerLeaf2Left, Song::flowerHeadLeft,
    Song::flowerStemRight, Song::flowerLeaf1Right, Song::flowerLeaf2Right, Song::flowerHeadRight,
    Song::sunflowerShadowLeft, Song::sunflowerStemLeft, Song::sunflowerPotLeft, Song::sunflowerLeaf1Left,
    Song::sunflowerLeaf2Left, Song::sunflowerHeadLeft, Song::sunflowerShadowRight, Song::sunflowerStemRight,
    Song::sunflowerPotRight, Song::sunflowerLeaf1Right, Song::sunflowerLeaf2Right, Song::sunflowerHeadRight,
    Song::swan, Song::swanShadow, Song::frog, Song::lilyPad, Song::figureShadow, Song::bush1Right, Song::bush1Left,
};
// clang-format on
// clang-format off
constexpr Song::Cast kPicture2Faded[] = {
    Song::background2, Song::bush2Left, Song::bush2Right, Song::balloon, Song::cloudA1, Song::cloudB1,
    Song::cloudA2, Song::cloudB2, Song::cloudA3, Song::cloudB3, Song::sunHead, Song::sunRays, Song::treeLeft,
    Song::treeRight, Song::apple1, Song::apple2, Song::apple3, Song::apple4, Song::sky,
};
// clang-format on
constexpr Song::Cast kPoses[] = {Song::poseHead, Song::poseKnees, Song::poseShoulder, Song::poseToes};
constexpr Song::Cast kSunflowerLeaves[] = {Song::sunflowerLeaf1Left, Song::sunflowerLeaf2Left,
                                           Song::sunflowerLeaf1Right, Song::sunflowerLeaf2Right};

// Stem, then when the row shows (from its frame's start), how long its plain picture stays,
// the bar's sweep and its wait before fading out; fades of 0.2 s.
// clang-format off
constexpr LyricRow<OneSequenceTiming> kLyrics[] = {
    {"Scene1LirikA", {0, 2.35, {0.35, 20, 0.75, 1}, 0.25}},
    {"Scene1LirikB", {2.56, 1, {0.75}, 0.25}},
    {"Scene2LirikA", {0, 1.75, {0.6, 50, 0.5, 0.4}, 0.25}},
    {"Scene2LIrikB", {0, 1.85, {0.5, 50, 0.35, 0.75}, 0.25}},
};
// clang-format on
// The rows are added picture 2 first, each line's bar right after its plain picture.
constexpr Song::Row kLyricAddingOrder[] = {Song::row2A, Song::row2B, Song::row1A, Song::row1B};
constexpr int kLyricZ = 1;

// clang-format off
constexpr TimelineStep<Song> kTimeline[] = {
    {&Song::PartikelOpening, 3},
    {&Song::frameIntro1, 8.9},
    {&Song::bunga1, 0.2},
    {&Song::frameA1, 4.24},
    {&Song::frameA1Add1, 4},
    {&Song::frameB1, 2.15},
    {&Song::frameB1Add, 2.5},
    {&Song::outFrame2, 0},
    {&Song::inFrame1, 0.1},
    {&Song::frameA1Add2, 3.6},
    {&Song::frameIntro2, 5},
    {&Song::bunga2, 0.2},
    {&Song::frameA2, 4.24},
    {&Song::frameA2Add1, 4},
    {&Song::frameB2, 2.15},
    {&Song::frameB2Add, 2.5},
    {&Song::outFrame2, 0},
    {&Song::inFrame1, 0.1},
    {&Song::frameA2Add2, 3.6},
    {&Song::frameIntro3, 9},
    {&Song::bunga3, 0.5},
    {&Song::frameA3, 4.24},
    {&Song::frameA3Add1, 4},
    {&Song::frameB3, 2.15},
    {&Song::frameB3Add, 2.5},
    {&Song::outFrame2, 0},
    {&Song::inFrame1, 0.1},
    {&Song::frameA3Add2, 3.6},
    {&Song::frameIntro4, 5},
    {&Song::bunga4, 0.3},
    {&Song::frameA4, 4.24},
    {&Song::frameA4Add1, 4},
    {&Song::frameB4, 2.15},
    {&Song::frameB4Add, 2.5},
    {&Song::outFrame2, 0},
    {&Song::inFrame1, 0.1},
    {&Song::frameA4Add2, 3.6},
    {&Song::frameEnding, 0},  // its figure's last jump opens the end screen
};
// clang-format on

// clang-format off
constexpr IntroRow kIntros[] = {
    // frameIntro1
    {.lead = 0, .hops = 7, .a = 0.2, .jumpTime = 0.33, .jumpHeight = 20, .wait = 0, .rise = 0,
     .b = 0.2, .c = 0.2, .e = 0.33, .f = 0.15,
     .pond = Pond::HopsLong, .flowers = Flowers::Long, .longSunflowers = true},
    // frameIntro2
    {.lead = 0.25, .hops = 3, .a = 0.28, .jumpTime = 0, .jumpHeight = 0, .wait = 0.5, .rise = 20,
     .b = 0.22, .c = 0.21, .e = 0.55, .f = 0.175,
     .pond = Pond::HopsShort, .flowers = Flowers::Short, .longSunflowers = false},
    // frameIntro3
    {.lead = 0, .hops = 7, .a = 0.28, .jumpTime = 0, .jumpHeight = 0, .wait = 0.56, .rise = 0,
     .b = 0.22, .c = 0.21, .e = 0.55, .f = 0.175,
     .pond = Pond::HopsLong, .flowers = Flowers::Pulse, .longSunflowers = true},
    // frameIntro4
    {.lead = 0.25, .hops = 3, .a = 0.28, .jumpTime = 0.3, .jumpHeight = 20, .wait = 0.3, .rise = 0,
     .b = 0.22, .c = 0.21, .e = 0.55, .f = 0.175,
     .pond = Pond::FishInTurn, .flowers = Flowers::Short, .longSunflowers = false, .fishLeaps = 3},
};
// clang-format on
// frameEnding
constexpr IntroRow kEnding{.lead = 0, .hops = 7, .a = 0.23, .jumpTime = 0.55, .jumpHeight = 50, .wait = 0, .rise = 0,
                           .b = 0.22, .c = 0.21, .e = 0.55, .f = 0.175,
                           .pond = Pond::HopsLong, .flowers = Flowers::Long, .longSunflowers = true};

// clang-format off
constexpr PondRow kPondFrames[] = {
    // frameA1
    {.k = 0.75, .t = 0.75, .sunflowers = -1, .flowers = -1, .pond = PondMove::Wobble},
    // frameA1Add1
    {.k = 0.75, .t = 0.75, .sunflowers = +1, .flowers = +1, .pond = PondMove::Wobble},
    // frameA1Add2
    {.k = 0.65, .t = 0.45, .sunflowers = +1, .flowers = +1, .pond = PondMove::Wobble},
    // frameA2
    {.k = 0.75, .t = 0.75, .sunflowers = -1, .drift = true, .flowers = -1, .pond = PondMove::SwapSides},
    // frameA2Add1
    {.k = 0.75, .t = 0.75, .sunflowers = +1, .drift = true, .flowers = +1, .pond = PondMove::Wobble},
    // frameA2Add2
    {.k = 0.65, .t = 0.2, .sunflowers = +1, .flowers = +1, .pond = PondMove::Wobble},
    // frameA3
    {.k = 0.75, .t = 0.75, .sunflowers = -1, .flowers = -1, .pond = PondMove::FishInTurn, .leaps = 4, .splash = 0.18},
    // frameA3Add1
    {.k = 0.75, .t = 0.75, .sunflowers = +1, .flowers = +1, .pond = PondMove::Wobble},
    // frameA3Add2
    {.k = 0.65, .t = 0.45, .sunflowers = +1, .flowers = +1, .pond = PondMove::FishInTurn, .leaps = 2, .splash = 0.15},
    // frameA4
    {.k = 0.75, .t = 0.75, .sunflowers = -1, .flowers = -1, .pond = PondMove::FishTogether, .leaps = 5, .splash = 0.18},
    // frameA4Add1
    {.k = 0.75, .t = 0.75, .sunflowers = +1, .flowers = +1, .pond = PondMove::Wobble},
    // frameA4Add2
    {.k = 0.65, .t = 0.2, .sunflowers = +1, .flowers = +1, .pond = PondMove::FishInTurn, .leaps = 3, .splash = 0.18},
};
// clang-format on

// clang-format off
constexpr SkyRow kSkyFrames[] = {
    // frameB1
    {.balloon = BalloonMove::Bob, .sun = SunMove::Drift, .drift = {-200, 20}, .swapBalloonAndSun = false,
     .appleFalls = {kStays, kStays, kStays, kStays}},
    // frameB2
    {.balloon = BalloonMove::Cross, .sun = SunMove::Bob, .drift = {0, 0}, .swapBalloonAndSun = false,
     .appleFalls = {0.56, 1.12, 2.24, 3.92}},
    // frameB3
    {.balloon = BalloonMove::Bob, .sun = SunMove::Drift, .drift = {150, 50}, .swapBalloonAndSun = true,
     .appleFalls = {kStays, kStays, kStays, kStays}},
    // frameB4
    {.balloon = BalloonMove::Bob, .sun = SunMove::Drift, .drift = {-200, 20}, .swapBalloonAndSun = false,
     .appleFalls = {1.12, 2.24, 3.92, 3.36}},
};
// clang-format on
constexpr float kSmallSun = 0.8f;  // frameB3's sun, never made big again

// clang-format off
constexpr CloudPair<Song::Cast> kClouds[] = {
    {.leading = Song::cloudA1, .trailing = Song::cloudB1, .period = 13},
    {.leading = Song::cloudA2, .trailing = Song::cloudB2, .period = 14},
    {.leading = Song::cloudA3, .trailing = Song::cloudB3, .period = 15},
};
// clang-format on

// The splash sheet: four frames of 84 x 51 pixels, from its top-left corner.
constexpr eng::Rect kSplashFrames[] = {{0, 0, 84, 51}, {84, 0, 84, 51}, {0, 51, 84, 51}, {84, 51, 84, 51}};

// The crystal bursts of the flower heads (and of the sun and balloon); position, spin and
// duration are the caller's.
const eng::ParticleLook kCrystalBurst{
    .preset = eng::ParticlePreset::Explosion, .texture = "gfx/crystal.png", .speed = 50, .angle = 270, .life = 0.3f,
    .startColor = eng::Color4F{0.2f, 0.3f, 0.8f, 1}, .blendAdditive = true, .autoRemoveOnFinish = true};
constexpr float kFlowerBurstTime = 7, kSkyBurstTime = 4;

// White crystals falling from above the screen in frameA3.
const eng::ParticleLook kCrystalFall{
    .preset = eng::ParticlePreset::Explosion, .totalParticles = 50, .texture = "gfx/crystal.png", .duration = 7,
    .speed = 120, .angle = 260, .life = 1, .lifeVar = 1, .startSpin = 360,
    .startColor = eng::Color4F{1, 1, 1, 1}, .startColorVar = eng::Color4F{0, 0, 0, 0},
    .endColor = eng::Color4F{1, 1, 1, 1}, .endColorVar = eng::Color4F{0, 0, 0, 0},
    .blendAdditive = true, .autoRemoveOnFinish = true};
constexpr float kCrystalFallX[] = {150, 300, 450, 600, 750, 900};
constexpr float kCrystalFallY = 800;

// The fireworks in the top corners in frameA4 (the variances are the scene's, negative ones too).
const eng::ParticleLook kCornerFireworks{
    .preset = eng::ParticlePreset::Fireworks, .texture = "gfx/crystal.png", .duration = 7, .speed = 30,
    .angle = 270, .life = 0.5f, .lifeVar = 0.3f, .gravity = Point{0, 100}, .posVar = Point{-100, 30},
    .startColor = eng::Color4F{1, 1, 1, 1}, .startColorVar = eng::Color4F{0, 0, 0, 0},
    .endColor = eng::Color4F{0, 1, 0.5f, 0.5f}, .endColorVar = eng::Color4F{1, 0.5f, 0.3f, 0.5f},
    .blendAdditive = true, .autoRemoveOnFinish = true, .scale = 2};
constexpr Point kCornerFireworksAt[] = {{112, 740}, {912, 740}};

// The ending's shower from the top middle, three systems in one place.
const eng::ParticleLook kEndingShower{
    .preset = eng::ParticlePreset::Explosion, .totalParticles = 250, .texture = "gfx/crystal.png", .duration = 9,
    .speed = 30, .angle = 400, .life = 1.3f, .lifeVar = 0.8f, .startSpin = 30, .startSpinVar = -100,
    .radialAccel = 150, .radialAccelVar = -150, .gravity = Point{0, -100}, .posVar = Point{-100, 30},
    .startColor = eng::Color4F{1, 1, 1, 1}, .startColorVar = eng::Color4F{0, 0, 0, 0},
    .endColor = eng::Color4F{0, 1, 0.5f, 0.5f}, .endColorVar = eng::Color4F{1, 0.5f, 0.3f, 0.5f},
    .blendAdditive = true, .autoRemoveOnFinish = true, .position = Point{512, 780}};
constexpr int kEndingShowers = 3;

// --- choreography ---

A beatJump(float height) { return jumpBy(0.28, 0, 0, height, 1); }

// The figure's hop 20 points left and back, 1.12 s.
A figureStep() {
    return seq({spawn({rotateTo(0.43, 0), jumpBy(0.56, -20, 0, 25, 1)}),
                spawn({rotateTo(0.43, 0), jumpBy(0.56, 20, 0, 25, 1)})});
}
constexpr double kBoundPause = 0.23;  // the ending's pause before the figure bounds out
// Seven jumps down and out of the screen, growing by 5 % each.
A bound() { return repeat(7, spawn({jumpBy(0.28, 0, -110, 20, 1), scaleBy(0.28, 1.05f)})); }

// X of an intro: a jump, a wait, or a jump then a wait.
A figureX(const IntroRow& r) {
    if (r.jumpTime <= 0) return delay(r.wait);
    A jump = jumpBy(r.jumpTime, 0, 0, r.jumpHeight, 1);
    return r.wait > 0 ? seq({jump, delay(r.wait)}) : jump;
}

// The lily pad and the swan's shadow dip and spring back.
A dip() { return seq({scaleTo(0.28, 0.75f), backOut(scaleTo(0.28, 1))}); }
// W: three wobbles (dx first), then a jump or a dip.
A wobble(float dx, A last) {
    return seq({yoyo(3, moveBy(0.56, dx, 0), moveBy(0.56, -dx, 0)), delay(0.28), last});
}
// X: out at one edge and in from the other (mirrored when flip).
A crossOver(float dx, Point from, bool flip) {
    std::vector<A> steps{moveBy(0.28, dx, 0), place(from)};
    if (flip) steps.push_back(flipX(true));
    steps.push_back(moveBy(0.28, dx, 0));
    return seq(steps);
}

// Sunflower sway: m is the sign of the verse frame times the side (+1 left, -1 right).
A swayStep(double t, float angle, float dx, bool drift) {
    return drift ? spawn({rotateBy(t, angle), moveBy(t, dx, 0)}) : rotateBy(t, angle);
}
A sunflowerSway(float amplitude, float m, bool drift) {
    return repeat(4, seq({swayStep(0.28, amplitude * m, 10 * m, drift), swayStep(0.56, -2 * amplitude * m, -20 * m, drift),
                          swayStep(0.28, amplitude * m, 10 * m, drift)}));
}
A sunflowerDrift(float m) { return repeat(4, seq({moveBy(0.28, 10 * m, 0), moveBy(0.56, -20 * m, 0), moveBy(0.28, 10 * m, 0)})); }

// Intro sunflowers. L(p, q, a, b): p sways of a, then q of b with a little jump.
A sunflowerLeaf(int p, int q, float a, float b) {
    return seq({yoyo(p, rotateBy(0.56, a), rotateBy(0.56, -a)),
                yoyo(q, spawn({beatJump(10), rotateBy(0.56, b)}), spawn({beatJump(10), rotateBy(0.56, -b)}))});
}
A sunflowerStem(int p, int q) {
    return seq({yoyo(p, scaleTo(0.56, 1, 0.75f), scaleTo(0.56, 1)),
                repeat(q, seq({spawn({beatJump(10), scaleTo(0.28, 1, 0.8f)}), scaleTo(0.28, 1, 1)}))});
}
A hoppingTurns(int q, float angle) {
    return repeat(q, spawn({seq({beatJump(10), delay(0.28)}), rotateBy(0.56, angle)}));
}
A sunflowerHead(int p, int q) { return seq({repeat(p, rotateBy(0.56, 50)), hoppingTurns(q, -50)}); }
A sunflowerHeadNodding() {
    return seq({repeat(5, spawn({seq({moveBy(0.56, 0, -20), moveBy(0.56, 0, 20)}), rotateBy(1.12, -100)})),
                hoppingTurns(7, 50)});
}
A sunflowerPot(int p, int q) {
    return seq({yoyo(p, scaleTo(0.56, 1, 0.75f), scaleTo(0.56, 0.75f, 1)), repeat(q, seq({beatJump(10), delay(0.28)})),
                scaleTo(0.56, 1)});
}
A sunflowerShadow(int p, int q) {
    return seq({yoyo(p, scaleTo(0.56, 0.7f), scaleTo(0.56, 1)), yoyo(q, scaleTo(0.28, 0.5f), scaleTo(0.28, 1))});
}

// Intro flowers, m = +1 for the left flower, -1 for the right.
A flowerHeadSwing(int times, float m) {
    return seq({rotateTo(0.5, -30 * m), yoyo(times, rotateTo(0.56, -30 * m), rotateTo(0.56, 30 * m)),
                rotateTo(0.28, -30 * m), rotateTo(0.28, 30 * m)});
}
A flowerHeadPulse(float m) {
    return seq({rotateTo(0.5, -30 * m),
                yoyo(7, spawn({scaleTo(0.56, 1.3f), rotateTo(0.56, -80 * m)}), spawn({scaleTo(0.56, 1), rotateTo(0.56, 50 * m)})),
                rotateTo(0.28, -50 * m), rotateTo(0.28, 50 * m)});
}
A leafSwing(int times, float m) { return yoyo(times, rotateBy(0.56, -20 * m), rotateBy(0.56, 20 * m)); }
A flowerLeafIntro(int times, float m) { return seq({leafSwing(times, m), delay(0.56), leafSwing(times, m)}); }
A flowerLeafPulse(float m) {
    return seq({leafSwing(4, m), delay(0.56), leafSwing(2, m), rotateBy(0.56, -20 * m), rotateBy(0.28, 20 * m),
                rotateBy(0.28, -20 * m), rotateBy(0.28, 20 * m)});
}

// Sky moves.
A bob() {
    return seq({yoyo(2, jumpBy(0.56, 10, 0, -10, 1), jumpBy(0.56, -10, 0, 10, 1)),
                yoyo(2, moveBy(0.56, 0, -25), moveBy(0.56, 0, 25))});
}
A drift(Point d) { return seq({moveBy(2.24, d), moveBy(2.24, -d.x, -d.y)}); }
A spin(A motion) { return spawn({repeat(8, rotateBy(0.56, 45)), motion}); }

}  // namespace

// --- build and first state ---

Song::Lagu5HeadShouldersKnessAndToes() : SongOf(songInfo(5)) {}

void Song::buildCast() {
    addCast(kCast, cast_);
    for (Row r : kLyricAddingOrder) {
        rows_[r] = addLyricLine(kLyrics[r].stem, kLyricZ);
        addLyricBar(rows_[r], kLyricZ);
    }
}

void Song::startState() {
    applyStart(kCast, cast_);
    hideLines(rows_);
}

A Song::timeline() { return timelineOf<Song>(kTimeline); }

void Song::placeAsBuilt(Cast first, Cast last) {
    for (int c = first; c <= last; ++c) at(Cast(c))->setPosition(kCast[c].position);
}

// --- picture switches ---

void Song::outFrame1() {
    for (Cast c : kPicture1Faded) at(c)->runAction(fadeOut(0.2));
}

void Song::inFrame2() {
    placeAsBuilt(background2, sky);  // the clouds keep scrolling where they are
    placeAsBuilt(balloon, bush2Right);
    for (Cast c : kPicture2Faded) at(c)->runAction(fadeIn(0.2));
}

void Song::outFrame2() {
    for (Cast c : kPicture2Faded) at(c)->runAction(fadeOut(0.2));
    at(eyes)->runAction(fadeOut(0.2));
}

// The frog, the swan and their pad and shadow keep the sides the verses gave them.
void Song::inFrame1() {
    for (Cast c : kSunflowerLeaves) at(c)->setRotation(0);
    for (const LyricLine& line : rows_) {
        line.plain->setPosition(kLyricPlace);
        line.bar->setPosition(kLyricPlace);
    }
    placeAsBuilt(background1, idleFigure);
    for (Cast c : kPoses) at(c)->setPosition(kPosePlace);
    placeAsBuilt(bush1Left, bush1Right);
    for (Cast c : kPicture1Faded) at(c)->runAction(fadeIn(0.2));
}

// --- intros and ending ---

void Song::frameIntro1() {
    playMusic();
    // The band of clouds drifts for the rest of the song, on either picture.
    for (const auto& c : kClouds) driftCloudPair(at(c.leading), at(c.trailing), c.period);
    intro(kIntros[0], false);
}

void Song::frameIntro2() { intro(kIntros[1], false); }

void Song::frameIntro3() {
    intro(kIntros[2], false);
    particleFrame3();
}

void Song::frameIntro4() { intro(kIntros[3], false); }

void Song::frameEnding() {
    intro(kEnding, true);
    particle1();
    particleFrame4();
}

// Actions that a frame starts begin on the frame's tick, up to one frame after its time in the
// table. The ending gives that back in its pause before the figure bounds out, so that the end
// screen opens at its time and not up to two frames later.
void Song::intro(const IntroRow& r, bool ending) {
    const double catchUp = ending ? std::min(timelineLateness(stepTime<Song>(kTimeline, &Song::frameEnding)), kBoundPause) : 0;
    std::vector<A> dance{show(), repeat(r.hops, figureStep()), spawn({rotateTo(0.13, 0), moveBy(0.23, -20, 0)}),
                         moveBy(r.a, 20, 0), moveBy(r.a, -10, 0), figureX(r),
                         spawn({scaleTo(0.3, 1), jumpBy(0.3, 0, r.rise, 50, 1)})};
    if (ending) {
        dance.insert(dance.end(), {delay(kBoundPause - catchUp), bound(), call([this] { vfinish(); })});
    } else {
        dance.push_back(hide());
    }
    at(idleFigure)->runAction(after(r.lead, seq(dance)));

    std::vector<A> shadow{yoyo(r.hops, moveBy(0.56, -20, 0), moveBy(0.56, 20, 0)), moveBy(0.26, -20, 0),
                          moveBy(r.b, 20, 0), moveBy(r.c, -10, 0), delay(r.e), scaleTo(r.f, 0.8f), scaleTo(r.f, 1)};
    if (ending) shadow.insert(shadow.end(), {delay(kBoundPause - catchUp), bound()});
    at(figureShadow)->runAction(after(r.lead, seq(shadow)));

    if (r.pond == Pond::FishInTurn) {
        fishLeaps(r.fishLeaps, false, 0.18);
    } else {
        // The frog hops on the beat, the swan on the off-beat.
        const bool hopsLong = r.pond == Pond::HopsLong;
        const int n = hopsLong ? 8 : 3;
        const double lead = hopsLong ? 0 : 0.56, wait = hopsLong ? 0.28 : 0.56, shadowWait = hopsLong ? 0.58 : 0.56;
        const float last = hopsLong ? 25 : 30;
        at(frog)->runAction(after(lead, seq({repeat(n, seq({jumpBy(0.56, 0, 0, 20, 1), delay(0.56)})), delay(wait),
                                             jumpBy(0.5, 0, 0, last, 1)})));
        at(swan)->runAction(after(lead, seq({repeat(n, seq({delay(0.56), jumpBy(0.56, 0, 0, 15, 1)})), delay(wait),
                                             jumpBy(0.5, 0, 0, last, 1)})));
        at(swanShadow)->runAction(after(lead, seq({repeat(n, seq({delay(0.56), scaleTo(0.28, 0.75f), scaleTo(0.28, 1)})),
                                                   delay(shadowWait), scaleTo(0.25, 0.6f), scaleTo(0.25, 1)})));
    }

    for (float m : {1.0f, -1.0f}) {
        const bool left = m > 0;
        eng::Sprite* head = at(left ? flowerHeadLeft : flowerHeadRight);
        eng::Sprite* leaves[] = {at(left ? flowerLeaf1Left : flowerLeaf1Right), at(left ? flowerLeaf2Left : flowerLeaf2Right)};
        switch (r.flowers) {
            case Flowers::Long:
            case Flowers::Short: {
                const bool isLong = r.flowers == Flowers::Long;
                head->runAction(flowerHeadSwing(isLong ? 7 : 3, m));
                for (eng::Sprite* leaf : leaves) leaf->runAction(flowerLeafIntro(isLong ? 4 : 2, m));
                break;
            }
            case Flowers::Pulse:
                head->runAction(flowerHeadPulse(m));
                for (eng::Sprite* leaf : leaves) leaf->runAction(flowerLeafPulse(m));
                break;
        }
    }

    const bool L = r.longSunflowers;
    for (Cast c : {sunflowerStemLeft, sunflowerStemRight}) at(c)->runAction(L ? sunflowerStem(5, 6) : sunflowerStem(3, 4));
    at(sunflowerHeadLeft)->runAction(L ? sunflowerHead(10, 7) : sunflowerHead(4, 4));
    at(sunflowerHeadRight)->runAction(L ? sunflowerHeadNodding() : sunflowerHead(4, 4));
    at(sunflowerLeaf1Left)->runAction(L ? sunflowerLeaf(5, 3, -40, -40) : sunflowerLeaf(2, 2, 40, -40));
    at(sunflowerLeaf1Right)->runAction(L ? sunflowerLeaf(5, 3, -40, -40) : sunflowerLeaf(2, 2, 40, -40));
    at(sunflowerLeaf2Left)->runAction(L ? sunflowerLeaf(5, 3, 40, 40) : sunflowerLeaf(2, 2, -40, 40));
    at(sunflowerLeaf2Right)->runAction(L ? sunflowerLeaf(5, 3, 40, 40) : sunflowerLeaf(2, 2, 40, 40));
    for (Cast c : {sunflowerPotLeft, sunflowerPotRight}) at(c)->runAction(L ? sunflowerPot(5, 5) : sunflowerPot(2, 4));
    for (Cast c : {sunflowerShadowLeft, sunflowerShadowRight})
        at(c)->runAction(L ? sunflowerShadow(5, 5) : sunflowerShadow(2, 4));
}

// --- flower swaps and fish ---

void Song::bunga1() { flowerSwap(1); }
void Song::bunga2() { flowerSwap(2); }

// From verse 3 the frog and the swan are two fish, hidden between their leaps.
void Song::bunga3() {
    flowerSwap(3);
    for (Cast c : {lilyPad, swanShadow, frog, swan}) at(c)->setVisible(false);
    at(frog)->setPicture(picture("Ikan1.png"));
    at(frog)->setRotation(90);
    at(frog)->setPosition(at(frog)->positionX() + 20, at(frog)->positionY());
    at(swan)->setPicture(picture("Ikan2.png"));
    at(swan)->setRotation(-90);
    at(swan)->setPosition(at(swan)->positionX() - 20, at(swan)->positionY());
    at(swan)->setFlipX(true);
}

// Each fish shows the other's picture until its first leap gives its own back.
void Song::bunga4() {
    flowerSwap(4);
    for (Cast c : {frog, swan}) at(c)->setVisible(false);
    at(frog)->setPicture(picture("Ikan2.png"));
    at(frog)->setRotation(90);
    at(frog)->setPosition(at(frog)->positionX() + 20, at(frog)->positionY());
    at(swan)->setPicture(picture("Ikan1.png"));
    at(swan)->setRotation(-90);
    at(swan)->setPosition(at(swan)->positionX() - 20, at(swan)->positionY());
    at(swan)->setFlipX(true);
}

void Song::flowerSwap(int n) {
    const std::string head = picture(formatName("Scene1BungaKepala%d.png", n));
    for (Cast c : {flowerHeadLeft, flowerHeadRight}) {
        at(c)->setPicture(head);
        at(c)->runAction(seq({scaleTo(0.15, 0.75f), delay(0.15), backOut(scaleTo(0.15, 1))}));
    }
}

void Song::ikan1() { at(frog)->setPicture(picture("Ikan1.png")); }

void Song::ikan2() {
    at(swan)->setPicture(picture("Ikan2.png"));
    at(swan)->setFlipX(true);  // after the picture, which clears it
}

// The frog sprite leaps 30 points left, the swan sprite 30 right, each landing in a splash.
// In turn the swan leaps first and the frog 0.56 s later; together both after 0.56 s.
void Song::fishLeaps(int leaps, bool together, double frameTime) {
    const std::string sheet = picture("CipratanAirAni.png");
    std::vector<eng::SpriteFrame*> splash;
    for (const eng::Rect& r : kSplashFrames) splash.push_back(eng::SpriteFrame::create(sheet, r));

    at(frog)->runAction(repeat(leaps, seq({delay(0.56), show(), spawn({jumpBy(0.56, -30, 0, 50, 1), rotateTo(0.56, -90)}),
                                           spawn({animate(splash, frameTime), rotateTo(0, 0)}), hide(),
                                           call(this, &Song::ikan1), moveBy(0, 30, 0)})));
    std::vector<A> swanLeap{show(), spawn({jumpBy(0.56, 30, 0, 50, 1), rotateTo(0.56, 90)}),
                            spawn({animate(splash, frameTime), rotateTo(0, 0)}), hide(), call(this, &Song::ikan2),
                            moveBy(0, -30, 0)};
    if (together)
        swanLeap.insert(swanLeap.begin(), delay(0.56));
    else
        swanLeap.push_back(delay(0.56));
    at(swan)->runAction(repeat(leaps, seq(swanLeap)));
}

// --- pond frames ---

void Song::frameA1() { pondFrame(kPondFrames[0]); }
void Song::frameA1Add1() { pondFrame(kPondFrames[1]); }
void Song::frameA1Add2() { pondFrame(kPondFrames[2]); }
void Song::frameA2() { pondFrame(kPondFrames[3]); }
void Song::frameA2Add1() { pondFrame(kPondFrames[4]); }
void Song::frameA2Add2() { pondFrame(kPondFrames[5]); }

void Song::frameA3() {
    pondFrame(kPondFrames[6]);
    particleFrame3Add();
    particleFrame3();
}

void Song::frameA3Add1() { pondFrame(kPondFrames[7]); }

void Song::frameA3Add2() {
    pondFrame(kPondFrames[8]);
    particleFrame3();
}

void Song::frameA4() {
    pondFrame(kPondFrames[9]);
    particleNjajal();
    particleFrame4();
}

void Song::frameA4Add1() { pondFrame(kPondFrames[10]); }

void Song::frameA4Add2() {
    pondFrame(kPondFrames[11]);
    particleFrame4();
}

void Song::pondFrame(const PondRow& r) {
    showLineInOne(rows_[row1A], kLyrics[row1A].timing);
    showLineInOne(rows_[row1B], kLyrics[row1B].timing);

    // One pose at a time: head, shoulders, knees, toes, knees, toes.
    at(poseHead)->runAction(seq({show(), delay(1.25), hide()}));
    at(poseShoulder)->runAction(seq({delay(1.25), show(), delay(0.5), hide()}));
    at(poseKnees)->runAction(seq({delay(1.75), show(), delay(0.5), hide(), delay(0.5), show(), delay(r.k), hide()}));
    at(poseToes)->runAction(seq({delay(2.25), show(), delay(0.5), hide(), delay(r.k), show(), delay(r.t), hide()}));

    for (float side : {1.0f, -1.0f}) {
        const bool left = side > 0;
        const float m = r.sunflowers * side;
        for (Cast c : {left ? sunflowerLeaf1Left : sunflowerLeaf1Right, left ? sunflowerLeaf2Left : sunflowerLeaf2Right})
            at(c)->runAction(sunflowerSway(20, m, r.drift));
        at(left ? sunflowerHeadLeft : sunflowerHeadRight)->runAction(sunflowerSway(30, m, r.drift));
        if (r.drift)
            for (Cast c : {left ? sunflowerStemLeft : sunflowerStemRight, left ? sunflowerPotLeft : sunflowerPotRight})
                at(c)->runAction(sunflowerDrift(m));

        const float n = r.flowers * side;
        at(left ? flowerHeadLeft : flowerHeadRight)
            ->runAction(repeat(4, spawn({rotateBy(1.12, -160 * n), seq({moveBy(0.56, 0, 10 * n), moveBy(0.56, 0, -10 * n)})})));
        at(left ? flowerLeaf1Left : flowerLeaf1Right)->runAction(yoyo(4, rotateBy(0.56, 30 * n), rotateBy(0.56, -30 * n)));
        at(left ? flowerLeaf2Left : flowerLeaf2Right)->runAction(yoyo(4, rotateBy(0.56, -30 * n), rotateBy(0.56, 30 * n)));
    }

    switch (r.pond) {
        case PondMove::Wobble:
        case PondMove::SwapSides: {
            // In verse 2 the frog and pad leave left and come in on the right, the swan and its
            // shadow the other way, the swan mirrored.
            const bool swap = r.pond == PondMove::SwapSides;
            auto withSwap = [swap](A crossing, A w) { return swap ? seq({crossing, w}) : w; };
            at(frog)->runAction(withSwap(crossOver(-100, {1082, 156}, false), wobble(-10, jumpBy(0.56, 0, 0, 30, 1))));
            at(lilyPad)->runAction(withSwap(crossOver(-100, {1082, 143}, false), wobble(-10, dip())));
            at(swan)->runAction(withSwap(crossOver(100, {-46, 168}, true), wobble(10, jumpBy(0.56, 0, 0, 30, 1))));
            at(swanShadow)->runAction(withSwap(crossOver(100, {-46, 148}, false), wobble(10, dip())));
            break;
        }
        case PondMove::FishInTurn:
        case PondMove::FishTogether:
            fishLeaps(r.leaps, r.pond == PondMove::FishTogether, r.splash);
            break;
    }
}

// --- sky frames ---

void Song::frameB1() {
    outFrame1();
    inFrame2();
    skyFrame(kSkyFrames[0]);
}

void Song::frameB2() {
    outFrame1();
    inFrame2();
    skyFrame(kSkyFrames[1]);
}

void Song::frameB3() {
    outFrame1();
    inFrame2();
    skyFrame(kSkyFrames[2]);
}

void Song::frameB4() {
    outFrame1();
    inFrame2();
    particleFrame4Add();
    skyFrame(kSkyFrames[3]);
}

void Song::skyFrame(const SkyRow& r) {
    showLineInOne(rows_[row2A], kLyrics[row2A].timing);
    // The eyes rise into the middle, then wait below again, transparent but visible.
    at(eyes)->runAction(seq({spawn({fadeIn(0.2), sineOut(moveBy(0.8, 0, 700))}), delay(0.8), hide(), moveBy(0, 0, -700),
                             fadeOut(0), show()}));
    at(ear)->runAction(seq({delay(1.6), show(), delay(1.05), hide()}));

    if (r.swapBalloonAndSun) {
        at(balloon)->setPosition(kCast[sunHead].position);
        for (Cast c : {sunHead, sunRays}) {
            at(c)->setPosition(kCast[balloon].position);
            at(c)->setScale(kSmallSun);
        }
    }
    at(balloon)->runAction(r.balloon == BalloonMove::Bob ? bob() : seq({moveBy(2.24, 150, 20), moveBy(2.24, -150, -20)}));
    const bool drifts = r.sun == SunMove::Drift;
    at(sunHead)->runAction(drifts ? drift(r.drift) : bob());
    at(sunRays)->runAction(spin(drifts ? drift(r.drift) : bob()));
    for (int i = 0; i < 4; ++i)
        if (r.appleFalls[i] != kStays)
            at(Cast(apple1 + i))->runAction(after(r.appleFalls[i], sineIn(moveBy(0.56, 0, -500))));
}

void Song::frameB1Add() { skyFollowUp(); }
void Song::frameB2Add() { skyFollowUp(); }
void Song::frameB3Add() { skyFollowUp(); }
void Song::frameB4Add() { skyFollowUp(); }

// The nose is made opaque again after it fades, for its next showing.
void Song::skyFollowUp() {
    showLineInOne(rows_[row2B], kLyrics[row2B].timing);
    at(mouth)->runAction(seq({delay(0.5), show(), delay(1), hide()}));
    at(nose)->runAction(seq({delay(1.5), show(), delay(1), fadeOut(0.2), hide(), fadeIn(0)}));
}

// --- particles ---

// A burst on each flower head, which is then raised over it (and over both pictures).
void Song::flowerBursts(float duration) {
    for (Cast head : {flowerHeadLeft, flowerHeadRight}) {
        eng::ParticleLook look = kCrystalBurst;
        look.duration = duration;
        look.startSpin = head == flowerHeadLeft ? 720.0f : -720.0f;
        look.position = at(head)->position();
        addChild(eng::makeParticles(look), 0);
        at(head)->setZOrder(1);
    }
}

void Song::particleFrame3() { flowerBursts(kFlowerBurstTime); }
void Song::particleFrame4() { flowerBursts(kFlowerBurstTime); }
void Song::particleFrameEnding() { flowerBursts(kSkyBurstTime); }

// Bursts on the sun and the balloon that travel with them through frameB4.
void Song::particleFrame4Add() {
    eng::ParticleLook look = kCrystalBurst;
    look.duration = kSkyBurstTime;
    look.startSpin = 720;
    look.position = at(sunHead)->position();
    eng::ParticleSystem* sunBurst = eng::makeParticles(look);
    addChild(sunBurst, 0);
    at(sunHead)->setZOrder(1);
    at(sunRays)->setZOrder(1);
    look.startSpin = -720;
    look.position = at(balloon)->position();
    eng::ParticleSystem* balloonBurst = eng::makeParticles(look);
    addChild(balloonBurst, 0);
    at(balloon)->setZOrder(1);
    balloonBurst->runAction(bob());
    sunBurst->runAction(drift(kSkyFrames[3].drift));
}

void Song::particleFrame3Add() {
    for (float x : kCrystalFallX) {
        eng::ParticleLook look = kCrystalFall;
        look.position = Point{x, kCrystalFallY};
        addChild(eng::makeParticles(look), 0);
    }
}

void Song::particleNjajal() {
    for (Point p : kCornerFireworksAt) {
        eng::ParticleLook look = kCornerFireworks;
        look.position = p;
        addChild(eng::makeParticles(look), 0);
    }
}

void Song::particle1() {
    for (int i = 0; i < kEndingShowers; ++i) addChild(eng::makeParticles(kEndingShower), 0);
}
