/*
 * Plays a four-verse action song with three dancers, as a timeline that runs one step after
 * another on the song layer. Constant tables hold the cast, the lyric timings and the dance steps;
 * small factory functions turn the steps into actions, and the step functions hand those to the
 * sprites. The dancers exist as four sets of sprites laid over one another, and a verse shows its
 * set by cross-fading, so a set must be faded in around the time its dance starts. Dances,
 * flashes, sounds and lyrics are not linked to each other: they stay together because they are
 * built on the same beat and start in the same step. The refrain counter lirik1 is shared between
 * verses and has to be 0 when a verse's lyrics start.
 */
#include "songs/lagu4_happy_and_you_know_it.hpp"

#include <functional>
#include <vector>

#include "core/global_var.hpp"

using namespace eng::act;
using eng::Point;
using Song = Lagu4HappyAndYouKnowIt;

// Counts the refrain showings of the running verse. showRefrain raises it; resetCounters clears it
// for verse 1, and frame2, frame3 and frame4 clear it for the later verses.
int lirik1 = 0;

namespace {

using SpriteRow = CastRow<Song::Cast>;
// Bottom centre, so a head tilts about its lower edge, where it meets the body, and not about its
// middle.
constexpr Point kHeadAnchor{0.5f, 0};

// Shorthand for the tables below; it must stay constexpr because they are constant expressions.
constexpr Song::Cast fig(Song::Set s, Song::Dancer d, Song::Part p) { return Song::figure(s, d, p); }

// clang-format off
constexpr SpriteRow kScenery[] = {
    {.member = Song::Background, .picture = "Scene1Background.png", .position = eng::kDesignCentre},
    {.member = Song::BalloonCornerRight, .picture = "Scene1BalonPojokKanan.png", .position = {-39, 810}, .anchor = {0, 1}},
    {.member = Song::BalloonCornerLeft, .picture = "Scene1BalonPojokKiri.png", .position = {1062, 812}, .anchor = {1, 1}},
    {.member = Song::BalloonMiddle, .picture = "Scene1BalonTengah.png", .position = {513, 698}, .anchor = {0.5f, 1}},
    // The back boxes stand on their bottom edge, their pictures left where the positions put them.
    {.member = Song::GiftBack2, .picture = "Scene1KadoBackground2.png", .position = {363, 238}, .anchor = {0.5f, 0}, .keepsPicture = true},
    {.member = Song::GiftBack1, .picture = "Scene1KadoBackground1.png", .position = {322, 223}, .anchor = {0.5f, 0}, .keepsPicture = true},
    {.member = Song::GiftBack3, .picture = "Scene1KadoBackground3.png", .position = {408, 224}, .anchor = {0.5f, 0}, .keepsPicture = true},
    {.member = Song::GiftBack5, .picture = "Scene1KadoBackground5.png", .position = {730, 248}, .anchor = {0.5f, 0}, .keepsPicture = true},
    {.member = Song::GiftBack4, .picture = "Scene1KadoBackground4.png", .position = {660, 233}, .anchor = {0.5f, 0}, .keepsPicture = true},
    {.member = Song::GiftFront1, .picture = "Scene1KadoForeground1.png", .position = {67, 34}},
    {.member = Song::GiftFront4, .picture = "Scene1KadoForeground4.png", .position = {433, 36}},
    {.member = Song::GiftFront2, .picture = "Scene1KadoForeground2.png", .position = {319, 15}},
    {.member = Song::GiftFront3, .picture = "Scene1KadoForeground3.png", .position = {416, -2}},
    {.member = Song::GiftFront6, .picture = "Scene1KadoForeground6.png", .position = {704, 8}},
    {.member = Song::GiftFront5, .picture = "Scene1KadoForeground5.png", .position = {617, 4}},
    {.member = Song::GiftFront8, .picture = "Scene1KadoForeground8.png", .position = {977, 38}},
    {.member = Song::GiftFront7, .picture = "Scene1KadoForeground7.png", .position = {914, 5}},
    {.member = Song::VaseLeft, .picture = "Scene1Vas.png", .position = {50, 238}},
    {.member = Song::VaseRight, .picture = "Scene1Vas.png", .position = {976, 238}},
    {.member = Song::FlowerLeft, .picture = "Scene1Bunga.png", .position = {55, 304}},
    {.member = Song::Leaf1Left, .picture = "Scene1Daun1.png", .position = {48, 253}, .anchor = {1, 0}},
    {.member = Song::Leaf2Left, .picture = "Scene1Daun2.png", .position = {48, 246}, .anchor = {0, 0}},
    {.member = Song::FlowerRight, .picture = "Scene1Bunga.png", .position = {989, 305}},
    {.member = Song::Leaf1Right, .picture = "Scene1Daun1.png", .position = {977, 243}, .anchor = {1, 0}},
    {.member = Song::Leaf2Right, .picture = "Scene1Daun2.png", .position = {975, 252}, .anchor = {0, 0}},
};
// clang-format on

// S1, the clapping figures, each dancer after its shadow.
// clang-format off
constexpr SpriteRow kSet1[] = {
    {.member = Song::ShadowElephant, .picture = "Scene1Bayangan.png", .position = {207, 146}},
    {.member = fig(Song::S1, Song::Elephant, Song::Body), .picture = "Scene1GajBadan.png", .position = {206, 202}},
    {.member = fig(Song::S1, Song::Elephant, Song::Head), .picture = "Scene1GajKepala.png", .position = {206, 251}, .anchor = kHeadAnchor},
    {.member = fig(Song::S1, Song::Elephant, Song::RightHand), .picture = "Scene1GajTanganKanan.png", .position = {152, 205}, .anchor = {0, 0}},
    {.member = fig(Song::S1, Song::Elephant, Song::LeftHand), .picture = "Scene1GajTanganKiri.png", .position = {260, 206}, .anchor = {1, 0}},
    {.member = Song::ShadowDorvi, .picture = "Scene1Bayangan.png", .position = {542, 146}},
    {.member = fig(Song::S1, Song::Dorvi, Song::Body), .picture = "Scene1DorviBadan.png", .position = {541, 190}},
    {.member = fig(Song::S1, Song::Dorvi, Song::Head), .picture = "Scene1DorviKepala.png", .position = {541, 241}, .anchor = kHeadAnchor},
    {.member = fig(Song::S1, Song::Dorvi, Song::RightHand), .picture = "Scene1DorviTanganKanan.png", .position = {503, 205}, .anchor = {0, 0}},
    {.member = fig(Song::S1, Song::Dorvi, Song::LeftHand), .picture = "Scene1DorviTanganKiri.png", .position = {578, 206}, .anchor = {1, 0}},
    {.member = Song::ShadowWekka, .picture = "Scene1Bayangan.png", .position = {852, 149}},
    {.member = fig(Song::S1, Song::Wekka, Song::Body), .picture = "Scene1WekkaBadan.png", .position = {848, 206}},
    {.member = fig(Song::S1, Song::Wekka, Song::Head), .picture = "Scene1WekkaKepala.png", .position = {818, 265}, .anchor = kHeadAnchor},
    {.member = fig(Song::S1, Song::Wekka, Song::RightHand), .picture = "Scene1WekkaTanganKanan.png", .position = {807, 231}, .anchor = {0, 0}},
    {.member = fig(Song::S1, Song::Wekka, Song::LeftHand), .picture = "Scene1WekkaTanganKiri.png", .position = {892, 231}, .anchor = {1, 0}},
};
// clang-format on

// S2, the stomping figures, waiting transparent.
// clang-format off
constexpr SpriteRow kSet2[] = {
    {.member = fig(Song::S2, Song::Wekka, Song::RightHand), .picture = "Scene2WekkaTanganKanan.png", .position = {840, 271}, .anchor = {1, 1}, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Wekka, Song::LeftHand), .picture = "Scene2WekkaTanganKiri.png", .position = {860, 271}, .anchor = {0, 1}, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Wekka, Song::Feet), .picture = "Scene2WekkaKaki.png", .position = {830, 161}, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Wekka, Song::Body), .picture = "Scene2WekkaBadan.png", .position = {849, 206}, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Wekka, Song::Head), .picture = "Scene2WekkaKepala.png", .position = {817, 265}, .anchor = kHeadAnchor, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Elephant, Song::Feet), .picture = "Scene2GajKaki.png", .position = {233, 162}, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Elephant, Song::RightHand), .picture = "Scene2GajTanganKanan.png", .position = {178, 233}, .anchor = {1, 0}, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Elephant, Song::LeftHand), .picture = "Scene2GajTanganKiri.png", .position = {236, 234}, .anchor = {0, 0}, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Elephant, Song::Body), .picture = "Scene2GajBadan.png", .position = {202, 202}, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Elephant, Song::Head), .picture = "Scene2GajKepala.png", .position = {205, 250}, .anchor = kHeadAnchor, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Dorvi, Song::Feet), .picture = "Scene2DorviKaki.png", .position = {541, 160}, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Dorvi, Song::RightHand), .picture = "Scene2DorviTanganKanan.png", .position = {516, 238}, .anchor = {1, 1}, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Dorvi, Song::LeftHand), .picture = "Scene2DorviTanganKiri.png", .position = {566, 239}, .anchor = {0, 1}, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Dorvi, Song::Body), .picture = "Scene2DorviBadan.png", .position = {542, 205}, .start = Start::Transparent},
    {.member = fig(Song::S2, Song::Dorvi, Song::Head), .picture = "Scene2DorviKepala.png", .position = {541, 247}, .anchor = kHeadAnchor, .start = Start::Transparent},
};
// clang-format on

