#include "songs/lagu10_wheel_on_the_bus.hpp"

#include "core/global_var.hpp"
#include "engine/particles/particle_look.hpp"
#include "songs/song_moves.hpp"

using namespace eng::act;
using eng::Point;
using Song = Lagu10WheelOnTheBus;

namespace {

using Row = CastRow<Song::Cast>;
constexpr Point kHead{0.5f, 0};  // heads and verse-2 hands stand on their bottom edge

// Sky and sceneries (z 0). Sceneries not yet in view wait to the left, a screen width apart.
// clang-format off
constexpr Row kSceneries[] = {
    {.member = Song::Background, .picture = "Scene1Background1.png", .position = eng::kDesignCentre},
    {.member = Song::Road1, .picture = "Scene1Background2.png", .position = {513, 312}},
    {.member = Song::Road2, .picture = "Scene1Background2.png", .position = {-511, 312}},
    {.member = Song::Garden, .picture = "Scene2Background2.png", .position = {-511, 312}},
    {.member = Song::FanScenery1, .picture = "Scene3Background2.png", .position = {-511, 312}},
    {.member = Song::FanScenery2, .picture = "Scene3Background2.png", .position = {-1535, 312}},
    {.member = Song::Meadow1, .picture = "Scene4Background2.png", .position = {-510, 312}},
    {.member = Song::Meadow2, .picture = "Scene4Background2.png", .position = {-1532, 312}},
    {.member = Song::Sky, .picture = "Scene1Langit.png", .position = {510, 521}},
    {.member = Song::CloudA1, .picture = "Scene1Awan.png", .position = {88, 577}},
    {.member = Song::CloudB1, .picture = "Scene1Awan.png", .position = {-936, 577}},
    {.member = Song::CloudA2, .picture = "Scene1Awan.png", .position = {521, 693}},
    {.member = Song::CloudB2, .picture = "Scene1Awan.png", .position = {-503, 693}},
    {.member = Song::CloudA3, .picture = "Scene1Awan.png", .position = {934, 633}},
    {.member = Song::CloudB3, .picture = "Scene1Awan.png", .position = {-90, 633}},
    {.member = Song::SunRays, .picture = "Scene4MatahariPutar.png", .position = {830, 642}, .start = Start::Transparent},
    {.member = Song::SunFace, .picture = "Scene4MatahariKepala.png", .position = {830, 642}, .start = Start::Transparent},
    {.member = Song::Plane, .picture = "Scene1Pesawat.png", .position = {654, 633}},
    {.member = Song::Zeppelin, .picture = "Scene2Zepplin.png", .position = {1138, 631}, .start = Start::Transparent},
};
// clang-format on

// The bus and its passengers (z 0); the verse-2 cast waits at opacity 0.
// clang-format off
constexpr Row kBus[] = {
    {.member = Song::BusShadow, .picture = "Scene1BusBayangan.png", .position = {510, 98}},
    {.member = Song::BusInside, .picture = "Scene1BusDalam.png", .position = {504, 350}},
    {.member = Song::TobiLumBody, .picture = "Scene1TobiLumBadan.png", .position = {556, 330}},
    {.member = Song::ZullyBody, .picture = "Scene1ZullyBadan.png", .position = {709, 329}},
    {.member = Song::DorviBody, .picture = "Scene1DorviBadan.png", .position = {855, 330}},
    {.member = Song::DriverHead1, .picture = "Scene1SopirKepala.png", .position = {374, 468}},
    {.member = Song::DriverHand, .picture = "Scene1SopirTangan.png", .position = {402, 409}, .anchor = {1, 1}},
    {.member = Song::DriverHead2, .picture = "Scene2SopirKepala.png", .position = {369, 384}, .anchor = kHead, .start = Start::Transparent},
    {.member = Song::TobiLumHead2, .picture = "Scene2TobiLumKepala.png", .position = {556, 360}, .anchor = kHead, .start = Start::Transparent},
    {.member = Song::TobiLumHand2, .picture = "Scene2TobiLumTangan.png", .position = {558, 320}, .anchor = kHead, .start = Start::Transparent},
    {.member = Song::ZullyHead2, .picture = "Scene2ZullyKepala.png", .position = {708, 360}, .anchor = kHead, .start = Start::Transparent},
    {.member = Song::ZullyHand2, .picture = "Scene2ZullyTangan.png", .position = {711, 317}, .anchor = kHead, .start = Start::Transparent},
    {.member = Song::DorviHead2, .picture = "Scene2DorviKepala.png", .position = {853, 358}, .anchor = kHead, .start = Start::Transparent},
    {.member = Song::DorviHand2, .picture = "Scene2DorviTangan.png", .position = {854, 344}, .start = Start::Transparent},
    {.member = Song::DoorWindow1, .picture = "Scene1BusPintuJendela.png", .position = {331, 290}},
    {.member = Song::DoorWindow2, .picture = "Scene1BusPintuJendela.png", .position = {421, 290}},
    {.member = Song::Door, .picture = "Scene1BusPintu.png", .position = {279, 347}, .anchor = {0, 0.5f}},
    {.member = Song::Wheel1, .picture = "Scene1Roda.png", .position = {197, 154}},
    {.member = Song::Wheel2, .picture = "Scene1Roda.png", .position = {760, 154}},
    {.member = Song::TobiLumHead1, .picture = "Scene1TobiLumKepala.png", .position = {555, 356}, .anchor = kHead},
    {.member = Song::ZullyHead1, .picture = "Scene1ZullyKepala.png", .position = {707, 356}, .anchor = kHead},
    {.member = Song::DorviHead1, .picture = "Scene1DorviKepala.png", .position = {853, 353}, .anchor = kHead},
    {.member = Song::Window1, .picture = "Scene1JendelaBus.png", .position = {554, 293}},
    {.member = Song::Window2, .picture = "Scene1JendelaBus.png", .position = {703, 293}},
    {.member = Song::Window3, .picture = "Scene1JendelaBus.png", .position = {848, 293}},
    {.member = Song::BusBody, .picture = "Scene1BusLuar.png", .position = {512, 350}},
    {.member = Song::Horn, .picture = "Scene1Terompet.png", .position = {309, 528}, .anchor = {1, 0}},
    {.member = Song::Smoke, .picture = "Scene1Asap.png", .position = {932, 127}},
    {.member = Song::Hand1, .picture = "Scene1AllTangan.png", .position = {555, 360}},
    {.member = Song::Hand2, .picture = "Scene1AllTangan.png", .position = {706, 360}},
    {.member = Song::Hand3, .picture = "Scene1AllTangan.png", .position = {852, 361}},
    {.member = Song::RoadFront1, .picture = "Scene1Foreground.png", .position = {512, 50}},
    {.member = Song::RoadFront2, .picture = "Scene1Foreground.png", .position = {-511, 50}},
};
// clang-format on

// The garden's foreground and two flowers (z 0), left of the screen until the garden arrives.
// clang-format off
constexpr Row kGarden[] = {
    {.member = Song::GardenFront, .picture = "Scene2Foreground.png", .position = {-511, 74}},
    {.member = Song::Flower1Leaf1, .picture = "Scene2BungaDaun1.png", .position = {-704, 35}, .anchor = {1, 0}},
    {.member = Song::Flower1Leaf2, .picture = "Scene2BungaDaun2.png", .position = {-704, 29}, .anchor = {0, 0}},
    {.member = Song::Flower1Stem, .picture = "Scene2BungaTangkai.png", .position = {-705, 38}},
    {.member = Song::Flower1Head, .picture = "Scene2BungaKepala.png", .position = {-701, 72}},
    {.member = Song::Flower2Leaf1, .picture = "Scene2BungaDaun1.png", .position = {-254, 45}, .anchor = {1, 0}},
    {.member = Song::Flower2Leaf2, .picture = "Scene2BungaDaun2.png", .position = {-254, 39}, .anchor = {0, 0}},
    {.member = Song::Flower2Stem, .picture = "Scene2BungaTangkai.png", .position = {-255, 48}},
    {.member = Song::Flower2Head, .picture = "Scene2BungaKepala.png", .position = {-251, 82}},
};
// clang-format on

// Verse-3 heads, the note (never shown itself) and the fan scenery's foreground and fans (z 0).
// clang-format off
constexpr Row kFans[] = {
    {.member = Song::TobiLumHead3, .picture = "Scene3TobiLumKepala.png", .position = {559, 364}, .anchor = kHead, .start = Start::Transparent},
    {.member = Song::Note, .picture = "Scene3Nada1.png", .position = {150, 594}, .start = Start::Transparent},
    {.member = Song::ZullyHead3, .picture = "Scene3ZullyKepala.png", .position = {715, 353}, .anchor = kHead, .start = Start::Transparent},
    {.member = Song::DorviHead3, .picture = "Scene3DorviKepala.png", .position = {870, 347}, .anchor = kHead, .start = Start::Transparent},
    {.member = Song::FanFront1, .picture = "Scene3Foreground.png", .position = {-511, 52}},
    {.member = Song::FanFront2, .picture = "Scene3Foreground.png", .position = {-1534, 52}},
    {.member = Song::FanStem1, .picture = "Scene3KipasTangkai.png", .position = {-887, 57}},
    {.member = Song::Fan1, .picture = "Scene3Kipas.png", .position = {-887, 94}},
    {.member = Song::FanStem2, .picture = "Scene3KipasTangkai.png", .position = {-512, 57}},
    {.member = Song::Fan2, .picture = "Scene3Kipas.png", .position = {-512, 94}},
    {.member = Song::FanStem3, .picture = "Scene3KipasTangkai.png", .position = {-257, 57}},
    {.member = Song::Fan3, .picture = "Scene3Kipas.png", .position = {-257, 94}},
    {.member = Song::FanStem4, .picture = "Scene3KipasTangkai.png", .position = {-1911, 57}},
    {.member = Song::Fan4, .picture = "Scene3Kipas.png", .position = {-1911, 94}},
    {.member = Song::FanStem5, .picture = "Scene3KipasTangkai.png", .position = {-1536, 57}},
    {.member = Song::Fan5, .picture = "Scene3Kipas.png", .position = {-1536, 94}},
    {.member = Song::FanStem6, .picture = "Scene3KipasTangkai.png", .position = {-1281, 57}},
    {.member = Song::Fan6, .picture = "Scene3Kipas.png", .position = {-1281, 94}},
};
// clang-format on

// The meadow (z 2, over the bus), with the verse-4 heads and its frog and rabbit.
// clang-format off
constexpr Row kMeadow[] = {
    {.member = Song::MeadowFront1, .picture = "Scene4Foreground.png", .position = {-510, 276}, .z = 2},
    {.member = Song::MeadowFront2, .picture = "Scene4Foreground.png", .position = {-1532, 276}, .z = 2},
    {.member = Song::TobiLumHead4, .picture = "Scene4TobiLumKepala.png", .position = {561, 364}, .anchor = kHead, .z = 2, .start = Start::Transparent},
    {.member = Song::RabbitHead, .picture = "Scene4KelinciKepala.png", .position = {-982, 89}, .anchor = kHead, .z = 2},
    {.member = Song::Frog, .picture = "Scene4Kodok.png", .position = {-54, 147}, .z = 2},
    {.member = Song::ZullyHead4, .picture = "Scene4ZullyKepala.png", .position = {713, 354}, .anchor = kHead, .z = 2, .start = Start::Transparent},
    {.member = Song::DorviHead4, .picture = "Scene4DorviKepala.png", .position = {870, 347}, .anchor = kHead, .z = 2, .start = Start::Transparent},
};
// clang-format on

// Line timings: s, hold, out, sweep. Verses 1 to 3 share them; verse 4 holds its C longer and
// moves the rest up a line. The last line of a verse is full 0.7 s before it fades.
constexpr LyricTiming kA{0, 1.2, 0.2, {1.2}}, kB{1.4, 1.5, 0.2, {1.5}}, kC{3.1, 1, 0.2, {1}},
    kD{4.3, 1, 0.2, {1}}, kE{5.5, 1.2, 0.2, {1.2}}, kF{6.9, 1.5, 0.2, {1.5}}, kG{8.6, 2.2, 0.2, {1.5}},
    kLongC{3.1, 2.2, 0.2, {2.2}};

// clang-format off
constexpr LyricRow<> kVerse1Lyrics[] = {
    {"Scene1LirikA", kA},
    {"Scene1LirikB", kB},
    {"Scene1LirikC", kC},
    {"Scene1LirikD", kD},
    {"Scene1LirikE", kE},
    {"Scene1LirikF", kF},
    {"Scene1LirikG", kG},
};
constexpr LyricRow<> kVerse2Lyrics[] = {
    {"Scene2LirikA", kA},
    {"Scene2LirikB", kB},
    {"Scene2LirikC", kC},
    {"Scene2LirikD", kD},
    {"Scene2LirikE", kE},
    {"Scene2LirikF", kF},
    {"Scene2LirikG", kG},
};
constexpr LyricRow<> kVerse3Lyrics[] = {
    {"Scene3LirikA", kA},
    {"Scene3LirikB", kB},
    {"Scene3LirikC", kC},
    {"Scene3LirikD", kD},
    {"Scene3LirikE", kE},
    {"Scene3LirikF", kF},
    {"Scene3LirikG", kG},
};
constexpr LyricRow<> kVerse4Lyrics[] = {
    {"Scene4LirikA", kA},
    {"Scene4LirikB", kB},
    {"Scene4LirikC", kLongC},
    {"Scene4LirikD", kE},
    {"Scene4LirikE", kF},
    {"Scene4LirikF", kG},
};
// clang-format on

// clang-format off
constexpr TimelineStep<Song> kTimeline[] = {
    {&Song::PartikelOpening, 2.75},
    {&Song::frameIntro, 5},
    {&Song::frame1, 13.3},
    {&Song::frame2, 13.3},
    {&Song::frame3, 13.3},
    {&Song::frame4, 10.8},
    {&Song::frameEnd, 6.5},
    {&Song::vfinish, 0},
};
// clang-format on

// clang-format off
constexpr CloudPair<Song::Cast> kClouds[] = {
    {.leading = Song::CloudA1, .trailing = Song::CloudB1, .period = 14},
    {.leading = Song::CloudA2, .trailing = Song::CloudB2, .period = 14.5},
    {.leading = Song::CloudA3, .trailing = Song::CloudB3, .period = 15},
};
// clang-format on
// Cloud scales per choice r = 1..3: leading clouds, trailing clouds.
constexpr float kCloudScale[3][2] = {{0.8f, 1}, {0.9f, 0.8f}, {1, 0.9f}};

// A fan on its stem in the first fan scenery and its twin in the second, both put back at x
// when they wrap.
struct Fan {
    Song::Cast stem, fan, secondStem, secondFan;
    float x;
};
// clang-format off
constexpr Fan kFanRows[] = {
    {.stem = Song::FanStem1, .fan = Song::Fan1, .secondStem = Song::FanStem4, .secondFan = Song::Fan4, .x = -886},
    {.stem = Song::FanStem2, .fan = Song::Fan2, .secondStem = Song::FanStem5, .secondFan = Song::Fan5, .x = -511},
    {.stem = Song::FanStem3, .fan = Song::Fan3, .secondStem = Song::FanStem6, .secondFan = Song::Fan6, .x = -256},
};
// clang-format on

constexpr float kStrip = 1024;  // every scenery picture is a screen wide
constexpr float kSmokeInterval = 0.5f;
constexpr Point kExhaust{932, 127};
constexpr Point kHornMouth{150, 594};
constexpr Point kPlaneStart{1104, 633};

// The road's four copies in the ending: placed a screen to the left of where they rest, then
// slid in under the bus.
struct RoadCopy {
    Song::Cast c;
    Point from;
};
// clang-format off
constexpr RoadCopy kRoadComesBack[] = {
    {Song::Road1, {-509, 312}},
    {Song::Road2, {-1531, 312}},
    {Song::RoadFront1, {-510, 50}},
    {Song::RoadFront2, {-1532, 50}},
};
// clang-format on

// clang-format off
const eng::ParticleLook kFlowerBurst[2] = {
    crystalBurst({}, {0.2f, 0.3f, 0.8f, 1}, 720, 19),
    crystalBurst({}, {0.8f, 0.5f, 0.2f, 1}, -720, 19),
};
// clang-format on

// --- the scrolling world ---

A slide(double t) { return moveBy(t, kStrip, 0); }
// The road in view at the start: copy 1 wraps once, copy 2 leaves with the arriving garden.
A roadFirst(float y) { return seq({slide(4.5), place(-511, y), slide(4.5), slide(4.5), fadeOut(0.2)}); }
A roadSecond(float y) { return seq({slide(4.5), slide(4.5), place(-511, y), slide(4.5), slide(4.8), fadeOut(0.2)}); }
// The garden arrives at t 18.3 and leaves by t 30.8; its foreground's step starts the bursts.
A gardenPass(A onArrival = nullptr) {
    std::vector<A> steps{delay(13.5)};
    if (onArrival) steps.push_back(onArrival);
    for (A a : {slide(4.8), delay(8.5), slide(4)}) steps.push_back(a);
    return seq(steps);
}
// The fans' copies: arriving with the garden's leaving, then a screen per 3.5 s.
A fanFirst(Point back, A onArrival = nullptr) {
    std::vector<A> steps{delay(26.8)};
    if (onArrival) steps.push_back(onArrival);
    for (A a : {slide(4), slide(3.5), place(back), slide(3.5), slide(3.5)}) steps.push_back(a);
    return seq(steps);
}
A fanSecond(Point back) { return seq({delay(26.8), slide(4), slide(3.5), slide(3.5), place(back), slide(3.5), slide(4)}); }
// The meadow arrives at t 45.3; the loops only repeat once the end screen is up.
eng::Action* meadowArrives() { return forever(seq({delay(41.3), slide(4)})); }
eng::Action* meadowArrivesAndWaits() { return forever(seq({delay(41.3), slide(4), delay(8.5)})); }
eng::Action* wheelsRoll(float degrees) { return forever(rotateBy(5, degrees)); }

// --- the passengers ---

// m = 1 tilts right first, -1 left first.
A headShake(float m) { return seq({yoyo(4, rotateTo(0.5, 5 * m), rotateTo(0.5, -5 * m)), rotateTo(0.5, 5 * m), rotateTo(0.5, 0)}); }
A wave(float dx) { return yoyo(10, moveBy(0.25, dx, 0), moveBy(0.25, -dx, 0)); }
A driverNods(int n) { return yoyo(n, moveBy(0.5, 0, -5), moveBy(0.5, 0, 5)); }
A driverBeats(int n) { return yoyo(n, rotateBy(0.5, -4), rotateBy(0.5, 4)); }
// Verse 1's bob on the off-beats: dy -5 goes down first, 5 up first.
A verseBob(float dy) { return repeat(14, seq({moveBy(0.25, 0, dy), delay(0.25), moveBy(0.25, 0, -dy), delay(0.25)})); }
A tilts(float a) { return seq({rotateTo(0.3, a), rotateTo(0.3, -a), rotateTo(0.3, a), rotateTo(0.3, 0)}); }
A nods(float dy) { return seq({moveBy(0.3, 0, -dy), moveBy(0.3, 0, dy), moveBy(0.3, 0, -dy), moveBy(0.3, 0, dy)}); }
A slowBobs(int n, float dy) { return repeat(n, seq({moveBy(0.3, 0, -dy), delay(0.3), moveBy(0.3, 0, dy), delay(0.3)})); }
// H: the heads' dance of verses 2 and 4.
A headDance() {
    return seq({tilts(5), delay(4.2), tilts(5), delay(1.2), yoyo(5, rotateTo(0.3, 5), rotateTo(0.3, -5)),
                rotateTo(0.3, 5), rotateTo(0.3, 0), slowBobs(2, 5)});
}
// D: the second driver head's nods.
A driverDance() { return seq({nods(6), delay(4.2), nods(6), delay(1.2), slowBobs(5, 6)}); }
// W: a window or hand going up and down on verse 2's rhythm.
A windowPlay(float a, float b, float c, float d) {
    return seq({delay(1.2), moveBy(0.8, 0, a), moveBy(0.8, 0, -a), moveBy(0.7, 0, b), moveBy(0.7, 0, -b),
                moveBy(0.6, 0, c), moveBy(0.6, 0, -c), delay(1.2), moveBy(0.8, 0, d), moveBy(0.8, 0, -d)});
}
A verse3Heads() {
    return seq({tilts(-5), yoyo(7, moveBy(0.3, 0, -5), moveBy(0.3, 0, 5)), yoyo(7, rotateBy(0.3, -5), rotateBy(0.3, 5)),
                tilts(-5), yoyo(5, moveBy(0.3, 0, -5), moveBy(0.3, 0, 5))});
}
// The door narrows towards its hinge (opening) and widens again, on the windows' rhythm.
A doorSwing() {
    return seq({delay(1.2), scaleTo(0.8, 0.2f, 1), scaleTo(0.8, 1, 1), scaleTo(0.7, 0.4f, 1), scaleTo(0.7, 1, 1),
                scaleTo(0.6, 0.6f, 1), scaleTo(0.6, 1, 1), delay(1.2), scaleTo(0.8, 0.5f, 1), scaleTo(0.8, 1, 1)});
}

// --- horn and meadow animals ---

A hornWobble() { return yoyo(2, rotateBy(0.3, 15), rotateBy(0.3, -15)); }
A hornPulse() { return yoyo(3, scaleTo(0.2, 1.2f), scaleTo(0.2, 1)); }
A hops() { return seq({jumpBy(0.4, 0, 0, 60, 1), jumpBy(0.4, 0, 0, 40, 1), jumpBy(0.4, 0, 0, 20, 1)}); }
A swell() { return yoyo(2, scaleTo(0.3, 1.1f), scaleTo(0.3, 1)); }
A bobs() { return yoyo(2, moveBy(0.3, 0, -5), moveBy(0.3, 0, 5)); }
A frogDance() {
    return seq({delay(1.6), hops(), delay(0.2), hops(), delay(0.2), hops(), swell(), delay(0.2), hops(),
                yoyo(10, moveBy(0.3, -5, 0), moveBy(0.3, 5, 0))});
}
A rabbitDance() {
    return seq({yoyo(2, rotateBy(0.4, 5), rotateBy(0.4, -5)), bobs(), delay(0.2), bobs(), delay(0.2), bobs(), swell(),
                delay(0.2), yoyo(13, moveBy(0.3, 0, -5), moveBy(0.3, 0, 5))});
}

}  // namespace

