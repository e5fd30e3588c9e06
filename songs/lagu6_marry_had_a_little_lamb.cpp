/*
 * Plays a three-picture song, from a farm to a classroom to a teacher's room and back to the farm,
 * with every sprite added up front and the pictures swapped by cross-fades. Constant tables hold
 * the cast, the lyric timing and the dances; buildCast turns them into sprites, statAwal restores
 * the starting state, and kTimeline runs the frame methods in order. A frame method starts its
 * actions together and leaves them running, so the lengths inside each sequence keep it in time: a
 * verse lasts 25.6 seconds, or 64 beats of 0.4. Movement is mainly relative and there-and-back,
 * which lets several actions share one sprite and leaves it at its build place for the next frame.
 * Some sequences also call further methods in mid-verse to start a walk or a particle effect.
 */
#include "songs/lagu6_marry_had_a_little_lamb.hpp"

#include "songs/song_moves.hpp"

#include "engine/particles/particle_look.hpp"

using namespace eng::act;
using eng::Point;
using Song = Lagu6MarryHadALittleLamb;

namespace {

using Row = CastRow<Song::Cast>;
constexpr Point kHeadAnchor{0.5f, 0};  // heads pivot on their bottom edge

// Picture 1, the farm.
// clang-format off
constexpr Row kFarmScenery[] = {
    {.member = Song::FarmBackground, .picture = "Scene1Background1.png", .position = eng::kDesignCentre},
    {.member = Song::CloudA1, .picture = "Scene1Awan.png", .position = {70, 578}},
    {.member = Song::CloudB1, .picture = "Scene1Awan.png", .position = {-954, 578}},
    {.member = Song::CloudA2, .picture = "Scene1Awan.png", .position = {463, 576}},
    {.member = Song::CloudB2, .picture = "Scene1Awan.png", .position = {-561, 576}},
    {.member = Song::CloudA3, .picture = "Scene1Awan.png", .position = {968, 680}},
    {.member = Song::CloudB3, .picture = "Scene1Awan.png", .position = {-56, 680}},
    {.member = Song::FrontField, .picture = "Scene1Background2.png", .position = {512, 300}},
    {.member = Song::HaystackShadow, .picture = "Scene1JeramiBayangan2.png", .position = {905, 145}},
    {.member = Song::RakeShadow, .picture = "Scene1GaruBayangan.png", .position = {768, 132}},
    {.member = Song::MilkCanShadow, .picture = "Scene1SusuBayangan.png", .position = {657, 277}},
    {.member = Song::PigShadow, .picture = "Scene1BabiBayangan.png", .position = {171, 155}},
    {.member = Song::MaryFarmShadow, .picture = "Scene1MarryMooBayangan.png", .position = {329, 237}},
    {.member = Song::Sky, .picture = "Scene1Langit.png", .position = {512, 664}},
    {.member = Song::Rooster, .picture = "Scene1AyamPutar.png", .position = {808, 563}},
    {.member = Song::Flower1LeftLeaf, .picture = "Scene1BungaDaun1.png", .position = {156, 328}, .anchor = {1, 0}},
    {.member = Song::Flower1RightLeaf, .picture = "Scene1BungaDaun2.png", .position = {153, 328}, .anchor = {0, 0}},
    {.member = Song::Flower1Stem, .picture = "Scene1BungaTangkai.png", .position = {154, 342}},
    {.member = Song::Flower1Head, .picture = "Scene1BungaKepala.png", .position = {158, 369}},
    {.member = Song::Flower2LeftLeaf, .picture = "Scene1BungaDaun1.png", .position = {806, 328}, .anchor = {1, 0}},
    {.member = Song::Flower2RightLeaf, .picture = "Scene1BungaDaun2.png", .position = {803, 328}, .anchor = {0, 0}},
    {.member = Song::Flower2Stem, .picture = "Scene1BungaTangkai.png", .position = {804, 342}},
    {.member = Song::Flower2Head, .picture = "Scene1BungaKepala.png", .position = {808, 369}},
    {.member = Song::Flower3LeftLeaf, .picture = "Scene1BungaDaun1.png", .position = {606, 128}, .anchor = {1, 0}},
    {.member = Song::Flower3RightLeaf, .picture = "Scene1BungaDaun2.png", .position = {603, 128}, .anchor = {0, 0}},
    {.member = Song::Flower3Stem, .picture = "Scene1BungaTangkai.png", .position = {604, 142}},
    {.member = Song::Flower3Head, .picture = "Scene1BungaKepala.png", .position = {608, 169}},
    {.member = Song::Windmill, .picture = "Scene1Kincir.png", .position = {611, 592}},
    {.member = Song::MilkCan, .picture = "Scene1Susu.png", .position = {660, 360}},
};
// clang-format on

// clang-format off
constexpr Row kFarmCast[] = {
    {.member = Song::MaryHair, .picture = "Scene1MarryMooRambut.png", .position = {211, 476}, .anchor = {0, 1}, .z = 2},
    {.member = Song::MaryBody, .picture = "Scene1MarryMooBadan.png", .position = {301, 313}, .z = 2},
    {.member = Song::MaryHead, .picture = "Scene1MarryMooKepala.png", .position = {240, 368}, .anchor = kHeadAnchor, .z = 2},
    {.member = Song::LambBody, .picture = "Scene1LambBadan.png", .position = {399, 339}, .z = 2},
    {.member = Song::LambHead, .picture = "Scene1LambKepala.png", .position = {400, 356}, .anchor = kHeadAnchor, .z = 2},
    {.member = Song::LambLeg1, .picture = "Scene1LambKaki.png", .position = {446, 354}, .anchor = {0, 0}, .z = 2},
    {.member = Song::LambLeg2, .picture = "Scene1LambKaki.png", .position = {387, 341}, .anchor = {0, 0}, .z = 2},
    {.member = Song::LambLeg3, .picture = "Scene1LambKaki.png", .position = {456, 307}, .anchor = {0, 0}, .z = 2},
    {.member = Song::LambLeg4, .picture = "Scene1LambKaki.png", .position = {416, 286}, .anchor = {0, 0}, .z = 2},
    {.member = Song::MaryHand, .picture = "Scene1MarryMooTangan.png", .position = {274, 362}, .anchor = {0, 0.5f}, .z = 2},
    {.member = Song::PigBody, .picture = "Scene1BabiBadan.png", .position = {177, 197}, .z = 2},
    {.member = Song::PigHead, .picture = "Scene1BabiKepala.png", .position = {156, 163}, .anchor = kHeadAnchor, .z = 2},
    {.member = Song::Haystack, .picture = "Scene1Jerami.png", .position = {909, 194}, .z = 2},
    {.member = Song::Rake, .picture = "Scene1Garu.png", .position = {807, 251}, .z = 2},
};
// clang-format on

// Picture 2, the classroom: transparent until verse 2.
constexpr Start kLater = Start::Transparent;
// clang-format off
constexpr Row kClassroom[] = {
    {.member = Song::ClassBackground, .picture = "Scene2Background.png", .position = eng::kDesignCentre, .start = kLater},
    {.member = Song::TobiShadow, .picture = "Scene2TobiLumBayangan.png", .position = {192, 114}, .start = kLater},
    {.member = Song::ClassMaryShadow, .picture = "Scene2MarryMooBayangan.png", .position = {828, 112}, .start = kLater},
    {.member = Song::StarRightTop1, .picture = "Scene2BintangKananAtas1.png", .position = {766, 636}, .start = kLater},
    {.member = Song::StarRightTop2, .picture = "Scene2BintangKananAtas2.png", .position = {732, 636}, .start = kLater},
    {.member = Song::StarRightTop3, .picture = "Scene2BintangKananAtas3.png", .position = {734, 606}, .start = kLater},
    {.member = Song::StarRightBottom, .picture = "Scene2BintangKananBawah.png", .position = {741, 532}, .start = kLater},
    {.member = Song::StarLeftTop1, .picture = "Scene2BintangKiriAtas1.png", .position = {985, 629}, .start = kLater},
    {.member = Song::StarLeftTop2, .picture = "Scene2BintangKiriAtas2.png", .position = {994, 581}, .start = kLater},
    {.member = Song::StarLeftBottom, .picture = "Scene2BintangKiriBawah.png", .position = {968, 529}, .start = kLater},
    {.member = Song::Letter1, .picture = "Scene2HurufT.png", .position = {775, 585}, .start = kLater},
    {.member = Song::Letter2, .picture = "Scene2HurufU.png", .position = {824, 578}, .start = kLater},
    {.member = Song::Letter3, .picture = "Scene2HurufP.png", .position = {863, 587}, .start = kLater},
    {.member = Song::Letter4, .picture = "Scene2HurufI.png", .position = {905, 580}, .start = kLater},
    {.member = Song::Letter5, .picture = "Scene2HurufTKecil.png", .position = {957, 585}, .start = kLater},
    {.member = Song::BellLeft, .picture = "Scene2JamDering1.png", .position = {97, 622}, .start = kLater},
    {.member = Song::BellRight, .picture = "Scene2JamDering2.png", .position = {143, 625}, .start = kLater},
    {.member = Song::Clock, .picture = "Scene2Jam.png", .position = {122, 592}, .start = kLater},
    {.member = Song::Apple, .picture = "Scene2Apel.png", .position = {383, 311}, .start = kLater},
    {.member = Song::ShelfBook1, .picture = "Scene2Book1.png", .position = {283, 646}, .start = kLater},
    {.member = Song::ShelfBook2, .picture = "Scene2Book2.png", .position = {309, 646}, .start = kLater},
    {.member = Song::ShelfBook3, .picture = "Scene2Book3.png", .position = {335, 646}, .start = kLater},
    {.member = Song::ShelfBook4, .picture = "Scene2Book4.png", .position = {361, 646}, .start = kLater},
    {.member = Song::ShelfBook5, .picture = "Scene2Book5.png", .position = {387, 646}, .start = kLater},
    {.member = Song::TobiRightHand, .picture = "Scene2TobiLumTanganKanan.png", .position = {174, 267}, .anchor = {1, 1}, .start = kLater},
    {.member = Song::TobiLeftHand, .picture = "Scene2TobLumTanganKiri.png", .position = {204, 230}, .anchor = {0, 0}, .start = kLater},
    {.member = Song::TobiBody, .picture = "Scene2TobiLumBadan.png", .position = {195, 186}, .start = kLater},
    {.member = Song::TobiHead, .picture = "Scene2TobiLumKepala.png", .position = {153, 260}, .anchor = kHeadAnchor, .start = kLater},
    {.member = Song::ClassMaryHair, .picture = "Scene2MarryMooRambut.png", .position = {876, 241}, .start = kLater},
    {.member = Song::ClassMaryRightHand, .picture = "Scene2MarryMooTanganKanan.png", .position = {835, 270}, .anchor = {1, 1}, .start = kLater},
    {.member = Song::ClassMaryLeftHand, .picture = "Scene2MarryMooTanganKiri.png", .position = {875, 267}, .anchor = {0, 1}, .start = kLater},
    {.member = Song::ClassMaryBody, .picture = "Scene2MarryMooBadan.png", .position = {839, 188}, .start = kLater},
    {.member = Song::ClassMaryHead, .picture = "Scene2MarryMooKepala.png", .position = {862, 265}, .anchor = kHeadAnchor, .start = kLater},
    {.member = Song::ClassLambBody, .picture = "Scene2LambBadan.png", .position = {511, 383}, .start = kLater},
    {.member = Song::ClassLambHead, .picture = "Scene2LambKepala.png", .position = {451, 411}, .start = kLater},
    {.member = Song::YelsaHead, .picture = "Scene2YelsaKepala.png", .position = {59, 23}, .start = kLater},
    {.member = Song::GajHead, .picture = "Scene2GajKepala.png", .position = {476, 31}, .start = kLater},
    {.member = Song::DudaHead, .picture = "Scene2DudaKepala.png", .position = {236, 23}, .start = kLater},
    {.member = Song::ZullyHead, .picture = "Scene2ZullyKepala.png", .position = {929, 40}, .start = kLater},
    {.member = Song::DorviHead, .picture = "Scene2DorviKepala.png", .position = {731, 23}, .start = kLater},
};
// clang-format on

// Picture 3, the teacher's classroom: transparent until verse 3; Mary and the lamb wait off
// screen at the right.
// clang-format off
constexpr Row kTeacherRoom[] = {
    {.member = Song::TeacherBackground, .picture = "Scene3Background.png", .position = eng::kDesignCentre, .start = kLater},
    {.member = Song::TeacherShadow, .picture = "Scene3GuruBayangan.png", .position = {284, 111}, .start = kLater},
    {.member = Song::WalkMaryShadow, .picture = "Scene3MarryMooBayangan.png", .position = {1177, 108}, .start = kLater},
    {.member = Song::WalkLambShadow, .picture = "Scene3LambBayangan.png", .position = {1364, 109}, .start = kLater},
    {.member = Song::StarShape, .picture = "Scene3BangunBintang.png", .position = {952, 523}, .start = kLater},
    {.member = Song::SquareShape, .picture = "Scene3BangunKotak.png", .position = {622, 603}, .start = kLater},
    {.member = Song::CircleShape, .picture = "Scene3BangunLingkaran.png", .position = {865, 520}, .start = kLater},
    {.member = Song::TriangleShape, .picture = "Scene3BangunSegitiga.png", .position = {716, 605}, .start = kLater},
};
// clang-format on

// clang-format off
constexpr Row kTeacherCast[] = {
    {.member = Song::TeacherHand, .picture = "Scene3GuruTangan.png", .position = {302, 414}, .anchor = {0, 1}, .z = 2, .start = kLater},
    {.member = Song::TeacherBody, .picture = "Scene3GuruBadan.png", .position = {276, 279}, .z = 2, .start = kLater},
    {.member = Song::TeacherHead, .picture = "Scene3GuruKepala.png", .position = {304, 437}, .anchor = kHeadAnchor, .z = 2, .start = kLater},
    {.member = Song::WalkLambBody, .picture = "Scene3LambBadan.png", .position = {1360, 206}, .z = 2, .start = kLater},
    {.member = Song::WalkLambHead, .picture = "Scene3LambKepala.png", .position = {1268, 181}, .z = 2, .start = kLater},
    {.member = Song::WalkMaryBody, .picture = "Scene3MarryMooBadan.png", .position = {1229, 196}, .z = 2, .start = kLater},
    {.member = Song::WalkMaryHair, .picture = "Scene3MarryMooRambut.png", .position = {1218, 346}, .anchor = {0, 1}, .z = 2, .start = kLater},
    {.member = Song::WalkMaryHead, .picture = "Scene3MarryMooKepala.png", .position = {1273, 260}, .anchor = {1, 0}, .z = 2, .start = kLater},
    {.member = Song::WalkMaryHand, .picture = "Scene3MarryMooTangan.png", .position = {1227, 282}, .anchor = {1, 1}, .z = 2, .start = kLater},
    {.member = Song::Eraser, .picture = "Scene3Penghapus.png", .position = {89, 352}, .z = 2, .start = kLater},
    {.member = Song::Ladder, .picture = "Scene3Tangga.png", .position = {91, 231}, .z = 2, .start = kLater},
    {.member = Song::Desk1, .picture = "Scene3Meja.png", .position = {220, 40}, .z = 2, .start = kLater},
    {.member = Song::Desk2, .picture = "Scene3Meja.png", .position = {805, 39}, .z = 2, .start = kLater},
    {.member = Song::DeskBook1, .picture = "Scene3Book1.png", .position = {155, 53}, .z = 2, .start = kLater},
    {.member = Song::DeskBook2, .picture = "Scene3Book2.png", .position = {286, 53}, .z = 2, .start = kLater},
    {.member = Song::DeskBook3, .picture = "Scene3Book3.png", .position = {752, 53}, .z = 2, .start = kLater},
    {.member = Song::DeskBook4, .picture = "Scene3Book4.png", .position = {859, 53}, .z = 2, .start = kLater},
};
// clang-format on

// Lyrics: one picture stem a line; verse 3 sings line G to line E's pictures.
// clang-format off
constexpr const char* kLyricStems[3][Song::kLines] = {
    {"Scene1LirikA", "Scene1LirikB", "Scene1LirikC", "Scene1LirikD", "Scene1LirikE", "Scene1LirikF", "Scene1LirikG", "Scene1LirikH"},
    {"Scene2LirikA", "Scene2LirikB", "Scene2LirikC", "Scene2LirikD", "Scene2LirikE", "Scene2LirikF", "Scene2LirikG", "Scene2LirikH"},
    {"Scene3LirikA", "Scene3LirikB", "Scene3LirikC", "Scene3LirikD", "Scene3LirikE", "Scene3LirikF", "Scene3LirikE", "Scene3LirikH"},
};
// clang-format on
constexpr int kLyricZ[3] = {0, 0, 2};
// The same z as verse 3's lyric lines, so there the order of adding decides what is in front;
// verses 1 and 2 have their lines at z 0, below the bars.
constexpr int kBarZ = 2;

// The three verses share one timing but for the pause inside line F's sweep.
// s, shown, fade-out, sweep (t1 [to p1, pause, t2])
using VerseTiming = std::array<LyricTiming, Song::kLines>;
// Start, shown time and fade-out of one line add up to no later than the start of the next, so two
// lines never overlap. Line E, for example, ends at 12.6 + 3 + 0.2 = 15.8, just where F starts,
// and H is gone at 25, before the verse ends at 25.6. Keep that sum when changing a row.
constexpr VerseTiming verseTiming(double fPause) {
    return {{
        {0, 2.6, 0.2, {2.6}},
        {2.9, 3.2, 0.2, {1.3, 50, 0.5, 1.3}},
        {6.3, 2.6, 0.2, {2.6}},
        {9.1, 3, 0.2, {2.8}},
        {12.6, 3, 0.2, {3}},
        {15.8, 3, 0.2, {1.3, 50, fPause, 1.3}},
        {19, 2.8, 0.2, {2.8}},
        {22, 2.8, 0.2, {2.6}},
    }};
}
// Line F sweeps for 1.3 + 0.1 + 1.3 = 2.7 seconds in verse 1 and 2.8 in the other two, both inside
// the 3 seconds it is shown.
constexpr VerseTiming kVerseTiming[3] = {verseTiming(0.1), verseTiming(0.2), verseTiming(0.2)};

// clang-format off
constexpr TimelineStep<Song> kTimeline[] = {
    {&Song::PartikelOpening, 3.75},
    {&Song::frameIntro, 6.4},
    {&Song::frame1, 25.6},
    {&Song::frame2, 25.6},
    {&Song::frame3, 25.6},
    {&Song::frameEnd, 3.7},
    {&Song::vfinish, 0},
};
// clang-format on

// --- the farm ---

// The intro's drum beat: each sprite's step X, run back and forth (X' turns every sign).
struct DrumStep {
    Song::Cast member;
    // In points. Zero on both axes means the sprite only turns, and drumStep then makes no move
    // action.
    Point move;
    // In degrees, zero for none. Each row needs a move or a turn, because drumStep has nothing to
    // return for a row with neither.
    float turn;
};
// clang-format off
constexpr DrumStep kDrumSteps[] = {
    {Song::MilkCan, {20, 0}, 0},
    {Song::MilkCanShadow, {20, 0}, 0},
    {Song::MaryHead, {0, 0}, 5},
    {Song::MaryHair, {0, 0}, 5},
    {Song::MaryHand, {0, 0}, -5},
    {Song::LambBody, {-5, 0}, 0},
    {Song::LambHead, {-5, 0}, -10},
    {Song::LambLeg1, {-5, 0}, -10},
    {Song::LambLeg2, {-5, 0}, -10},
    {Song::LambLeg3, {-5, 0}, 10},
    {Song::LambLeg4, {-5, 0}, 10},
    {Song::Haystack, {-20, 0}, 0},
    {Song::HaystackShadow, {-20, 0}, 0},
    {Song::Rake, {0, 0}, -15},  // about the pivot below
    {Song::PigHead, {0, -7}, 0},
};
// clang-format on
constexpr Point kRakePivot{0.35f, 0.1f};
// A tenth of the way up the can, so that it rocks and squashes from near its foot and not from its
// middle.
constexpr Point kMilkCanPivot{0.5f, 0.1f};

// clang-format off
constexpr CloudPair<Song::Cast> kClouds[] = {
    {.leading = Song::CloudA1, .trailing = Song::CloudB1, .period = 12},
    {.leading = Song::CloudA2, .trailing = Song::CloudB2, .period = 13.5},
    {.leading = Song::CloudA3, .trailing = Song::CloudB3, .period = 13},
};
// clang-format on

// Mary and the lamb hop off to the right and come back from the left.
constexpr Song::Cast kWalkers[] = {Song::MaryHair, Song::MaryBody, Song::MaryHead, Song::MaryHand, Song::LambBody,
                                   Song::LambHead, Song::LambLeg1, Song::LambLeg2, Song::LambLeg3, Song::LambLeg4};
constexpr float kWalkOut = 1000, kWalkBack = 500;

// Finds a farm sprite's place as written in the tables, whatever its actions have done to it
// since. The two tables are searched one after the other, and only farm members can be found.
constexpr Point buildPosition(Song::Cast c) {
    for (const Row& r : kFarmScenery)
        if (r.member == c) return r.position;
    for (const Row& r : kFarmCast)
        if (r.member == c) return r.position;
    // A member of another picture ends up here and gets the point 0, 0. MaryJalan asks only for
    // kWalkers and MaryFarmShadow, which all have a farm row.
    return {};
}

// The flower bursts of verse 1, one per head.
constexpr eng::ParticleLook flowerBurst(eng::Color4F colour, float spin) {
    // PartikelBunga starts the bursts 12.8 seconds into verse 1, so 11 seconds of emission end at
    // 23.8, before the farm fades out at 25.6. The emitter removes itself when done, which is why
    // no pointer to it is kept.
    return {.preset = eng::ParticlePreset::Explosion, .texture = "gfx/crystal.png", .duration = 11, .speed = 20,
            .angle = 270, .life = 0.3f, .startSpin = spin, .startColor = colour, .blendAdditive = true,
            .autoRemoveOnFinish = true};
}
// The look carries no position; PartikelBunga fills that in from the sprite when the burst starts.
struct Burst {
    Song::Cast at;
    eng::ParticleLook look;
};
// clang-format off
const Burst kFlowerBursts[] = {
    {Song::Flower1Head, flowerBurst({0.8f, 0.3f, 0.8f, 1}, 1440)},
    {Song::Flower2Head, flowerBurst({0, 0.5f, 0, 1}, -1440)},
    {Song::Flower3Head, flowerBurst({0.3f, 0.5f, 0.8f, 1}, 1440)},
};
// clang-format on

// --- the classroom ---

struct LetterDance {
    Song::Cast letter;
    // Jumps within the same 12.8 seconds, so a different count gives each letter its own pace: 18
    // jumps take about 0.71 seconds each and 22 about 0.58.
    int jumps;
    // Neighbouring letters have the two the other way round, so while one swells to 1.2 the next
    // shrinks to 0.8.
    float a, b;  // the pulse's two scales
};
// clang-format off
constexpr LetterDance kLetterDances[] = {
    {Song::Letter1, 18, 1.2f, 0.8f}, {Song::Letter2, 20, 0.8f, 1.2f}, {Song::Letter3, 22, 1.2f, 0.8f},
    {Song::Letter4, 19, 0.8f, 1.2f}, {Song::Letter5, 21, 1.2f, 0.8f},
};
// clang-format on

struct StarSpin {
    Song::Cast star;
    // Seconds from the start of verse 2. The waits run from 12.8 to 14 in steps of 0.2, so the
    // stars appear one at a time in the second half.
    double wait;
    // Degrees over the whole 13-second spin; the sign gives the direction.
    float turn;
};
// The first one brings the letter bursts.
// clang-format off
constexpr StarSpin kStarSpins[] = {
    {Song::StarRightTop1, 12.8, 1400}, {Song::StarRightTop2, 13.2, -1400}, {Song::StarRightTop3, 13.6, 1000},
    {Song::StarLeftTop1, 13, 1200},    {Song::StarLeftTop2, 13.8, -1200},  {Song::StarLeftBottom, 13.4, -1300},
    {Song::StarRightBottom, 14, 1300},
};
// clang-format on

constexpr double kShelfBookWait[] = {0.4, 0.5, 0.6, 0.7, 0.8};

// How one pupil's head pops up and down at the bottom of the classroom, read by pupilBob.
struct PupilBob {
    Song::Cast head;
    // The rests before the rise and before the fall. They add up to 0.6 in every row, which makes
    // each bob 1.6 seconds long and brings all the heads to the second half together, however they
    // are staggered in the first.
    double a, b;
    bool moveFirst;  // in the second half
};
// clang-format off
constexpr PupilBob kPupilBobs[] = {
    {Song::YelsaHead, 0.1, 0.5, true}, {Song::DudaHead, 0.2, 0.4, false}, {Song::GajHead, 0.3, 0.3, true},
    {Song::DorviHead, 0.4, 0.2, false}, {Song::ZullyHead, 0.5, 0.1, true},
};
// clang-format on

// The letter bursts: letter 1 alone is tinted, and the angles fan out along the board.
eng::ParticleLook letterBurst(float angle) {
    // Has no position and no colour of its own: PartikelTupit sets the position for each letter,
    // and the start colour for the first one only.
    return {.preset = eng::ParticlePreset::Explosion, .totalParticles = 15, .texture = "gfx/crystal.png",
            .duration = 11, .speed = 100, .speedVar = 150, .angle = angle, .life = 0.5f, .startSpin = 1440,
            .blendAdditive = true, .autoRemoveOnFinish = true};
}
const eng::Color4F kFirstLetterColour{0.8f, 0.3f, 0.8f, 1};
// Indexed by the letter's offset from Letter1, so it needs one entry for each of the five letters.
constexpr float kLetterBurstAngle[] = {180, 270, 270, 270, 360};

// --- the teacher's classroom ---

struct ShapeDance {
    Song::Cast shape;
    // Used by shapeDance both as degrees of rock and as points of sideways hop, so a shape leans
    // and travels by the same signed amount.
    float firstRock;  // the first half starts rocking this way
    // Two shapes loop first and two wait first, so that one pair is moving while the other rests.
    bool waitFirst;   // the loops wait before each path
    bool leftFirst;   // path L in the first four loops
};
// clang-format off
constexpr ShapeDance kShapeDances[] = {
    {Song::SquareShape, 10, false, true},
    {Song::CircleShape, 10, false, false},
    {Song::TriangleShape, -10, true, false},
    {Song::StarShape, -10, true, true},
};
// clang-format on

constexpr Point kEraserPivot{0.5f, 2};  // far above it: the eraser swings like a pendulum
constexpr Point kLadderPivot{0.5f, 0.05f};
// The middle of the bottom edge: the books grow upwards when stretched and their feet stay on the
// desk.
constexpr Point kDeskBookPivot{0.5f, 0};
constexpr double kDeskBookPitch = 0.4;  // the books stretch one after another
// Each hold is 0.8 shorter than the one before while each start is 0.4 later, so the books go down
// in reverse order. Book 1 starts at 0, is up at 0.4 and shrinks at 3; book 4 starts at 1.2, is up
// at 1.6 and shrinks at 1.8.
constexpr double kDeskBookHold[] = {2.6, 1.8, 1, 0.2};

// Start and end colours are both white with no variance, so the crystals keep the texture's own
// colours from start to end. Started at 12.8 seconds into verse 3, the rain stops emitting at
// 21.8, before the verse is over.
const eng::ParticleLook kCrystalRain{
    .preset = eng::ParticlePreset::Rain, .totalParticles = 500, .texture = "gfx/crystal.png", .duration = 9,
    .speed = 140, .speedVar = 80, .angle = 270, .startSpin = 360, .radialAccel = -100,
    .startColor = eng::Color4F{1, 1, 1, 1}, .startColorVar = eng::Color4F{0, 0, 0, 0},
    .endColor = eng::Color4F{1, 1, 1, 1}, .endColorVar = eng::Color4F{0, 0, 0, 0}, .startSizeVar = 30,
    .blendAdditive = true, .autoRemoveOnFinish = true, .position = Point{512, 800}};

// --- choreography ---

constexpr double kBeat = 0.4;

// n times there and back: a move, a turn, a hop, a rock-and-hop, a lift-and-turn.
A sway(int n, double t, float dx, float dy = 0) { return yoyo(n, moveBy(t, dx, dy), moveBy(t, -dx, -dy)); }
// Like sway, it takes 2 * n * t seconds and leaves the sprite as it found it, so turns(8, 0.8, 10)
// fills 12.8 seconds.
A turns(int n, double t, float a) { return yoyo(n, rotateBy(t, a), rotateBy(t, -a)); }
A rockHops(int n, float a, float dx) {
    // The return half undoes both the turn and the hop, so any number of rounds ends at the
    // starting place and angle. One round lasts two beats.
    return yoyo(n, spawn({rotateBy(kBeat, a), jumpBy(kBeat, dx, 0, 15, 1)}),
                spawn({rotateBy(kBeat, -a), jumpBy(kBeat, -dx, 0, 15, 1)}));
}
A liftTurns(int n, float dy, float a) {
    return yoyo(n, spawn({moveBy(kBeat, 0, dy), rotateBy(kBeat, a)}), spawn({moveBy(kBeat, 0, -dy), rotateBy(kBeat, -a)}));
}
// n hops in place, on the beat (hop, rest) or between the beats (rest, hop).
A hops(int n, float height, bool onBeat) {
    // Either order makes a round of 0.8 seconds, so an on-beat and an off-beat sprite given the
    // same n finish together while hopping in turn.
    A hop = jumpBy(kBeat, 0, 0, height, 1);
    return repeat(n, onBeat ? seq({hop, delay(kBeat)}) : seq({delay(kBeat), hop}));
}
// The milk can's squash and stretch.
A squash(int n, A (*ease)(A)) { return yoyo(n, ease(scaleTo(kBeat, 1.1f, 0.9f)), scaleTo(kBeat, 1, 1.1f)); }
// Takes the place of one last squash round and lasts the same 0.8 seconds, but settles at scale 1,
// 1 where squash would leave the can stretched to 1.1 in height.
A squashEnd() { return seq({sineOut(scaleTo(kBeat, 1.1f, 0.9f)), scaleTo(kBeat, 1, 1)}); }
// The rooster turning to face the other way and back.
A weathervane(int n, double t, float first) { return yoyo(n, scaleTo(t, first, 1), scaleTo(t, -first, 1)); }

// One step of the intro's drum beat, sign -1 for X'.
A drumStep(const DrumStep& d, double t, float sign) {
    // An axis left at zero still counts as a move if the other one is set, as with the pig's head
    // at 0, -7.
    const bool moves = d.move.x != 0 || d.move.y != 0;
    A move = moves ? moveBy(t, d.move.x * sign, d.move.y * sign) : nullptr;
    A turn = d.turn != 0 ? rotateBy(t, d.turn * sign) : nullptr;
    // With both parts present they run side by side for the same time t; with one, that action is
    // returned alone without a spawn around it.
    if (move && turn) return spawn({move, turn});
    return move ? move : turn;
}
A drumBeat(const DrumStep& d) {
    // A lambda rather than a stored action: each use in the sequence below builds a fresh action
    // with its own length.
    auto X = [&d](double t) { return drumStep(d, t, 1); };
    auto Y = [&d](double t) { return drumStep(d, t, -1); };  // X'
    // Six steps out and six back, so every sprite ends where it stood. The steps and rests add up
    // to 6.4 seconds, the whole length of the intro in kTimeline; a changed rest has to be made up
    // elsewhere in the line.
    return seq({X(0.4), Y(0.4), delay(0.7), X(0.4), Y(0.4), delay(0.7), X(0.4), delay(0.4), Y(0.4), delay(0.1),
                X(0.35), Y(0.35), X(0.4), Y(0.4), X(0.35), Y(0.25)});
}


// The classroom sway: m = 1 for TobiLum (right first, hops between the beats), -1 for Mary.
A classSway(float m, bool onBeat) {
    // The sign mirrors the dance. TobiLum stands on the left and Mary on the right, so with 1 and
    // -1 they first lean towards each other and later away.
    const float d = 10 * m;
    // Three sways and a rest make 2.4 + 0.8 = 3.2 seconds. Four of those fill the first 12.8
    // seconds, and sixteen hops of 0.8 fill the second.
    return seq({sway(3, kBeat, d), delay(0.8), sway(3, kBeat, d), delay(0.8), sway(3, kBeat, -d), delay(0.8),
                sway(3, kBeat, -d), delay(0.8), hops(16, 15, onBeat)});
}

// The lamb's trot in verse 2: off the desk, across the floor facing right, and back.
A lambTrotBody() {
    // The three big jumps cancel out: from 511, 383 the body goes to 361, 203, then to 661, 203,
    // and back to 511, 383. The picture is flipped just before the jump to the right and turned
    // back before the jump home. The parts add up to 25.6 seconds.
    return seq({jumpBy(0.8, -150, -180, 80, 1), sway(8, kBeat, -15), flipX(true), jumpBy(1.6, 300, 0, 80, 2),
                sway(8, kBeat, 15), flipX(false), jumpBy(0.8, -150, 180, 80, 1), hops(4, 15, true),
                sway(4, kBeat, -15), sway(4, kBeat, 15)});
}
// The head goes to the other side of the body (130 points at once) while the lamb faces right.
constexpr float kHeadSwap = 130;
A lambTrotHead() {
    // Must keep the same jumps and lengths as lambTrotBody, or head and body come apart. The head
    // starts 60 points left of the body (451 against 511); the swap of 130 puts it 70 to the right
    // for the flipped picture, and the opposite move before the last jump restores the 60.
    return seq({jumpBy(0.8, -150, -180, 80, 1), spawn({sway(8, kBeat, -15, -5), turns(8, kBeat, -8)}), flipX(true),
                moveBy(0, kHeadSwap, 0), jumpBy(1.6, 300, 0, 80, 2),
                spawn({sway(8, kBeat, 15, -5), turns(8, kBeat, 8)}), flipX(false), moveBy(0, -kHeadSwap, 0),
                jumpBy(0.8, -150, 180, 80, 1), hops(4, 15, true), sway(4, kBeat, -15, -6), sway(4, kBeat, 15, -6)});
}

A pupilBob(const PupilBob& p) {
    // Two bobs of a + 0.5 + b + 0.5 = 1.6 seconds, 3.2 in all for every pupil.
    A first = repeat(2, seq({delay(p.a), sineOut(moveBy(0.5, 0, 30)), delay(p.b), sineOut(moveBy(0.5, 0, -30))}));
    // Both forms last 1.6 seconds. Heads that move first are up while the others are still
    // waiting, which gives a seesaw along the row.
    A second = p.moveFirst ? seq({moveBy(kBeat, 0, 30), delay(kBeat), moveBy(kBeat, 0, -30), delay(kBeat)})
                           : seq({delay(kBeat), moveBy(kBeat, 0, 30), delay(kBeat), moveBy(kBeat, 0, -30)});
    // The pause of 9.6 after the first 3.2 puts the second half at 12.8 seconds, the middle of the
    // verse.
    return seq({first, delay(9.6), repeat(2, second)});
}

// Growing and shrinking take 0.4 seconds each, so the apple is largest at the top of its
// 0.8-second jump.
A appleHop() { return repeat(2, spawn({jumpBy(0.8, 0, 0, 60, 1), seq({scaleTo(kBeat, 1.3f), scaleTo(kBeat, 1)})})); }

// Curved loops that end where they began.
A pathL() { return bezierBy(0.8, {-30, 30}, {30, 30}, {0, 0}); }
// The mirror image of pathL. The last point is an offset of zero from the start, so a shape can
// run the loop repeatedly without drifting.
A pathR() { return bezierBy(0.8, {30, 30}, {-30, 30}, {0, 0}); }
// Eight rock-hops each way fill 12.8 seconds, then four loops on each path, with 0.8 for the loop
// and 0.8 for the rest, fill the other 12.8.
A shapeDance(const ShapeDance& s) {
    const float r = s.firstRock;
    // Takes the path as a function so that the same loop can be built for either side; the wait
    // goes before or after without changing the total of 6.4 seconds.
    auto loops = [&s](A (*path)()) { return repeat(4, s.waitFirst ? seq({delay(0.8), path()}) : seq({path(), delay(0.8)})); };
    return seq({rockHops(8, r, r), rockHops(8, -r, -r), loops(s.leftFirst ? pathL : pathR),
                loops(s.leftFirst ? pathR : pathL)});
}

// Mary's and the lamb's walk into the teacher's classroom.
constexpr double kMaryWalk = 3.6, kLambWalk = 3, kLambFollows = 1.8;
// Five low hops over 600 points bring Mary's body from 1229, off screen, to 629. All her parts use
// this one action, which keeps them together on the way.
A maryWalk() { return jumpBy(kMaryWalk, -600, 0, 10, 5); }
// The same pace as Mary's: 500 points in 3 seconds and 600 in 3.6 are both about 167 points a
// second, so the gap between the two does not change while both walk.
A lambWalk() { return jumpBy(kLambWalk, -500, 0, 10, 5); }

// The unused picture-3 dance: eight beats of sway, then eight side hops, d the first way.
A swayThenSideHops(float d) { return seq({sway(8, kBeat, d), yoyo(4, jumpBy(kBeat, d, 0, 15, 1), jumpBy(kBeat, -d, 0, 15, 1))}); }

}  // namespace

