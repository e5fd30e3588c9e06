#include "songs/lagu8_old_mac_donald_had_a_farm.hpp"

#include "songs/song_moves.hpp"

#include <initializer_list>
#include <vector>

#include "core/format_name.hpp"

using namespace eng::act;
using eng::Point;
using Song = Lagu8OldMacDonaldHadAFarm;

namespace {

using Row = CastRow<Song::Cast>;
// Picture 2 waits at opacity 0 until the cross-fade.
constexpr Start kWaits = Start::Transparent;

// Picture 1, the farm.
// clang-format off
constexpr Row kFarm[] = {
    {.member = Song::FarmBackground, .picture = "Scene1Background1.png", .position = eng::kDesignCentre},
    {.member = Song::SkyHigh, .picture = "Scene1Langit1.png", .position = {512, 581}},
    {.member = Song::SkyLow, .picture = "Scene1Langit2.png", .position = {512, 396}},
    {.member = Song::Field, .picture = "Scene1Background2.png", .position = {512, 260}},
    {.member = Song::FrontField, .picture = "Scene1Background3.png", .position = {512, 101}},
    {.member = Song::FarmCloudA1, .picture = "Scene1Awan.png", .position = {112, 584}},
    {.member = Song::FarmCloudB1, .picture = "Scene1Awan.png", .position = {-912, 484}},
    {.member = Song::FarmCloudA2, .picture = "Scene1Awan.png", .position = {315, 649}},
    {.member = Song::FarmCloudB2, .picture = "Scene1Awan.png", .position = {-709, 549}},
    {.member = Song::FarmCloudA3, .picture = "Scene1Awan.png", .position = {801, 612}},
    {.member = Song::FarmCloudB3, .picture = "Scene1Awan.png", .position = {-223, 512}},
    {.member = Song::FarmCloudA4, .picture = "Scene1Awan.png", .position = {939, 454}},
    {.member = Song::FarmCloudB4, .picture = "Scene1Awan.png", .position = {-85, 654}},
    {.member = Song::WeatherVane, .picture = "Scene1AyamPutar.png", .position = {641, 339}},
    {.member = Song::Windmill, .picture = "Scene1Kincir.png", .position = {318, 383}},
    {.member = Song::RakeShadow, .picture = "Scene1BayanganGaru.png", .position = {670, 150}},
    {.member = Song::FarmerShadow, .picture = "Scene1BayanganKakek.png", .position = {513, 140}},
    {.member = Song::FarmerRightHand, .picture = "Scene1KakekTanganKanan.png", .position = {480, 437}, .anchor = {1, 1}},
    {.member = Song::FarmerLeftHand, .picture = "Scene1KakekTanganKiri.png", .position = {545, 424}, .anchor = {0, 0.75f}},
    {.member = Song::FarmerBody, .picture = "Scene1KakekBadan.png", .position = {513, 294}},
    {.member = Song::FarmerHead, .picture = "Scene1KakekKepala.png", .position = {512, 517}},
    {.member = Song::Cow1Shadow, .picture = "Scene1BayanganSapi.png", .position = {150, 160}},
    {.member = Song::Cow1Tail, .picture = "Scene1Sapi1Ekor.png", .position = {61, 239}, .anchor = {1, 1}},
    {.member = Song::Cow1Body, .picture = "Scene1Sapi1Badan.png", .position = {136, 229}},
    {.member = Song::Cow1Head, .picture = "Scene1Sapi1Kepala.png", .position = {174, 280}},
    {.member = Song::Cow2Shadow, .picture = "Scene1BayanganSapi.png", .position = {364, 175}, .scale = 0.6f},
    {.member = Song::Cow2Body, .picture = "Scene1Sapi2Badan.png", .position = {362, 226}},
    {.member = Song::Cow2Head, .picture = "Scene1Sapi2Kepala.png", .position = {364, 244}},
    {.member = Song::Cow3Shadow, .picture = "Scene1BayanganSapi.png", .position = {872, 160}},
    {.member = Song::Cow3Tail, .picture = "Scene1Sapi3ekor.png", .position = {954, 211}, .anchor = {0, 1}},
    {.member = Song::Cow3Body, .picture = "Scene1Sapi3Badan.png", .position = {872, 226}},
    {.member = Song::Cow3Head, .picture = "Scene1Sapi3Kepala.png", .position = {814, 277}},
    // The haystacks stand on their bottom edges, some below the screen's.
    {.member = Song::Haystack1, .picture = "Scene1Jerami.png", .position = {43, 17}, .anchor = {0.5f, 0}},
    {.member = Song::Haystack2, .picture = "Scene1Jerami.png", .position = {210, -27}, .anchor = {0.5f, 0}},
    {.member = Song::Haystack3, .picture = "Scene1Jerami.png", .position = {645, -27}, .anchor = {0.5f, 0}},
    {.member = Song::Haystack4, .picture = "Scene1Jerami.png", .position = {744, -29}, .anchor = {0.5f, 0}},
    {.member = Song::Haystack5, .picture = "Scene1Jerami.png", .position = {693, 56}, .anchor = {0.5f, 0}},
    {.member = Song::Bush, .picture = "Scene1Semak.png", .position = {81, 39}},
};
// clang-format on

// Picture 2, the farmyard, over the farm.
// clang-format off
constexpr Row kYard[] = {
    {.member = Song::YardBackground, .picture = "Scene2Background.png", .position = eng::kDesignCentre, .start = kWaits},
    {.member = Song::YardCloudA1, .picture = "Scene1Awan.png", .position = {230, 840}, .start = kWaits},
    {.member = Song::YardCloudB1, .picture = "Scene1Awan.png", .position = {-794, 840}, .start = kWaits},
    {.member = Song::YardCloudA2, .picture = "Scene1Awan.png", .position = {430, 640}, .start = kWaits},
    {.member = Song::YardCloudB2, .picture = "Scene1Awan.png", .position = {-594, 660}, .start = kWaits},
    {.member = Song::YardCloudA3, .picture = "Scene1Awan.png", .position = {656, 680}, .start = kWaits},
    {.member = Song::YardCloudB3, .picture = "Scene1Awan.png", .position = {-368, 700}, .start = kWaits},
    {.member = Song::YardCloudA4, .picture = "Scene1Awan.png", .position = {860, 720}, .start = kWaits},
    {.member = Song::YardCloudB4, .picture = "Scene1Awan.png", .position = {-164, 740}, .start = kWaits},
    {.member = Song::HenBody, .picture = "Scene2AyamBadan.png", .position = {318, 517}, .anchor = {0.5f, 0}, .start = kWaits},
    {.member = Song::HenHead, .picture = "Scene2AyamKepala.png", .position = {296, 588}, .start = kWaits},
    {.member = Song::HenWing, .picture = "Scene2AyamSayap.png", .position = {305, 555}, .anchor = {0, 1}, .start = kWaits},
    {.member = Song::MudPigShadow, .picture = "Scene2BayanganBabiLumpur.png", .position = {527, 228}, .start = kWaits},
    {.member = Song::MudPigTail, .picture = "Scene2BabiLumpurEkor.png", .position = {582, 309}, .anchor = {0, 0}, .start = kWaits},
    {.member = Song::MudPigBody, .picture = "Scene2BabiLumpurBadan.png", .position = {527, 283}, .start = kWaits},
    {.member = Song::MudPigHead, .picture = "Scene2BabiLumpurKepala.png", .position = {486, 255}, .anchor = {0.5f, 0}, .start = kWaits},
    {.member = Song::EatingPigShadow, .picture = "Scene2BayanganBabi.png", .position = {75, 269}, .start = kWaits},
    {.member = Song::EatingPigBody, .picture = "Scene2BabiMakanBadan.png", .position = {75, 309}, .start = kWaits},
    {.member = Song::EatingPigHead, .picture = "Scene2BabiMakanKepala.png", .position = {96, 286}, .anchor = {0.5f, 0}, .start = kWaits},
    {.member = Song::Trough, .picture = "Scene2Makan.png", .position = {129, 239}, .start = kWaits},
    {.member = Song::YardHaystack1, .picture = "Scene2Jerami.png", .position = {252, 25}, .start = kWaits},
    {.member = Song::YardHaystack2, .picture = "Scene2Jerami.png", .position = {512, 26}, .start = kWaits},
    {.member = Song::YardHaystack3, .picture = "Scene2Jerami.png", .position = {712, 24}, .start = kWaits},
    {.member = Song::PopPigBody1, .picture = "Scene2BabiPopBadan1.png", .position = {67, -29}, .anchor = {0.5f, 0}, .start = kWaits},
    {.member = Song::PopPigBody2, .picture = "Scene2BabiPopBadan2.png", .position = {955, -28}, .anchor = {0.5f, 0}, .start = kWaits},
    {.member = Song::PopPigHead1, .picture = "Scene2BabiPopKepala1.png", .position = {113, 140}, .start = kWaits},
    {.member = Song::PopPigHead2, .picture = "Scene2BabiPopKepala2.png", .position = {910, 141}, .start = kWaits},
    {.member = Song::YardSky, .picture = "Scene2Langit.png", .position = {512, 617}, .start = kWaits},
    {.member = Song::CloseUpHead, .picture = "Scene2KakekKepala.png", .position = {849, 585}, .start = kWaits},
    {.member = Song::CloseUpRightHand, .picture = "Scene2KakekTanganKanan.png", .position = {764, 508}, .anchor = {0, 1}, .start = kWaits},
    {.member = Song::CloseUpLeftHand, .picture = "Scene2KakekTanganKiri.png", .position = {932, 507}, .anchor = {1, 1}, .start = kWaits},
};
// clang-format on

// Where the hidden pigs wait until GerakanBabi brings them in.
struct Waiting {
    Song::Cast member;
    Point at;
};
// clang-format off
constexpr Waiting kPigsWait[] = {
    {Song::EatingPigBody, {-105, 309}}, {Song::EatingPigHead, {-84, 286}},
    {Song::PopPigBody2, {1055, -278}},  {Song::PopPigHead2, {1010, -109}},
    {Song::PopPigBody1, {-33, -279}},   {Song::PopPigHead1, {13, -110}},
};
// clang-format on

// The lyric pictures of a verse: plain and highlight, by line number.
struct VersePictures {
    const char* plain;
    const char* highlight;
};
constexpr VersePictures kVerseA{"Scene1LirikA%d.png", "Scene1LirikB%d.png"};
constexpr VersePictures kVerseB{"Scene2LirikA%d.png", "Scene2LirikB%d.png"};
constexpr int kLyricZ = 5;
// Each line's sweep, the same in both verses.
constexpr double kSweep[Song::kLines] = {2.3, 2, 2.7, 2, 1.3, 1.1, 1.26, 1.36, 2.3, 2};

// clang-format off
constexpr TimelineStep<Song> kTimeline[] = {
    {&Song::PartikelOpening, 2.25},
    {&Song::frameIntro1, 4.8},
    {&Song::frame1A, 2.6},
    {&Song::frame2A, 2.5},
    {&Song::frame3A, 2.6},
    {&Song::frame4A, 2.6},
    {&Song::frame5A, 1.4},
    {&Song::frame6A, 1.6},
    {&Song::frame7A, 1.3},
    {&Song::frame8A, 1.4},
    {&Song::frame9A, 2.6},
    {&Song::frame10A, 2},
    {&Song::frameIntro2, 5.9},
    {&Song::inFrame2, 0},
    {&Song::frame1B, 2.6},
    {&Song::frame2B, 2.5},
    {&Song::frame3B, 2.6},
    {&Song::frame4B, 2.6},
    {&Song::frame5B, 1.4},
    {&Song::frame6B, 1.6},
    {&Song::frame7B, 1.3},
    {&Song::frame8B, 1.4},
    {&Song::frame9B, 2.6},
    {&Song::frame10B, 0},
};
// clang-format on
// The end screen comes this long after the last line, from an action on titleResult.
constexpr double kEndScreenAfterLastLine = 8.5;

// The farm's and the farmyard's pairs drift alike; one cloud of a pair is always in view.
// clang-format off
constexpr CloudPair<Song::Cast> kClouds[] = {
    {.leading = Song::FarmCloudA1, .trailing = Song::FarmCloudB1, .period = 12},
    {.leading = Song::FarmCloudA2, .trailing = Song::FarmCloudB2, .period = 13.5},
    {.leading = Song::FarmCloudA3, .trailing = Song::FarmCloudB3, .period = 13},
    {.leading = Song::FarmCloudA4, .trailing = Song::FarmCloudB4, .period = 14},
    {.leading = Song::YardCloudA1, .trailing = Song::YardCloudB1, .period = 12},
    {.leading = Song::YardCloudA2, .trailing = Song::YardCloudB2, .period = 13.5},
    {.leading = Song::YardCloudA3, .trailing = Song::YardCloudB3, .period = 13},
    {.leading = Song::YardCloudA4, .trailing = Song::YardCloudB4, .period = 14},
};
// clang-format on

// --- choreography ---

A hop(double t, float height) { return jumpBy(t, 0, 0, height, 1); }
// A shadow's or haystack's squeeze and back in t.
A squeeze(double t, float small, float full) { return seq({scaleTo(t / 2, small), scaleTo(t / 2, full)}); }
A squeezeXY(double t, Point small, Point full) {
    return seq({scaleTo(t / 2, small.x, small.y), scaleTo(t / 2, full.x, full.y)});
}


// Dance 1's haystack: two slow and two fast squashes between two scales, then its own close.
A haystackSquash(Point there, Point back, std::initializer_list<Point> close) {
    std::vector<A> steps{yoyo(2, scaleTo(0.68, there.x, there.y), scaleTo(0.68, back.x, back.y)),
                         yoyo(2, scaleTo(0.34, there.x, there.y), scaleTo(0.34, back.x, back.y))};
    for (Point p : close) steps.push_back(scaleTo(0.34, p.x, p.y));
    return seq(steps);
}

// Dance 1's cows, each on its own count; `move(t)` is the part's hop or its shadow's squeeze.
template <class Move>
A cow1Beat(Move move) {
    return seq({repeat(2, seq({move(0.68), delay(0.68)})), repeat(3, seq({move(0.34), delay(0.34)}))});
}
template <class Move>
A cow2Beat(Move move) {
    return seq({delay(0.68), repeat(2, seq({move(0.34), delay(0.68)})), delay(0.34),
                repeat(3, seq({move(0.34), delay(0.34)}))});
}
template <class Move>
A cow3Beat(Move move) {
    return seq({delay(0.34), repeat(2, seq({delay(0.34), move(0.68)})), repeat(3, seq({delay(0.34), move(0.34)}))});
}

// Dance 2's farmer: a step left, right and back, his beat, a rest; twice after a rest.
A sidestepTwice(A beat) {
    return after(0.34, repeat(2, seq({moveBy(0.17, -20, 0), moveBy(0.34, 40, 0), moveBy(0.17, -20, 0), beat, delay(0.34)})));
}
// Dance 2's haystack: sways to one side, a hop, sways to the other (m = -1 starts to the right).
A haystackSway(float m, float height) {
    return seq({yoyo(2, moveBy(0.34, -30 * m, 0), moveBy(0.34, 30 * m, 0)), hop(0.34, height),
                yoyo(2, moveBy(0.34, 30 * m, 0), moveBy(0.34, -30 * m, 0))});
}

// A move with a turn beside it (none when turn is null).
A turning(A move, A turn) { return turn ? spawn({move, turn}) : move; }
// Dance 3's farmer: sway left, hop right, sway right, hop left, then two diagonal bounces;
// each part turns its own way on each of the six moves.
A swayAndBounce(A t1, A t2, A t3, A t4, A down, A up) {
    return seq({turning(moveBy(0.34, -30, 0), t1), turning(jumpBy(0.34, 30, 0, 20, 1), t2),
                turning(moveBy(0.34, 30, 0), t3), turning(jumpBy(0.34, -30, 0, 20, 1), t4),
                repeat(2, seq({turning(jumpBy(0.34, -30, -20, 10, 1), down), turning(jumpBy(0.34, 30, 20, 10, 1), up)}))});
}
// The same path flat on the ground, squeezing on every move but the first and third.
template <class Squeeze>
A shadowSway(Squeeze sq) {
    return seq({moveBy(0.34, -30, 0), spawn({sq(), moveBy(0.34, 30, 0)}), moveBy(0.34, 30, 0),
                spawn({sq(), moveBy(0.34, -30, 0)}),
                repeat(2, seq({spawn({sq(), moveBy(0.34, -30, -20)}), spawn({sq(), moveBy(0.34, 30, 20)})}))});
}
// Dance 3's haystack: a hop aside, a rest, back, then two hops the other way and back.
A haystackHop(float m, float high, float low) {
    return seq({jumpBy(0.34, 20 * m, 0, high, 1), delay(0.34), jumpBy(0.34, -20 * m, 0, low, 1),
                yoyo(2, jumpBy(0.34, -20 * m, 0, high, 1), jumpBy(0.34, 20 * m, 0, low, 1))});
}

// A peeking cow's double pulse before it leaves.
A pulse() { return seq({scaleTo(0.1, 1.1f), scaleTo(0.1, 1), scaleTo(0.1, 1.1f), scaleTo(0.1, 1)}); }
// A bottom cow (m = -1 from the right): tilts in after `wait`, waits, wiggles, pulses, ducks away.
A bottomCow(float m, double wait, double rest) {
    return seq({after(wait, spawn({moveBy(0.5, 200 * m, 180), rotateBy(0.5, 30 * m)})), delay(rest),
                yoyo(2, rotateBy(0.3, -10 * m), rotateBy(0.3, 10 * m)), pulse(), backOut(moveBy(0.5, -200 * m, -200))});
}
// A top cow (m = -1 wiggles up first): drops in after `wait`, bobs, pulses, rises away.
A topCow(float m, double wait, double rest) {
    return seq({delay(wait), moveBy(0.5, 0, -200), after(rest, moveBy(0.3, 0, -20 * m)), moveBy(0.3, 0, 20 * m),
                moveBy(0.3, 0, 20 * m), moveBy(0.3, 0, -20 * m), pulse(), backOut(moveBy(0.5, 0, 200))});
}

// The hen's wing folds over twice in 0.34 s.
A flap() { return repeat(2, seq({scaleTo(0.085, 1, -0.7f), scaleTo(0.085, 1, 1)})); }
// One bob of the hen: its body and head squash going up and stretch coming down, the wing flaps.
A henStep(float dx, float dy, bool wing) {
    return spawn({moveBy(0.34, dx, dy), wing ? flap() : scaleTo(0.34, 1, dy > 0 ? 0.8f : 1)});
}
// The hen's three bobs of frame7B with the hop that ends them.
A henBobsAndHop(bool wing) {
    return seq({henStep(-20, 30, wing), henStep(20, -30, wing), henStep(20, 30, wing), henStep(-20, -30, wing),
                henStep(-20, 30, wing), henStep(20, -30, wing), jumpBy(0.68, 0, 0, 30, 2)});
}
// The farmer's close-up turns there and back twice.
A farmerNod(float a) { return repeat(2, seq({rotateBy(0.34, a), rotateTo(0.34, 0)})); }
// frame7B's shake: three beats, then two half beats (m = -1 the other way round).
A farmerShake(float m) {
    return seq({rotateBy(0.34, -10 * m), rotateTo(0.34, 0), rotateBy(0.34, 10 * m), rotateTo(0.34, 0),
                rotateBy(0.34, -10 * m), rotateTo(0.34, 0), rotateBy(0.17, -10 * m), rotateTo(0.17, 0),
                rotateBy(0.17, 10 * m), rotateTo(0.17, 0)});
}

// The mud pig's roll of frame5B (4 s): dip, roll right, roll back; pauses between for the parts
// that have their own moves there.
A mudRoll(A first, A second) {
    return seq({backOut(moveBy(1, 0, -40)), first, backOut(moveBy(1, 70, 40)), second, backOut(moveBy(1, -70, 0))});
}
// The pigs' double hop and rock together (m = -1 rocks right first).
A hopAndRock(float m) {
    return seq({jumpBy(0.8, 0, 0, 30, 2), jumpBy(0.4, -15 * m, 0, 8, 1), jumpBy(0.4, 15 * m, 0, 8, 1)});
}
// The dance on the 0.51-s beat: hopping on it or between.
A hopsOnBeat() { return repeat(5, seq({hop(0.51, 25), delay(0.51)})); }
A hopsOffBeat() { return repeat(5, after(0.51, hop(0.51, 25))); }
A shakes(float a) { return yoyo(8, rotateBy(0.51, a), rotateBy(0.51, -a)); }
// A pop-up pig's diagonal sway (m = -1: the right pig, leaning left).
A popSway(float m) { return yoyo(8, moveBy(0.51, 15 * m, 7), moveBy(0.51, -15 * m, -7)); }
// A pop-up pig's double hop and sideways rock.
A popHopAndRock(float m) {
    return seq({delay(4), jumpBy(0.8, 0, 0, 30, 2), moveBy(0.4, 15 * m, 0), moveBy(0.4, -15 * m, 0)});
}
A nods() { return yoyo(3, moveBy(0.45, 0, -6), moveBy(0.45, 0, 6)); }

}  // namespace

