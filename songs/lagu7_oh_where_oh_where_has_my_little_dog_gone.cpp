#include "songs/lagu7_oh_where_oh_where_has_my_little_dog_gone.hpp"

#include "songs/song_moves.hpp"

#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "engine/particles/particle_look.hpp"
#include "engine/render/texture.hpp"

using namespace eng::act;
using eng::Point;
using Song = Lagu7OhWhereOhWhereHasMyLittleDogGone;

namespace {

using Row = CastRow<Song::Cast>;

constexpr Point kLeftLeaf{1, 0}, kRightLeaf{0, 0};  // the leaves hang from the stem's sides
constexpr Point kStanding{0.5f, 0};                 // trees and heads rest on their bottom edge

// clang-format off
constexpr Row kCast[] = {
    // the base background, never faded, and picture 1's scenery
    {.member = Song::Base, .picture = "Scene1Background1.png", .position = eng::kDesignCentre},
    {.member = Song::Pic1Background, .picture = "Scene1Background1.png", .position = eng::kDesignCentre},
    {.member = Song::Pic1Ground, .picture = "Scene1Background2.png", .position = {512, 160}},
    {.member = Song::Pic1BoyShadow, .picture = "Scene1TobiLumBayangan.png", .position = {485, 193}},
    {.member = Song::Pic1Windmill, .picture = "Scene1Kincir.png", .position = {176, 311}},
    {.member = Song::Pic1Sky, .picture = "Scene1Langit.png", .position = {512, 533}},
    {.member = Song::Pic1SunFace, .picture = "Scene1MatahariKepala2.png", .position = {204, 571}},
    {.member = Song::Pic1SunRays, .picture = "Scene1MatahariPutar.png", .position = {204, 571}},
    {.member = Song::Flower1Stem, .picture = "Scene1BungaTangkai.png", .position = {95, 109}},
    {.member = Song::Flower1LeftLeaf, .picture = "Scene1BungaDaun1.png", .position = {98, 96}, .anchor = kLeftLeaf},
    {.member = Song::Flower1RightLeaf, .picture = "Scene1BungaDaun2.png", .position = {94, 88}, .anchor = kRightLeaf},
    {.member = Song::Flower1Head, .picture = "Scene1BungaKepala.png", .position = {101, 147}},
    {.member = Song::Flower2Stem, .picture = "Scene1BungaTangkai.png", .position = {949, 49}},
    {.member = Song::Flower2LeftLeaf, .picture = "Scene1BungaDaun1.png", .position = {952, 36}, .anchor = kLeftLeaf},
    {.member = Song::Flower2RightLeaf, .picture = "Scene1BungaDaun2.png", .position = {948, 28}, .anchor = kRightLeaf},
    {.member = Song::Flower2Head, .picture = "Scene1BungaKepala2.png", .position = {956, 88}},
    // cut to its first cell and turned 21 degrees by the build
    {.member = Song::RunningDog, .picture = "AnimasiDog.png", .position = {1150, 113}},
    {.member = Song::Pic1DogTail, .picture = "Scene1DogEkor.png", .position = {943, 176}, .anchor = {0, 0}},

    // picture 2's scenery
    {.member = Song::Pic2Background, .picture = "Scene2Background1.png", .position = eng::kDesignCentre},
    {.member = Song::Pic2Middle, .picture = "Scene2Background2.png", .position = {491, 342}},
    {.member = Song::Tree1, .picture = "Scene2Pohon1.png", .position = {56, 209}, .anchor = kStanding},
    {.member = Song::Tree2, .picture = "Scene2Pohon2.png", .position = {117, 224}, .anchor = kStanding},
    {.member = Song::Tree3, .picture = "Scene2Pohon3.png", .position = {810, 255}, .anchor = kStanding},
    {.member = Song::Tree4, .picture = "Scene2Pohon4.png", .position = {841, 256}, .anchor = kStanding},
    {.member = Song::Tree5, .picture = "Scene2Pohon5.png", .position = {1008, 216}, .anchor = kStanding},
    {.member = Song::Pic2Foreground, .picture = "Scene2Background3.png", .position = {512, 134}},
    {.member = Song::Pic2Sky, .picture = "Scene2Langit.png", .position = {512, 590}},
    {.member = Song::Smoke, .picture = "Scene2Asap.png", .position = {897, 410}},
    {.member = Song::Kite, .picture = "Scene2Layangan.png", .position = {150, 388}, .anchor = {1, 0}},
    {.member = Song::House, .picture = "Scene2Rumah.png", .position = {924, 319}},
    // cut to the sheet's top-left cell by the build
    {.member = Song::Butterfly, .picture = "Scene2AnimasiKupu.png", .position = {950, 85}},
    {.member = Song::Flower3Stem, .picture = "Scene1BungaTangkai.png", .position = {165, 189}},
    {.member = Song::Flower3LeftLeaf, .picture = "Scene1BungaDaun1.png", .position = {168, 176}, .anchor = kLeftLeaf},
    {.member = Song::Flower3RightLeaf, .picture = "Scene1BungaDaun2.png", .position = {164, 168}, .anchor = kRightLeaf},
    {.member = Song::Flower3Head, .picture = "Scene1BungaKepala.png", .position = {171, 227}},
    {.member = Song::Flower4Stem, .picture = "Scene1BungaTangkai.png", .position = {815, 179}},
    {.member = Song::Flower4LeftLeaf, .picture = "Scene1BungaDaun1.png", .position = {818, 166}, .anchor = kLeftLeaf},
    {.member = Song::Flower4RightLeaf, .picture = "Scene1BungaDaun2.png", .position = {814, 158}, .anchor = kRightLeaf},
    {.member = Song::Flower4Head, .picture = "Scene1BungaKepala.png", .position = {821, 217}},
    {.member = Song::Beetle, .picture = "Scene2Kumbang1.png", .position = {90, 100}},

    // picture 3's back and the clouds
    {.member = Song::Pic3Background, .picture = "Scene3Background.png", .position = eng::kDesignCentre},
    {.member = Song::Pic3Sky, .picture = "Scene3Langit.png", .position = {512, 572}},
    {.member = Song::Pic3DogShadow, .picture = "Scene3DogBayangan.png", .position = {641, 174}},
    {.member = Song::Pic3BoyShadow, .picture = "Scene3TobiLumBayangan.png", .position = {373, 213}},
    {.member = Song::CloudA1, .picture = "Scene1Awan.png", .position = {82, 585}},
    {.member = Song::CloudB1, .picture = "Scene1Awan.png", .position = {-512, 650}, .scale = 0.8f},
    {.member = Song::CloudA2, .picture = "Scene1Awan.png", .position = {262, 700}},
    {.member = Song::CloudB2, .picture = "Scene1Awan.png", .position = {-942, 485}},
    {.member = Song::CloudA3, .picture = "Scene1Awan.png", .position = {512, 640}, .scale = 0.8f},
    {.member = Song::CloudB3, .picture = "Scene1Awan.png", .position = {-762, 700}},
    {.member = Song::CloudA4, .picture = "Scene1Awan.png", .position = {942, 555}, .scale = 0.8f},
    {.member = Song::CloudB4, .picture = "Scene1Awan.png", .position = {-82, 555}, .scale = 0.8f},

    // picture 1's boy, and its dog
    {.member = Song::BoyRightHand, .picture = "Scene1TobiLumTanganKanan.png", .position = {467, 342}, .anchor = {1, 1}},
    {.member = Song::BoyLeftHand, .picture = "Scene1TobiLumTanganKiri.png", .position = {498, 342}, .anchor = {0, 1}},
    {.member = Song::Pic1DogBody, .picture = "Scene1DogBadan.png", .position = {907, 171}},
    {.member = Song::Pic1DogHead, .picture = "Scene1DogKepala.png", .position = {884, 217}},
    {.member = Song::BoyBody, .picture = "Scene1TobiLumBadan.png", .position = {482, 267}},
    {.member = Song::BoyHead, .picture = "Scene1TobiLumKepala.png", .position = {482, 339}, .anchor = kStanding},
    {.member = Song::Question, .picture = "Scene1Tanya.png", .position = {367, 549}},

    // picture 2's dog
    {.member = Song::DogTail, .picture = "Scene2Ekor.png", .position = {645, 366}, .anchor = {0, 0}},
    {.member = Song::DogShadow, .picture = "Scene2DogBayangan.png", .position = {508, 193}},
    {.member = Song::DogRightHindLeg, .picture = "Scene2DogKakiBelakangKanan.png", .position = {512, 357}, .anchor = {0, 1}},
    {.member = Song::DogRightFrontLeg, .picture = "Scene2DogKakiDepanKanan.png", .position = {389, 320}, .anchor = {0, 1}},
    {.member = Song::DogBody, .picture = "Scene2DogBadan.png", .position = {545, 328}},
    {.member = Song::DogHead, .picture = "Scene2DogKepala.png", .position = {376, 424}},
    {.member = Song::DogLeftHindLeg, .picture = "Scene2DogKakiBelakangKiri.png", .position = {585, 355}, .anchor = {0, 1}},
    {.member = Song::DogLeftFrontLeg, .picture = "Scene2DogKakiDepanKiri.png", .position = {463, 318}, .anchor = {0, 1}},
    {.member = Song::DogTongue, .picture = "Scene2DogLidah.png", .position = {380, 286}},
    {.member = Song::DogMouth, .picture = "Scene2DogMulut.png", .position = {381, 372}},
    {.member = Song::DogRightEar, .picture = "Scene2DogTelingaKanan.png", .position = {344, 486}, .anchor = {1, 0}},
    {.member = Song::DogLeftEar, .picture = "Scene2DogTelingaKiri.png", .position = {420, 484}, .anchor = {0, 0}},

    // picture 3's cast
    {.member = Song::Pic3DogTail, .picture = "Scene3DogEkor.png", .position = {698, 246}, .anchor = {0, 0}},
    {.member = Song::Pic3DogBody, .picture = "Scene3DogBadan.png", .position = {655, 224}},
    {.member = Song::Pic3DogHead, .picture = "Scene3DogKepala.png", .position = {583, 275}},
    {.member = Song::Pic3SunFace, .picture = "Scene3MatahariKepala.png", .position = {844, 596}},
    {.member = Song::Pic3SunRays, .picture = "Scene3MatahariPutar.png", .position = {844, 596}},
    {.member = Song::Pic3BoyUpperArm, .picture = "Scene3TobiLumTanganKanan2.png", .position = {355, 370}, .anchor = {1, 0}},
    {.member = Song::Pic3BoyLeftHand, .picture = "Scene3TobiLumTanganKiri.png", .position = {390, 408}, .anchor = {0, 1}},
    {.member = Song::Pic3BoyBody, .picture = "Scene3TobiLumBadan.png", .position = {374, 311}},
    {.member = Song::Pic3BoyHead, .picture = "Scene3TobiLumKepala.png", .position = {397, 395}, .anchor = kStanding},
    {.member = Song::Pic3BoyWavingHand, .picture = "Scene3TobiLumTanganKanan1.png", .position = {301, 413}, .anchor = {1, 0}},
    {.member = Song::Pic3Windmill, .picture = "Scene3Kincir.png", .position = {165, 367}},
    {.member = Song::Pic3Tree1, .picture = "Scene3Pohon1.png", .position = {263, 245}, .anchor = kStanding},
    {.member = Song::Pic3Tree2, .picture = "Scene3Pohon2.png", .position = {798, 236}, .anchor = kStanding},
    {.member = Song::Flower5Stem, .picture = "Scene1BungaTangkai.png", .position = {95, 109}},
    {.member = Song::Flower5LeftLeaf, .picture = "Scene1BungaDaun1.png", .position = {98, 96}, .anchor = kLeftLeaf},
    {.member = Song::Flower5RightLeaf, .picture = "Scene1BungaDaun2.png", .position = {94, 88}, .anchor = kRightLeaf},
    {.member = Song::Flower5Head, .picture = "Scene1BungaKepala.png", .position = {101, 147}},
};
// clang-format on

// What each cross-fade fades in or out. The base background, the clouds, the running dog, the
// question mark, the smoke and the lyrics belong to none of them.
// clang-format off
constexpr Song::Cast kPicture1[] = {
    Song::Pic1Background, Song::Pic1Ground, Song::Pic1BoyShadow, Song::Pic1Windmill, Song::Pic1Sky,
    Song::Pic1SunFace, Song::Pic1SunRays,
    Song::Flower1Stem, Song::Flower1LeftLeaf, Song::Flower1RightLeaf, Song::Flower1Head,
    Song::Flower2Stem, Song::Flower2LeftLeaf, Song::Flower2RightLeaf, Song::Flower2Head,
    Song::Pic1DogTail, Song::Pic1DogBody, Song::Pic1DogHead,
    Song::BoyRightHand, Song::BoyLeftHand, Song::BoyHead, Song::BoyBody,
};
// clang-format on
// clang-format off
constexpr Song::Cast kPicture2[] = {
    Song::Butterfly, Song::Beetle, Song::Pic2Background, Song::Pic2Middle, Song::Pic2Foreground,
    Song::DogTail, Song::DogShadow, Song::DogRightHindLeg, Song::DogRightFrontLeg, Song::DogBody, Song::DogHead,
    Song::DogLeftHindLeg, Song::DogLeftFrontLeg, Song::DogTongue, Song::DogMouth, Song::DogRightEar, Song::DogLeftEar,
    Song::Pic2Sky, Song::Kite,
    Song::Tree1, Song::Tree2, Song::Tree3, Song::Tree4, Song::Tree5,
    Song::House,
    Song::Flower3Stem, Song::Flower3LeftLeaf, Song::Flower3RightLeaf, Song::Flower3Head,
    Song::Flower4Stem, Song::Flower4LeftLeaf, Song::Flower4RightLeaf, Song::Flower4Head,
};
// clang-format on
// clang-format off
constexpr Song::Cast kPicture3[] = {
    Song::Pic3Background, Song::Pic3Sky, Song::Pic3DogTail, Song::Pic3DogBody, Song::Pic3DogHead,
    Song::Pic3DogShadow, Song::Pic3BoyShadow, Song::Pic3SunFace, Song::Pic3SunRays, Song::Pic3BoyHead,
    Song::Pic3BoyUpperArm, Song::Pic3BoyLeftHand, Song::Pic3BoyWavingHand, Song::Pic3BoyBody,
    Song::Pic3Windmill, Song::Pic3Tree1, Song::Pic3Tree2,
    Song::Flower5Stem, Song::Flower5LeftLeaf, Song::Flower5RightLeaf, Song::Flower5Head,
};
// clang-format on

// stem, then s, hold, out, sweep
// clang-format off
constexpr LyricRow<> kPicture1Lyrics[] = {
    {"Scene1LirikA", {0, 1.7, 0.2, {1.7}}},
    {"Scene1LirikB", {1.9, 2.3, 0.2, {2.2}}},
    {"Scene1LirikC", {4.4, 3.9, 0.2, {3.5}}},
};
// clang-format on
// clang-format off
constexpr LyricRow<> kPicture2Lyrics[] = {
    {"Scene2LirikA", {0, 2.2, 0.2, {2.2}}},
    {"Scene2LirikB", {2.4, 2.3, 0.2, {2.2}}},
    {"Scene2LirikC", {4.9, 3.9, 0.2, {3.5}}},
};
// clang-format on

// clang-format off
constexpr TimelineStep<Song> kTimeline[] = {
    {&Song::PartikelOpening, 3},
    {&Song::frameIntro, 18.5},
    {&Song::frame1, 8.8},
    {&Song::frame2, 9.4},
    {&Song::frameTengah, 9.4},
    {&Song::frame1_add1, 8.8},
    {&Song::frame2_add1, 9.4},
    {&Song::frame1_add2, 8.8},
    {&Song::frame2_add2, 9.5},
    {&Song::frameEnd, 6.3},
    {&Song::vfinish, 0},
};
// clang-format on

// The running dog's sheet: four 150 x 110 poses, two by two, 0.15 s each.
constexpr eng::Rect kDogPoses[] = {{0, 0, 150, 110}, {150, 0, 150, 110}, {0, 110, 150, 110}, {150, 110, 150, 110}};
constexpr double kDogPoseTime = 0.15;
// The butterfly's sheets (by getAnimate's index) and the two 77 x 77 cells its wings use.
constexpr const char* kButterflySheets[] = {"Scene2AnimasiKupu.png", "Scene2AnimasiKupu3.png", "Scene2AnimasiKupu2.png"};
constexpr eng::Rect kWingsOpen{0, 0, 77, 77}, kWingsShut{77, 77, 77, 77};
constexpr double kWingTime = 0.27;

constexpr Point kChimney{897, 410};
// clang-format off
constexpr CloudPair<Song::Cast> kClouds[] = {
    {.leading = Song::CloudA1, .trailing = Song::CloudB1, .period = 14},
    {.leading = Song::CloudA2, .trailing = Song::CloudB2, .period = 15.5},
    {.leading = Song::CloudA3, .trailing = Song::CloudB3, .period = 17},
    {.leading = Song::CloudA4, .trailing = Song::CloudB4, .period = 16.5},
};
// clang-format on

// The flower bursts at the heads: picture 1's keep the preset's colours.
constexpr eng::ParticleLook headBurst(float spin, std::optional<eng::Color4F> colour = std::nullopt) {
    return {.preset = eng::ParticlePreset::Explosion, .texture = "gfx/crystal.png", .duration = 8, .speed = 50,
            .angle = 270, .life = 0.3f, .startSpin = spin, .startColor = colour, .blendAdditive = true,
            .autoRemoveOnFinish = true};
}
const eng::ParticleLook kPicture1Burst = headBurst(720);
const eng::ParticleLook kFlower3Burst = headBurst(-720, eng::Color4F{0.2f, 0.3f, 0.8f, 1});
const eng::ParticleLook kFlower4Burst = headBurst(-720, eng::Color4F{0.5f, 0.5f, 0.5f, 1});

// The white crystals that fall in from above the top edge.
constexpr eng::ParticleLook crystalRain(int particles, Point at) {
    return {.preset = eng::ParticlePreset::Explosion, .totalParticles = particles, .texture = "gfx/crystal.png",
            .duration = 8, .speed = 120, .angle = 260, .life = 1, .lifeVar = 1, .startSpin = 360,
            .startColor = eng::Color4F{1, 1, 1, 1}, .startColorVar = eng::Color4F{0, 0, 0, 0},
            .endColor = eng::Color4F{1, 1, 1, 1}, .endColorVar = eng::Color4F{0, 0, 0, 0}, .blendAdditive = true,
            .autoRemoveOnFinish = true, .position = at};
}
constexpr Point kRainFrom[] = {{150, 800}, {300, 800}, {450, 800}, {600, 800}, {750, 800}, {900, 800}};

// --- choreography: n times there and back ---
A bob(double t, int n, float dy) { return yoyo(n, moveBy(t, 0, -dy), moveBy(t, 0, dy)); }  // down first
A sway(double t, int n, float dx) { return yoyo(n, moveBy(t, dx, 0), moveBy(t, -dx, 0)); }
A swing(double t, int n, float a) { return yoyo(n, rotateBy(t, a), rotateBy(t, -a)); }
A pulse(double t, int n, float s) { return yoyo(n, scaleTo(t, s), scaleTo(t, 1)); }
// Hops in place: each on the beat (then a rest) or after the rest.
A hops(int n, double t, float height, bool offBeat) {
    A hop = jumpBy(t, 0, 0, height, 1);
    return repeat(n, offBeat ? seq({delay(t), hop}) : seq({hop, delay(t)}));
}
// Picture 3's waving hand: down and out with a turn, and back.
A wave(double t, int n) {
    return yoyo(n, spawn({moveBy(t, -14, -15), rotateBy(t, 10)}), spawn({moveBy(t, 14, 15), rotateBy(t, -10)}));
}
// Picture 3's boy (m = 1) and dog (m = -1) sway against each other, then hop in turn.
A introSwayAndHop(float m) {
    return seq({sway(0.55, 4, -10 * m), sway(0.6, 4, 10 * m), hops(4, 0.6, 13, m < 0)});
}
A endHops(bool offBeat) { return seq({hops(7, 0.38, 20, offBeat), sineOut(jumpBy(0.5, 0, 0, 30, 1))}); }


// The question mark pops up with the buttons' bounce.
A questionPop() {
    return seq({fadeIn(0), scaleTo(0.15, 1.3f), scaleTo(0.1, 0.5f), scaleTo(0.1, 1), scaleTo(0.075, 0.7f),
                scaleTo(0.075, 1)});
}

// Picture 2's dog nods twice, rests, then nods five times; `first` and `last` are the depths.
A dogNods(float first, float last) {
    return seq({bob(0.54, 1, first), delay(1.08), bob(0.54, 1, first), delay(2.16), bob(0.54, 5, last)});
}
// Its ears: m = 1 the right ear, -1 the left, which turns the other way.
A earFlaps(float m) {
    return seq({bob(0.54, 1, 10), swing(0.54, 1, -15 * m), bob(0.54, 1, 10), delay(2.16),
                spawn({bob(0.54, 5, 10), swing(0.54, 5, -10 * m)})});
}

void fade(std::span<const Song::Cast> set, Song* song, bool in) {
    for (Song::Cast c : set) song->castMember(c)->runAction(in ? fadeIn(0.2) : fadeOut(0.2));
}

}  // namespace

