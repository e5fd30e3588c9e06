#include "songs/lagu3_are_you_sleeping.hpp"

using namespace eng::act;
using eng::Point;
using Song = Lagu3AreYouSleeping;

namespace {

using Row = CastRow<Song::Cast>;

// Resting places that later moves start from or lead to.
constexpr Point kCarPlace{940, 103}, kRobotPlace{940, 143};
constexpr Point kClockOnTheWall{354, 550}, kBell1OnTheWall{325, 591}, kBell2OnTheWall{383, 589};
constexpr Point kClockShadowOnTheWall{355, 497}, kClockShadowOnTheFloor{500, 40};
constexpr Point kBell1Offset{-29, 41}, kBell2Offset{29, 39};  // from the clock body, in the light
constexpr float kPillowThrown = 50;                             // degrees, from the woken halves
constexpr Start kLater = Start::Transparent;  // shown later by the frames

// The window, the bedroom and everything on its walls and floor, up to the sleeping-half lines.
// clang-format off
constexpr Row kRoom[] = {
    {.member = Song::Sky, .picture = "Scene1BackgroundLangit.png", .position = {642, 592}},
    {.member = Song::SunFace, .picture = "Scene1MatahariKepala.png", .position = {573, 562}},
    {.member = Song::SunRays, .picture = "Scene1MatahariPutar.png", .position = {573, 562}},
    {.member = Song::Cloud, .picture = "Scene1Awan.png", .position = {654, 601}},
    {.member = Song::Bedroom, .picture = "Scene1Background.png", .position = eng::kDesignCentre},
    {.member = Song::Field, .picture = "Scene1Lapangan.png", .position = {626, 532}},
    {.member = Song::CurtainLeft, .picture = "Scene1Korden1.png", .position = {507, 583}},
    {.member = Song::CurtainRight, .picture = "Scene1Korden2.png", .position = {791, 583}},
    {.member = Song::FenrikHand1, .picture = "Scene1FenrikTangan.png", .position = {725, 408}, .anchor = {1, 1}, .start = kLater},
    {.member = Song::FenrikBody, .picture = "Scene1FenrikBadan.png", .position = {736, 337}, .start = kLater},
    {.member = Song::FenrikShadow, .picture = "Scene1FenrikBayangan.png", .position = {740, 270}, .start = kLater},
    {.member = Song::FenrikHead, .picture = "Scene1FenrikKepala.png", .position = {744, 390}, .anchor = {0.5f, 0}, .start = kLater},
    {.member = Song::Bed, .picture = "Scene1Kasur.png", .position = {454, 196}},
    {.member = Song::Certificate, .picture = "Scene1Piagam.png", .position = {71, 434}},
    {.member = Song::Pillow, .picture = "Scene1Bantal.png", .position = {289, 290}},
    {.member = Song::SleepingHead, .picture = "Scene1DudaTarvoKepala.png", .position = {287, 359}},
    {.member = Song::Blanket, .picture = "Scene1Selimut.png", .position = {564, 325}},
    {.member = Song::FenrikHand2, .picture = "Scene1FenrikTangan.png", .position = {776, 408}, .anchor = {1, 1}, .start = kLater},
    {.member = Song::Yoyo, .picture = "Scene1Yoyo.png", .position = {81, 585}},
    {.member = Song::Table, .picture = "Scene1Meja.png", .position = {927, 62}},
    {.member = Song::CarShadow, .picture = "Scene1BayanganMobil.png", .position = {945, 86}},
    {.member = Song::Car, .picture = "Scene1Mobil.png", .position = kCarPlace},
    {.member = Song::Photo, .picture = "Scene1Foto.png", .position = {937, 631}},
    {.member = Song::Guitar, .picture = "Scene1Gitar.png", .position = {941, 390}},
    {.member = Song::ClockShadow, .picture = "Scene1JamBayangan.png", .position = kClockShadowOnTheWall},
    {.member = Song::Light1, .picture = "Scene2Cahaya1.png", .position = {556, 517}, .start = kLater},
    {.member = Song::Light2, .picture = "Scene2Cahaya2.png", .position = {556, 517}, .start = kLater},
    {.member = Song::ClockBell1, .picture = "Scene1JamRing1.png", .position = kBell1OnTheWall},
    {.member = Song::ClockBell2, .picture = "Scene1JamRing2.png", .position = kBell2OnTheWall},
    {.member = Song::ClockBody, .picture = "Scene1JamBadan.png", .position = kClockOnTheWall},
    {.member = Song::Box, .picture = "Scene1Kotak.png", .position = {212, 631}},
    {.member = Song::Lamp, .picture = "Scene1Lampu.png", .position = {140, 635}},
};
// clang-format on

// The verse toys, the dancing, woken and playing figures and their marks.
// clang-format off
constexpr Row kFigures[] = {
    {.member = Song::SmallBall, .picture = "BolaKecil1.png", .position = {980, 290}, .start = kLater},
    {.member = Song::Stick, .picture = "Tongkat.png", .position = {941, 390}, .start = kLater},
    {.member = Song::Racket, .picture = "Raket.png", .position = {941, 380}, .start = kLater},
    {.member = Song::DanceRightHand, .picture = "Scene2FenrikTanganKanan.png", .position = {805, 412}, .anchor = {1, 1}, .start = kLater},
    {.member = Song::DanceBody, .picture = "Scene2FenrikBadan.png", .position = {818, 337}, .start = kLater},
    {.member = Song::DanceHead, .picture = "Scene2FenrikKepala.png", .position = {838, 408}, .anchor = {0.5f, 0}, .start = kLater},
    {.member = Song::DanceLeftHand, .picture = "Scene2FenrikTanganKiri.png", .position = {866, 405}, .anchor = {1, 1}, .start = kLater},
    {.member = Song::Bag, .picture = "Scene1Tas.png", .position = {727, 159}},
    {.member = Song::BallShadow, .picture = "Scene1BayanganBola.png", .position = {162, 46}},
    {.member = Song::Ball, .picture = "Scene1Bola.png", .position = {159, 93}},
    {.member = Song::WokenRightHand, .picture = "Scene2DudaTarvoTanganKanan.png", .position = {324, 347}, .anchor = {1, 1}, .start = kLater},
    {.member = Song::WokenLeftHand, .picture = "Scene2DudaTarvoTanganKiri.png", .position = {356, 331}, .anchor = {0, 0}, .start = kLater},
    {.member = Song::WokenBody, .picture = "Scene2DudaTarvoBadan.png", .position = {370, 305}, .start = kLater},
    {.member = Song::WokenFeet, .picture = "Scene2DudaTarvoKaki.png", .position = {386, 256}, .start = kLater},
    {.member = Song::WokenHead, .picture = "Scene2DudaTarvoKepala.png", .position = {311, 340}, .anchor = {0.5f, 0}, .start = kLater},
    {.member = Song::PlayFenrikBody, .picture = "Scene3FenrikBadan.png", .position = {838, 325}, .start = kLater},
    {.member = Song::PlayFenrikRightHand, .picture = "Scene3FenrikTanganKanan.png", .position = {807, 395}, .anchor = {0.5f, 1}, .start = kLater},
    {.member = Song::PlayFenrikLeftHand, .picture = "Scene3FenrikTanganKiri.png", .position = {868, 396}, .anchor = {0.5f, 1}, .start = kLater},
    {.member = Song::PlayFenrikHead, .picture = "Scene3FenrikKepala.png", .position = {834, 380}, .anchor = {0.5f, 0}, .start = kLater},
    {.member = Song::PlayLeftHand, .picture = "Scene3DudaTarvoTanganKiri.png", .position = {359, 342}, .anchor = {0, 0}, .start = kLater},
    {.member = Song::PlayBody, .picture = "Scene3DudaTarvoBadan.png", .position = {340, 318}, .start = kLater},
    {.member = Song::PlayHead, .picture = "Scene3TarvoDudaKepala.png", .position = {311, 364}, .anchor = {0.5f, 0}, .start = kLater},
    {.member = Song::PlayRightHand, .picture = "Scene3DudaTarvoTanganKanan.png", .position = {308, 331}, .anchor = {1, 0}, .start = kLater},
    {.member = Song::PlayRightLeg, .picture = "Scene3DudaTarvoKakiKanan.png", .position = {251, 280}, .anchor = {0, 1}, .start = kLater},
    {.member = Song::PlayLeftLeg, .picture = "Scene3DudaTarvoKakiKiri.png", .position = {433, 303}, .anchor = {1, 1}, .start = kLater},
    {.member = Song::Startle1, .picture = "Scene2PartikelKaget.png", .position = {419, 543}, .start = kLater},
    {.member = Song::Startle2, .picture = "Scene2PartikelKaget.png", .position = {180, 473}, .start = kLater},  // flipped
    {.member = Song::Anger, .picture = "Scene3PartikelMarah.png", .position = {276, 492}, .start = kLater},
};
// clang-format on

constexpr int kLyricZ = 0, kBarZ = 2;

// stem, then s, hold, out, sweep
// clang-format off
constexpr LyricRow<> kSleepingLyrics[] = {
    {"Scene1LirikA", {0, 3.1, 0.2, {3}}},
    {"Scene1LirikB", {3.3, 3, 0.2, {2.8}}},
};
// clang-format on
// Each line sung twice: stem, then s, hold, blink, hold again, out, first sweep, pause, second sweep.
// clang-format off
constexpr LyricRow<TwiceTiming> kWokenLyrics[] = {
    {"Scene2LirikA", {0, 1.4, 0.1, 1.4, 0.1, 1.3, 0.3, 1.3}},
    {"Scene2LirikB", {3.3, 1.4, 0.1, 1.8, 0.2, 1.2, 0.4, 1.2}},
};
// clang-format on

// clang-format off
constexpr TimelineStep<Song> kTimeline[] = {
    {&Song::PartikelOpening, 2.25},
    {&Song::frameIntro, 6.5},
    {&Song::frame1, 6.5},
    {&Song::frame2, 7.4},
    {&Song::frame1_loop, 6.5},
    {&Song::frame2_loop, 8.6},
    {&Song::frame1_loop2, 6.5},
    {&Song::frame2_loop2, 7.4},
    {&Song::frameEnd, 14},
    {&Song::vfinish, 0},
};
// clang-format on

// What the three woken halves do differently.
struct WokenVerse {
    double B;  // beat
    int N;     // cycles of two beats
    double T;  // the slot
    float rays1, rays2;  // the light rays' two turns; the second takes raysTime
    double raysTime;
    double rockTime, blanketTime;  // the flown things' rocking, N cycles
    float bagDx, bagHigh, bagLow;
    float ballPulse, ballTurn, ballRoll;
    float shadowDip;  // the ball's shadow's first bob (negative: down first)
    int blinks1, blinks2;
    bool endsWithHops;  // the clock and the ball hop three times at the end
};
// clang-format off
constexpr WokenVerse kWoken[] = {
    {0.53, 7, 7.4, 300, 270, 4.2, 0.515, 0.258, 0, 40, 30, 1.1f, 180, 20, -4, 10, 12, false},
    {0.48, 9, 8.6, -600, -810, 5.4, 0.47, 0.235, -15, 30, 20, 0.85f, -180, 30, 4, 12, 14, true},
    {0.53, 7, 7.4, 600, 540, 4.2, 0.515, 0.258, 0, 40, 30, 1.1f, 180, 20, -4, 10, 12, false},
};
// clang-format on

// The stick (verse 2) or racket (verse 3) bats the small ball away and back, three 2.464 s cycles.
struct ToyGame {
    Song::Cast bat;
    Point anchor;
    float swing, swingBack;
    double ballWait;
    float ballSpin;
    double ballWaitBack;
};
// clang-format off
constexpr ToyGame kToyGame[] = {
    {Song::Stick, {0.85f, 0.9f}, 50, -70, 0.43, 80, 0.37},
    {Song::Racket, {0.9f, 0.9f}, 10, -40, 0.4, 30, 0.4},
};
// clang-format on

// The ball's heights in the verse 2 and verse 3 sleeping halves.
constexpr float kBallHops[2][3] = {{80, 60, 40}, {80, 40, 60}};


// "n times: there, then back" for the common moves.
A swayX(int n, double t, float dx) { return yoyo(n, moveBy(t, dx, 0), moveBy(t, -dx, 0)); }
A bobY(int n, double t, float dy) { return yoyo(n, moveBy(t, 0, dy), moveBy(t, 0, -dy)); }
A rock(int n, double t, float a) { return yoyo(n, rotateBy(t, a), rotateBy(t, -a)); }
A hops(int n, double t, float dx, float h) { return yoyo(n, jumpBy(t, dx, 0, h, 1), jumpBy(t, -dx, 0, h, 1)); }
A pulse(int n, double t, float s) { return yoyo(n, scaleTo(t, s), scaleTo(t, 1)); }
// Rolling: moving and turning together.
A roll(double t, float dx, float a) { return spawn({moveBy(t, dx, 0), rotateBy(t, a)}); }
A rolls(int n, double t, float dx, float a) { return yoyo(n, roll(t, dx, a), roll(t, -dx, -a)); }
// Vanish, travel, and fade back in: how the clock and the yo-yo change places.
A leap(A travel) { return seq({fadeOut(0), travel, fadeIn(0.1)}); }
// A move to a known place written as the move between the two places, so that it adds up with
// the shakes and hops that start beside it and with what is left of the last frame's hop; an
// absolute move-to would swallow their offsets and leave the clock off its place.
A travel(double t, Point from, Point to) { return moveBy(t, to - from); }
// The ending's closing hop.
A closingHop() { return sineInOut(jumpBy(0.5, 0, 0, 23, 1)); }

// The intro's rocking: five cycles of 0.7 s, then four of 0.8 s.
template <class Cycle>
A introRock(Cycle cycle) {
    return seq({repeat(5, cycle(0.35)), repeat(4, cycle(0.4))});
}

// The clock's 0.8 s shake and its squash.
A shake() { return yoyo(4, moveBy(0.1, 0, 15), moveBy(0.1, 0, -15)); }
A squash() { return seq({scaleTo(0.35, 1.1f, 0.9f), scaleTo(0.35, 0.9f, 1.1f)}); }
// A bell swinging out twice, up and to the side m (-1 left, 1 right).
A bellSwing(float m) {
    return seq({sineOut(moveBy(0.2, 10 * m, 20)), moveBy(0.2, -10 * m, -20), sineOut(moveBy(0.2, 10 * m, 20)),
                moveBy(0.2, -10 * m, -20)});
}
A bellRing(float m) {
    return seq({shake(), bellSwing(m), shake(), bellSwing(m), pulse(3, 0.35, 1.2f), pulse(3, 0.35, 1.2f)});
}
A clockBodyRing() {
    return seq({shake(), delay(0.8), shake(), delay(0.8), repeat(3, squash()), repeat(2, squash()),
                scaleTo(0.35, 1.1f, 0.9f), scaleTo(0.35, 1, 1)});
}
// Verse 2's longer woken half ends the clock's and the ball's moves with a few more hops.
A withTail(A a, bool tail, double t, float h, int n) { return tail ? seq({a, jumpBy(t, 0, 0, h, n)}) : a; }

// The playing DudaTarvo: per part a first block of six 1.1 s cycles, two blocks of five 0.66 s
// cycles, then the closing hop.
enum class Move { Wait, Bob, Rock };
struct Block {
    Move move;
    float amount;
};
struct PlayPart {
    Song::Cast part;
    Block first, then;
};
// clang-format off
constexpr PlayPart kPlayingDudaTarvo[] = {
    {Song::PlayHead, {Move::Bob, -7}, {Move::Bob, -7}},
    {Song::PlayRightHand, {Move::Rock, -15}, {Move::Rock, 10}},
    {Song::PlayLeftHand, {Move::Rock, 15}, {Move::Rock, -10}},
    {Song::PlayRightLeg, {Move::Rock, 10}, {Move::Rock, 10}},
    {Song::PlayLeftLeg, {Move::Rock, -10}, {Move::Rock, -10}},
    {Song::PlayBody, {Move::Wait, 0}, {Move::Wait, 0}},
};
// clang-format on
A block(const Block& b, int n, double t) {
    switch (b.move) {
        case Move::Bob: return bobY(n, t, b.amount);
        case Move::Rock: return rock(n, t, b.amount);
        case Move::Wait: break;
    }
    return delay(2 * n * t);
}

}  // namespace

