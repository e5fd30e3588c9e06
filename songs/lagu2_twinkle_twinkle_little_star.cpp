#include "songs/lagu2_twinkle_twinkle_little_star.hpp"

#include <optional>
#include <span>
#include <vector>

using namespace eng::act;
using eng::Point;
using Song = Lagu2TwinkleTwinkleLittleStar;

namespace {

using Row = CastRow<Song::Cast>;
constexpr Start kLater = Start::Transparent;  // waits at opacity 0 until its picture fades in

// Picture 1, the night garden.
// clang-format off
constexpr Row kGarden[] = {
    {.member = Song::GardenBackground, .picture = "Scene1Background.png", .position = eng::kDesignCentre},
    {.member = Song::WekkaRightHand, .picture = "Scene1WekkaTanganKanan.png", .position = {374, 309}, .anchor = {1, 0}},
    {.member = Song::WekkaLeftHand, .picture = "Scene1WekkaTanganKiri.png", .position = {404, 304}, .anchor = {0, 0}},
    {.member = Song::WekkaHead, .picture = "Scene1WekkaKepala.png", .position = {369, 347}, .anchor = {0.5f, 0}},
    {.member = Song::StarGlow, .picture = "Scene1BintangGlow.png", .position = {1213, 415}},
    {.member = Song::Star, .picture = "Scene1Bintang.png", .position = {1213, 415}},
    {.member = Song::StarSpark, .picture = "Scene1BintangPartikel.png", .position = {704, 456}, .start = kLater},
    {.member = Song::Flower1, .picture = "Scene1Bunga.png", .position = {254, 321}},
    {.member = Song::Flower2, .picture = "Scene1Bunga.png", .position = {297, 296}},
    {.member = Song::Flower3, .picture = "Scene1Bunga.png", .position = {327, 302}},
    {.member = Song::Flower4, .picture = "Scene1Bunga.png", .position = {388, 277}},
    {.member = Song::Flower5, .picture = "Scene1Bunga.png", .position = {463, 264}},
    {.member = Song::Chameleon1, .picture = "Scene1Bungklon.png", .position = {271, 643}},
    {.member = Song::Chameleon2, .picture = "Scene1Bungklon.png", .position = {271, 643}, .start = kLater},
    {.member = Song::BirdTail, .picture = "Scene1BurungEkor.png", .position = {67, 348}, .anchor = {1, 1}},
    {.member = Song::BirdBody, .picture = "Scene1BurungBadan.png", .position = {85, 382}},
    {.member = Song::BirdWing, .picture = "Scene1BurungSayap.png", .position = {97, 390}, .anchor = {1, 1}},
    {.member = Song::Firefly1, .picture = "Scene1KunangKunang.png", .position = {960, 74}},
    {.member = Song::FireflyGlow1, .picture = "Scene1KunangKunangGlow.png", .position = {971, 55}, .start = kLater},
    {.member = Song::Firefly2, .picture = "Scene1KunangKunang.png", .position = {337, 84}},
    {.member = Song::FireflyGlow2, .picture = "Scene1KunangKunangGlow3.png", .position = {326, 65}, .start = kLater},
};
// clang-format on

// Picture 2, the evening sky; its trees stand in front at z 2.
// clang-format off
constexpr Row kSky[] = {
    {.member = Song::SkyBackground, .picture = "Scene2Background.png", .position = eng::kDesignCentre, .start = kLater},
    {.member = Song::SkyUpper, .picture = "Scene2Langit1.png", .position = {512, 549}, .start = kLater},
    {.member = Song::SkyLower, .picture = "Scene2Langit2.png", .position = {512, 337}, .start = kLater},
    {.member = Song::Cloud1, .picture = "Scene2Awan.png", .position = {439, 480}, .start = kLater},
    {.member = Song::Cloud2, .picture = "Scene2Awan.png", .position = {925, 322}, .start = kLater},
    {.member = Song::Cloud3, .picture = "Scene2Awan.png", .position = {759, 590}, .start = kLater},
    {.member = Song::SkyTwinkle1, .picture = "Scene2Kelip.png", .position = {156, 673}, .start = kLater},
    {.member = Song::SkyTwinkle2, .picture = "Scene2Kelip.png", .position = {435, 672}, .start = kLater},
    {.member = Song::SkyTwinkle3, .picture = "Scene2Kelip.png", .position = {418, 610}, .start = kLater},
    {.member = Song::SkyTwinkle4, .picture = "Scene2Kelip.png", .position = {521, 620}, .start = kLater},
    {.member = Song::SkyTwinkle5, .picture = "Scene2Kelip.png", .position = {638, 617}, .start = kLater},
    {.member = Song::SkyTwinkle6, .picture = "Scene2Kelip.png", .position = {842, 666}, .start = kLater},
    {.member = Song::SkyTwinkle7, .picture = "Scene2Kelip.png", .position = {973, 683}, .start = kLater},
    {.member = Song::FlyerRightLeg, .picture = "Scene2WekkaKakiKanan.png", .position = {333, 222}, .anchor = {1, 1}, .start = kLater},
    {.member = Song::FlyerLeftLeg, .picture = "Scene2WekkaKakiKiri.png", .position = {372, 206}, .anchor = {1, 1}, .start = kLater},
    {.member = Song::FlyerRightHand, .picture = "Scene2WekkaTanganKanan.png", .position = {340, 264}, .anchor = {1, 1}, .start = kLater},
    {.member = Song::FlyerBody, .picture = "Scene2WekkaBadan.png", .position = {342, 230}, .start = kLater},
    {.member = Song::FlyerLeftHand, .picture = "Scene2WekkaTanganKiri.png", .position = {367, 245}, .anchor = {0, 0}, .start = kLater},
    {.member = Song::FlyerHead, .picture = "Scene2WekkaKepala.png", .position = {318, 252}, .anchor = {0.5f, 0}, .start = kLater},
    {.member = Song::WekkaIdle, .picture = "Scene2WekkaIdle.png", .position = {307, 285}, .start = kLater},
    {.member = Song::RideStarGlow, .picture = "Scene2BintangGlow.png", .position = {563, 339}, .start = kLater},
    {.member = Song::RideStar, .picture = "Scene2Bintang.png", .position = {563, 339}, .start = kLater},
    {.member = Song::House, .picture = "Scene2Rumah.png", .position = {238, 317}, .start = kLater},
    {.member = Song::Spider, .picture = "Scene2LabaLaba.png", .position = {26, 483}, .start = kLater},
    {.member = Song::Squirrel1, .picture = "Scene2Tupai.png", .position = {55, 120}, .start = kLater},
    {.member = Song::Squirrel2, .picture = "Scene2Tupai.png", .position = {543, 55}, .start = kLater},
    {.member = Song::Squirrel3, .picture = "Scene2Tupai.png", .position = {732, 160}, .start = kLater},
    {.member = Song::Squirrel4, .picture = "Scene2Tupai.png", .position = {927, 53}, .start = kLater},
};
// clang-format on
// clang-format off
constexpr Row kTrees[] = {
    {.member = Song::Tree1, .picture = "Scene2Pohon1.png", .position = {81, 59}, .z = 2, .start = kLater},
    {.member = Song::Tree2, .picture = "Scene2Pohon2.png", .position = {730, 78}, .z = 2, .start = kLater},
};
// clang-format on

// Picture 3, space: the background and a second pair of sky layers over it (z 2), then, after
// the twinkles, the clouds, the floating rider below the screen and the planets (z 3).
// clang-format off
constexpr Row kSpaceBack[] = {
    {.member = Song::SpaceBackground, .picture = "Scene3Background.png", .position = eng::kDesignCentre, .z = 2, .start = kLater},
    {.member = Song::SpaceSkyUpper, .picture = "Scene2Langit1.png", .position = {512, 549}, .z = 2, .start = kLater},
    {.member = Song::SpaceSkyLower, .picture = "Scene2Langit2.png", .position = {512, 337}, .z = 2, .start = kLater},
};
// clang-format on
// clang-format off
constexpr Row kSpace[] = {
    {.member = Song::BackCloud1, .picture = "Scene3AwanBelakang1.png", .position = {828, 125}, .z = 3, .start = kLater},
    {.member = Song::BackCloud2, .picture = "Scene3AwanBelakang2.png", .position = {333, 96}, .z = 3, .start = kLater},
    {.member = Song::MiddleCloud, .picture = "Scene3AwanTengah.png", .position = {537, 119}, .z = 3, .start = kLater},
    {.member = Song::FloaterLeftHand, .picture = "Scene3WekkaTanganKiri.png", .position = {394, -149}, .anchor = {0, 0}, .z = 3, .start = kLater},
    {.member = Song::FloaterRightLeg, .picture = "Scene3WekkaKakiKanan.png", .position = {388, -186}, .anchor = {1, 1}, .z = 3, .start = kLater},
    {.member = Song::FloaterLeftLeg, .picture = "Scene3WekkaKakiKiri.png", .position = {415, -185}, .anchor = {1, 1}, .z = 3, .start = kLater},
    {.member = Song::FloaterBody, .picture = "Scene3WekkaBadan.png", .position = {384, -163}, .z = 3, .start = kLater},
    {.member = Song::FloatStarGlow, .picture = "Scene3BintangGlow.png", .position = {595, -118}, .z = 3, .start = kLater},
    {.member = Song::FloatStar, .picture = "Scene3Bintang.png", .position = {595, -118}, .z = 3, .start = kLater},
    {.member = Song::FloaterHead, .picture = "Scene3WekkaKepala.png", .position = {398, -133}, .anchor = {0.5f, 0}, .z = 3, .start = kLater},
    {.member = Song::FloaterRightHand, .picture = "Scene3WekkaTanganKanan.png", .position = {340, -160}, .anchor = {0, 0}, .z = 3, .start = kLater},
    {.member = Song::JupiterGlow, .picture = "Scene3PlanetJupiterGlow.png", .position = {173, 221}, .z = 3, .start = kLater},
    {.member = Song::Jupiter, .picture = "Scene3PlanetJupiter.png", .position = {173, 221}, .z = 3, .start = kLater},
    {.member = Song::CornerCloudRight, .picture = "Scene3AwanPojokKanan.png", .position = {200, 98}, .z = 3, .start = kLater},
    {.member = Song::CornerCloudLeft, .picture = "Scene3AwanPojokKiri.png", .position = {867, 104}, .z = 3, .start = kLater},
    {.member = Song::FrontCloud, .picture = "AwanDepan.png", .position = {602, 63}, .z = 3, .start = kLater},
    {.member = Song::MarsGlow, .picture = "Scene3PlanetMarsGlow.png", .position = {116, 528}, .z = 3, .start = kLater},
    {.member = Song::SaturnGlow, .picture = "Scene3PlanetSaturnusGlow.png", .position = {853, 610}, .z = 3, .start = kLater},
    {.member = Song::UranusGlow, .picture = "Scene3PlanetUranusGlow.png", .position = {871, 281}, .z = 3, .start = kLater},
    {.member = Song::Mars, .picture = "Scene3PlanetMars.png", .position = {116, 528}, .z = 3, .start = kLater},
    {.member = Song::Saturn, .picture = "Scene3PlanetSaturnus.png", .position = {853, 610}, .z = 3, .start = kLater},
    {.member = Song::Uranus, .picture = "Scene3PlanetUranus.png", .position = {871, 281}, .z = 3, .start = kLater},
    {.member = Song::UranusRing, .picture = "Scene3PlanetUranusCincin.png", .position = {868, 281}, .z = 3, .start = kLater},
};
// clang-format on

// The twinkles of space. Number 20 has no place of its own in the scene; it fills the gap
// between 14, 15, 17 and 18.
// clang-format off
constexpr Point kTwinklePlace[Song::kTwinkles] = {
    {151, 660}, {207, 711}, {257, 612}, {314, 659}, {406, 728}, {461, 619}, {493, 660},
    {514, 723}, {637, 710}, {655, 588}, {671, 654}, {798, 711}, {782, 659}, {944, 712},
    {968, 596}, {976, 446}, {675, 495}, {814, 403}, {719, 507}, {543, 543}, {880, 530},
    {312, 338}, {241, 441}, {219, 523}, {101, 397}, {40, 434},
};
// clang-format on

// stem, then s, hold, out, sweep (t1 [to p1, pause, t2]); line A, line B of each picture.
// clang-format off
constexpr LyricRow<> kGardenLyrics[] = {
    {"Scene1LirikA", {0, 4.3, 0.2, {4.1}}},
    {"Scene1LirikB", {4.7, 4.7, 0.3, {2.9, 55, 0, 1.4}}},
};
// clang-format on
// clang-format off
constexpr LyricRow<> kSkyLyrics[] = {
    {"Scene2LirikA", {0, 4.5, 0.3, {4.5}}},
    {"Scene2LirikB", {4.8, 4.8, 0.3, {4.2}}},
};
// clang-format on
// clang-format off
constexpr LyricRow<> kSpaceLyrics[] = {
    {"Scene3LirikA", {0, 4.7, 0.3, {4.5}}},
    {"Scene3LirikB", {5, 4.8, 0.3, {4.5}}},
};
// clang-format on

// clang-format off
constexpr TimelineStep<Song> kTimeline[] = {
    {&Song::PartikelOpening, 3.75},
    {&Song::frameIntro, 15},
    {&Song::frame1, 9.72},
    {&Song::frame2, 9.78},
    {&Song::frame3, 10},
    {&Song::frameTengah, 10},
    {&Song::frame1_add, 9.72},
    {&Song::frame2_add, 9.78},
    {&Song::frame3_add, 10},
    {&Song::frameEnd, 16},
    {&Song::vfinish, 0},
};
// clang-format on

// --- the cross-fades' sprite sets ---

constexpr double kCrossFade = 0.1;

// opacity1 fades these out; the star spark, transparent until then, flashes once.
// clang-format off
constexpr Song::Cast kGardenOut[] = {
    Song::GardenBackground, Song::WekkaRightHand, Song::WekkaLeftHand, Song::WekkaHead, Song::StarGlow, Song::Star,
    Song::StarSpark, Song::Flower1, Song::Flower2, Song::Flower3, Song::Flower4, Song::Flower5, Song::Chameleon1,
    Song::Chameleon2, Song::BirdTail, Song::BirdBody, Song::BirdWing, Song::Firefly1, Song::FireflyGlow1,
    Song::FireflyGlow2,
};
// clang-format on
// opacity3 brings these back; chameleon 2 waits for its colour change.
// clang-format off
constexpr Song::Cast kGardenIn[] = {
    Song::GardenBackground, Song::WekkaRightHand, Song::WekkaLeftHand, Song::WekkaHead, Song::StarGlow, Song::Star,
    Song::Flower1, Song::Flower2, Song::Flower3, Song::Flower4, Song::Flower5, Song::Chameleon1, Song::BirdTail,
    Song::BirdBody, Song::BirdWing, Song::Firefly1, Song::FireflyGlow1,
};
// clang-format on
// opacity1 fades these in; the flying Wekka waits for her frame.
// clang-format off
constexpr Song::Cast kSkyIn[] = {
    Song::SkyBackground, Song::SkyUpper, Song::SkyLower, Song::Cloud1, Song::Cloud2, Song::Cloud3, Song::House,
    Song::WekkaIdle, Song::RideStarGlow, Song::RideStar, Song::SkyTwinkle1, Song::SkyTwinkle2, Song::SkyTwinkle3,
    Song::SkyTwinkle4, Song::SkyTwinkle5, Song::SkyTwinkle6, Song::SkyTwinkle7, Song::Spider, Song::Squirrel1,
    Song::Squirrel2, Song::Squirrel3, Song::Squirrel4, Song::Tree1, Song::Tree2,
};
// clang-format on
// opacity2 fades these out.
// clang-format off
constexpr Song::Cast kSkyOut[] = {
    Song::SkyBackground, Song::SkyUpper, Song::SkyLower, Song::Cloud1, Song::Cloud2, Song::Cloud3, Song::House,
    Song::FlyerRightLeg, Song::FlyerLeftLeg, Song::FlyerRightHand, Song::FlyerBody, Song::FlyerLeftHand,
    Song::FlyerHead, Song::RideStarGlow, Song::RideStar, Song::SkyTwinkle1, Song::SkyTwinkle2, Song::SkyTwinkle3,
    Song::SkyTwinkle4, Song::SkyTwinkle5, Song::SkyTwinkle6, Song::SkyTwinkle7, Song::Spider, Song::Squirrel1,
    Song::Squirrel2, Song::Squirrel3, Song::Squirrel4, Song::Tree1, Song::Tree2,
};
// clang-format on
// opacity2 fades these in and opacity3 out again, with the twinkles; not the planet glows.
// clang-format off
constexpr Song::Cast kSpaceShown[] = {
    Song::SpaceBackground, Song::SpaceSkyUpper, Song::SpaceSkyLower, Song::BackCloud1, Song::MiddleCloud,
    Song::BackCloud2, Song::CornerCloudRight, Song::CornerCloudLeft, Song::FrontCloud, Song::Jupiter,
    Song::FloaterLeftHand, Song::FloaterRightLeg, Song::FloaterLeftLeg, Song::FloaterBody, Song::FloaterHead,
    Song::FloaterRightHand, Song::FloatStarGlow, Song::FloatStar, Song::Mars, Song::Saturn, Song::Uranus,
    Song::UranusRing,
};
// clang-format on

// The flying Wekka of picture 2, and the floating rider of picture 3 with its star.
constexpr Song::Cast kFlyers[] = {Song::FlyerBody, Song::FlyerRightLeg, Song::FlyerLeftLeg,
                                  Song::FlyerHead, Song::FlyerRightHand, Song::FlyerLeftHand};
constexpr Song::Cast kRiders[] = {Song::FloaterBody, Song::FloaterHead, Song::FloaterRightLeg,
                                  Song::FloaterLeftLeg, Song::FloaterRightHand, Song::FloaterLeftHand,
                                  Song::FloatStar, Song::FloatStarGlow};
constexpr Song::Cast kSquirrelsLater[] = {Song::Squirrel2, Song::Squirrel3, Song::Squirrel4};
constexpr Song::Cast kPlanetGlows[] = {Song::MarsGlow, Song::JupiterGlow, Song::SaturnGlow, Song::UranusGlow};

// --- the moves, as data ---

// One there-and-back: a move by d (a jump of height `jump` when that is not 0), a turn and a
// growth to `grow` beside it (0: none); the way back undoes the move and turn and grows to 1.
struct Sway {
    Point d{};
    float turn = 0;
    float grow = 0;
    float jump = 0;
};
// `times` cycles of half-steps t.
struct Block {
    int times = 0;
    double t = 0;
    Sway sway{};
};
// A node's dance: one block, or two one after the other.
struct Dance {
    Song::Cast part;
    Block first, second{};
};
// A rider's wobble: its anchor moved first (none: kept), then its sway.
struct WobbleRow {
    Song::Cast part;
    std::optional<Point> anchor;
    Sway sway;
};

constexpr Sway kMarsBeat{.d = {20, 10}, .grow = 1.15f};
constexpr Sway kJupiterHop{.turn = -40, .jump = 30};
constexpr Sway kSaturnDip{.d = {-60, 0}, .turn = 30, .jump = -30};
constexpr Sway kUranusUp{.d = {0, 20}, .turn = 10}, kUranusDown{.d = {0, -20}, .turn = -10};
constexpr Sway kRingUp{.d = {0, 20}}, kRingDown{.d = {0, -20}};
// The interlude's out-and-back while growing to 1.1.
constexpr Sway swell(float dx, float dy) { return {.d = {dx, dy}, .grow = 1.1f}; }

// clang-format off
constexpr Dance kPlanets[] = {  // frame3
    {Song::Mars, {5, 0.5, kMarsBeat}, {5, 0.5, kMarsBeat}},
    {Song::Jupiter, {5, 1, kJupiterHop}},
    {Song::Saturn, {5, 1, kSaturnDip}},
    {Song::Uranus, {5, 0.5, kUranusUp}, {5, 0.5, kUranusDown}},
    {Song::UranusRing, {5, 0.5, kRingUp}, {5, 0.5, kRingDown}},
};
// clang-format on
// clang-format off
constexpr Dance kPlanetsAgain[] = {  // frame3_add
    {Song::Mars, {4, 0.625, kMarsBeat}, {4, 0.625, kMarsBeat}},
    {Song::Jupiter, {5, 1, kJupiterHop}},
    {Song::Saturn, {5, 1, kSaturnDip}},
    {Song::Uranus, {4, 0.555, kUranusUp}, {5, 0.555, kUranusDown}},
    {Song::UranusRing, {4, 0.555, kRingUp}, {5, 0.555, kRingDown}},
};
// clang-format on
// The glows follow their planets of frame3_add; the Mars glow does not grow with its planet.
// clang-format off
constexpr Dance kGlowsAgain[] = {
    {Song::MarsGlow, {4, 0.625, {.d = {20, 10}}}, {4, 0.625, {.d = {20, 10}}}},
    {Song::JupiterGlow, {5, 1, kJupiterHop}},
    {Song::SaturnGlow, {5, 1, kSaturnDip}},
    {Song::UranusGlow, {4, 0.555, kUranusUp}, {5, 0.555, kUranusDown}},
};
// clang-format on
// clang-format off
constexpr Dance kInterludePlanets[] = {
    {Song::Mars, {4, 0.625, swell(30, -15)}, {4, 0.625, swell(-30, -15)}},
    {Song::Jupiter, {5, 0.5, swell(30, 15)}, {5, 0.5, swell(-30, 15)}},
    {Song::Saturn, {4, 0.555, swell(-30, -15)}, {5, 0.555, swell(30, -15)}},
    {Song::Uranus, {6, 0.4545, swell(-30, -15)}, {5, 0.4545, swell(30, 15)}},
    {Song::UranusRing, {6, 0.4545, swell(-30, -15)}, {5, 0.4545, swell(30, 15)}},
};
// clang-format on
// The ending's sway: m = 1 starts to the left, -1 to the right.
struct Side {
    Song::Cast part;
    float m;
};
// clang-format off
constexpr Side kEndingPlanets[] = {
    {Song::Mars, 1}, {Song::Jupiter, 1}, {Song::Saturn, -1}, {Song::Uranus, -1}, {Song::UranusRing, -1}};
constexpr Side kEndingGlows[] = {{Song::MarsGlow, 1}, {Song::JupiterGlow, 1}, {Song::SaturnGlow, -1}, {Song::UranusGlow, -1}};

// The clouds of space rock by a in their first block and by b after.
struct CloudRock {
    Song::Cast cloud;
    float a, b;
};
// clang-format on
// clang-format off
constexpr CloudRock kSpaceClouds[] = {
    {Song::BackCloud1, 10, -10}, {Song::BackCloud2, -10, 10},      {Song::MiddleCloud, 10, -10},
    {Song::FrontCloud, -10, 10}, {Song::CornerCloudRight, -10, -10}, {Song::CornerCloudLeft, 10, 10},
};
// clang-format on

// The riding wobble of picture 2 and the floating wobble of picture 3.
// clang-format off
constexpr WobbleRow kRideWobble[] = {
    {Song::FlyerBody, Point{0.8f, 0.8f}, {.d = {10, -10}, .turn = -10}},
    {Song::FlyerRightLeg, Point{0.9f, 0.5f}, {.d = {15, -15}, .turn = -10}},
    {Song::FlyerLeftLeg, std::nullopt, {.d = {15, -15}, .turn = -10}},
    {Song::FlyerRightHand, std::nullopt, {.d = {10, -9}, .turn = 12}},
    {Song::FlyerHead, std::nullopt, {.d = {10, -5}, .turn = 5}},
    {Song::FlyerLeftHand, Point{0.75f, 0.75f}, {.turn = -15}},
    {Song::RideStarGlow, std::nullopt, {.grow = 1.4f}},
};
// clang-format on
// clang-format off
constexpr WobbleRow kFloatWobble[] = {
    {Song::FloaterBody, Point{0.8f, 0.8f}, {.d = {10, -10}, .turn = -10}},
    {Song::FloaterRightLeg, Point{0.9f, 0.5f}, {.d = {15, -15}, .turn = -10}},
    {Song::FloaterLeftLeg, std::nullopt, {.d = {15, -15}, .turn = -10}},
    {Song::FloaterRightHand, Point{0.2f, 0.2f}, {.d = {18, -18}, .turn = 12}},
    {Song::FloaterHead, Point{0.5f, 0}, {.d = {15, -12}, .turn = 5}},
    {Song::FloaterLeftHand, Point{0.75f, 0.75f}, {.turn = -15}},
    {Song::FloatStar, Point{0.1f, 0.5f}, {.turn = 5}},
    {Song::FloatStarGlow, std::nullopt, {.grow = 1.4f}},
};
// clang-format on

// The star's tilts after its glide in the intro: up to 30 degrees and back.
constexpr float kStarTilts[] = {20, -10, 20, -10, 20, -10, 10, -20, 10, -20, 10, -20};

// The squirrels' wave in the second pass: each hops once a cycle, a quarter cycle after the
// one before.
constexpr double kSquirrelHop = 0.40833;
struct WaveSlot {
    double before, after;
};
constexpr WaveSlot kSquirrelWave[] = {{0, 1.22499}, {0.40833, 0.81666}, {0.81666, 0.40833}, {1.22499, 0}};

// The sky's endless loops, started with the timeline.
constexpr double kCloudPeriod[] = {9, 7.5, 8.2};
constexpr double kSkyTwinkleHalf[] = {0.5, 0.6, 0.7, 0.7, 0.8, 0.5, 0.6};
constexpr float kSkyTwinkleTurn[] = {180, 180, 180, 180, 180, -180, -180};

// --- particles ---

constexpr const char* kSparkPicture = "gfx/Lagu2TwinkleTwinkleLittleStar/Scene1BintangPartikel.png";

const eng::ParticleLook kIntroSparks{
    .preset = eng::ParticlePreset::Explosion, .texture = kSparkPicture, .duration = 14, .speed = 70, .angle = 270,
    .life = 0.5f, .startSpin = 720, .startColor = eng::Color4F{0.2f, 0.3f, 0.8f, 1}, .blendAdditive = true,
    .autoRemoveOnFinish = true};
const eng::ParticleLook kVerseSparks{
    .preset = eng::ParticlePreset::Fire, .texture = kSparkPicture, .duration = 8.6f, .speed = 100, .angle = 270,
    .life = 1, .startSpin = 360, .startColor = eng::Color4F{0.4f, 0.8f, 0.8f, 1}, .blendAdditive = true,
    .autoRemoveOnFinish = true};
const eng::ParticleLook kVerseSparksAgain{
    .preset = eng::ParticlePreset::Explosion, .texture = kSparkPicture, .duration = 8.2f, .speed = 150,
    .angle = 360, .life = 1, .startSpin = 360, .tangentialAccel = -30, .radialAccel = -70,
    .startColor = eng::Color4F{0.4f, 0.8f, 0.8f, 1}, .blendAdditive = true, .autoRemoveOnFinish = true};
const eng::ParticleLook kRideFireworks{
    .preset = eng::ParticlePreset::Fireworks, .texture = kSparkPicture, .duration = 7, .speed = 150, .angle = 230,
    .life = 1, .startSpin = -360, .blendAdditive = true, .autoRemoveOnFinish = true};
constexpr Point kRideFireworksAt[] = {{673, 327}, {759, 332}};
const eng::ParticleLook kInterludeSparks{
    .preset = eng::ParticlePreset::Sun, .texture = kSparkPicture, .duration = 9, .speed = 100, .angle = 270,
    .life = 1.5f, .startSpin = 360, .tangentialAccel = 100, .tangentialAccelVar = 0, .blendAdditive = true,
    .autoRemoveOnFinish = true};
// Its angle of 450 degrees is the scene's own figure.
const eng::ParticleLook kCrystalRain{
    .preset = eng::ParticlePreset::Rain, .texture = "gfx/crystal.png", .duration = 25, .speed = 60, .angle = 450,
    .startSpin = 360, .startColor = eng::Color4F{1, 1, 1, 1}, .startColorVar = eng::Color4F{0, 0, 0, 0},
    .endColor = eng::Color4F{1, 1, 1, 1}, .endColorVar = eng::Color4F{0, 0, 0, 0}, .blendAdditive = true,
    .autoRemoveOnFinish = true, .position = Point{462, -100}, .scale = 2};
const eng::ParticleLook kClosingSparks{
    .preset = eng::ParticlePreset::Sun, .texture = kSparkPicture, .duration = 15, .speed = 100, .angle = 270,
    .life = 1.5f, .startSpin = -360, .tangentialAccel = -100, .tangentialAccelVar = 70,
    .startColor = eng::Color4F{0.2f, 0.8f, 0.8f, 1}, .blendAdditive = true, .autoRemoveOnFinish = true};

// --- choreography factories ---

// Half of a sway: m = 1 the way there, -1 the way back.
A halfSway(double t, const Sway& s, float m) {
    std::vector<A> parts;
    if (s.jump != 0)
        parts.push_back(jumpBy(t, s.d.x * m, s.d.y * m, s.jump, 1));
    else if (s.d != Point{})
        parts.push_back(moveBy(t, s.d * m));
    if (s.turn != 0) parts.push_back(rotateBy(t, s.turn * m));
    if (s.grow != 0) parts.push_back(scaleTo(t, m > 0 ? s.grow : 1));
    if (parts.empty()) return delay(t);
    return parts.size() == 1 ? parts.front() : spawn(parts);
}
A swayCycle(double t, const Sway& s) { return seq({halfSway(t, s, 1), halfSway(t, s, -1)}); }
A block(const Block& b) { return repeat(b.times, swayCycle(b.t, b.sway)); }
A danceOf(const Dance& d) { return d.second.times > 0 ? seq({block(d.first), block(d.second)}) : block(d.first); }

A pulse(int times, double t, float big, float small) { return yoyo(times, scaleTo(t, big), scaleTo(t, small)); }

// Six beats of two moves with a rest after each (on the beat) or before each (off it).
A beats(A (*first)(), A (*second)(), bool offBeat) {
    constexpr double kBeat = 0.405;
    return repeat(6, offBeat ? seq({delay(kBeat), first(), delay(kBeat), second()})
                             : seq({first(), delay(kBeat), second(), delay(kBeat)}));
}
A highHop() { return jumpBy(0.405, 0, 0, 30, 1); }
A lowHop() { return jumpBy(0.405, 0, 0, 15, 1); }
A bloom() { return sineOut(scaleTo(0.405, 0.8f)); }
A fold() { return sineOut(scaleTo(0.405, 0.5f)); }

// The star's loop in front of Wekka, up on the left and down on the right for rise 50, the
// other way for -50; beside(i), when given, runs with curve i (0 the first, 1 the second).
A starLoop(float rise, A (*beside)(int)) {
    A out = bezierBy(0.81, {-50, 0}, {-50, 20}, {0, rise});
    A back = bezierBy(0.81, {50, 0}, {50, 20}, {0, -rise});
    if (beside) {
        out = spawn({out, beside(0)});
        back = spawn({back, beside(1)});
    }
    return repeat(6, seq({out, back}));
}
A starTurn(int curve) { return rotateBy(0.81, curve == 0 ? 40 : -40); }
A glowBeat(int) { return pulse(1, 0.415, 1.4f, 1); }

// Picture 2's ride: four swoops up and to the right, then the glide off past the right edge.
A rideLoop() {
    return repeat(4, seq({bezierBy(0.81, {50, 0}, {50, 50}, {80, 60}), bezierBy(0.81, {-30, 0}, {-30, -30}, {-20, -30})}));
}
A glideOff() { return sineInOut(moveBy(1.62, 500, 70)); }

// Picture 3's rocking cloud: five cycles of half-steps t, by a.
A rock(double t, float a) { return repeat(5, swayCycle(t, {.d = {a, 0}})); }

// The riders' wobble: anchors first (the pictures stay put), then the blocks of cycles.
struct Cycles {
    int times;
    double t;
};
void wobble(Song& song, std::span<const WobbleRow> rows, std::initializer_list<Cycles> blocks) {
    for (const WobbleRow& r : rows) {
        eng::Sprite* s = song.castMember(r.part);
        if (r.anchor) song.setAnchor(s, *r.anchor);
        std::vector<A> parts;
        for (const Cycles& c : blocks) parts.push_back(repeat(c.times, swayCycle(c.t, r.sway)));
        s->runAction(seq(parts));
    }
}

}  // namespace