Song::Lagu6MarryHadALittleLamb() : SongOf(songInfo(6)) {}

// The order of adding matters among sprites of equal z. Each verse's lyric lines go in straight
// after their own picture, so the lines of verse 2 lie over the classroom, which in turn lies over
// the farm scenery.
void Song::buildCast() {
    addCast(kFarmScenery, cast_);
    addCast(kFarmCast, cast_);
    auto lyrics = [this](int verse) {
        for (int i = 0; i < kLines; ++i) verses_[verse][i] = addLyricLine(kLyricStems[verse][i], kLyricZ[verse]);
    };
    lyrics(0);
    addCast(kClassroom, cast_);
    lyrics(1);
    addCast(kTeacherRoom, cast_);
    addCast(kTeacherCast, cast_);
    lyrics(2);
    // Added after every picture and line, so the bars also come later than verse 3's lines, whose
    // z they share.
    for (auto& verse : verses_) addLyricBars(verse, kBarZ);
}

void Song::statAwal() {
    // Only the tables whose rows start transparent are applied again. The farm rows have no such
    // start, so the farm is left alone here.
    for (const auto& verse : verses_) hideLines(verse);
    applyStart(kClassroom, cast_);
    applyStart(kTeacherRoom, cast_);
    applyStart(kTeacherCast, cast_);
}