Song::Lagu10WheelOnTheBus() : SongOf(songInfo(10)) {}

const LyricLine& Song::lyricLine(int verse, int line) const {
    switch (verse) {
        case 2: return verse2_.at(line);
        case 3: return verse3_.at(line);
        case 4: return verse4_.at(line);
        default: return verse1_.at(line);
    }
}

void Song::buildCast() {
    addCast(kSceneries, cast_);
    addCast(kBus, cast_);
    addLyricLines(kVerse1Lyrics, verse1_);
    addCast(kGarden, cast_);
    addLyricLines(kVerse2Lyrics, verse2_);
    addCast(kFans, cast_);
    addLyricLines(kVerse3Lyrics, verse3_);
    addCast(kMeadow, cast_);
    addLyricLines(kVerse4Lyrics, verse4_, 2);
    for (std::span<LyricLine> lines : {std::span<LyricLine>(verse1_), std::span<LyricLine>(verse2_),
                                       std::span<LyricLine>(verse3_), std::span<LyricLine>(verse4_)})
        addLyricBars(lines, 2);

    // One choice of scales for all three cloud pairs, per build.
    cloudChoice_ = GlobalVar::getRandom(1, 3);
    for (const auto& c : kClouds) {
        at(c.leading)->setScale(kCloudScale[cloudChoice_ - 1][0]);
        at(c.trailing)->setScale(kCloudScale[cloudChoice_ - 1][1]);
    }
}