Song::Lagu7OhWhereOhWhereHasMyLittleDogGone() : SongOf(songInfo(7)) {}

void Song::buildCast() {
    addCast(kCast, cast_);
    startRunningDog();
    at(Butterfly)->setTextureRect(kWingsOpen);
    addLyricLines(kPicture1Lyrics, picture1_, 2);
    addLyricLines(kPicture2Lyrics, picture2_, 2);
    addLyricBars(picture1_, 2);
    addLyricBars(picture2_, 2);
}

// It runs on the spot from the build on, also while it waits off screen.
void Song::startRunningDog() {
    eng::Sprite* dog = at(RunningDog);
    eng::Texture* sheet = dog->texture();
    std::vector<eng::SpriteFrame*> poses;
    for (const eng::Rect& r : kDogPoses) poses.push_back(eng::SpriteFrame::create(sheet, r));
    dog->setDisplayFrame(poses.front());
    dog->setRotation(21);
    dog->runAction(forever(animate(poses, kDogPoseTime)));
}

void Song::statAwal() {
    // Picture 1's own dog never shows; the running dog is its only dog.
    for (Cast c : {Pic1DogTail, Pic1DogBody, Pic1DogHead}) at(c)->setVisible(false);
    hideLines(picture1_);
    hideLines(picture2_);
    for (Cast c : kPicture1) at(c)->setOpacity(0);
    at(Question)->setOpacity(0);
    for (Cast c : kPicture2) at(c)->setOpacity(0);
    at(Smoke)->setOpacity(0);
}