A Song::timeline() { return timelineOf<Song>(kTimeline); }

void Song::showVerse(int verse) {
    // Verses are counted from 1 by the frame methods and from 0 in the arrays, hence the shift.
    // Passing 0 would index before both arrays.
    for (int i = 0; i < kLines; ++i) showLine(verses_[verse - 1][i], kVerseTiming[verse - 1][i]);
}

// --- cross-fades ---

void Song::fadeRun(Cast first, Cast last, A (*fade)(double)) {
    // Both ends are included, and whatever the Cast enum lists between them fades too. A member
    // added or moved in the enum therefore joins or leaves a picture's fade. The fade is passed as
    // a function so that each sprite gets its own action.
    for (int c = first; c <= last; ++c) at(Cast(c))->runAction(fade(0.2));
}

// The stars by the board stay transparent: verse 2 fades them in one by one.
void Song::opacity1() {
    // A star skipped here shows only if kStarSpins has a row for it, since the fade-in is part of
    // the spin; at present all seven are listed.
    for (int c = ClassBackground; c <= DorviHead; ++c)
        if (c < StarRightTop1 || c > StarLeftBottom) at(Cast(c))->runAction(fadeIn(0.2));
    fadeRun(FarmBackground, Rake, fadeOut);
}

void Song::opacity2() {
    // The stars are not left out this time, because by the end of verse 2 they have faded in and
    // must go with the rest.
    fadeRun(ClassBackground, DorviHead, fadeOut);
    fadeRun(TeacherBackground, DeskBook4, fadeIn);
}