Song::Lagu8OldMacDonaldHadAFarm() : SongOf(songInfo(8)) {}

void Song::buildCast() {
    addCast(kFarm, cast_);
    at(RakeShadow)->setScaleX(1.8f);
    at(Cow1Shadow)->setRotation(-2);
    at(Cow3Shadow)->setRotation(5);
    addCast(kYard, cast_);

    // Plain line and bar of verse A, then of verse B, line by line; the highlight pictures are
    // only the bars' sources.
    auto addLine = [this](const VersePictures& pictures, int n) {
        LyricLine line = addLyricPictures(formatName(pictures.plain, n), formatName(pictures.highlight, n), kLyricZ);
        line.plain->setOpacity(0);
        addLyricBar(line, kLyricZ);
        line.bar->setOpacity(0);
        return line;
    };
    for (int n = 1; n <= kLines; ++n) {
        verseA_[n - 1] = addLine(kVerseA, n);
        verseB_[n - 1] = addLine(kVerseB, n);
    }
}

void Song::startState() {
    applyStart(kYard, cast_);
    at(FarmerLeftHand)->setRotation(-20);
    for (const Waiting& w : kPigsWait) at(w.member)->setPosition(w.at);
}

A Song::timeline() { return timelineOf<Song>(kTimeline); }