Song::Lagu2TwinkleTwinkleLittleStar() : SongOf(songInfo(2)) {}

void Song::resetCounters() { bungklonCount = 1; }

void Song::buildCast() {
    addCast(kGarden, cast_);
    at(Firefly2)->setFlipX(true);
    addLyricLines(kGardenLyrics, lines_[0]);
    addCast(kSky, cast_);
    at(Squirrel3)->setFlipX(true);
    at(Squirrel4)->setFlipX(true);
    addCast(kTrees, cast_);
    addLyricLines(kSkyLyrics, lines_[1], 2);
    addCast(kSpaceBack, cast_);
    buildTwinkles();
    addCast(kSpace, cast_);
    addLyricLines(kSpaceLyrics, lines_[2], 3);
    for (auto& lines : lines_) addLyricBars(lines, 3);
}

// Each twinkle turns and pulses in place from the build on, neighbours in opposition.
void Song::buildTwinkles() {
    for (int i = 0; i < kTwinkles; ++i) {
        const auto n = static_cast<std::size_t>(i);
        kelipPos[n] = kTwinklePlace[n];
        kelip[n] = eng::Sprite::create(picture("Scene2Kelip.png"));
        kelip[n]->setPosition(kelipPos[n]);
        addChild(kelip[n], 2);
        const bool even = i % 2 == 0;
        A pulseOnce = even ? seq({scaleTo(0.5, 1.5f), scaleTo(0.5, 0)}) : seq({scaleTo(0.5, 0), scaleTo(0.5, 1.5f)});
        kelip[n]->runAction(forever(spawn({rotateBy(1, even ? 180 : -180), pulseOnce})));
    }
}