void Song::opacity3() {
    fadeRun(TeacherBackground, DeskBook4, fadeOut);
    fadeRun(FarmBackground, Rake, fadeIn);
}

// --- the farm ---

void Song::frameIntro() {
    // The music starts with the drum beat, after the 3.75 seconds that kTimeline gives the
    // opening.
    playMusic();
    setAnchor(at(Rake), kRakePivot);
    for (const DrumStep& d : kDrumSteps) at(d.member)->runAction(drumBeat(d));
    at(Windmill)->runAction(rotateBy(6.8, 360));
    // The two clouds of a pair are built 1024 points apart at the same height, for example at 70
    // and -954. The drift is started only here and is left running through all the pictures until
    // finishExtras.
    for (const auto& c : kClouds) driftCloudPair(at(c.leading), at(c.trailing), c.period);
}

void Song::frame1() {
    showVerse(1);
    at(Windmill)->runAction(rotateBy(25.6, 1800));

    // The bodies have no movement of their own beyond the shared sway, so they get the bare call;
    // the other parts go through withSway below.
    at(MaryBody)->runAction(callN(this, &Song::Animasi1_frame1));
    at(LambBody)->runAction(callN(this, &Song::Animasi1_frame1));
    // The call starts the sway as a separate action on the same node, so it runs beside the
    // sprite's own sequence and not before it. That works because the sway moves the sprite while
    // the sequence turns it.
    auto withSway = [this](Cast c, A own) { at(c)->runAction(seq({callN(this, &Song::Animasi1_frame1), own})); };
    // The walk is started from here for all the parts at 12.8 + 1.6 = 14.4 seconds. By then the
    // shared sway, which ends at 12.8, is over. The 14 remaining turns bring the head to 25.6.
    withSway(MaryHead, seq({turns(8, 0.8, 10), turns(2, kBeat, 10), call(this, &Song::MaryJalan), turns(14, kBeat, 10)}));
    withSway(MaryHair, seq({turns(6, 0.8, 10), turns(16, kBeat, 10)}));
    withSway(MaryHand, seq({turns(16, kBeat, -10), turns(8, 0.8, -10)}));
    withSway(LambHead, seq({turns(8, 0.8, -10), turns(16, kBeat, -10)}));
    // The front numbers swing against the other two legs, and the swing doubles from 10 to 20
    // degrees at 12.8 seconds, shortly before the lamb sets off.
    for (Cast leg : {LambLeg1, LambLeg2}) withSway(leg, seq({turns(16, kBeat, 10), turns(16, kBeat, -20)}));
    for (Cast leg : {LambLeg3, LambLeg4}) withSway(leg, seq({turns(16, kBeat, -10), turns(16, kBeat, 20)}));

    // The second part keeps running during the walk that MaryJalan adds to the shadow. When that
    // walk places the shadow at 20.4 seconds, this sequence has just finished a step back and adds
    // no offset, so the shadow still ends at its build place.
    at(MaryFarmShadow)->runAction(seq({sway(16, kBeat, 15), repeat(8, seq({moveBy(kBeat, -15, 0), delay(kBeat),
                                                                          moveBy(kBeat, 15, 0), delay(kBeat)}))}));
    at(PigBody)->runAction(seq({hops(16, 15, true), sway(8, kBeat, -15), sway(8, kBeat, 15)}));
    at(PigHead)->runAction(seq({hops(16, 10, true), sway(8, kBeat, -15, -5), sway(8, kBeat, 15, -5)}));
    // Waits out the first 12.8 seconds, in which the pig only hops in place, then sways in step
    // with the body and head.
    at(PigShadow)->runAction(seq({delay(12.8), sway(8, kBeat, -15), sway(8, kBeat, 15)}));

    setAnchor(at(MilkCan), kMilkCanPivot);
    // Two halves of 12.8 seconds: rocking hops to the right and then the left, followed by 8 + 7
    // squashes and the closing one that returns the can to its normal size.
    at(MilkCan)->runAction(seq({rockHops(8, 10, 20), rockHops(8, -10, -20), squash(8, sineOut), squash(7, sineIn), squashEnd()}));
    at(MilkCanShadow)->runAction(seq({sway(8, kBeat, 20), sway(8, kBeat, -20)}));
    // The rake hops on the beat and the haystack between the beats, so in the second half one is
    // up while the other is down.
    at(Rake)->runAction(after(12.8, hops(16, 15, true)));
    at(Haystack)->runAction(after(12.8, hops(16, 15, false)));

    // Four full turns one way and four back, so the heads are upright again at the end of the
    // verse.
    for (Cast head : {Flower1Head, Flower3Head}) at(head)->runAction(seq({rotateBy(12.8, -1440), rotateBy(12.8, 1440)}));
    at(Flower2Head)->runAction(seq({rotateBy(12.8, 1440), rotateBy(12.8, -1440)}));
    // The 16 turns also serve as the clock for the bursts: they take 12.8 seconds, so shortening
    // them would start the particles of all three flowers early.
    at(Flower1LeftLeaf)->runAction(seq({turns(16, kBeat, 20), call(this, &Song::PartikelBunga), turns(16, kBeat, 20)}));
    for (Cast leaf : {Flower2LeftLeaf, Flower3LeftLeaf}) at(leaf)->runAction(turns(32, kBeat, 20));
    for (Cast leaf : {Flower1RightLeaf, Flower2RightLeaf, Flower3RightLeaf})
        at(leaf)->runAction(seq({turns(16, kBeat, -20), turns(16, kBeat, 20)}));
    // The first half ends at a horizontal scale of -1. The second begins by scaling to -1 again,
    // which is a rest and not a jump, and it finishes at 1, the way frameEnd expects to find the
    // bird.
    at(Rooster)->runAction(seq({weathervane(8, 0.8, 1), weathervane(8, 0.8, -1)}));
}