Song::Lagu3AreYouSleeping() : SongOf(songInfo(3)) {}

void Song::buildCast() {
    addCast(kRoom, cast_);
    addLyricLines(kSleepingLyrics, sleeping_, kLyricZ);
    addCast(kFigures, cast_);
    addLyricLines(kWokenLyrics, woken_, kLyricZ);
    at(Startle2)->setFlipX(true);
    addLyricBars(sleeping_, kBarZ);
    addLyricBars(woken_, kBarZ);
}

void Song::statAwal() {
    hideLines(sleeping_);
    applyStart(kRoom, cast_);
    applyStart(kFigures, cast_);
    hideLines(woken_);
}

A Song::timeline() { return timelineOf<Song>(kTimeline); }

// --- intro and sleeping halves ---

void Song::frameIntro() {
    playMusic();
    at(Cloud)->runAction(forever(seq({moveBy(3, 200, 0), hide(), moveBy(0.1, -400, 0), show(), moveBy(3, 200, 0)})));
    at(SunFace)->runAction(moveBy(1.2, 50, 50));
    at(SunRays)->runAction(spawn({rotateBy(6.7, 500), moveBy(1.2, 50, 50)}));

    at(Ball)->runAction(introRock([](double t) { return rolls(1, t, 30, 30); }));
    at(BallShadow)->runAction(introRock([](double t) { return swayX(1, t, 30); }));
    for (Cast c : {Car, CarShadow})
        at(c)->runAction(introRock([](double t) { return yoyo(1, moveBy(t, -20, -8), moveBy(t, 20, 8)); }));
    for (Cast c : {ClockBody, ClockBell1, ClockBell2})
        at(c)->runAction(introRock([](double t) { return bobY(1, t, 10); }));
    setAnchor(at(Guitar), {0.4f, 0.1f});
    at(Guitar)->runAction(introRock([](double t) { return rock(1, t, -10); }));
    // Head and blanket breathe against each other.
    at(SleepingHead)->runAction(introRock([](double t) { return swayX(1, t, 4); }));
    at(Blanket)->runAction(introRock([](double t) { return swayX(1, t, -4); }));
}