void Song::statAwal() {
    applyStart(kGarden, cast_);
    applyStart(kSky, cast_);
    applyStart(kTrees, cast_);
    applyStart(kSpaceBack, cast_);
    applyStart(kSpace, cast_);
    for (const auto& lines : lines_) hideLines(lines);
    for (eng::Sprite* k : kelip) k->setOpacity(0);
    for (Cast c : kSquirrelsLater) at(c)->setVisible(false);
}

A Song::timeline() {
    A steps = timelineOf<Song>(kTimeline);
    startSkyLoops();  // with the timeline, in the same step of the opening
    return steps;
}

// Picture 2's clouds and twinkles loop for the layer's whole life, also while unseen.
void Song::startSkyLoops() {
    for (int i = 0; i < 3; ++i) {
        const double P = kCloudPeriod[i];
        at(Cast(Cloud1 + i))->runAction(
            forever(seq({moveBy(P, 750, 0), hide(), moveBy(0, -1500, 0), show(), moveBy(P, 750, 0)})));
    }
    for (int i = 0; i < 7; ++i) {
        const double d = kSkyTwinkleHalf[i];
        const float a = kSkyTwinkleTurn[i];
        at(Cast(SkyTwinkle1 + i))->runAction(
            forever(seq({spawn({scaleTo(d, 2), rotateBy(d, a)}), spawn({scaleTo(d, 1), rotateBy(d, a)})})));
    }
}