void Song::Animasi1_frame1(eng::Node* node) { node->runAction(seq({sway(8, kBeat, 15), sway(8, kBeat, 15)})); }

// From fixed places, not from where they stand: they come back exactly to their build places.
void Song::MaryJalan() {
    // Every part gets the same distances, times and hop counts, so Mary and the lamb keep their
    // shape. The hair, for example, goes from 211 to 1211, is put at -289 and hops back to 211.
    // The walk takes 10 seconds and is over at 24.4, before the farm fades out.
    for (Cast c : kWalkers) {
        const Point home = buildPosition(c);
        at(c)->runAction(seq({jumpBy(6, kWalkOut, 0, 15, 8), place(home.x - kWalkBack, home.y),
                              jumpBy(4, kWalkBack, 0, 15, 4)}));
    }
    // The shadow makes the same trip in the same times, but slides along the ground without hops.
    const Point shadow = buildPosition(MaryFarmShadow);
    at(MaryFarmShadow)->runAction(seq({moveBy(6, kWalkOut, 0), place(shadow.x - kWalkBack, shadow.y),
                                       moveBy(4, kWalkBack, 0)}));
}

void Song::PartikelBunga() {
    for (const Burst& b : kFlowerBursts) {
        // A copy, because the table is constant and serves each showing of the song; only the copy
        // gets a position.
        eng::ParticleLook look = b.look;
        look.position = at(b.at)->position();
        addChild(eng::makeParticles(look));
        // Lifts the head over its burst, yet keeps it behind Mary, the lamb and the other farm
        // cast at z 2.
        at(b.at)->setZOrder(1);
    }
}