void Song::frame1() { sleepingHalf(1); }
void Song::frame1_loop() { sleepingHalf(2); }
void Song::frame1_loop2() { sleepingHalf(3); }

// Every motion is six cycles on the 0.55 s beat (6.6 s), 0.1 s longer than the slot: the next
// frame's first moves run beside their end.
void Song::sleepingHalf(int verse) {
    showLines(sleeping_, kSleepingLyrics);
    at(SunRays)->runAction(rotateBy(6.6, -400));
    for (Cast c : {SunRays, SunFace}) at(c)->runAction(swayX(6, 0.55, -10));

    if (verse > 1) putBackAndChangeToys(verse);

    for (Cast c : {FenrikBody, FenrikShadow, FenrikHead, FenrikHand1, FenrikHand2}) {
        at(c)->runAction(fadeTo(0.3, 255));
        at(c)->runAction(swayX(6, 0.55, -7));
    }
    for (Cast c : {Blanket, SleepingHead}) at(c)->runAction(swayX(6, 0.55, 7));
    for (Cast c : {ClockBody, ClockBell1, ClockBell2}) at(c)->runAction(hops(6, 0.55, 30, 20));
    at(ClockShadow)->runAction(swayX(6, 0.55, 30));

    if (verse == 1) {
        at(Ball)->runAction(seq({roll(3.3, 400, 400), roll(3.3, -400, -400)}));
        at(BallShadow)->runAction(swayX(1, 3.3, 400));
    } else {
        const float* h = kBallHops[verse - 2];
        auto bounces = [h](float dx) {
            return seq({jumpBy(1.1, dx, 0, h[0], 1), jumpBy(1.1, dx, 0, h[1], 1), jumpBy(1.1, dx, 0, h[2], 1)});
        };
        at(Ball)->runAction(seq({spawn({rotateBy(3.3, 500), bounces(150)}), spawn({rotateBy(3.3, -500), bounces(-150)})}));
        at(BallShadow)->runAction(swayX(1, 3.3, 450));
    }

    if (verse == 1) at(Bag)->runAction(swayX(6, 0.55, -10));
    if (verse == 2) at(Bag)->runAction(hops(6, 0.55, -10, 5));

    // The guitar slides left facing one way and back facing the other, seen or not.
    at(Guitar)->runAction(swayX(6, 0.55, -30));
    at(Guitar)->runAction(repeat(6, seq({delay(0.55), flipX(true), delay(0.55), flipX(false)})));
    for (Cast c : {Car, CarShadow}) at(c)->runAction(bobY(6, 0.55, -20));
}