// The stamp flashes, one in front of each dancer's feet; statAwal hides them.
// clang-format off
constexpr SpriteRow kFlashes[] = {
    {.member = Song::FlashElephant, .picture = "Scene1PartikelHentakan.png", .position = {233, 152}},
    {.member = Song::FlashDorvi, .picture = "Scene1PartikelHentakan.png", .position = {543, 154}},
    {.member = Song::FlashWekka, .picture = "Scene1PartikelHentakan.png", .position = {844, 156}},
};
// clang-format on

// S3, the cheering figures; the elephant stands on two feet.
// clang-format off
constexpr SpriteRow kSet3[] = {
    {.member = fig(Song::S3, Song::Wekka, Song::Feet), .picture = "Scene3WekkaKaki.png", .position = {849, 162}, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Wekka, Song::Head), .picture = "Scene3WekkaKepala.png", .position = {817, 270}, .anchor = kHeadAnchor, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Wekka, Song::RightHand), .picture = "Scene3WekkaTanganKanan.png", .position = {833, 253}, .anchor = {1, 0}, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Wekka, Song::LeftHand), .picture = "Scene3WekkaTanganKiri.png", .position = {860, 254}, .anchor = {0, 0}, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Wekka, Song::Body), .picture = "Scene3WekkaBadan.png", .position = {849, 224}, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Elephant, Song::Feet), .picture = "Scene3GajKakiKanan.png", .position = {210, 198}, .anchor = {1, 1}, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Elephant, Song::LeftFoot), .picture = "Scene3GajKakiKiri.png", .position = {206, 198}, .anchor = {0, 1}, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Elephant, Song::Head), .picture = "Scene3GajKepala.png", .position = {208, 250}, .anchor = kHeadAnchor, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Elephant, Song::RightHand), .picture = "Scene3GajTanganKanan.png", .position = {187, 235}, .anchor = {1, 0}, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Elephant, Song::LeftHand), .picture = "Scene3GajTanganKiri.png", .position = {231, 232}, .anchor = {0, 0}, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Elephant, Song::Body), .picture = "Scene3GajBadan.png", .position = {208, 218}, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Dorvi, Song::Feet), .picture = "Scene3DorviKaki.png", .position = {541, 157}, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Dorvi, Song::Head), .picture = "Scene3DorviKepala.png", .position = {542, 252}, .anchor = kHeadAnchor, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Dorvi, Song::RightHand), .picture = "Scene3DorviTanganKanan.png", .position = {528, 228}, .anchor = {1, 0}, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Dorvi, Song::LeftHand), .picture = "Scene3DorviTanganKiri.png", .position = {555, 232}, .anchor = {0, 0}, .start = Start::Transparent},
    {.member = fig(Song::S3, Song::Dorvi, Song::Body), .picture = "Scene3DorviBadan.png", .position = {542, 209}, .start = Start::Transparent},
};
// clang-format on

// S4, all three actions.
// clang-format off
constexpr SpriteRow kSet4[] = {
    {.member = fig(Song::S4, Song::Wekka, Song::Body), .picture = "Scene4WekkaBadan.png", .position = {847, 203}, .start = Start::Transparent},
    {.member = fig(Song::S4, Song::Wekka, Song::Head), .picture = "Scene4WekkaKepala.png", .position = {815, 267}, .anchor = kHeadAnchor, .start = Start::Transparent},
    {.member = fig(Song::S4, Song::Wekka, Song::LeftHand), .picture = "Scene4WekkaTanganKiri.png", .position = {863, 246}, .anchor = {0, 0}, .start = Start::Transparent},
    {.member = fig(Song::S4, Song::Wekka, Song::RightHand), .picture = "Scene4WekkaTanganKanan.png", .position = {829, 270}, .anchor = {1, 1}, .start = Start::Transparent},
    {.member = fig(Song::S4, Song::Elephant, Song::LeftHand), .picture = "Scene4GajTanganKiri.png", .position = {228, 257}, .anchor = {0, 1}, .start = Start::Transparent},
    {.member = fig(Song::S4, Song::Elephant, Song::Body), .picture = "Scene4GajBadan.png", .position = {209, 201}, .start = Start::Transparent},
    {.member = fig(Song::S4, Song::Elephant, Song::Head), .picture = "Scene4GajKepala.png", .position = {206, 254}, .anchor = kHeadAnchor, .start = Start::Transparent},
    {.member = fig(Song::S4, Song::Elephant, Song::RightHand), .picture = "Scene4GajTanganKanan.png", .position = {186, 230}, .anchor = {1, 0}, .start = Start::Transparent},
    {.member = fig(Song::S4, Song::Dorvi, Song::Body), .picture = "Scene4DorviBadan.png", .position = {542, 188}, .start = Start::Transparent},
    {.member = fig(Song::S4, Song::Dorvi, Song::Head), .picture = "Scene4DorviKepala.png", .position = {542, 240}, .anchor = kHeadAnchor, .start = Start::Transparent},
    {.member = fig(Song::S4, Song::Dorvi, Song::RightHand), .picture = "Scene4DorviTanganKanan.png", .position = {507, 214}, .anchor = {1, 0}, .start = Start::Transparent},
    {.member = fig(Song::S4, Song::Dorvi, Song::LeftHand), .picture = "Scene4DorviTanganKiri.png", .position = {576, 214}, .anchor = {0, 0}, .start = Start::Transparent},
};
// clang-format on