void Song::frameEnd() {
    opacity3();
    // Two turns backwards that slow to a stop at 3.2 seconds, when the swaying on the farm ends
    // too.
    at(Windmill)->runAction(sineOut(rotateBy(3.2, -720)));
    at(MaryBody)->runAction(callN(this, &Song::Animasi_frameEnd));
    at(LambBody)->runAction(callN(this, &Song::Animasi_frameEnd));
    auto withHop = [this](Cast c, A own) { at(c)->runAction(seq({callN(this, &Song::Animasi_frameEnd), own})); };
    // All the parts turn for 3.2 seconds while the called action sways them; the last half second
    // of the frame is left to the hop.
    for (Cast c : {MaryHead, MaryHair}) withHop(c, turns(4, kBeat, 10));
    for (Cast c : {MaryHand, LambHead}) withHop(c, turns(4, kBeat, -10));
    for (Cast leg : {LambLeg1, LambLeg2}) withHop(leg, turns(4, kBeat, -20));
    for (Cast leg : {LambLeg3, LambLeg4}) withHop(leg, turns(4, kBeat, 20));
    // Mary's farm shadow stays faded out to the end.
    at(MaryFarmShadow)->runAction(seq({sway(4, kBeat, 15), fadeOut(0.5)}));
    at(PigBody)->runAction(hops(4, 15, true));
    at(PigHead)->runAction(hops(4, 10, true));
    setAnchor(at(MilkCan), kMilkCanPivot);
    // Three squash rounds and the closing one take 3.2 seconds, so the can is back at scale 1
    // before the song ends.
    at(MilkCan)->runAction(seq({squash(3, sineOut), squashEnd()}));
    // Still turns about the pivot that frameIntro gave the rake.
    at(Rake)->runAction(seq({turns(4, kBeat, -15), delay(0.2)}));
    for (Cast c : {Haystack, HaystackShadow}) at(c)->runAction(seq({sway(4, kBeat, -20), delay(0.2)}));
    for (Cast head : {Flower1Head, Flower3Head}) at(head)->runAction(seq({rotateBy(1.6, 360), rotateBy(1.6, -360)}));
    at(Flower2Head)->runAction(seq({rotateBy(1.6, -360), rotateBy(1.6, 360)}));
    for (Cast leaf : {Flower1LeftLeaf, Flower2LeftLeaf, Flower3LeftLeaf}) at(leaf)->runAction(turns(4, kBeat, 20));
    for (Cast leaf : {Flower1RightLeaf, Flower2RightLeaf, Flower3RightLeaf}) at(leaf)->runAction(turns(4, kBeat, -20));
    at(Rooster)->runAction(weathervane(4, kBeat, -1));
}