// Shows line n of the verse, taking over from line n - 1; the last line goes by itself.
void Song::sing(std::array<LyricLine, kLines>& verse, int n) {
    const LyricLine& line = verse[n - 1];
    handOver(n > 1 ? &verse[n - 2] : nullptr, line, kSweep[n - 1]);
    if (n == kLines) {
        line.plain->runAction(after(0.2 + 2.5, fadeOut(0.75)));
        line.bar->runAction(after(kSweep[n - 1] + 0.5, fadeOut(0.75)));
    }
}

// --- the farm ---

void Song::frameIntro1() {
    playMusic();
    for (const auto& c : kClouds) driftCloudPair(at(c.leading), at(c.trailing), c.period);
    at(Windmill)->runAction(forever(rotateBy(1, -30)));
    // The vane turns to face the other way and back.
    at(WeatherVane)->runAction(forever(seq({scaleTo(1, -1, 1), scaleTo(1, 1)})));
    introDance(0);
}

// The intro dance; the interlude's has one more of each repeat.
void Song::introDance(int more) {
    const int fast = 3 + more;
    at(FarmerLeftHand)->runAction(seq({rotateTo(0.34, 0), yoyo(2, rotateTo(0.68, -20), rotateTo(0.68, 0)),
                                       yoyo(fast, rotateTo(0.34, -20), rotateTo(0.34, 0))}));
    at(FarmerHead)->runAction(seq({rotateTo(0.34, 2), yoyo(2, rotateTo(0.68, -2), rotateTo(0.68, 2)),
                                   yoyo(fast, rotateTo(0.34, -2), rotateTo(0.34, 2)), rotateTo(0.34, 0)}));
    at(Cow1Head)->runAction(yoyo(8 + more, moveBy(0.34, 0, -10), moveBy(0.34, 0, 10)));
    at(Cow2Head)->runAction(repeat(4 + more, seq({spawn({moveBy(0.34, 0, 10), rotateTo(0.34, 0)}),
                                                  spawn({moveBy(0.34, 0, -10), rotateTo(0.34, -7)}),
                                                  spawn({moveBy(0.34, 0, 10), rotateTo(0.34, 0)}),
                                                  spawn({moveBy(0.34, 0, -10), rotateTo(0.34, 7)})})));
    at(Cow3Head)->runAction(yoyo(8 + more, rotateBy(0.34, -10), rotateBy(0.34, 10)));
    const int hops = 4 + more;
    at(Haystack1)->runAction(repeat(hops, after(0.68, hop(0.68, 50))));
    at(Haystack2)->runAction(repeat(hops, seq({hop(0.68, 50), delay(0.68)})));
    at(Haystack3)->runAction(repeat(hops, after(0.68, hop(0.68, 60))));
    at(Haystack4)->runAction(repeat(hops, after(0.68, hop(0.68, 40))));
    at(Haystack5)->runAction(repeat(8 + more, hop(0.68, 65)));
}