void Song::statAwal() {
    hideLines(verse1_);
    hideLines(verse2_);
    hideLines(verse3_);
    hideLines(verse4_);
    applyStart(kSceneries, cast_);
    applyStart(kBus, cast_);
    applyStart(kFans, cast_);
    applyStart(kMeadow, cast_);
    // Nothing shows the sun again: the meadow has none.
    at(SunRays)->setVisible(false);
    at(SunFace)->setVisible(false);
}

A Song::timeline() { return timelineOf<Song>(kTimeline); }

void Song::run(std::initializer_list<Cast> sprites, A (*move)()) {
    for (Cast c : sprites) at(c)->runAction(move());
}

void Song::fade(std::initializer_list<Cast> in, std::initializer_list<Cast> out) {
    for (Cast c : in) at(c)->runAction(fadeIn(0.2));
    for (Cast c : out) at(c)->runAction(fadeOut(0.2));
}

// --- frames ---

void Song::frameIntro() {
    playMusic();
    at(Road1)->runAction(roadFirst(312));
    at(RoadFront1)->runAction(roadFirst(50));
    at(Road2)->runAction(roadSecond(312));
    at(RoadFront2)->runAction(roadSecond(50));

    for (Cast c : {Garden, Flower1Leaf1, Flower1Leaf2, Flower1Stem, Flower1Head, Flower2Leaf1, Flower2Leaf2,
                   Flower2Stem, Flower2Head})
        at(c)->runAction(gardenPass());
    at(GardenFront)->runAction(gardenPass(call(this, &Song::PartikelBunga)));

    at(FanScenery1)->runAction(fanFirst({-510, 312}));
    at(FanScenery2)->runAction(fanSecond({-510, 312}));
    at(FanFront1)->runAction(fanFirst({-510, 50}));
    at(FanFront2)->runAction(fanSecond({-510, 50}));
    for (const Fan& f : kFanRows) {
        const bool first = &f == &kFanRows[0];  // its arrival starts the wheels again
        at(f.stem)->runAction(fanFirst({f.x, 57}));
        at(f.fan)->runAction(fanFirst({f.x, 94}, first ? call(this, &Song::RodaPutar) : nullptr));
        at(f.secondStem)->runAction(fanSecond({f.x, 57}));
        at(f.secondFan)->runAction(fanSecond({f.x, 94}));
    }
    for (Cast fan : {Fan1, Fan2, Fan3, Fan4, Fan5, Fan6}) at(fan)->runAction(forever(rotateBy(5, 800)));

    for (Cast c : {Meadow1, MeadowFront2, Frog, RabbitHead}) at(c)->runAction(meadowArrives());
    for (Cast c : {MeadowFront1, Meadow2}) at(c)->runAction(meadowArrivesAndWaits());

    at(Wheel1)->runAction(wheelsRoll(-800));
    at(Wheel2)->runAction(wheelsRoll(-800));
    schedule(&Song::AsapKnlapot, kSmokeInterval);
    for (const auto& c : kClouds) driftCloudPair(at(c.leading), at(c.trailing), c.period);
    at(Plane)->runAction(moveBy(5, -750, 0));

    for (Cast c : {TobiLumHead1, ZullyHead1}) at(c)->runAction(headShake(1));
    at(DorviHead1)->runAction(headShake(-1));
    at(Hand1)->runAction(wave(10));
    at(Hand2)->runAction(wave(-10));
    at(Hand3)->runAction(wave(10));
    at(DriverHead1)->runAction(driverNods(5));
    at(DriverHand)->runAction(driverBeats(5));
}