A Song::timeline() { return timelineOf<Song>(kTimeline); }

// --- cross-fades ---

void Song::opacity1() {
    fade(kPicture1, this, true);
    fade(kPicture3, this, false);
}
void Song::opacity2() {
    fade(kPicture2, this, true);
    fade(kPicture1, this, false);
}
void Song::opacity3() {
    fade(kPicture3, this, true);
    fade(kPicture2, this, false);
}
void Song::opacity4() {
    fade(kPicture1, this, true);
    fade(kPicture2, this, false);
}

// --- picture 3: intro, interlude, ending ---

void Song::frameIntro() {
    playMusic();
    for (const auto& c : kClouds) driftCloudPair(at(c.leading), at(c.trailing), c.period);
    // It glides left and back, then bobs left over a hump and back under a dip.
    auto sunRide = [] {
        return seq({moveBy(4.4, -350, 0), moveBy(4.4, 350, 0),
                    yoyo(4, jumpBy(1.2, -100, 0, 30, 1), jumpBy(1.2, 100, 0, -30, 1))});
    };
    at(Pic3SunFace)->runAction(sunRide());
    at(Pic3SunRays)->runAction(sunRide());
    at(Pic3SunRays)->runAction(rotateBy(18.4, -1080));
    at(Pic3Windmill)->runAction(rotateBy(18.5, 1440));
    introDance();
}