void Song::frame1A() {
    sing(verseA_, 1);
    farmDance1();
}

void Song::frame2A() { sing(verseA_, 2); }

void Song::frame3A() {
    sing(verseA_, 3);
    farmDance1();
}

void Song::frame4A() {
    sing(verseA_, 4);
    runAction(after(3.2, call(this, &Song::MunculSapi)));
}

// Two slow bars, then three fast ones in which the farmer sways 30 points; all end where they began.
void Song::farmDance1() {
    auto hand = [](float m) {  // m = -1: the left hand
        return seq({yoyo(2, rotateTo(0.68, 15 * m), rotateTo(0.68, 0)),
                    yoyo(3, spawn({rotateTo(0.34, 10 * m), moveBy(0.34, 30, 0)}),
                         spawn({rotateTo(0.34, 0), moveBy(0.34, -30, 0)}))});
    };
    at(FarmerRightHand)->runAction(hand(1));
    at(FarmerLeftHand)->runAction(hand(-1));
    for (Cast c : {FarmerBody, FarmerShadow})
        at(c)->runAction(after(2.72, yoyo(3, moveBy(0.34, 30, 0), moveBy(0.34, -30, 0))));
    at(FarmerHead)->runAction(seq({yoyo(2, rotateTo(0.68, -2), rotateTo(0.68, 2)),
                                   yoyo(3, spawn({moveBy(0.34, 30, 0), rotateTo(0.34, -2)}),
                                        spawn({moveBy(0.34, -30, 0), rotateTo(0.34, 2)}))}));
    at(RakeShadow)->runAction(
        seq({yoyo(2, moveBy(0.68, 30, 0), moveBy(0.68, -30, 0)), yoyo(3, moveBy(0.34, 60, 0), moveBy(0.34, -60, 0))}));

    at(Haystack1)->runAction(haystackSquash({1, 0.7f}, {1, 1.2f}, {{1, 0.5f}, {1, 1}}));
    at(Haystack2)->runAction(haystackSquash({1, 1.3f}, {1, 0.7f}, {{1, 1.3f}, {1, 1}}));
    for (Cast c : {Haystack3, Haystack4}) at(c)->runAction(haystackSquash({0.8f, 1}, {1.2f, 1}, {{0.8f, 1}, {1, 1}}));
    at(Haystack5)->runAction(haystackSquash({1.2f, 1}, {0.8f, 1}, {{1, 1}}));

    auto jump = [](double t) { return hop(t, 20); };
    at(Cow1Shadow)->runAction(cow1Beat([](double t) { return squeeze(t, 0.8f, 1); }));
    for (Cast c : {Cow1Body, Cow1Tail, Cow1Head}) at(c)->runAction(cow1Beat(jump));
    at(Cow2Shadow)->runAction(cow2Beat([](double) { return squeeze(0.34, 0.4f, 0.6f); }));
    for (Cast c : {Cow2Body, Cow2Head}) at(c)->runAction(cow2Beat(jump));
    at(Cow3Shadow)->runAction(cow3Beat([](double t) { return squeeze(t, 0.8f, 1); }));
    for (Cast c : {Cow3Body, Cow3Tail, Cow3Head}) at(c)->runAction(cow3Beat(jump));
}