void Song::frame1() {
    showLines(verse1_, kVerse1Lyrics);
    // The intro's flight ends in this frame; stopped first, its last step cannot land after the placing.
    at(Plane)->stopAllActions();
    at(Plane)->setPosition(kPlaneStart);
    at(Plane)->runAction(moveBy(13, -1200, 0));
    runAction(after(12.3, call(this, &Song::unscheduleAsap)));  // the bus slows for the garden

    at(TobiLumHead1)->runAction(verseBob(-5));
    at(DorviHead1)->runAction(verseBob(-5));
    at(ZullyHead1)->runAction(verseBob(5));  // against the others
    at(DriverHead1)->runAction(driverNods(13));
    at(DriverHand)->runAction(driverBeats(13));
}

void Song::frame2() {
    showLines(verse2_, kVerse2Lyrics);
    opacity1();
    at(Wheel1)->stopAllActions();  // the bus stands in the garden
    at(Wheel2)->stopAllActions();
    at(Zeppelin)->runAction(moveBy(13, -1200, 0));
    at(Flower1Head)->runAction(rotateBy(14, 1080));
    at(Flower2Head)->runAction(rotateBy(14, -1080));
    for (Cast c : {Flower1Leaf1, Flower2Leaf1}) at(c)->runAction(yoyo(14, rotateBy(0.5, 20), rotateBy(0.5, -20)));
    for (Cast c : {Flower1Leaf2, Flower2Leaf2}) at(c)->runAction(yoyo(14, rotateBy(0.5, -20), rotateBy(0.5, 20)));

    run({TobiLumHead2, ZullyHead2, DorviHead2}, headDance);
    at(DriverHead2)->runAction(driverDance());
    at(DoorWindow1)->runAction(windowPlay(60, 50, 60, 40));
    at(DoorWindow2)->runAction(windowPlay(50, 60, 50, 40));
    at(TobiLumHand2)->runAction(windowPlay(47, 27, 37, 47));
    for (Cast c : {ZullyHand2, DorviHand2}) at(c)->runAction(windowPlay(37, 47, 27, 47));
    at(Window1)->runAction(windowPlay(50, 30, 40, 50));
    at(Window2)->runAction(windowPlay(40, 50, 30, 50));
    at(Window3)->runAction(windowPlay(30, 40, 50, 50));
}