// 18.4 s; every sprite ends where it started. The sway-and-hop patterns join in at 4.4 s.
void Song::introDance() {
    auto tobi = [this] { return callN(this, &Song::AnimasiTobiFrameIntro); };
    auto dogy = [this] { return callN(this, &Song::AnimasiDogyFrameIntro); };
    at(Pic3BoyHead)->runAction(seq({bob(0.55, 4, 7), tobi(), bob(0.55, 4, 7), bob(0.6, 8, 7)}));
    for (Cast arm : {Pic3BoyUpperArm, Pic3BoyLeftHand})
        at(arm)->runAction(seq({swing(0.55, 4, -10), tobi(), swing(0.55, 4, -10), swing(0.6, 8, -10)}));
    at(Pic3BoyWavingHand)->runAction(
        seq({yoyo(4, moveBy(0.55, -10, -12), moveBy(0.55, 10, 12)), tobi(), wave(0.55, 4), wave(0.6, 8)}));
    at(Pic3BoyBody)->runAction(after(4.4, tobi()));
    at(Pic3BoyShadow)->runAction(after(4.4, seq({sway(0.55, 4, -10), sway(0.6, 4, 10)})));

    at(Pic3DogHead)->runAction(seq({bob(0.55, 4, 7), dogy(), bob(0.55, 4, 7), bob(0.6, 8, 7)}));
    at(Pic3DogTail)->runAction(seq({swing(0.55, 4, 15), dogy(), swing(0.55, 4, 15), swing(0.6, 8, -15)}));
    at(Pic3DogBody)->runAction(after(4.4, dogy()));
    at(Pic3DogShadow)->runAction(after(4.4, seq({sway(0.55, 4, 10), sway(0.6, 4, -10)})));

    at(Flower5Head)->runAction(seq({rotateBy(13.6, 1800), pulse(0.6, 4, 1.15f)}));
    at(Flower5LeftLeaf)->runAction(seq({swing(0.55, 8, 15), swing(0.6, 8, -15)}));
    at(Flower5RightLeaf)->runAction(seq({swing(0.55, 8, -15), swing(0.6, 8, 15)}));
}