// Dance 2: the farmer steps left and right and hops twice; the cows hop in syncopation.
void Song::frame5A() {
    sing(verseA_, 5);
    at(FarmerBody)->runAction(sidestepTwice(hop(0.34, 20)));
    at(FarmerHead)->runAction(after(0.34, repeat(2, seq({spawn({moveBy(0.17, -20, 0), rotateBy(0.17, -5)}),
                                                         spawn({moveBy(0.34, 40, 0), rotateBy(0.34, 10)}),
                                                         spawn({moveBy(0.17, -20, 0), rotateTo(0.17, 0)}),
                                                         hop(0.34, 20), delay(0.34)}))));
    for (float m : {1.f, -1.f}) {  // the right hand, then the left
        A wave = spawn({hop(0.34, 20), seq({rotateTo(0.17, 10 * m), rotateTo(0.17, 0)})});
        at(m > 0 ? FarmerRightHand : FarmerLeftHand)->runAction(sidestepTwice(wave));
    }
    at(FarmerShadow)->runAction(sidestepTwice(squeeze(0.34, 0.8f, 1)));
    at(RakeShadow)->runAction(sidestepTwice(squeezeXY(0.34, {1.4f, 0.8f}, {1.8f, 1})));

    auto s = [](float to) { return scaleTo(0.17, to); };
    auto j = [](float height) { return hop(0.34, height); };
    auto rest = [](double t) { return delay(t); };
    at(Cow1Shadow)->runAction(seq({s(0.7f), s(1), s(0.8f), s(1), rest(0.34), s(0.7f), s(1), rest(0.34), s(0.7f), s(1),
                                   s(0.8f), s(1)}));
    for (Cast c : {Cow1Body, Cow1Tail, Cow1Head})
        at(c)->runAction(seq({j(30), j(20), rest(0.34), j(30), rest(0.34), j(30), j(20)}));
    at(Cow2Shadow)->runAction(seq({s(0.45f), s(0.6f), s(0.3f), s(0.6f), rest(0.68), s(0.45f), s(0.6f), s(0.3f),
                                   s(0.6f), rest(0.34), s(0.45f), s(0.6f)}));
    for (Cast c : {Cow2Body, Cow2Head}) at(c)->runAction(seq({j(30), j(20), rest(0.68), j(30), j(20), rest(0.34), j(30)}));
    at(Cow3Shadow)->runAction(
        seq({s(0.8f), s(1), rest(0.34), s(0.7f), s(1), s(0.8f), s(1), rest(0.34), s(0.8f), s(1)}));
    for (Cast c : {Cow3Body, Cow3Tail, Cow3Head})
        at(c)->runAction(seq({j(30), rest(0.34), j(20), j(30), rest(0.34), j(30)}));

    for (Cast c : {Haystack1, Haystack3, Haystack4}) at(c)->runAction(haystackSway(1, 10));
    at(Haystack2)->runAction(haystackSway(-1, 30));
    at(Haystack5)->runAction(haystackSway(1, 30));
}