void Song::frame3() {
    showLines(verse3_, kVerse3Lyrics);
    opacity2();
    schedule(&Song::AsapKnlapot, kSmokeInterval);
    at(Plane)->setFlipX(true);
    at(Plane)->runAction(moveBy(13, 1200, 0));

    run({TobiLumHead3, ZullyHead3, DorviHead3}, verse3Heads);
    at(DriverHead1)->runAction(driverNods(13));
    at(DriverHand)->runAction(driverBeats(13));
    // Four blows with notes at 1.6, 3, 4.4 and 7 s, a shake, then the long horn at 13 s.
    auto blow = [&] { return call(this, &Song::Nadamuncul); };
    at(Horn)->runAction(seq({hornWobble(), delay(0.4), blow(), hornPulse(), delay(0.2), blow(), hornPulse(), delay(0.2),
                             blow(), hornPulse(), hornWobble(), delay(0.2), blow(), hornPulse(),
                             yoyo(8, moveBy(0.3, -5, 0), moveBy(0.3, 5, 0)), call(this, &Song::sTerompet),
                             call(this, &Song::unscheduleAsap), yoyo(2, scaleTo(0.4, 1.2f), scaleTo(0.4, 1))}));
}

void Song::frame4() {
    showLines(verse4_, kVerse4Lyrics);
    opacity3();
    at(Wheel1)->stopAllActions();  // the bus stands in the meadow
    at(Wheel2)->stopAllActions();
    at(Zeppelin)->setFlipX(true);
    at(Zeppelin)->runAction(moveBy(13, 1200, 0));

    run({TobiLumHead4, ZullyHead4, DorviHead4}, headDance);
    at(DriverHead2)->runAction(driverDance());
    at(Door)->runAction(doorSwing());
    at(Frog)->runAction(frogDance());
    at(RabbitHead)->runAction(rabbitDance());
}