// --- lyrics ---

// Rows whose pictures are "<stem>1.png" and "<stem>2.png"; D-lower is D3 with D4.
constexpr const char* kLyricStem[] = {"Scene1LirikA", "Scene1LirikB", "Scene1LirikC", "Scene1LirikD",
                                      nullptr, "Scene1LirikAllA", "Scene1LirikAllB"};
// The two D rows are on screen together, so they are stacked 50 apart around the middle of the
// lyric area.
constexpr Point kDUpperAt{512, 715}, kDLowerAt{512, 665};

// Every showing starts when its function runs (s 0), holds, and fades out in 0.2 s.
constexpr double kOut = 0.2;
// With the fade this lasts 1.9 s. The row is called at 1.9 s and is gone at 3.8 s, so its fade
// overlaps the refrain that comes in at 3.7 s by 0.1 s.
constexpr LyricTiming kRowA{0, 1.7, kOut, {1.5}};
constexpr LyricTiming kRowB{0, 1.7, kOut, {1.5}};
// Held 0.1 s less than the other verse rows: 1.9 + 1.6 + 0.2 = 3.7 s, exactly when the next
// refrain starts.
constexpr LyricTiming kRowC{0, 1.6, kOut, {1.6}};
// The upper half sweeps in 0.6 s but stays up for the full 1.7 s, so both halves of the line leave
// together.
constexpr LyricTiming kRowDUpper{0, 1.7, kOut, {0.6}};
constexpr LyricTiming kRowDLower{0, 1.7, kOut, {0.6, 0, 0, 0.9}};  // waits at 0 % while D-upper sweeps
// Ends at 9.0 + 1.5 + 0.2 = 10.7 s, which is when verse 1 calls its last refrain; the later verses
// call it at 10.8 s and can use the longer kAllB.
constexpr LyricTiming kAllBFirstVerse{0, 1.5, kOut, {1.5}};
constexpr LyricTiming kAllB{0, 1.7, kOut, {1.7}};
constexpr int kShortRefrain = 3;  // the AllA showing that makes lirik1 3 is held 1.5 s
constexpr double kRefrainHold = 1.7, kShortRefrainHold = 1.5;

// The calls of a verse's lyric sequence, at seconds after the verse start.
enum class Showing { AllA, VerseRow, AllB };
struct LyricCall {
    Showing what;
    // A time from the verse start, not a gap from the previous call. The entries must be in
    // ascending order, because lyricSequence turns the differences into delays.
    double at;
};
// clang-format off
constexpr LyricCall kVerse1Lyrics[] = {
    {Showing::AllA, 0},   {Showing::VerseRow, 1.9}, {Showing::AllA, 3.7}, {Showing::VerseRow, 5.5},
    {Showing::AllA, 7.3}, {Showing::AllB, 9.0},     {Showing::AllA, 10.7}, {Showing::VerseRow, 12.5},
};
// clang-format on
// clang-format off
constexpr LyricCall kLaterVerseLyrics[] = {
    {Showing::AllA, 0},   {Showing::VerseRow, 1.9}, {Showing::AllA, 3.7}, {Showing::VerseRow, 5.5},
    {Showing::AllA, 7.3}, {Showing::AllB, 9.0},     {Showing::AllA, 10.8}, {Showing::VerseRow, 12.6},
};
// clang-format on
using Member = void (Song::*)();
// The functions that show one verse's lyrics, one for each kind of Showing. The rows of kShowings
// fill it by position and stand in verse order, since lyricSequence picks them by verse - 1.
struct VerseShowings {
    Member allA, verseRow, allB;
};
// clang-format off
constexpr VerseShowings kShowings[] = {
    {&Song::Lirik1, &Song::Lirik1_add1, &Song::Lirik1_add2},
    {&Song::Lirik2, &Song::Lirik2_add1, &Song::Lirik2_add2},
    {&Song::Lirik3, &Song::Lirik3_add1, &Song::Lirik3_add2},
    {&Song::Lirik4, &Song::Lirik4_add1, &Song::Lirik4_add2},
};
// clang-format on

// clang-format off
constexpr TimelineStep<Song> kTimeline[] = {
    {&Song::PartikelOpening, 3.75},
    {&Song::LaguMasuk, 0},
    {&Song::frameIntro, 7},
    {&Song::frame1, 14.3},
    {&Song::frame2, 14.3},
    {&Song::opacity, 0},
    {&Song::frameIntro, 7},
    {&Song::opacity2, 0},
    {&Song::frame3, 14.3},
    {&Song::opacity3, 0},
    {&Song::frame4, 14.5},
    {&Song::vfinish, 0},
};
// clang-format on

// --- choreography ---

// The verse rhythm: a beat of 0.22 s; a pair is a move, a beat's rest, the move back and a
// rest (0.88 s); the action groups last 0.88 s and end sections 1 (2.64 s), 2 (6.16 s) and 3
// (13.20 s after the verse start).
constexpr double kBeat = 0.22, kGroup = 0.88;
using Make = std::function<A()>;
using Group = std::function<A(int group)>;  // group 0, 1 or 2

// The basic unit of every dance here: 4 beats of 0.22 s make 0.88 s, provided both moves last one
// beat. The second move has to undo the first, or the part drifts a little further with every
// repeat.
A pairOf(A there, A back) { return seq({there, delay(kBeat), back, delay(kBeat)}); }

// Three pairs and a group, three pairs and a group, seven pairs (pair3) and a group; a part
// without groups rests through them and stops after the seventh pair.
A verseDance(const Make& pair, const Make& pair3, const Group& group = {}) {
    // A missing group becomes a rest of the same length, so a part without groups still starts its
    // next section in step with the parts that have them.
    auto g = [&](int i) { return group ? group(i) : delay(kGroup); };
    // The pairs come from factories, so each repeat gets an action of its own. Times: 3 x 0.88 =
    // 2.64 s, group to 3.52, pairs to 6.16, group to 7.04, and seven pairs to 13.20.
    std::vector<A> moves{repeat(3, pair()), g(0), repeat(3, pair()), g(1), repeat(7, pair3())};
    // With its last group a part ends at 14.08 s, which still fits the 14.3 s that the timeline
    // gives verses 1 to 3.
    if (group) moves.push_back(group(2));
    return seq(moves);
}
// Still between the action groups.
A groupsOnly(const Group& group) {
    // The rests equal the pair sections of verseDance (3, 3 and 7 pairs), so the groups start at
    // 2.64, 6.16 and 13.20 s on both paths. A change to the number of pairs there needs the same
    // change here.
    return seq({delay(2.64), group(0), delay(2.64), group(1), delay(6.16), group(2)});
}