// Verses 2 and 3: the flown things back in place, the set switch, the new toys, the toy game and
// the clock back on the wall.
void Song::putBackAndChangeToys(int verse) {
    at(Pillow)->runAction(spawn({rotateTo(0.2, 0), moveBy(0.2, 110, -55)}));
    at(Blanket)->runAction(spawn({rotateTo(0.2, 0), moveBy(0.2, -40, -20), scaleTo(0.2, 1)}));
    at(Bag)->runAction(spawn({rotateTo(0.2, 0), moveBy(0.2, -30, -15)}));
    opacity2();

    Cast bat = Stick;
    if (verse == 2) {
        at(Car)->setScale(1.2f);
        at(Car)->setPicture(picture("Scene1Mobil2.png"));
        at(Ball)->setPicture(picture("Scene2Bola.png"));
        at(Guitar)->runAction(fadeOut(0.2));
        at(Stick)->runAction(fadeIn(0.2));
        at(SmallBall)->runAction(fadeIn(0.2));
    } else {
        at(Car)->setScale(1);
        // The woken half's rock has a few hundredths of a second to go: shifted rather than
        // placed, the robot still comes to rest at its place once the rock is done.
        at(Car)->setPosition(at(Car)->position() + (kRobotPlace - kCarPlace));
        at(Car)->setPicture(picture("Scene3Robot.png"));
        at(Ball)->setPicture(picture("Scene3Bola.png"));
        at(Stick)->runAction(fadeOut(0.2));
        at(Racket)->runAction(fadeIn(0.2));
        at(SmallBall)->setPicture(picture("BolaKecil2.png"));
        at(SmallBall)->runAction(fadeIn(0.2));
        bat = Racket;
    }

    // Bat and ball hop in turn.
    auto batHops = [] { return repeat(6, seq({jumpBy(0.275, 0, 0, 20, 1), delay(0.275)})); };
    auto ballHops = [] { return repeat(6, seq({delay(0.275), jumpBy(0.275, 0, 0, 20, 1)})); };
    at(bat)->runAction(seq({batHops(), batHops()}));
    at(SmallBall)->runAction(seq({ballHops(), ballHops()}));

    clockLeaps(inTheLight(), onTheWall());
}