void Song::frameEnd() {
    opacity4();
    for (const RoadCopy& r : kRoadComesBack) at(r.c)->setPosition(r.from);
    // The meadow leaves to the right while the road slides in under the bus.
    for (Cast c : {Meadow1, MeadowFront1, Frog, RabbitHead, Road1, Road2, RoadFront1, RoadFront2})
        at(c)->runAction(slide(5));

    for (Cast c : {Plane, Zeppelin}) {
        at(c)->stopAllActions();
        at(c)->setFlipX(false);
    }
    at(Plane)->setPosition(kPlaneStart);
    at(Zeppelin)->setPosition(1338, 631);
    for (Cast c : {Plane, Zeppelin}) at(c)->runAction(moveBy(6, -1400, 0));

    // Everybody waves for 5 s, then drives off with the bus.
    auto off = [this] { return callN(this, &Song::BusClosing); };
    at(DriverHead1)->runAction(seq({driverNods(5), off()}));
    at(DriverHand)->runAction(seq({driverBeats(5), off()}));
    at(TobiLumHead1)->runAction(seq({headShake(1), off(), call(this, &Song::StopBackground)}));
    at(ZullyHead1)->runAction(seq({headShake(1), off()}));
    at(DorviHead1)->runAction(seq({headShake(-1), off()}));
    at(Hand1)->runAction(seq({wave(5), off()}));
    at(Hand2)->runAction(seq({wave(-5), off()}));
    at(Hand3)->runAction(seq({wave(5), off()}));
    for (Cast c : {TobiLumBody, ZullyBody, DorviBody, Horn, Wheel1, Wheel2, BusShadow, BusInside, BusBody, Door,
                   DoorWindow1, DoorWindow2, Window1, Window2, Window3})
        at(c)->runAction(after(5, off()));

    at(Wheel1)->runAction(wheelsRoll(-800));
    at(Wheel2)->runAction(wheelsRoll(-800));
    schedule(&Song::AsapKnlapot, kSmokeInterval);
}