void Song::AnimasiTobiFrameIntro(eng::Node* node) { node->runAction(introSwayAndHop(1)); }
void Song::AnimasiDogyFrameIntro(eng::Node* node) { node->runAction(introSwayAndHop(-1)); }
void Song::AnimasiTobiFrameEnd(eng::Node* node) { node->runAction(endHops(false)); }
void Song::AnimasiDogyFrameEnd(eng::Node* node) { node->runAction(endHops(true)); }

void Song::frameTengah() {
    opacity3();
    for (Cast c : {Pic3SunFace, Pic3SunRays}) at(c)->runAction(seq({moveBy(4.75, -400, 0), moveBy(4.75, 400, 0)}));
    at(Pic3SunRays)->runAction(rotateBy(9.5, -720));
    at(Pic3Windmill)->runAction(rotateBy(9.5, 720));
    // It runs on past the interlude, unseen once picture 1 is back.
    introDance();
}

void Song::frameEnd() {
    opacity3();
    for (Cast c : {Pic3SunFace, Pic3SunRays}) at(c)->runAction(pulse(0.38, 8, 1.1f));
    at(Pic3SunRays)->runAction(rotateBy(6.08, 360));
    at(Pic3Windmill)->runAction(rotateBy(6.08, 600));
    at(Flower5Head)->setPicture(picture("Scene1BungaKepala2.png"));
    at(Pic3Background)->setPicture(picture("BackgroundEnd.png"));

    auto tobi = [this] { return callN(this, &Song::AnimasiTobiFrameEnd); };
    auto dogy = [this] { return callN(this, &Song::AnimasiDogyFrameEnd); };
    at(Pic3BoyHead)->runAction(seq({tobi(), bob(0.38, 8, 7)}));
    for (Cast arm : {Pic3BoyUpperArm, Pic3BoyLeftHand}) at(arm)->runAction(seq({tobi(), swing(0.38, 8, -10)}));
    at(Pic3BoyWavingHand)->runAction(seq({tobi(), wave(0.38, 8)}));
    at(Pic3BoyBody)->runAction(tobi());
    at(Pic3DogHead)->runAction(seq({dogy(), bob(0.38, 8, 7)}));
    at(Pic3DogTail)->runAction(seq({dogy(), swing(0.38, 8, -15)}));
    at(Pic3DogBody)->runAction(dogy());

    // The end screen does not stop these: they finish 0.28 s into it.
    for (Cast c : {Pic3DogShadow, Pic3BoyShadow}) at(c)->runAction(after(6.08, fadeOut(0.5)));
    at(Flower5Head)->runAction(rotateBy(6.08, 400));
    at(Flower5Head)->runAction(pulse(0.38, 8, 1.15f));
    at(Flower5LeftLeaf)->runAction(swing(0.38, 8, 15));
    at(Flower5RightLeaf)->runAction(swing(0.38, 8, -15));
}