// Returns a factory, not an action, so the same step can be built anew for every section and
// sprite.
Make slides(Point d) {
    // d is captured by value because the lambda is used after this function has returned.
    return [d] { return pairOf(moveBy(kBeat, d), moveBy(kBeat, d * -1)); };
}
// Like slides, but in an arc of the given height. The way back also jumps upwards; only the
// displacement is reversed.
Make hops(Point d, float height) {
    return [d, height] { return pairOf(jumpBy(kBeat, d.x, d.y, height, 1), jumpBy(kBeat, -d.x, -d.y, height, 1)); };
}
// Turns by a degrees and back, relative to the angle the part has when the pair starts.
Make rocks(float a) {
    return [a] { return pairOf(rotateBy(kBeat, a), rotateBy(kBeat, -a)); };
}
// A sway along d turning by a, and back.
Make swayTurns(Point d, float a) {
    return [d, a] {
        // The move and the turn both last one beat, so running them together keeps the pair at
        // 0.88 s.
        return pairOf(spawn({moveBy(kBeat, d), rotateBy(kBeat, a)}), spawn({moveBy(kBeat, d * -1), rotateBy(kBeat, -a)}));
    };
}
// Four beats of rotation, a first: two claps or two waves.
A fourTurns(float a) { return seq({rotateBy(kBeat, a), rotateBy(kBeat, -a), rotateBy(kBeat, a), rotateBy(kBeat, -a)}); }
// Two jumps in place of 0.44 s each, the second higher.
A doubleJump(float h1, float h2) { return seq({jumpBy(0.44, 0, 0, h1, 1), jumpBy(0.44, 0, 0, h2, 1)}); }

// Ten times there and back at 1.42 s make 14.2 s, just inside a 14.3 s verse. The moves are
// relative and cancel out, so the vase ends where it began and the next verse can run this again.
A vaseSway(float dx) {
    return seq({yoyo(5, moveBy(0.71, dx, 0), moveBy(0.71, -dx, 0)), yoyo(5, moveBy(0.71, dx, 0), moveBy(0.71, -dx, 0))});
}
// The leaves' and the balloons' rock by a degrees: five there and back, then five the other way.
A rockBy(float a) {
    // The second half starts to the opposite side. Both halves return to the starting angle, 14.2
    // s in total.
    return seq({yoyo(5, rotateBy(0.71, a), rotateBy(0.71, -a)), yoyo(5, rotateBy(0.71, -a), rotateBy(0.71, a))});
}
// Four pulses (5.68 s), a rest of one pulse (1.42 s) and five pulses (7.1 s) add up to 14.2 s, the
// length of rockBy, so balloons that pulse and balloons that rock finish together.
A balloonPulse() {
    return seq({yoyo(4, scaleTo(0.71, 1.2f), scaleTo(0.71, 1)), delay(1.42), yoyo(5, scaleTo(0.71, 1.2f), scaleTo(0.71, 1))});
}

// Shows a flash during the action groups and at no other time. Two blinks in 0.88 s go with the
// two stamps or jumps of a group, and the hide at the end leaves it invisible until the next one.
A flashBlink() {
    auto flash = [] { return seq({show(), blink(kGroup, 2), hide()}); };
    return groupsOnly([&](int) { return flash(); });
}

// The intro's balloons: seven swings, then a wider one that comes back to rest.
A introSwing(float a, float last) {
    // Uses absolute angles, so the balloons end at exactly 0 whatever angle they started with. The
    // whole runs 16 x 0.44 = 7.04 s, about the 7 s of the intro step.
    return seq({yoyo(4, rotateTo(0.44, a), rotateTo(0.44, -a)), yoyo(3, rotateTo(0.44, a), rotateTo(0.44, -a)),
                rotateTo(0.44, last), rotateTo(0.44, 0)});
}
// Sixteen steps out and back of 0.44 s each, 7.04 s in total, the same length as the balloons'
// swing. Each step returns before the next, so the dancer is at its place when the verse begins.
A introSideSteps(float dx) {
    auto q = [dx] { return yoyo(1, moveBy(kBeat, dx, 0), moveBy(kBeat, -dx, 0)); };
    return seq({repeat(6, q()), repeat(6, q()), repeat(4, q())});
}

// How far a dancer hops in the clapping verses. Wekka hops 10 to the left and back in the first
// six pairs and 10 to the right in the last seven; the elephant mirrors that, and Dorvi dips by 7
// throughout.
struct ClapSteps {
    Song::Dancer dancer;
    Point step, step3;  // sections 1 and 2, section 3
};
// clang-format off
constexpr ClapSteps kClapSteps[] = {
    {Song::Wekka, {-10, 0}, {10, 0}},
    {Song::Elephant, {10, 0}, {-10, 0}},
    {Song::Dorvi, {0, -7}, {0, -7}},
};
// clang-format on
constexpr float kClapHop = 10;

// One dancer's sway in verse 3; the fields ending in 3 apply to the last seven pairs.
struct HurraySway {
    Song::Dancer dancer;
    Point d, d3;
    // Degrees, for the head. The hands turn by a fixed 20 in hurrayDance.
    float tilt, tilt3;
    // The shadow has its own path: Wekka's body moves by {10, 10} while the shadow moves by {10,
    // 5}, so it does not simply copy the body.
    Point shadow, shadow3;
};
// clang-format off
constexpr HurraySway kHurraySways[] = {
    {Song::Wekka, {10, 10}, {-10, 10}, -7, 7, {10, 5}, {-10, 5}},
    {Song::Elephant, {-10, 10}, {10, 10}, 7, -7, {-10, 5}, {10, 5}},
    {Song::Dorvi, {0, -10}, {0, -10}, -7, 7, {0, -12}, {0, -12}},
};
// clang-format on
struct Reanchor {
    Song::Dancer dancer;
    Song::Part part;
    // The pivot as a fraction of the picture's size. Wekka's head goes from the 0.5 of kSet3 to
    // 0.7, so in verse 3 it tilts about a point right of its middle.
    Point anchor;
};
// clang-format off
constexpr Reanchor kHurrayAnchors[] = {
    {Song::Wekka, Song::Head, {0.7f, 0}},      {Song::Elephant, Song::Head, {0.5f, 0}},
    {Song::Dorvi, Song::Head, {0.5f, 0}},      {Song::Dorvi, Song::LeftHand, {0, 0.3f}},
    {Song::Dorvi, Song::RightHand, {1, 0.3f}},
};
// clang-format on