// --- cast switches ---

void Song::opacity1() {
    fade({Flower1Leaf1, Flower1Leaf2, Flower1Stem, Flower1Head, Flower2Leaf1, Flower2Leaf2, Flower2Stem, Flower2Head,
          TobiLumHead2, TobiLumHand2, ZullyHead2, ZullyHand2, DriverHead2, DorviHead2, DorviHand2, Zeppelin},
         {TobiLumHead1, ZullyHead1, DorviHead1, DriverHead1, DriverHand, Hand1, Hand2, Hand3});
}

void Song::opacity2() {
    fade({TobiLumHead3, ZullyHead3, DorviHead3, DriverHead1, DriverHand, Hand1, Hand2, Hand3},
         {Flower1Leaf1, Flower1Leaf2, Flower1Stem, Flower1Head, Flower2Leaf1, Flower2Leaf2, Flower2Stem, Flower2Head,
          TobiLumHead2, TobiLumHand2, ZullyHead2, ZullyHand2, DriverHead2, DorviHead2, DorviHand2});
}

void Song::opacity3() {
    for (const Fan& f : kFanRows) {  // the first scenery's fans; the twins run on unseen
        at(f.stem)->stopAllActions();
        at(f.fan)->stopAllActions();
    }
    for (int c = FanStem1; c <= Fan6; ++c) at(Cast(c))->setVisible(false);  // gone at once, not faded
    at(DoorWindow1)->setVisible(false);
    at(DoorWindow2)->setVisible(false);
    // The driver keeps his hand, and the passengers their waving hands, under the new heads.
    fade({TobiLumHead4, ZullyHead4, DorviHead4, DriverHead2}, {TobiLumHead3, ZullyHead3, DorviHead3, DriverHead1});
}