void Song::finishExtras() {
    for (int c = CloudA1; c <= CloudB4; ++c) at(Cast(c))->stopAllActions();
}

// --- picture 1: the boy alone and the running dog ---

void Song::frame1() {
    showLines(picture1_, kPicture1Lyrics);
    opacity1();
    picture1Verse(1080);
}

void Song::frame1_add1() {
    showLines(picture1_, kPicture1Lyrics);
    opacity1();
    picture1Pictures("Scene1MatahariKepala1.png", "Scene2BungaKepala1.png");
    picture1Verse(-1080);
}

void Song::frame1_add2() {
    showLines(picture1_, kPicture1Lyrics);
    opacity4();
    picture1Pictures("Scene1MatahariKepala.png", "Scene2BungaKepala2.png");
    picture1Verse(-1080);
    PartikelBungaFrame1();
}

// The later verses' pictures; the question mark back at its build place, undoing the last
// verse's step to the right.
void Song::picture1Pictures(const char* sunFace, const char* flowerHeads) {
    at(Pic1SunFace)->setPicture(picture(sunFace));
    at(Flower1Head)->setPicture(picture(flowerHeads));
    at(Flower2Head)->setPicture(picture(flowerHeads));
    at(Question)->setPosition(367, 549);
}

// 8.72 s of moves in an 8.8 s verse; all but the running dog end where they started.
void Song::picture1Verse(float windmillTurn) {
    auto sunShow = [] { return seq({pulse(0.55, 4, 1.1f), moveBy(2.16, 150, 0), moveBy(2.16, -150, 0)}); };
    at(Pic1SunFace)->runAction(sunShow());
    at(Pic1SunRays)->runAction(rotateBy(8.72, 450));
    at(Pic1SunRays)->runAction(sunShow());
    at(Pic1Windmill)->runAction(rotateBy(8.72, windmillTurn));
    at(Flower1Head)->runAction(rotateBy(8.72, 720));
    at(Flower2Head)->runAction(rotateBy(8.72, -720));
    auto leaf = [](float a) { return seq({swing(0.55, 4, a), swing(0.54, 4, -a)}); };
    for (Cast c : {Flower1LeftLeaf, Flower2LeftLeaf}) at(c)->runAction(leaf(15));
    for (Cast c : {Flower1RightLeaf, Flower2RightLeaf}) at(c)->runAction(leaf(-15));

    // He looks one way for the first half of the verse and the other way for the second.
    at(BoyHead)->setFlipX(false);
    at(BoyHead)->runAction(seq({bob(0.55, 4, 6), flipX(true), bob(0.54, 4, 6)}));
    // Uneven swings (10 out, 7 back, then the reverse) that end at the angle they started from;
    // m = -1 for the left hand.
    auto handSwing = [](float m) {
        return seq({yoyo(4, rotateBy(0.55, 10 * m), rotateBy(0.55, -7 * m)),
                    yoyo(4, rotateBy(0.54, 7 * m), rotateBy(0.54, -10 * m))});
    };
    at(BoyRightHand)->runAction(handSwing(1));
    at(BoyLeftHand)->runAction(handSwing(-1));

    // Its second fade ends 0.02 s into the next verse, which leaves it alone.
    at(Question)->runAction(seq({delay(3.6), questionPop(), fadeOut(0.3), delay(3.52), moveBy(0.1, 240, 0),
                                 questionPop(), fadeOut(0.3)}));

    // From below its waiting place, in one leap to 300 points beyond the left edge; the tilt
    // takes a little longer than the leap.
    eng::Sprite* dog = at(RunningDog);
    dog->setPosition(1150, 93);
    dog->setRotation(21);
    dog->runAction(spawn({jumpBy(8.72, -1450, 0, 187, 1), rotateBy(8.85, -42)}));
}