// --- woken halves ---

void Song::frame2() { wokenHalf(1); }
void Song::frame2_loop() { wokenHalf(2); }
void Song::frame2_loop2() { wokenHalf(3); }

void Song::wokenHalf(int verse) {
    const WokenVerse& v = kWoken[verse - 1];
    showLineTwice(woken_[0], kWokenLyrics[0].timing, call(this, &Song::PercentageA));
    showLineTwice(woken_[1], kWokenLyrics[1].timing, call(this, &Song::PercentageB));
    at(SunRays)->runAction(rotateBy(v.T, -400));
    for (Cast c : {SunRays, SunFace})  // a hop left, then a dip back right
        at(c)->runAction(yoyo(v.N, jumpBy(v.B, -20, 0, 5, 1), jumpBy(v.B, 20, 0, -5, 1)));
    opacity1();

    // Thrown up in 0.2 s, while opacity1 fades them back in.
    at(Pillow)->runAction(spawn({rotateTo(0.2, kPillowThrown), moveBy(0.2, -110, 55)}));
    at(Blanket)->runAction(spawn({rotateBy(0.2, 20), moveBy(0.2, 40, 20), scaleTo(0.2, 0.8f)}));
    setAnchor(at(Bag), {0.8f, 0.1f});
    at(Bag)->runAction(spawn({rotateTo(0.2, 30), moveBy(0.2, 30, 15)}));

    clockLeaps(onTheWall(), inTheLight());  // invisible, then it fades in where the rays meet
    clockRings(verse);
    at(Light1)->runAction(seq({rotateBy(3.2, v.rays1), rotateBy(v.raysTime, v.rays2)}));
    at(Light2)->runAction(seq({rotateBy(3.2, -v.rays1), rotateBy(v.raysTime, -v.rays2)}));

    // The woken DudaTarvo; his body keeps still.
    at(WokenFeet)->runAction(rock(v.N, v.B, -5));
    at(WokenHead)->runAction(bobY(v.N, v.B, -7));
    at(WokenRightHand)->runAction(rock(v.N, v.B, 10));
    at(WokenLeftHand)->runAction(rock(v.N, v.B, -10));

    flownThingsRock(verse);

    at(DanceBody)->runAction(callN(this, &Song::animasiFenriframe2));
    at(DanceHead)->runAction(seq({callN(this, &Song::animasiFenriframe2), bobY(v.N, v.B, -5)}));
    at(DanceRightHand)->runAction(seq({callN(this, &Song::animasiFenriframe2), rock(v.N, v.B, 10)}));
    at(DanceLeftHand)->runAction(seq({callN(this, &Song::animasiFenriframe2), rock(v.N, v.B, -10)}));

    ballInTheLight(verse);
    at(Startle1)->runAction(blink(v.T, v.blinks1));
    at(Startle2)->runAction(blink(v.T, v.blinks2));

    if (verse > 1) {
        // Fully visible before, the car and its shadow vanish and fade back in as they rock.
        for (Cast c : {Car, CarShadow})
            at(c)->runAction(spawn({fadeIn(0.2), yoyo(v.N, moveBy(v.B, -20, -10), moveBy(v.B, 20, 10))}));
        toyGame(verse);
    }
}