// Ends in one high hop exactly at the end of the song.
void Song::Animasi_frameEnd(eng::Node* node) {
    // The sway takes 3.2 seconds and the hop 0.5, together the 3.7 that kTimeline allows this
    // frame. Both run on every part of Mary and the lamb, so the two figures leap whole.
    node->runAction(seq({sway(4, kBeat, 15), sineInOut(jumpBy(0.5, 0, 0, 50, 1))}));
}

// --- the classroom ---

void Song::frame2() {
    showVerse(2);
    opacity1();

    for (const LetterDance& l : kLetterDances)
        at(l.letter)->runAction(seq({jumpBy(12.8, 0, 0, 20, l.jumps),
                                     repeat(8, seq({scaleTo(kBeat, l.a), scaleTo(kBeat, 1), scaleTo(kBeat, l.b),
                                                    scaleTo(kBeat, 1)}))}));
    for (const StarSpin& s : kStarSpins) {
        // The spin lasts 13 seconds, so even the first star, starting at 12.8, is still turning at
        // 25.8 when the fade into verse 3 is complete. No star is seen to stop.
        A spin = spawn({rotateBy(13, s.turn), fadeIn(0.2)});
        // Ties the letter bursts to this star's wait of 12.8 seconds, the moment when the letters
        // change from jumping to pulsing.
        if (s.star == StarRightTop1) spin = seq({call(this, &Song::PartikelTupit), spin});
        at(s.star)->runAction(after(s.wait, spin));
    }

    at(ClassMaryBody)->runAction(callN(this, &Song::AnimasiMarry_frame2));
    // As on the farm, the shared dance runs beside the part's own action. The head gets two
    // position actions at once, the dance and a dip of 6 points; both must stay relative so that
    // they add up.
    auto mary = [this](Cast c, A own) { at(c)->runAction(seq({callN(this, &Song::AnimasiMarry_frame2), own})); };
    mary(ClassMaryHead, sway(16, kBeat, 0, -6));
    // The hair dips by the same 6 points as the head during the first half, so that it stays
    // attached, and only turns in the second.
    mary(ClassMaryHair, seq({liftTurns(16, -6, -5), turns(16, kBeat, -10)}));
    mary(ClassMaryRightHand, seq({turns(24, kBeat, 10), turns(8, kBeat, -10)}));
    mary(ClassMaryLeftHand, seq({turns(16, kBeat, -10), turns(8, kBeat, 10), turns(8, kBeat, -10)}));
    at(TobiBody)->runAction(callN(this, &Song::AnimasiTobi_frame2));
    auto tobi = [this](Cast c, A own) { at(c)->runAction(seq({callN(this, &Song::AnimasiTobi_frame2), own})); };
    tobi(TobiHead, sway(16, kBeat, 0, -6));
    tobi(TobiRightHand, turns(32, kBeat, 10));
    tobi(TobiLeftHand, seq({turns(16, kBeat, -10), turns(16, kBeat, 10)}));
    at(TobiShadow)->runAction(seq({sway(8, kBeat, 10), sway(8, kBeat, -10)}));
    at(ClassMaryShadow)->runAction(seq({sway(8, kBeat, -10), sway(8, kBeat, 10)}));

    at(ClassLambBody)->runAction(lambTrotBody());
    at(ClassLambHead)->runAction(lambTrotHead());

    // The waits differ by 0.1 and are used twice, so the last hop runs along the shelf in steps of
    // 0.2: book 1 hops at 12.2 seconds and book 5 at 13. The five books must be consecutive in the
    // Cast enum.
    for (int i = 0; i < 5; ++i)
        at(Cast(ShelfBook1 + i))->runAction(seq({repeat(2, seq({jumpBy(kBeat, 0, 0, 20, 1), delay(kShelfBookWait[i])})),
                                                 delay(10.6), jumpBy(kBeat, 0, 0, 20, 1)}));
    // Two hops, a pause until 12.2 seconds, two swellings in place and two more hops.
    at(Apple)->runAction(seq({appleHop(), delay(10.6), yoyo(2, scaleTo(kBeat, 1.2f), scaleTo(kBeat, 1)), appleHop()}));
    at(Clock)->runAction(sway(4, kBeat, 0, 15));
    // The bells rise by the same 15 points as the clock but also move apart by 10 points each, so
    // they seem to shake loose as it rings.
    at(BellLeft)->runAction(sway(4, kBeat, -10, 15));
    at(BellRight)->runAction(sway(4, kBeat, 10, 15));
    for (const PupilBob& p : kPupilBobs) at(p.head)->runAction(pupilBob(p));
}