void Song::flowerBurst(Cast head, const eng::ParticleLook& look) {
    eng::ParticleLook here = look;
    here.position = at(head)->position();
    addChild(eng::makeParticles(here));
    at(head)->setZOrder(1);  // the head draws over its burst
}

void Song::PartikelBungaFrame1() {
    flowerBurst(Flower1Head, kPicture1Burst);
    flowerBurst(Flower2Head, kPicture1Burst);
}

// --- picture 2: the dog's garden ---

void Song::frame2() {
    picture2Start(0);
    picture2Verse(false);
}

void Song::frame2_add1() {
    picture2Start(1);
    picture2Pictures("Scene2Kumbang2.png", "Scene2BungaKepala2.png");
    picture2Verse(true);
    Partikel1();
}

void Song::frame2_add2() {
    picture2Start(2);
    picture2Pictures("Scene2Kumbang3.png", "Scene2BungaKepala1.png");
    PartikelBungaFrame2();
    picture2Verse(true);
    Partikel2();
}

// The lines, the butterfly's new wings and flutter, the cross-fade from picture 1.
void Song::picture2Start(int sheet) {
    showLines(picture2_, kPicture2Lyrics);
    eng::Sprite* butterfly = at(Butterfly);
    butterfly->stopAllActions();
    // A sheet without wings leaves them still rather than running nothing.
    if (A wings = getAnimate(sheet)) butterfly->runAction(forever(wings));
    // Up, upside down, down, upright: 12.96 s, so it ends unseen after the verse.
    butterfly->runAction(repeat(6, seq({moveBy(1.08, 0, 150), flipY(true), moveBy(1.08, 0, -150), flipY(false)})));
    opacity2();
}