// The gift boxes' beat: 16 pairs, the whole verse dance.
constexpr int kPairsInVerse = 16;
// 16 pairs of 0.88 s are 14.08 s. The way back scales to 1, not to the earlier size, so this suits
// boxes whose normal scale is 1.
A giftSquash(float sx, float sy) { return repeat(kPairsInVerse, pairOf(scaleTo(kBeat, sx, sy), scaleTo(kBeat, 1))); }
A giftBob(float dy) { return repeat(kPairsInVerse, pairOf(moveBy(kBeat, 0, dy), moveBy(kBeat, 0, -dy))); }

// Indexed by Dancer in frameIntro, so the entries must follow the order of that enum: elephant,
// Dorvi, Wekka.
constexpr void (Song::*kIntroRoutine[])(eng::Node*) = {&Song::AnimasiGajIntro, &Song::AnimasiDorviIntro,
                                                       &Song::AnimasiWekaIntro};
constexpr Song::Dancer kDancers[] = {Song::Elephant, Song::Dorvi, Song::Wekka};

}  // namespace

Song::Lagu4HappyAndYouKnowIt() : SongOf(songInfo(4)) {}

// Gets the song ready for a run. The effects are loaded ahead so that the first clap or stomp does
// not wait for its file; the names must match those played by the sound functions at the end.
void Song::resetCounters() {
    for (const char* effect : {"sfx/Clap", "sfx/stomp", "sfx/Hore", "sfx/DoAllThree"}) GlobalVar::preloadEffect(effect);
    // Verse 1 depends on this, because frame1 does not clear the counter itself.
    lirik1 = 0;
}

// The order of the calls is the order in which the sprites join the layer. The flashes come after
// S2, whose feet they are meant to cover, and the lyrics come after the whole cast.
void Song::buildCast() {
    addCast(kScenery, cast_);
    addCast(kSet1, cast_);
    addCast(kSet2, cast_);
    addCast(kFlashes, cast_);
    addCast(kSet3, cast_);
    addCast(kSet4, cast_);

    // D-lower is left out of this loop because its entry in kLyricStem is nullptr.
    for (Row r : {RowA, RowB, RowC, RowDUpper}) lines_[r] = addLyricLine(kLyricStem[r]);
    // D-lower's pictures do not follow the 1 / 2 naming.
    LyricLine& lower = lines_[RowDLower] = addLyricPictures("Scene1LirikD3.png", "Scene1LirikD4.png");
    for (Row r : {RowAllA, RowAllB}) lines_[r] = addLyricLine(kLyricStem[r]);
    lines_[RowDUpper].plain->setPosition(kDUpperAt);
    lower.plain->setPosition(kDLowerAt);
    // Comes after all seven rows have their pictures, as it works on the whole of lines_.
    addLyricBars(lines_);
    // The D rows were moved away from the default place, so their bars are put on top of the plain
    // pictures; otherwise the coloured sweep would not lie on the text.
    for (Row r : {RowDUpper, RowDLower}) lines_[r].bar->setPosition(lines_[r].plain->position());
}

// Sets the opening picture: S1 stays visible for the intro and verse 1, while the other three sets
// wait transparent for swapSets to fade them in.
void Song::statAwal() {
    hideLines(lines_);
    // Hidden through visibility, not opacity, because flashBlink works with show, blink and hide.
    for (Dancer d : kDancers) at(flash(d))->setVisible(false);
    applyStart(kSet2, cast_);
    applyStart(kSet3, cast_);
    applyStart(kSet4, cast_);
}

// The steps with a length add up to 75.15 s. Those with 0, such as the set swaps, happen at the
// same moment as the step that follows them.
A Song::timeline() { return timelineOf<Song>(kTimeline); }

// --- timeline steps ---

void Song::LaguMasuk() { playMusic(); }

// Runs twice, before verse 1 and before verse 3. It moves S1 both times, which is why opacity
// brings S1 back after verse 2.
void Song::frameIntro() {
    at(BalloonCornerRight)->runAction(introSwing(10, 15));
    at(BalloonCornerLeft)->runAction(introSwing(-10, -15));
    // Seven pulses and a larger one to 1.4, all in absolute scale, so the balloon ends at its
    // normal size after 7.04 s.
    at(BalloonMiddle)->runAction(seq({yoyo(4, scaleTo(0.44, 1.2f), scaleTo(0.44, 1)),
                                      yoyo(3, scaleTo(0.44, 1.2f), scaleTo(0.44, 1)), scaleTo(0.44, 1.4f),
                                      scaleTo(0.44, 1)}));
    // 720 degrees are two full turns, so the flower is upright again when the step ends. The right
    // one turns the other way.
    at(FlowerLeft)->runAction(rotateBy(7, 720));
    at(FlowerRight)->runAction(rotateBy(7, -720));

    // Eight nods of 0.88 s fill the same 7.04 s as the side steps.
    auto nod = [] { return pairOf(moveBy(kBeat, 0, -5), moveBy(kBeat, 0, 5)); };
    // Sixteen waves without rests, in the same 6 + 6 + 4 grouping as the side steps, so the hands
    // stay in time with the body.
    auto waves = [](float a) {
        auto w = [a] { return yoyo(1, rotateBy(kBeat, a), rotateBy(kBeat, -a)); };
        return seq({repeat(6, w()), repeat(6, w()), repeat(4, w())});
    };
    for (Dancer d : kDancers) {
        // callN passes on the sprite it runs on, so one routine serves body, shadow, head and
        // hands. The lambda builds a new call for each of them.
        auto routine = [this, d] { return callN(this, kIntroRoutine[d]); };
        at(figure(S1, d, Body))->runAction(routine());
        if (d != Dorvi) at(shadow(d))->runAction(routine());  // Dorvi hops in place over a still shadow
        // The routine only starts a second action on the head and returns at once, so the nod runs
        // at the same time as the side steps and the two movements add up.
        at(figure(S1, d, Head))->runAction(seq({routine(), repeat(4, nod()), repeat(4, nod())}));
        at(figure(S1, d, RightHand))->runAction(seq({routine(), waves(-20)}));
        at(figure(S1, d, LeftHand))->runAction(seq({routine(), waves(20)}));
    }
}

void Song::AnimasiWekaIntro(eng::Node* node) { node->runAction(introSideSteps(-5)); }
void Song::AnimasiGajIntro(eng::Node* node) { node->runAction(introSideSteps(5)); }
// Two hops of height 5 in each 0.88 s, eight times. There is no sideways movement, so the shadow
// can stay where it is.
void Song::AnimasiDorviIntro(eng::Node* node) {
    auto h2 = [] { return pairOf(jumpBy(kBeat, 0, 0, 5, 1), jumpBy(kBeat, 0, 0, 5, 1)); };
    node->runAction(seq({repeat(4, h2()), repeat(4, h2())}));
}