// Runs on the body, the head and both hands alike, which keeps the figure in one piece; the same
// holds for Mary's version.
void Song::AnimasiTobi_frame2(eng::Node* node) { node->runAction(classSway(1, false)); }
void Song::AnimasiMarry_frame2(eng::Node* node) { node->runAction(classSway(-1, true)); }

void Song::PartikelTupit() {
    for (int i = 0; i < 5; ++i) {
        eng::Sprite* letter = at(Cast(Letter1 + i));
        eng::ParticleLook look = letterBurst(kLetterBurstAngle[i]);
        if (i == 0) look.startColor = kFirstLetterColour;
        // Read when the bursts start, as the letters' jumps come to an end, and not updated later.
        // The letters only change size from then on, so the bursts stay centred on them.
        look.position = letter->position();
        addChild(eng::makeParticles(look));
    }
    // Above their bursts for the rest of the song.
    for (int c = Letter1; c <= Letter5; ++c) at(Cast(c))->setZOrder(1);
}

// --- the teacher's classroom ---

void Song::frame3() {
    showVerse(3);
    opacity2();

    // Nods from 4.8 seconds, when Mary and the lamb have arrived, until 12.8, then sets off the
    // crystal rain for the second half.
    at(TeacherHead)->runAction(seq({delay(4.8), sway(10, kBeat, 0, -6), call(this, &Song::PartikelAtap)}));
    at(TeacherHand)->runAction(seq({delay(4.8), turns(3, 0.2, -10), delay(0.8), turns(7, 0.2, -10)}));

    at(WalkMaryBody)->runAction(maryWalk());
    // Mary's walk of 3.6 seconds and the wait of 1.2 end at 4.8, just when the lamb stops, so her
    // head, hair and hand start moving together with the lamb's head and the teacher's.
    at(WalkMaryHead)->runAction(seq({maryWalk(), delay(1.2), sway(10, kBeat, 0, -6)}));
    at(WalkMaryHair)->runAction(seq({maryWalk(), delay(1.2), liftTurns(10, -6, -5)}));
    at(WalkMaryHand)->runAction(seq({maryWalk(), delay(1.2), turns(10, kBeat, -10)}));
    // Slides the same 600 points in the same time as the body, without the hops, so the shadow
    // stays on the floor.
    at(WalkMaryShadow)->runAction(moveBy(kMaryWalk, -600, 0));
    at(WalkLambBody)->runAction(after(kLambFollows, lambWalk()));
    // The late start of 1.8 and the walk of 3 end at 4.8 seconds, which is why the nods can follow
    // with no further wait.
    at(WalkLambHead)->runAction(seq({delay(kLambFollows), lambWalk(), sway(10, kBeat, 0, -6)}));
    at(WalkLambShadow)->runAction(after(kLambFollows, moveBy(kLambWalk, -500, 0)));

    for (const ShapeDance& s : kShapeDances) at(s.shape)->runAction(shapeDance(s));

    // The pivots have to be in place before the actions below start, since turning and stretching
    // work about the anchor.
    setAnchor(at(Eraser), kEraserPivot);
    setAnchor(at(Ladder), kLadderPivot);
    for (int c = DeskBook1; c <= DeskBook4; ++c) setAnchor(at(Cast(c)), kDeskBookPivot);
    // Lies still for the first half, then swings eight times to each side; the lift of 25 points
    // goes up and down with every swing.
    at(Eraser)->runAction(seq({delay(12.8), liftTurns(8, 25, -20), liftTurns(8, 25, 20)}));
    for (int i = 0; i < 4; ++i)
        at(Cast(DeskBook1 + i))->runAction(seq({delay(kDeskBookPitch * i), easeIn(scaleTo(kBeat, 1, 1.5f), 0.3f),
                                                delay(kDeskBookHold[i]), sineOut(scaleTo(kBeat, 1, 1))}));
}

// Falls in front of the background and shapes, behind the z 2 cast and the lyric line.
void Song::PartikelAtap() { addChild(eng::makeParticles(kCrystalRain)); }

void Song::AnimasiMarry_frame3(eng::Node* node) { node->runAction(swayThenSideHops(-10)); }
void Song::AnimasiLamb_frame3(eng::Node* node) { node->runAction(swayThenSideHops(-6)); }
void Song::AnimasiGuru_frame3(eng::Node* node) { node->runAction(swayThenSideHops(10)); }

// --- end screen ---

void Song::finishExtras() {
    // The drift was started in the intro and is not ended by any frame method. The loop relies on
    // the six clouds standing next to each other in the Cast enum.
    for (int c = CloudA1; c <= CloudB3; ++c) at(Cast(c))->stopAllActions();
}