Song::ClockPlaces Song::onTheWall() { return {kClockOnTheWall, kBell1OnTheWall, kBell2OnTheWall}; }

Song::ClockPlaces Song::onTheFloor() { return {{500, 100}, {471, 141}, {529, 139}}; }

// The centre of the light rays, L.
Song::ClockPlaces Song::inTheLight() const {
    const Point L = at(Light1)->position();
    return {L, L + kBell1Offset, L + kBell2Offset};
}

void Song::clockLeaps(const ClockPlaces& from, const ClockPlaces& to) {
    at(ClockBody)->runAction(leap(travel(0.1, from.body, to.body)));
    at(ClockBell1)->runAction(leap(travel(0.1, from.bell1, to.bell1)));
    at(ClockBell2)->runAction(leap(travel(0.1, from.bell2, to.bell2)));
}

void Song::clockRings(int verse) {
    const bool hopsAtEnd = kWoken[verse - 1].endsWithHops;
    at(ClockBody)->runAction(withTail(clockBodyRing(), hopsAtEnd, 1.2, 20, 3));
    at(ClockBell1)->runAction(withTail(bellRing(-1), hopsAtEnd, 1.2, 20, 3));
    at(ClockBell2)->runAction(withTail(bellRing(1), hopsAtEnd, 1.2, 20, 3));
}

// After the throw the pillow, blanket and bag rock; every rock cancels out.
void Song::flownThingsRock(int verse) {
    const WokenVerse& v = kWoken[verse - 1];
    const double r = v.rockTime, h = v.blanketTime;
    at(Pillow)->runAction(after(0.2, rock(v.N, r, -5)));
    at(Blanket)->runAction(after(0.2, seq({bobY(v.N, h, -6), bobY(v.N, h, -6)})));
    at(Bag)->runAction(after(0.2, repeat(v.N, seq({spawn({jumpBy(r, v.bagDx, 0, v.bagHigh, 1), rotateBy(r, 10)}),
                                                  spawn({jumpBy(r, -v.bagDx, 0, v.bagLow, 1), rotateBy(r, -10)})}))));
}