void Song::opacity4() {
    fade({TobiLumHead1, ZullyHead1, DorviHead1, DriverHead1, DriverHand, Road1, Road2, RoadFront1, RoadFront2},
         {TobiLumHead4, ZullyHead4, DorviHead4, DriverHead2, Meadow2, MeadowFront2});
    at(DoorWindow1)->setVisible(true);
    at(DoorWindow2)->setVisible(true);
}

// --- the bus ---

void Song::AsapKnlapot(float) {
    auto* puff = eng::Sprite::create(picture("Scene1Asap.png"));
    puff->setPosition(kExhaust);
    puff->setOpacity(0);
    addChild(puff, 0);
    at(Smoke)->setOpacity(0);
    const int dx = GlobalVar::getRandom(30, 70);
    const int dy = GlobalVar::getRandom(20, 50);
    puff->runAction(seq({spawn({fadeIn(0.3), moveBy(1, dx, dy), scaleTo(1, 1.5f)}),
                         spawn({moveBy(0.5, 30, 10), fadeOut(0.5)}), removeSelf()}));
}

void Song::unscheduleAsap() { unschedule(&Song::AsapKnlapot); }

void Song::RodaPutar() {
    at(Wheel1)->runAction(wheelsRoll(-1200));  // the bus starts again, faster
    at(Wheel2)->runAction(wheelsRoll(-1200));
}

void Song::PartikelBunga() {
    for (int k = 0; k < 2; ++k) {
        Cast head = k == 0 ? Flower1Head : Flower2Head;
        eng::ParticleLook look = kFlowerBurst[k];
        look.position = at(head)->position();
        auto* burst = eng::makeParticles(look);
        addChild(burst, 0);
        at(head)->setZOrder(1);  // the head draws over its burst
        burst->runAction(seq({slide(4.8), delay(8.5), slide(4)}));  // it travels with its flower
    }
}

void Song::BusClosing(eng::Node* node) { node->runAction(backIn(moveBy(1, -1000, 0))); }

void Song::StopBackground() {
    // This runs in the frame the road's slide ends, which may be before the slide's last step:
    // the copies are put where the slide ends, so the road covers the screen edge to edge.
    for (const RoadCopy& r : kRoadComesBack) {
        at(r.c)->stopAllActions();
        at(r.c)->setPosition(r.from.x + kStrip, r.from.y);
    }
    unscheduleAsap();  // no more smoke once the bus has gone
}

// --- the horn ---

void Song::Nadamuncul() {
    constexpr double kNoteDelay[3] = {0, 0.4, 0.8};
    for (double d : kNoteDelay) {
        auto* note = eng::Sprite::create(picture("Scene3Nada1.png"));
        note->setPosition(kHornMouth);
        addChild(note, 0);
        note->setOpacity(0);
        const int dx = GlobalVar::getRandom(-80, -50);
        const int dy = GlobalVar::getRandom(10, 30);
        note->runAction(seq({after(d, spawn({fadeIn(0.1), scaleTo(0.4, 1.2f), moveBy(0.4, dx, dy), after(0.3, fadeOut(0.1))})),
                             removeSelf()}));
    }
}

void Song::sTerompet() { GlobalVar::playEffect("sfx/TerompetPanjang"); }

void Song::finishExtras() {
    for (const auto& c : kClouds) {
        at(c.leading)->stopAllActions();
        at(c.trailing)->stopAllActions();
    }
}