A Song::getAnimate(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kButterflySheets))) return nullptr;
    eng::Texture* sheet = eng::TextureCache::instance().addImage(picture(kButterflySheets[index]));
    return animate({eng::SpriteFrame::create(sheet, kWingsOpen), eng::SpriteFrame::create(sheet, kWingsShut)}, kWingTime);
}

void Song::picture2Pictures(const char* beetle, const char* flowerHeads) {
    at(Beetle)->setPicture(picture(beetle));
    at(Flower3Head)->setPicture(picture(flowerHeads));
    at(Flower4Head)->setPicture(picture(flowerHeads));
}

// The garden on a 0.54 s beat for 9.72 s, a little longer than the verse.
void Song::picture2Verse(bool treesHop) {
    at(DogHead)->runAction(dogNods(10, 10));
    at(DogTongue)->runAction(dogNods(15, 15));
    at(DogMouth)->runAction(dogNods(15, 10));
    at(DogRightEar)->runAction(earFlaps(1));
    at(DogLeftEar)->runAction(earFlaps(-1));
    at(DogTail)->runAction(seq({delay(3.24), swing(0.27, 4, -15), swing(0.54, 5, 10)}));

    at(Flower3Head)->runAction(rotateBy(9.72, 720));
    at(Flower4Head)->runAction(rotateBy(9.72, -720));
    auto leaf = [](float a) { return seq({swing(0.54, 4, a), swing(0.54, 5, -a)}); };
    for (Cast c : {Flower3LeftLeaf, Flower4LeftLeaf}) at(c)->runAction(leaf(15));
    for (Cast c : {Flower3RightLeaf, Flower4RightLeaf}) at(c)->runAction(leaf(-15));

    at(Beetle)->runAction(yoyo(9, spawn({moveBy(0.54, 10, 8), scaleTo(0.54, 1.1f)}),
                               spawn({moveBy(0.54, -10, -8), scaleTo(0.54, 1)})));
    // Nine puffs, each rising 80 while it fades in and out, then back to the chimney unseen.
    at(Smoke)->setVisible(true);
    at(Smoke)->runAction(repeat(9, seq({spawn({fadeIn(0.27), moveBy(0.54, 0, 40)}),
                                         spawn({moveBy(0.54, 0, 40), seq({fadeOut(0.54), place(kChimney)})})})));

    if (!treesHop) return;
    for (int i = 0; i < 5; ++i) at(Cast(Tree1 + i))->runAction(hops(9, 0.54, 50, i % 2 == 1));
}

void Song::PartikelBungaFrame2() {
    flowerBurst(Flower3Head, kFlower3Burst);
    flowerBurst(Flower4Head, kFlower4Burst);
}

void Song::rain(int particles) {
    for (Point from : kRainFrom) addChild(eng::makeParticles(crystalRain(particles, from)));
}

void Song::Partikel1() { rain(50); }
void Song::Partikel2() { rain(120); }

// --- kept for the dog and the clouds, though no frame calls them ---

void Song::AnimasiDog1(eng::Node* node) { node->runAction(yoyo(4, moveBy(0.55, 10, 10), moveBy(0.55, -10, -10))); }
void Song::AnimasiDog2(eng::Node* node) { node->runAction(jumpBy(0.55, 0, 0, 15, 1)); }
void Song::AnimasiDogFrame2(eng::Node* node) { node->runAction(sway(0.54, 4, 10)); }
void Song::AnimasiAwanFrame2(eng::Node* node) {
    node->runAction(repeat(4, seq({moveBy(0.27, 0, -5), jumpBy(0.54, 0, 5, 15, 1)})));
}