void Song::frame6A() { sing(verseA_, 6); }

// Dance 3: the farmer sways and hops, then bounces diagonally; the cows hop sideways (cow 2 up
// and down).
void Song::frame7A() {
    sing(verseA_, 7);
    at(FarmerBody)->runAction(swayAndBounce(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    at(FarmerHead)->runAction(swayAndBounce(rotateTo(0.34, 10), rotateTo(0.34, 0), rotateTo(0.34, -10),
                                            rotateTo(0.34, 0), nullptr, nullptr));
    at(FarmerRightHand)->runAction(swayAndBounce(rotateBy(0.34, -5), rotateBy(0.34, 5), rotateBy(0.34, 5),
                                                 rotateBy(0.34, -5), rotateBy(0.34, 10), rotateTo(0.34, 0)));
    at(FarmerLeftHand)->runAction(swayAndBounce(rotateBy(0.34, -5), rotateTo(0.34, 0), rotateBy(0.34, 5),
                                                rotateTo(0.34, 0), rotateBy(0.34, -10), rotateTo(0.34, 0)));
    at(FarmerShadow)->runAction(shadowSway([] { return squeeze(0.34, 0.8f, 1); }));
    at(RakeShadow)->runAction(shadowSway([] { return squeezeXY(0.34, {1.4f, 0.8f}, {1.8f, 1}); }));

    // A cow's shadow slides under its hops, squeezing on each.
    auto slide = [](float dx, float dy, float small, float full) {
        return spawn({moveBy(0.34, dx, dy), squeeze(0.34, small, full)});
    };
    at(Cow1Shadow)->runAction(seq({slide(20, 0, 0.8f, 1), delay(0.34), slide(-20, 0, 0.8f, 1), delay(0.34),
                                   yoyo(3, slide(20, 0, 0.8f, 1), slide(-20, 0, 0.8f, 1))}));
    for (Cast c : {Cow1Body, Cow1Tail, Cow1Head})
        at(c)->runAction(seq({jumpBy(0.34, 20, 0, 10, 1), delay(0.34), jumpBy(0.34, -20, 0, 10, 1), delay(0.34),
                              yoyo(3, jumpBy(0.34, 20, 0, 10, 1), jumpBy(0.34, -20, 0, 10, 1))}));
    at(Cow3Shadow)->runAction(seq({slide(-20, 0, 0.8f, 1), delay(0.34), slide(20, 0, 0.8f, 1),
                                   yoyo(3, slide(-20, 0, 0.8f, 1), slide(20, 0, 0.8f, 1))}));
    for (Cast c : {Cow3Body, Cow3Tail, Cow3Head})
        at(c)->runAction(seq({jumpBy(0.34, -20, 0, 10, 1), delay(0.34), jumpBy(0.34, 20, 0, 20, 1),
                              yoyo(3, jumpBy(0.34, -20, 0, 10, 1), jumpBy(0.34, 20, 0, 10, 1))}));
    at(Cow2Shadow)->runAction(seq({delay(0.34), slide(0, -7, 0.4f, 0.6f), delay(0.34), slide(0, 7, 0.4f, 0.6f),
                                   yoyo(3, slide(0, -7, 0.4f, 0.6f), slide(0, 7, 0.4f, 0.6f))}));
    for (Cast c : {Cow2Body, Cow2Head})
        at(c)->runAction(seq({delay(0.34), jumpBy(0.34, 0, -7, 10, 1), delay(0.34), jumpBy(0.34, 0, 7, 10, 1),
                              yoyo(3, jumpBy(0.34, 0, -7, 10, 1), jumpBy(0.34, 0, 7, 10, 1))}));

    for (Cast c : {Haystack1, Haystack3, Haystack4}) at(c)->runAction(haystackHop(1, 20, 20));
    at(Haystack2)->runAction(haystackHop(-1, 20, 20));
    at(Haystack5)->runAction(haystackHop(1, 40, 30));
}

void Song::frame8A() { sing(verseA_, 8); }

void Song::frame9A() {
    sing(verseA_, 9);
    farmDance1();
}

void Song::frame10A() { sing(verseA_, 10); }

// The cows peek in from the corners one after another, wiggle and pulse together and leave
// together. They stay on the layer, out of view.
void Song::MunculSapi() {
    struct Corner {
        Point at;
        bool flipX, flipY;
    };
    // clang-format off
    constexpr Corner kCorners[] = {
        {{-120, -80}, true, false},
        {{1144, -80}, false, false},
        {{262, 900}, false, true},
        {{762, 900}, true, true},
    };
    // clang-format on
    for (int i = 0; i < 4; ++i) {
        eng::Sprite* cow = eng::Sprite::create(picture("Safi2.png"));
        cow->setPosition(kCorners[i].at);
        cow->setFlipX(kCorners[i].flipX);
        cow->setFlipY(kCorners[i].flipY);
        addChild(cow, 3);
        peekingCows_[i] = cow;
    }
    peekingCows_[0]->runAction(bottomCow(1, 0, 3));
    peekingCows_[1]->runAction(bottomCow(-1, 1.5, 1.5));
    peekingCows_[2]->runAction(topCow(1, 2.5, 0.5));
    peekingCows_[3]->runAction(topCow(-1, 3, 0));
}

void Song::frameIntro2() { introDance(1); }

// --- the cross-fades ---

void Song::inFrame2() { crossFade(kFarmFirst, kFarmLast, kYardFirst, kYardLast); }

void Song::inFrame1() { crossFade(kYardFirst, kYardLast, kFarmFirst, kFarmLast); }

// Sprites keep their running actions while they fade.
void Song::crossFade(int fadeOutFirst, int fadeOutLast, int fadeInFirst, int fadeInLast) {
    for (int c = fadeOutFirst; c <= fadeOutLast; ++c) at(c)->runAction(fadeOut(0.2));
    for (int c = fadeInFirst; c <= fadeInLast; ++c) at(c)->runAction(fadeIn(0.2));
}

// --- the farmyard ---

void Song::frame1B() {
    sing(verseB_, 1);
    farmyardDance1(4, 3, 4, false);

    // The first hops come one a beat from left to right, the second all together.
    struct Turn {
        Cast member;
        double before, between;
    };
    for (Turn t : {Turn{YardHaystack1, 0, 1.08}, Turn{YardHaystack2, 0.54, 0.54}, Turn{YardHaystack3, 1.08, 0}})
        at(t.member)->runAction(seq({after(t.before, hop(0.54, 40)), after(t.between, hop(0.54, 20))}));

    // The mud pig wallows, then hops; its last hops run into frame5B.
    auto wallow = [] { return yoyo(5, moveBy(0.54, -20, 0), moveBy(0.54, 20, 0)); };
    auto hops = [] { return repeat(5, seq({hop(0.54, 30), delay(0.54)})); };
    at(MudPigShadow)->runAction(seq({wallow(), delay(5.4)}));
    at(MudPigBody)->runAction(seq({wallow(), hops()}));
    at(MudPigTail)->runAction(seq({yoyo(5, spawn({moveBy(0.54, -20, 0), rotateBy(0.54, 15)}),
                                        spawn({moveBy(0.54, 20, 0), rotateBy(0.54, -15)})),
                                   hops()}));
    at(MudPigHead)->runAction(
        seq({wallow(), repeat(5, seq({hop(0.54, 30), rotateBy(0.27, -6), rotateBy(0.27, 6)}))}));
}

// The farmer's close-up and the hen: two slow bars, then fast ones; frame9B's end on a double hop.
void Song::farmyardDance1(int farmerFast, int henBodyFast, int henFast, bool henHops) {
    at(CloseUpHead)->runAction(seq({repeat(2, seq({rotateBy(0.34, 5), rotateBy(0.68, -10), rotateBy(0.34, 5)})),
                                    repeat(farmerFast, seq({rotateBy(0.17, 5), rotateBy(0.34, -10), rotateBy(0.17, 5)}))}));
    auto hand = [farmerFast](float m) {  // m = -1: the left hand
        return seq({yoyo(2, rotateTo(0.68, -10 * m), rotateTo(0.68, 5 * m)),
                    yoyo(farmerFast, rotateTo(0.34, -10 * m), rotateTo(0.34, 5 * m)), rotateTo(0.34, 0)});
    };
    at(CloseUpRightHand)->runAction(hand(1));
    at(CloseUpLeftHand)->runAction(hand(-1));

    auto ending = [henHops](std::vector<A> moves) {
        if (henHops) moves.push_back(jumpBy(0.68, 0, 0, 30, 2));
        return seq(moves);
    };
    at(HenBody)->runAction(ending({yoyo(2, scaleBy(0.68, 1, 0.8f), scaleTo(0.68, 1, 1)),
                                   yoyo(henBodyFast, scaleBy(0.34, 1, 0.8f), scaleTo(0.34, 1, 1))}));
    auto peck = [](double t) {
        return seq({spawn({rotateBy(t, 7), moveBy(t, 0, -7)}), spawn({rotateTo(t, 0), moveBy(t, 0, 7)})});
    };
    at(HenHead)->runAction(ending({repeat(2, peck(0.68)), repeat(henFast, peck(0.34))}));
    at(HenWing)->runAction(ending({yoyo(2, moveBy(0.68, 0, -7), moveBy(0.68, 0, 7)),
                                   yoyo(henFast, moveBy(0.34, 0, -7), moveBy(0.34, 0, 7))}));
}

void Song::frame2B() { sing(verseB_, 2); }

void Song::frame3B() {
    sing(verseB_, 3);
    farmyardDance1(4, 3, 4, false);
    auto shuffle = [](float m) {
        return seq({yoyo(4, moveBy(0.34, 10 * m, 0), moveBy(0.34, -10 * m, 0)),
                    yoyo(2, jumpBy(0.68, 20 * m, 0, 20, 1), jumpBy(0.68, -20 * m, 0, 20, 1))});
    };
    at(YardHaystack1)->runAction(shuffle(1));
    at(YardHaystack3)->runAction(shuffle(1));
    at(YardHaystack2)->runAction(shuffle(-1));
}

void Song::frame4B() { sing(verseB_, 4); }

// The pigs' number: every pig comes into view, then all five dance together from 4 s on.
void Song::frame5B() {
    sing(verseB_, 5);
    shortDance(1);
    GerakanBabi();

    at(MudPigBody)->runAction(seq({mudRoll(delay(0.5), delay(0.5)), hopAndRock(1), delay(2.7), hopsOnBeat()}));
    at(MudPigHead)->runAction(seq({mudRoll(jumpBy(0.5, 0, 0, -5, 2), seq({rotateBy(0.25, -5), rotateBy(0.25, 5)})),
                                   hopAndRock(1), nods(), spawn({hopsOnBeat(), shakes(-10)})}));
    at(MudPigTail)->runAction(seq({mudRoll(seq({rotateBy(0.25, -5), rotateBy(0.25, 5)}),
                                           seq({rotateBy(0.25, 5), rotateBy(0.25, -5)})),
                                   hopAndRock(1), yoyo(3, rotateBy(0.45, -10), rotateBy(0.45, 10)),
                                   spawn({hopsOnBeat(), shakes(-10)})}));
    at(MudPigShadow)->runAction(seq({mudRoll(delay(0.5), delay(0.5)), delay(2.7)}));

    for (float m : {1.f, -1.f}) {  // the left pig, then the right one
        at(m > 0 ? PopPigBody1 : PopPigBody2)->runAction(seq({popHopAndRock(m), delay(2.7), popSway(m)}));
        at(m > 0 ? PopPigHead1 : PopPigHead2)
            ->runAction(seq({popHopAndRock(m), yoyo(3, rotateBy(0.45, 8 * m), rotateBy(0.45, -8 * m)),
                             spawn({popSway(m), shakes(8 * m)})}));
    }
    at(EatingPigBody)->runAction(seq({delay(4), hopAndRock(-1), delay(2.7), hopsOffBeat()}));
    at(EatingPigHead)->runAction(seq({delay(4), hopAndRock(-1), nods(), spawn({hopsOffBeat(), shakes(10)})}));
}

// The pop-up pigs rise from the bottom corners, the right one later; the eating pig slides in
// from the left to its trough.
void Song::GerakanBabi() {
    for (Cast c : {PopPigBody1, PopPigHead1}) at(c)->runAction(backOut(moveBy(1, 100, 220)));
    for (Cast c : {PopPigBody2, PopPigHead2}) at(c)->runAction(after(1.5, backOut(moveBy(1, -100, 220))));
    for (Cast c : {EatingPigBody, EatingPigHead}) at(c)->runAction(after(3, backOut(moveBy(1, 180, 0))));
}

// frame5B's (m = 1) and frame6B's (m = -1) short dance of the farmer and the hen.
void Song::shortDance(float m) {
    for (Cast c : {CloseUpHead, CloseUpRightHand, CloseUpLeftHand}) at(c)->runAction(farmerNod(-10 * m));
    for (Cast c : {HenBody, HenHead})
        at(c)->runAction(yoyo(2, henStep(-20 * m, 30, false), henStep(20 * m, -30, false)));
    at(HenWing)->runAction(yoyo(2, henStep(-20 * m, 30, true), henStep(20 * m, -30, true)));
}

void Song::frame6B() {
    sing(verseB_, 6);
    shortDance(-1);
}

void Song::frame7B() {
    sing(verseB_, 7);
    at(CloseUpHead)->runAction(farmerShake(1));
    at(CloseUpRightHand)->runAction(farmerShake(1));
    at(CloseUpLeftHand)->runAction(farmerShake(-1));
    at(HenBody)->runAction(henBobsAndHop(false));
    at(HenHead)->runAction(henBobsAndHop(false));
    at(HenWing)->runAction(henBobsAndHop(true));
}

void Song::frame8B() { sing(verseB_, 8); }

// The long dance ends before the end screen.
void Song::frame9B() {
    sing(verseB_, 9);
    farmyardDance1(11, 10, 10, true);
}

// The last line; the end screen follows from titleResult, which no closing stops.
void Song::frame10B() {
    sing(verseB_, 10);
    titleResult->runAction(after(kEndScreenAfterLastLine, call([this] { vfinish(); })));
}

// The clouds, the windmill and the vane stop; everything else stays as it was behind the end
// screen.
void Song::finishExtras() {
    for (const auto& c : kClouds) {
        at(c.leading)->stopAllActions();
        at(c.trailing)->stopAllActions();
    }
    at(Windmill)->stopAllActions();
    at(WeatherVane)->stopAllActions();
}