// Verse 1. S1 is already on screen, so no swap is needed, and the clap sounds are switched on.
void Song::frame1() {
    lyricSequence(1);
    vaseGroup();
    clapDance(S1, true);
}

void Song::frame2() {
    // Verse 1 leaves the counter at 4. Without the reset the third refrain here would count as 7
    // and miss its short hold. The reset stands before lyricSequence so that the first showing
    // counts as 1.
    lirik1 = 0;
    lyricSequence(2);
    // This verse swaps its own set in; for verses 3 and 4 the timeline does it with opacity2 and
    // opacity3 just before.
    swapSets(S1, S2);
    stompDance();
    flashBlinks();
    // Three full turns that speed up and slow down again; 14.2 s end just before the 14.3 s of the
    // step.
    at(FlowerLeft)->runAction(sineInOut(rotateBy(14.2, 1080)));
    at(FlowerRight)->runAction(sineInOut(rotateBy(14.2, -1080)));
    // The corners get opposite signs, so they rock as mirror images while the middle balloon
    // pulses.
    at(BalloonCornerRight)->runAction(rockBy(15));
    at(BalloonCornerLeft)->runAction(rockBy(-15));
    at(BalloonMiddle)->runAction(balloonPulse());
}

// Brings S1 back for the second intro, which moves that set.
void Song::opacity() { swapSets(S2, S1); }
void Song::opacity2() { swapSets(S1, S3); }

void Song::frame3() {
    lirik1 = 0;
    lyricSequence(3);
    // Done before the dance starts, because the pivots decide what the tilts and waves of
    // hurrayDance turn about.
    for (const Reanchor& r : kHurrayAnchors) setAnchor(at(figure(S3, r.dancer, r.part)), r.anchor);
    hurrayDance();
    // These two shifts stay for the rest of the song.
    at(FlashElephant)->runAction(moveBy(0, -30, 0));
    // Together with the elephant's shift this places the flashes for the S3 figures; it is done
    // before the first blink at 2.64 s.
    at(FlashWekka)->runAction(moveBy(0, 10, 0));
    flashBlinks();
    // 1800 degrees are five full turns at an even speed, so the flower ends upright.
    at(FlowerLeft)->runAction(rotateBy(14.2, 1800));
    at(FlowerRight)->runAction(rotateBy(14.2, -1800));
    vaseGroup();
    // The roles of verse 2 are exchanged: here the corners pulse and the middle balloon rocks.
    at(BalloonCornerRight)->runAction(balloonPulse());
    at(BalloonCornerLeft)->runAction(balloonPulse());
    at(BalloonMiddle)->runAction(rockBy(-15));
}

void Song::opacity3() { swapSets(S3, S4); }

void Song::frame4() {
    lirik1 = 0;
    lyricSequence(4);
    auto allThree = [this] { return call(this, &Song::sDoAllThree); };
    // The sounds fall at 2.5, 6.02 and 13.04 s, while the groups start at 2.64, 6.16 and 13.20 s,
    // so the call comes 0.14 to 0.16 s before the movement. These delays must be adjusted if the
    // verse rhythm changes.
    runAction(seq({delay(2.5), allThree(), delay(1.02), delay(2.5), allThree(), delay(1.02), delay(6), allThree(),
                   delay(0.16)}));
    // The sound is off because the action above already plays one for each group.
    clapDance(S4, false);
    at(FlowerLeft)->runAction(rotateBy(14.2, 1800));
    at(FlowerRight)->runAction(rotateBy(14.2, -1800));
    vaseGroup();
    at(BalloonCornerRight)->runAction(balloonPulse());
    at(BalloonCornerLeft)->runAction(balloonPulse());
    // The balloon's rock doubles as the clock for the ending: PanggilChara runs after 14.2 s, when
    // the last claps, which end at 14.08 s, are over.
    at(BalloonMiddle)->runAction(seq({rockBy(-15), call(this, &Song::PanggilChara)}));
}

// --- lyrics ---

void Song::lyricSequence(int verse) {
    // verse counts from 1 and must be 1 to 4; there is no check.
    const VerseShowings& members = kShowings[verse - 1];
    // The later verses call their last two rows 0.1 s later, at 10.8 and 12.6 s, because their
    // AllB showing is held longer.
    std::span<const LyricCall> calls = verse == 1 ? std::span<const LyricCall>(kVerse1Lyrics)
                                                  : std::span<const LyricCall>(kLaterVerseLyrics);
    std::vector<A> steps;
    double now = 0;
    for (const LyricCall& c : calls) {
        // Turns start times into waits: calls at 0, 1.9 and 3.7 give no delay, then 1.9, then 1.8.
        // The calls themselves take no time, so nothing else has to be subtracted.
        if (c.at > now) steps.push_back(delay(c.at - now));
        now = c.at;
        Member m = c.what == Showing::AllA ? members.allA : c.what == Showing::VerseRow ? members.verseRow : members.allB;
        steps.push_back(call(this, m));
    }
    // Runs on the layer itself, side by side with the actions of the sprites.
    runAction(seq(steps));
}

// Passes the reset on as an action, so that the bar can be taken back to 0 % before the row's next
// showing in the verse.
void Song::showRow(Row row, const LyricTiming& timing, Member reset) {
    showLine(lines_[row], timing, call(this, reset));
}

// The refrain counts its showings; the third of a verse is the short one.
void Song::showRefrain(Member reset) {
    // Raised before the comparison, so the first showing is 1 and the third is 3.
    ++lirik1;
    // The third refrain starts at 7.3 s and AllB at 9.0 s: 1.5 + 0.2 fills that gap exactly, while
    // the usual hold would still be fading at 9.2 s.
    const double h = lirik1 == kShortRefrain ? kShortRefrainHold : kRefrainHold;
    // The sweep takes as long as the hold, so the last word is reached just as the fade begins.
    showRow(RowAllA, LyricTiming{0, h, kOut, {h}}, reset);
}

// The four refrain functions show the same row; they differ in the reset they pass on.
void Song::Lirik1() { showRefrain(&Song::LirikPercentage1); }
void Song::Lirik2() { showRefrain(&Song::LirikPercentage2); }
void Song::Lirik3() { showRefrain(&Song::LirikPercentage3); }
void Song::Lirik4() { showRefrain(&Song::LirikPercentage4); }
void Song::Lirik1_add1() { showRow(RowA, kRowA, &Song::LirikPercentage1_add1); }
void Song::Lirik2_add1() { showRow(RowB, kRowB, &Song::LirikPercentage2_add1); }
void Song::Lirik3_add1() { showRow(RowC, kRowC, &Song::LirikPercentage3_add1); }
// Starts both halves at once; kRowDLower makes the lower bar wait for the upper one.
void Song::Lirik4_add1() {
    showRow(RowDUpper, kRowDUpper, &Song::LirikPercentage4_add1);
    showRow(RowDLower, kRowDLower, &Song::LirikPercentage4_add2);
}
void Song::Lirik1_add2() { showRow(RowAllB, kAllBFirstVerse, &Song::LirikPercentage1_add2); }
void Song::Lirik2_add2() { showRow(RowAllB, kAllB, &Song::LirikPercentage2_add2); }
void Song::Lirik3_add2() { showRow(RowAllB, kAllB, &Song::LirikPercentage3_add2); }
// LirikPercentage4_add2 is D-lower's reset; the refrain row AllB takes its verse 3 reset.
void Song::Lirik4_add2() { showRow(RowAllB, kAllB, &Song::LirikPercentage3_add2); }