// --- picture 1, the garden ---

void Song::frameIntro() {
    playMusic();

    auto sway = [] {
        return seq({yoyo(5, rotateTo(0.83, 10), rotateTo(0.83, -10)), rotateTo(0.83, 10), rotateTo(0.83, 0)});
    };
    at(WekkaHead)->runAction(seq({yoyo(5, moveBy(0.5, 0, -5), moveBy(0.5, 0, 5)), sway()}));
    at(WekkaRightHand)->runAction(after(5, sway()));
    at(WekkaLeftHand)->runAction(after(5, sway()));

    // Tail and wing make the body's hops themselves, so they stay on it, then flap.
    auto flap = [](float a) { return yoyo(6, rotateBy(0.415, a), rotateBy(0.415, -a)); };
    at(BirdBody)->runAction(callN(this, &Song::AnimasiBurungframeIntro));
    at(BirdTail)->runAction(seq({callN(this, &Song::AnimasiBurungframeIntro), delay(5), flap(-10), flap(-10)}));
    at(BirdWing)->runAction(seq({callN(this, &Song::AnimasiBurungframeIntro), delay(5), flap(10), flap(10)}));

    auto hops = [] {
        return seq({repeat(3, seq({jumpBy(0.415, 40, -10, 20, 1), delay(0.415)})), flipX(true), rotateTo(0, 10),
                    repeat(3, seq({jumpBy(0.415, -40, 10, 25, 1), delay(0.415)})), flipX(false), rotateTo(0, 0)});
    };
    at(Chameleon1)->runAction(seq({yoyo(5, moveBy(0.5, 30, -8), moveBy(0.5, -30, 8)), hops(), hops()}));

    auto hover = [](Point d) {
        return seq({yoyo(5, moveBy(0.5, d), moveBy(0.5, d * -1)), pulse(6, 0.415, 1.2f, 1), pulse(6, 0.415, 1.2f, 1)});
    };
    at(Firefly1)->runAction(hover({-15, 15}));
    at(Firefly2)->runAction(hover({15, 15}));

    PartikelIntro();

    std::vector<A> star{delay(1), spawn({moveBy(4, -400, 0), yoyo(4, rotateBy(0.5, 10), rotateBy(0.5, -10))})};
    for (float a : kStarTilts) star.push_back(rotateBy(0.83, a));
    at(Star)->runAction(seq(star));
    at(StarGlow)->runAction(seq({delay(1), moveBy(4, -400, 0), pulse(6, 0.415, 1.3f, 1), pulse(6, 0.415, 1.3f, 1)}));
}