void Song::ballInTheLight(int verse) {
    const WokenVerse& v = kWoken[verse - 1];
    auto P = [&v] { return pulse(4, 0.1, v.ballPulse); };
    auto R = [&v] { return rolls(1, 0.35, v.ballRoll, 20); };
    A ball = seq({P(), sineOut(rotateBy(0.8, v.ballTurn)), P(), sineOut(rotateBy(0.8, -v.ballTurn)), repeat(3, R()),
                  repeat(3, R())});
    at(Ball)->runAction(withTail(ball, v.endsWithHops, 1.2, 20, 3));
    auto D = [&v] { return bobY(4, 0.1, v.shadowDip); };
    at(BallShadow)->runAction(seq({D(), delay(0.8), D(), delay(0.8), swayX(3, 0.35, 20), swayX(3, 0.35, 20)}));
}

void Song::toyGame(int verse) {
    const ToyGame& g = kToyGame[verse - 2];
    setAnchor(at(g.bat), g.anchor);
    at(g.bat)->runAction(repeat(3, seq({backOut(rotateBy(0.308, g.swing)), backOut(rotateBy(0.616, g.swingBack)),
                                        rotateTo(0.308, 0), delay(1.232)})));
    const float spin = g.ballSpin;
    at(SmallBall)->runAction(repeat(3, seq({delay(g.ballWait), spawn({rotateBy(0.432, spin), jumpBy(0.432, 100, 0, 40, 1)}),
                                            delay(g.ballWaitBack), delay(0.6),
                                            spawn({rotateBy(0.632, -spin), jumpBy(0.632, -100, 0, 40, 1)})})));
}

// On the 0.53 s beat in every woken half, also the longer one of verse 2.
void Song::animasiFenriframe2(eng::Node* part) { part->runAction(swayX(7, 0.53, -10)); }

// --- set switches and bars ---

void Song::opacity1() {
    at(Light1)->setScale(1.2f);
    at(Light2)->setScale(1.2f);
    for (Cast c : {SleepingHead, FenrikBody, FenrikHead, FenrikHand1, FenrikHand2}) at(c)->runAction(fadeOut(0.2));
    for (Cast c : {WokenBody, WokenFeet, WokenHead, WokenRightHand, WokenLeftHand, Bag, DanceBody, DanceHead,
                   DanceRightHand, DanceLeftHand, Blanket, Pillow, Light1, Light2, Startle1, Startle2})
        at(c)->runAction(fadeIn(0.2));
}

void Song::opacity2() {
    for (Cast c : {Car, SleepingHead, FenrikBody, FenrikHead, FenrikHand1, FenrikHand2, Bag, Blanket, Pillow})
        at(c)->runAction(fadeIn(0.2));
    for (Cast c : {WokenBody, WokenFeet, WokenHead, WokenRightHand, WokenLeftHand, DanceBody, DanceHead, DanceRightHand,
                   DanceLeftHand, Light1, Light2, Startle1, Startle2})
        at(c)->runAction(fadeOut(0.2));
}

// The startle marks are left to frameEnd.
void Song::opacity3() {
    at(Blanket)->setOpacity(0);
    at(Pillow)->setOpacity(0);
    for (Cast c : {WokenBody, WokenFeet, WokenHead, WokenRightHand, WokenLeftHand, DanceBody, DanceHead, DanceRightHand,
                   DanceLeftHand, Light1, Light2})
        at(c)->runAction(fadeOut(0.2));
    for (Cast c : {PlayBody, PlayRightLeg, PlayLeftLeg, PlayRightHand, PlayLeftHand, PlayHead, PlayFenrikBody,
                   PlayFenrikHead, PlayFenrikRightHand, PlayFenrikLeftHand, Bag, Anger})
        at(c)->runAction(fadeIn(0.2));
    at(Blanket)->runAction(fadeIn(0.2));
    at(Pillow)->runAction(fadeIn(0.2));
}

void Song::PercentageA() { woken_[0].bar->setPercentage(0); }
void Song::PercentageB() { woken_[1].bar->setPercentage(0); }

// --- ending ---