// The refrain appears four times in a verse, and each sweep has to begin from an empty bar.
void Song::LirikPercentage1() { lines_[RowAllA].bar->setPercentage(0); }
void Song::LirikPercentage2() { lines_[RowAllA].bar->setPercentage(0); }
void Song::LirikPercentage3() { lines_[RowAllA].bar->setPercentage(0); }
void Song::LirikPercentage4() { lines_[RowAllA].bar->setPercentage(0); }
// From here on each reset empties the bar of the row that its verse shows; every verse row comes
// up three times.
void Song::LirikPercentage1_add1() { lines_[RowA].bar->setPercentage(0); }
void Song::LirikPercentage2_add1() { lines_[RowB].bar->setPercentage(0); }
void Song::LirikPercentage3_add1() { lines_[RowC].bar->setPercentage(0); }
void Song::LirikPercentage4_add1() { lines_[RowDUpper].bar->setPercentage(0); }
void Song::LirikPercentage1_add2() { lines_[RowAllB].bar->setPercentage(0); }
void Song::LirikPercentage2_add2() { lines_[RowAllB].bar->setPercentage(0); }
void Song::LirikPercentage3_add2() { lines_[RowAllB].bar->setPercentage(0); }
void Song::LirikPercentage4_add2() { lines_[RowDLower].bar->setPercentage(0); }

// --- dances ---

void Song::swapSets(Set out, Set in) {
    // Covers the figures' parts only. The shadows belong to no set and stay visible through all
    // the swaps.
    for (Dancer d : kDancers)
        for (int p = 0; p < PartCount; ++p) {
            // Sets differ in their parts: S1 and S4 have no feet, and in S3 only the elephant has
            // a LeftFoot. A part without a sprite gives null and is skipped.
            if (eng::Sprite* s = at(figure(out, d, Part(p)))) s->runAction(fadeOut(0.1));
            // Both fades last 0.1 s and start together, so the figures change over without a gap.
            if (eng::Sprite* s = at(figure(in, d, Part(p)))) s->runAction(fadeIn(0.1));
        }
}

void Song::vaseGroup() {
    // A vase and its flower share one sway, so the flower stays in its vase although it is also
    // spinning. The left pair starts to the right, the right pair to the left.
    for (Cast c : {VaseLeft, FlowerLeft}) at(c)->runAction(callN(this, &Song::AnimasiVasFrame1a));
    for (Cast c : {VaseRight, FlowerRight}) at(c)->runAction(callN(this, &Song::AnimasiVasFrame1b));
    // The leaves rock while they sway with their vase; both vases' leaves rock alike.
    at(Leaf1Left)->runAction(seq({callN(this, &Song::AnimasiVasFrame1a), rockBy(20)}));
    // The second leaf of a vase rocks against the first, so they open and close.
    at(Leaf2Left)->runAction(seq({callN(this, &Song::AnimasiVasFrame1a), rockBy(-20)}));
    at(Leaf1Right)->runAction(seq({callN(this, &Song::AnimasiVasFrame1b), rockBy(20)}));
    at(Leaf2Right)->runAction(seq({callN(this, &Song::AnimasiVasFrame1b), rockBy(-20)}));
}

// Starts the sway as a separate action on the given sprite, which lets the leaves rock at the same
// time.
void Song::AnimasiVasFrame1a(eng::Node* node) { node->runAction(vaseSway(20)); }
void Song::AnimasiVasFrame1b(eng::Node* node) { node->runAction(vaseSway(-20)); }

// Verses 1 and 4: hop side to side and clap on each action group. Only Wekka's right hand
// sounds, once a group, in verse 1.
void Song::clapDance(Set set, bool withSound) {
    // The same steps serve S1 and S4, so verse 4 repeats the dance of verse 1 with other pictures.
    for (const ClapSteps& c : kClapSteps) {
        const Dancer d = c.dancer;
        const Make hop = hops(c.step, kClapHop), hop3 = hops(c.step3, kClapHop);
        // No group is passed, so the body rests while the hands clap and is finished at 13.20 s.
        at(figure(set, d, Body))->runAction(verseDance(hop, hop3));
        at(figure(set, d, Head))->runAction(verseDance(hop, hop3));
        // The shadow makes the same step without the hop's height, so it stays on the floor below
        // the jumping figure.
        at(shadow(d))->runAction(verseDance(slides(c.step), slides(c.step3)));
        // One sounding hand is enough: three dancers clapping at the same moment would start the
        // effect three times over.
        const bool sounds = withSound && d == Wekka;
        at(figure(set, d, RightHand))->runAction(verseDance(hop, hop3, [this, sounds](int group) {
            if (!sounds) return fourTurns(-20);
            A clap = call(this, &Song::sClap);
            A r1 = rotateBy(kBeat, -20), r2 = rotateBy(kBeat, 20), r3 = rotateBy(kBeat, -20), r4 = rotateBy(kBeat, 20);
            // The clap sounds during the turn back, 0.22 + 0.09 = 0.31 s into the group. It runs
            // beside r2 and is shorter than it, so the group still lasts 0.88 s.
            if (group == 0) return seq({r1, spawn({r2, after(0.09, clap)}), r3, r4});
            // Here the sound comes at 0.34 s into the group.
            if (group == 1) return seq({r1, spawn({r2, after(0.12, clap)}), r3, r4});
            // In the last group it comes after the turn back, at 0.44 s. The call takes no time,
            // so the length stays the same.
            return seq({r1, r2, clap, r3, r4});
        }));
        // Opposite sign to the right hand, so the two hands move as mirror images.
        at(figure(set, d, LeftHand))->runAction(verseDance(hop, hop3, [](int) { return fourTurns(20); }));
    }
}