void Song::AnimasiBurungframeIntro(eng::Node* node) {
    auto sway = [] { return yoyo(6, moveBy(0.415, -3, 0), moveBy(0.415, 3, 0)); };
    node->runAction(seq({jumpBy(5, 0, 0, 25, 10), sway(), sway()}));
}

// The star's sparks start where the star is and go its way; the star draws over them.
void Song::starSparks(const eng::ParticleLook& look, A path) {
    eng::ParticleSystem* sparks = eng::makeParticles(look);
    sparks->setPosition(at(Star)->position());
    addChild(sparks, 0);
    at(Star)->setZOrder(1);
    sparks->runAction(path);
}

void Song::PartikelIntro() { starSparks(kIntroSparks, seq({delay(1), moveBy(4, -400, 0)})); }

void Song::frame1() { verse1(false); }
void Song::frame1_add() { verse1(true); }

void Song::verse1(bool again) {
    showLines(lines_[0], kGardenLyrics);
    if (again) opacity3();

    at(WekkaHead)->runAction(seq({yoyo(6, moveBy(0.405, 0, -6), moveBy(0.405, 0, 6)),
                                  yoyo(6, moveBy(0.405, 0, -6), moveBy(0.405, 0, 6))}));
    auto wave = [](float a) { return seq({yoyo(6, rotateBy(0.405, a), rotateBy(0.405, -a)),
                                          yoyo(6, rotateBy(0.405, a), rotateBy(0.405, -a))}); };
    at(WekkaRightHand)->runAction(wave(-15));
    at(WekkaLeftHand)->runAction(wave(15));

    if (again)
        PartikelFrame1_add();
    else
        PartikelFrame1();

    const float rise = again ? -50 : 50;
    at(Star)->runAction(starLoop(rise, starTurn));
    at(StarGlow)->runAction(starLoop(rise, glowBeat));

    auto scurry = [](int n) { return yoyo(n, moveBy(0.405, 15, -8), moveBy(0.405, -15, 8)); };
    if (!again) {
        at(Chameleon1)->runAction(seq({scurry(6), pulse(6, 0.405, 1.05f, 1)}));
    } else {
        // Chameleon 2 moves with chameleon 1, whose calls change the colour three times.
        auto change = [this] { return call(this, &Song::AnimasiBungklonChange); };
        at(Chameleon1)->runAction(seq({scurry(3), change(), scurry(3), change(), pulse(3, 0.405, 1.1f, 1), change(),
                                       pulse(3, 0.405, 1.1f, 1)}));
        at(Chameleon2)->runAction(seq({scurry(3), scurry(3), pulse(3, 0.405, 1.1f, 1), pulse(3, 0.405, 1.1f, 1)}));
    }

    for (int i = 0; i < 5; ++i) {
        eng::Sprite* flower = at(Cast(Flower1 + i));
        const bool offBeat = i % 2 == 1;  // flowers 2 and 4
        if (again) {
            flower->setPicture(picture("Scene1Bunga2.png"));
            flower->setScale(0.5f);
        }
        flower->runAction(again ? beats(bloom, fold, offBeat) : beats(highHop, lowHop, offBeat));
    }

    auto hops = [] { return repeat(6, seq({jumpBy(0.405, 0, 0, 20, 1), delay(0.405)})); };
    auto flap = [](float a) { return yoyo(6, rotateBy(0.405, a), rotateBy(0.405, -a)); };
    at(BirdBody)->runAction(after(4.86, hops()));
    at(BirdTail)->runAction(seq({flap(-10), hops()}));
    at(BirdWing)->runAction(seq({flap(10), hops()}));

    if (again) {
        at(FireflyGlow1)->setPicture(picture("Scene1KunangKunangGlow2.png"));
        at(FireflyGlow2)->setPicture(picture("Scene1KunangKunangGlow4.png"));
    }
    for (Cast glow : {FireflyGlow1, FireflyGlow2}) {
        at(glow)->setOpacity(255);
        at(glow)->runAction(seq({pulse(6, 0.405, 2, 1.4f), pulse(6, 0.405, 2, 1.4f)}));
    }
}