// Two halves of 6.6 s, on the 0.55 s and then the 0.33 s beat; the figures hop together at 13.2 s.
void Song::frameEnd() {
    at(SunRays)->runAction(seq({rotateBy(6.6, -400), rotateBy(6.6, 400)}));
    for (Cast c : {SunRays, SunFace}) at(c)->runAction(seq({swayX(6, 0.55, -10), hops(6, 0.55, 25, 10)}));

    // New places; the bag lies on its side about the anchor the woken halves gave it.
    // The pillow rocks from the start, so its turn back upright is written as a turn by.
    at(Pillow)->runAction(spawn({rotateBy(0.2, -kPillowThrown), moveBy(0.2, 135, -215)}));
    at(Blanket)->runAction(spawn({rotateTo(0.2, 0), moveBy(0.2, 25, -125), scaleTo(0.2, 0.8f)}));
    at(Bag)->runAction(spawn({rotateTo(0.2, -105), moveBy(0.2, -20, 35)}));

    opacity3();
    at(Guitar)->runAction(fadeIn(0.2));
    at(Racket)->runAction(fadeOut(0.2));
    at(SmallBall)->runAction(fadeOut(0.2));

    // The yo-yo and the clock drop to the floor.
    at(Yoyo)->runAction(leap(moveBy(0.1, 0, -510)));
    clockLeaps(inTheLight(), onTheFloor());
    at(ClockShadow)->runAction(leap(travel(0.1, kClockShadowOnTheWall, kClockShadowOnTheFloor)));

    at(PlayFenrikBody)->runAction(callN(this, &Song::animasiFenriframe3));
    at(PlayFenrikHead)->runAction(seq({callN(this, &Song::animasiFenriframe3), bobY(5, 0.33, -7), bobY(5, 0.33, 5),
                                       rock(5, 0.33, -7), rock(5, 0.33, 7)}));
    for (Cast c : {PlayFenrikRightHand, PlayFenrikLeftHand})
        at(c)->runAction(seq({callN(this, &Song::animasiFenriframe3), rock(5, 0.33, -7), rock(5, 0.33, -7),
                              rock(5, 0.33, 7), rock(5, 0.33, 7)}));

    at(Anger)->runAction(seq({bobY(6, 0.55, -7), bobY(5, 0.33, -7), bobY(5, 0.33, -7)}));
    at(Anger)->runAction(
        seq({rock(5, 0.33, -17), rock(5, 0.33, -17), rock(5, 0.33, 17), rock(5, 0.33, 17), closingHop()}));
    for (const PlayPart& p : kPlayingDudaTarvo)
        at(p.part)->runAction(seq({block(p.first, 6, 0.55), block(p.then, 5, 0.33), block(p.then, 5, 0.33), closingHop()}));

    at(Blanket)->runAction(swayX(6, 0.55, 7));
    for (Cast c : {ClockBody, ClockBell1, ClockBell2})
        at(c)->runAction(seq({hops(6, 0.55, 30, 20), pulse(6, 0.55, 1.1f)}));
    at(ClockShadow)->runAction(swayX(6, 0.55, 30));

    at(Ball)->runAction(seq({rolls(5, 0.33, 30, 30), rolls(5, 0.33, 30, 30), roll(3.3, 300, 300), roll(3.3, -300, -300)}));
    at(BallShadow)->runAction(seq({swayX(5, 0.33, 30), swayX(5, 0.33, 30), moveBy(3.3, 300, 0), moveBy(3.3, -300, 0)}));
    at(Bag)->runAction(seq({yoyo(6, sineOut(scaleTo(0.55, 1.15f)), sineOut(scaleTo(0.55, 1))), delay(1)}));
    at(Pillow)->runAction(seq({rock(6, 0.55, -10), rock(6, 0.55, 10)}));
    at(Yoyo)->runAction(seq({repeat(6, seq({delay(0.55), jumpBy(0.55, 0, 0, 20, 1)})), hops(6, 0.55, 20, 10)}));
    at(Car)->runAction(seq({yoyo(6, moveBy(0.55, -25, -10), moveBy(0.55, 25, 10)),
                            repeat(6, seq({delay(0.55), jumpBy(0.55, 0, 0, 25, 1)}))}));
    at(CarShadow)->runAction(bobY(6, 0.55, -20));

    setAnchor(at(Guitar), {0.85f, 0.9f});
    auto strum = [](float a) { return spawn({jumpBy(0.55, 0, 0, 50, 1), seq({rotateBy(0.275, a), rotateBy(0.275, -a)})}); };
    at(Guitar)->runAction(seq({repeat(6, seq({moveBy(0.55, -30, 0), flipX(true), moveBy(0.55, 30, 0), flipX(false)})),
                               repeat(6, seq({strum(20), strum(-20)}))}));

    // Each curtain is held at its outer edge and widens toward the middle of the window.
    setAnchor(at(CurtainLeft), {0, 0.5f});
    setAnchor(at(CurtainRight), {1, 0.5f});
    for (Cast c : {CurtainLeft, CurtainRight})
        at(c)->runAction(seq({yoyo(6, scaleTo(0.55, 1.5f, 1), scaleTo(0.55, 1, 1)),
                              yoyo(5, scaleTo(0.55, 1.3f, 1), scaleTo(0.55, 1, 1)), backOut(scaleTo(1.1, 1.7f, 1))}));

    at(Startle1)->runAction(seq({blink(13.5, 11), hide()}));
    at(Startle2)->runAction(seq({blink(13.5, 13), hide()}));
}

void Song::animasiFenriframe3(eng::Node* part) {
    part->runAction(seq({swayX(5, 0.33, -10), swayX(5, 0.33, -10), swayX(5, 0.33, 10), swayX(5, 0.33, 10), closingHop()}));
}