// Verse 2: Wekka and the elephant stamp twice on each action group while Dorvi jumps twice;
// their bodies and every shadow keep still.
void Song::stompDance() {
    // A dip of 7 and back, used for the heads in all three sections.
    const Make bob = slides({0, -7});
    auto stomp = [](int) {
        // Up and down twice in four beats, ending at the starting height, so the feet are back on
        // the floor after every group.
        return seq({moveBy(kBeat, 0, 15), easeIn(moveBy(kBeat, 0, -15), 0.1f), moveBy(kBeat, 0, 15),
                    easeIn(moveBy(kBeat, 0, -15), 0.1f)});
    };
    for (Dancer d : {Wekka, Elephant}) {
        at(figure(S2, d, Head))->runAction(verseDance(bob, bob));
        at(figure(S2, d, RightHand))->runAction(verseDance(rocks(20), rocks(20), [this, d](int) {
            // The elephant's hand makes the same turns silently; Wekka's plays one stomp per
            // group, 0.22 s after it starts.
            if (d != Wekka) return fourTurns(20);
            return seq({rotateBy(kBeat, 20), call(this, &Song::sStomp), rotateBy(kBeat, -20), rotateBy(kBeat, 20),
                        rotateBy(kBeat, -20)});
        }));
        at(figure(S2, d, LeftHand))->runAction(verseDance(rocks(-20), rocks(-20), [](int) { return fourTurns(-20); }));
        // The feet rest through the pairs and lift in the groups, when the flashes blink as well.
        at(figure(S2, d, Feet))->runAction(groupsOnly(stomp));
    }
    // Used by Dorvi's head, body and feet alike, so the figure jumps in one piece.
    auto dj = [](int) { return doubleJump(15, 30); };
    // The hands jump with the same heights and times as the body (15, then 30, 0.44 s each) while
    // they wave. Other heights would pull them off the shoulders.
    auto jumpWave = [](float a) {
        return [a](int) {
            auto wave = [a](float h) {
                return spawn({seq({rotateBy(kBeat, a), rotateBy(kBeat, -a)}), jumpBy(0.44, 0, 0, h, 1)});
            };
            return seq({wave(15), wave(30)});
        };
    };
    at(figure(S2, Dorvi, Head))->runAction(verseDance(bob, bob, dj));
    at(figure(S2, Dorvi, LeftHand))->runAction(verseDance(rocks(20), rocks(20), jumpWave(20)));
    at(figure(S2, Dorvi, RightHand))->runAction(verseDance(rocks(-20), rocks(-20), jumpWave(-20)));
    // Body and feet do nothing between the groups, while head and hands go on bobbing and rocking.
    at(figure(S2, Dorvi, Body))->runAction(groupsOnly(dj));
    at(figure(S2, Dorvi, Feet))->runAction(groupsOnly(dj));
}

// Verse 3: each dancer sways along its direction and jumps twice, arms up, on each action
// group; the shadows only slide. Wekka's right hand cheers at the start of every group.
void Song::hurrayDance() {
    // The parts of a figure follow the same d and d3, so it stays together while it sways; head
    // and hands add a turn.
    for (const HurraySway& h : kHurraySways) {
        const Dancer d = h.dancer;
        auto body = [](int) { return doubleJump(20, 40); };
        at(figure(S3, d, Body))->runAction(verseDance(slides(h.d), slides(h.d3), body));
        // The elephant's feet are two sprites and the other dancers' one, so LeftFoot is null for
        // Wekka and Dorvi.
        for (Part feet : {Feet, LeftFoot})
            if (eng::Sprite* s = at(figure(S3, d, feet)))
                s->runAction(verseDance(slides(h.d), slides(h.d3), [](int) { return doubleJump(24, 44); }));
        at(figure(S3, d, Head))->runAction(verseDance(swayTurns(h.d, h.tilt), swayTurns(h.d3, h.tilt3), body));
        // The arm goes up with the lower jump and comes back with the higher one. Heights 20 and
        // 40 match doubleJump(20, 40) of the body, so the hands rise with it.
        auto cheer = [](float a) {
            return seq({spawn({rotateBy(0.44, a), jumpBy(0.44, 0, 0, 20, 1)}),
                        spawn({rotateBy(0.44, -a), jumpBy(0.44, 0, 0, 40, 1)})});
        };
        const bool cheers = d == Wekka;
        at(figure(S3, d, RightHand))->runAction(verseDance(swayTurns(h.d, -20), swayTurns(h.d3, -20),
                                                           [this, cheers, cheer](int) {
                                                               if (!cheers) return cheer(-30);
                                                               // The call takes no time, so the sounding hand stays
                                                               // in step with the silent ones.
                                                               return seq({call(this, &Song::sHore), cheer(-30)});
                                                           }));
        at(figure(S3, d, LeftHand))->runAction(verseDance(swayTurns(h.d, 20), swayTurns(h.d3, 20),
                                                          [cheer](int) { return cheer(30); }));
        // No group here: the shadow rests on the floor while the figure jumps.
        at(shadow(d))->runAction(verseDance(slides(h.shadow), slides(h.shadow3)));
    }
}

// The blinks start in the same step as the dance and use the same group times, which is what keeps
// flash and feet together.
void Song::flashBlinks() {
    for (Dancer d : kDancers) at(flash(d))->runAction(flashBlink());
}

// The end of verse 4: the three figures hop twice together while their shadows fade.
void Song::PanggilChara() {
    // S4 has these four parts for all three dancers, so no null test is needed; its figures have
    // no separate feet.
    for (Dancer d : {Wekka, Elephant, Dorvi}) {
        for (Part p : {Body, Head, RightHand, LeftHand})
            at(figure(S4, d, p))->runAction(callN(this, &Song::AnimasiCharaClosing));
    }
    // Gone after 0.5 s, before the closing hops end at 0.8 s.
    for (Dancer d : {Wekka, Elephant, Dorvi}) at(shadow(d))->runAction(fadeOut(0.5));
}

void Song::AnimasiCharaClosing(eng::Node* node) {
    // Every part gets the same two hops, 0.3 s at height 20 and 0.5 s at height 40, so the figures
    // hold together.
    node->runAction(seq({jumpBy(0.3, 0, 0, 20, 1), jumpBy(0.5, 0, 0, 40, 1)}));
}

// --- gift boxes (kept for the verse rhythm; the song leaves the boxes still) ---

// Squash and stretch, then stretch and squash, on every pair of the verse rhythm (14.08 s).
void Song::AnimasiKado1(eng::Node* node) { node->runAction(giftSquash(1.1f, 0.9f)); }
// The opposite phase of AnimasiKado1: narrow and tall first. Used on neighbouring boxes, the two
// would alternate.
void Song::AnimasiKado2(eng::Node* node) { node->runAction(giftSquash(0.9f, 1.1f)); }
// A small bob up, then down, on every pair.
void Song::AnimasiKadoForegroundFrame1a(eng::Node* node) { node->runAction(giftBob(5)); }
void Song::AnimasiKadoForegroundFrame1b(eng::Node* node) { node->runAction(giftBob(-5)); }
// Two hops, the second higher, on each action group.
void Song::AnimasiKadoFrame2(eng::Node* node) {
    // Rests between the groups like the stomping feet, so the hops fall on the action beats of the
    // verse.
    node->runAction(groupsOnly([](int) { return doubleJump(10, 20); }));
}

// --- sounds ---

void Song::sClap() { GlobalVar::playEffect("sfx/Clap"); }
// Called from Wekka's right hand in stompDance, once per group.
void Song::sStomp() { GlobalVar::playEffect("sfx/stomp"); }
void Song::sHore() { GlobalVar::playEffect("sfx/Hore"); }
// Called from the layer's own sequence in frame4, not from a dancer's hand.
void Song::sDoAllThree() { GlobalVar::playEffect("sfx/DoAllThree"); }