void Song::PartikelFrame1() { starSparks(kVerseSparks, starLoop(50, nullptr)); }
void Song::PartikelFrame1_add() { starSparks(kVerseSparksAgain, starLoop(-50, nullptr)); }

// Each call cross-fades to the next colour: chameleon 1 from full opacity, chameleon 2 from
// none, whatever they showed before. From the fourth call on nothing changes.
void Song::AnimasiBungklonChange() {
    static constexpr const char* kColours[] = {"Scene1Bungklon4.png", "Scene1Bungklon3.png", "Scene1Bungklon2.png"};
    ++bungklonCount;
    if (bungklonCount < 2 || bungklonCount > 4) return;
    at(Chameleon1)->runAction(fadeOut(0.2));
    at(Chameleon2)->setPicture(picture(kColours[bungklonCount - 2]));
    at(Chameleon2)->runAction(fadeIn(0.2));
}

// --- picture 2, the sky ride ---

void Song::frame2() { verse2(false); }
void Song::frame2_add() { verse2(true); }

void Song::verse2(bool again) {
    showLines(lines_[1], kSkyLyrics);
    opacity1();

    // The standing Wekka hops and vanishes as the flying one appears in her place.
    at(WekkaIdle)->runAction(
        seq({jumpBy(0.405, 0, 0, 30, 1), delay(0.305), fadeOut(0.1), call(this, &Song::AnimasiWekkaTerbang)}));
    for (Cast c : kFlyers) {
        std::vector<A> path{delay(0.71), fadeIn(0.1), moveBy(1.62, 150, 100)};
        if (again && c == FlyerBody) path.push_back(call(this, &Song::PartikelFrame2_add));
        path.push_back(rideLoop());
        path.push_back(glideOff());
        at(c)->runAction(seq(path));
    }
    for (Cast c : {RideStarGlow, RideStar})
        at(c)->runAction(seq({jumpBy(0.81, -30, -30, -50, 1), moveBy(1.62, 150, 100), rideLoop(), glideOff()}));

    // The spider hangs from its top edge, swings and drops, slowly at first.
    setAnchor(at(Spider), {0.5f, 1});
    auto swing = [](int n) { return yoyo(n, rotateTo(0.405, 5), rotateTo(0.405, -5)); };
    at(Spider)->runAction(seq({swing(5), swing(4), rotateTo(0.405, again ? 10 : 5), rotateTo(0.405, 0),
                               easeOut(moveBy(1.62, 0, -400), 0.4f)}));

    if (!again) {
        at(Squirrel1)->runAction(
            repeat(6, seq({sineInOut(moveBy(0.51, 0, -80)), delay(0.1), jumpBy(1.01, 0, 80, 80, 1)})));
        return;
    }
    for (int k = 0; k < 4; ++k) {
        const WaveSlot& w = kSquirrelWave[k];
        A hop = after(w.before, jumpBy(kSquirrelHop, 0, 0, 25, 1));
        at(Cast(Squirrel1 + k))->runAction(repeat(6, w.after > 0 ? seq({hop, delay(w.after)}) : hop));
    }
}

void Song::AnimasiWekkaTerbang() { wobble(*this, kRideWobble, {{5, 0.405}, {5, 0.405}}); }

// Two fireworks that leave with the rider; the ridden star draws over them.
void Song::PartikelFrame2_add() {
    for (Point p : kRideFireworksAt) {
        eng::ParticleSystem* fireworks = eng::makeParticles(kRideFireworks);
        fireworks->setPosition(p);
        addChild(fireworks, 0);
        fireworks->runAction(seq({rideLoop(), glideOff()}));
    }
    at(RideStar)->setZOrder(1);
}

// --- picture 3, space ---

void Song::frame3() { verse3(false); }
void Song::frame3_add() { verse3(true); }

void Song::verse3(bool again) {
    showLines(lines_[2], kSpaceLyrics);
    opacity2();
    AnimasiWekkaTerbang2();
    riderPaths(&Song::AnimasiWekkaNaik);
    spaceClouds(false);
    for (const Dance& d : again ? std::span<const Dance>(kPlanetsAgain) : std::span<const Dance>(kPlanets))
        at(d.part)->runAction(danceOf(d));
    if (!again) return;
    for (const Dance& d : kGlowsAgain)
        at(d.part)->runAction(seq({callN(this, &Song::AnimasiGlowPlanet), danceOf(d)}));
    for (Cast glow : kPlanetGlows) at(glow)->runAction(fadeIn(0.2));
    PartikelFrame3_add();
}

void Song::frameTengah() {
    for (const Dance& d : kInterludePlanets) at(d.part)->runAction(danceOf(d));
    AnimasiWekkaTerbang2();
    PartikelFrameTengah();
    riderPaths(&Song::AnimasiWekkaNaik2);
    spaceClouds(false);
}

void Song::frameEnd() {
    AnimasiWekkaTerbang3();
    riderPaths(&Song::AnimasiWekkaNaik3);
    spaceClouds(true);

    auto hops = [] { return repeat(5, seq({jumpBy(0.5, 0, 0, 30, 1), delay(0.5)})); };
    for (const Side& s : kEndingPlanets) {
        const Sway side{.d = {-20 * s.m, 0}};
        at(s.part)->runAction(seq({hops(), repeat(5, swayCycle(0.55, side)), repeat(5, swayCycle(0.55, side))}));
    }
    auto glowHops = [] {
        return repeat(5, seq({spawn({jumpBy(0.5, 0, 0, 30, 1), scaleTo(0.5, 1.4f)}), spawn({delay(0.5), scaleTo(0.5, 1)})}));
    };
    for (const Side& s : kEndingGlows) {
        const Sway side{.d = {-20 * s.m, 0}, .grow = 1.4f};
        at(s.part)->runAction(seq({glowHops(), repeat(5, swayCycle(0.55, side)), repeat(5, swayCycle(0.55, side))}));
    }

    PartikelFrameClosing();
}

// The eight sprites of the rider group take the same path.
void Song::riderPaths(void (Song::*path)(eng::Node*)) {
    for (Cast c : kRiders) at(c)->runAction(callN(this, path));
}

void Song::AnimasiWekkaNaik(eng::Node* node) {
    node->runAction(seq({sineInOut(moveBy(2.5, 0, 500)), yoyo(6, moveBy(0.625, 0, -10), moveBy(0.625, 0, 10))}));
}

void Song::AnimasiWekkaNaik2(eng::Node* node) {
    A loops = yoyo(3, bezierBy(1.25, {20, 15}, {20, 15}, {0, 30}), bezierBy(1.25, {-20, -15}, {-20, -15}, {0, -30}));
    node->runAction(seq({loops, delay(0.5), sineInOut(moveBy(2, 0, 650))}));
}

void Song::AnimasiWekkaNaik3(eng::Node* node) {
    const Sway right{.d = {20, 0}, .jump = 15}, left{.d = {-20, 0}, .jump = 15};
    node->runAction(seq({repeat(5, seq({jumpBy(0.5, 0, 0, 15, 1), delay(0.5)})), repeat(4, swayCycle(0.625, right)),
                         repeat(4, swayCycle(0.625, left)), sineInOut(moveBy(1, 0, 550))}));
}

void Song::AnimasiWekkaTerbang2() { wobble(*this, kFloatWobble, {{4, 0.625}, {4, 0.625}}); }

// A quarter of a second longer than the ending; the end screen leaves it running.
void Song::AnimasiWekkaTerbang3() { wobble(*this, kFloatWobble, {{5, 0.5}, {4, 0.625}, {5, 0.625}}); }

void Song::AnimasiGlowPlanet(eng::Node* node) {
    node->runAction(seq({pulse(5, 0.5, 1.3f, 1), pulse(5, 0.5, 1.3f, 1)}));
}

void Song::spaceClouds(bool ending) {
    for (const CloudRock& c : kSpaceClouds)
        at(c.cloud)->runAction(ending ? seq({rock(0.5, c.a), rock(0.55, c.b), rock(0.55, c.b)})
                                      : seq({rock(0.5, c.a), rock(0.5, c.b)}));
}

// Sparks that start on the rider's star and take the rider's path.
eng::ParticleSystem* Song::riderSparks(const eng::ParticleLook& look, int z, void (Song::*path)(eng::Node*)) {
    eng::ParticleSystem* sparks = eng::makeParticles(look);
    sparks->setPosition(at(FloatStarGlow)->position());
    addChild(sparks, z);
    sparks->runAction(callN(this, path));
    return sparks;
}

void Song::PartikelFrameTengah() { riderSparks(kInterludeSparks, 2, &Song::AnimasiWekkaNaik2); }

void Song::PartikelFrame3_add() { addChild(eng::makeParticles(kCrystalRain), 3); }

void Song::PartikelFrameClosing() {
    riderSparks(kClosingSparks, 3, &Song::AnimasiWekkaNaik3);
    at(FloatStar)->setZOrder(3);  // over the new sparks
}

// --- cross-fades ---

void Song::opacity1() {
    for (Cast c : kSkyIn) at(c)->runAction(fadeIn(kCrossFade));
    for (Cast c : kGardenOut) at(c)->runAction(fadeOut(kCrossFade));
}

void Song::opacity2() {
    for (Cast c : kSkyOut) at(c)->runAction(fadeOut(kCrossFade));
    for (Cast c : kSpaceShown) at(c)->runAction(fadeIn(kCrossFade));
    for (eng::Sprite* k : kelip) k->runAction(fadeIn(kCrossFade));
}

// Back to the garden; the sprites that travelled in pictures 2 and 3 go back, unseen, by
// exactly what they travelled, so the second pass starts where the first did.
void Song::opacity3() {
    for (Cast c : kGardenIn) at(c)->runAction(fadeIn(kCrossFade));
    for (Cast c : kSpaceShown) at(c)->runAction(fadeOut(kCrossFade));
    for (eng::Sprite* k : kelip) k->runAction(fadeOut(kCrossFade));

    for (Cast c : kFlyers) at(c)->runAction(moveBy(0.5, -890, -290));
    for (Cast c : {RideStarGlow, RideStar}) at(c)->runAction(moveBy(0.5, -860, -260));
    for (Cast c : kRiders) at(c)->runAction(moveBy(0.5, 0, -1150));
    at(Spider)->runAction(moveBy(0.5, 0, 400));
    at(WekkaIdle)->setPosition(307, 285);
    for (Cast c : kSquirrelsLater) at(c)->setVisible(true);
}

// --- end screen ---

// The twinkles of space stand still at whatever scale and angle they have; picture 2's loops
// go on, unseen.
void Song::finishExtras() {
    for (eng::Sprite* k : kelip) k->stopAllActions();
}
