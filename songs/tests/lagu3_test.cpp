// Song 3 on the simulated clock: its cast and first state, its timeline, hand-computed probes at
// 60 and 30 frames a second, the set switches and toy changes, the overlaps between frames, the
// touch log and Replay.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.hpp"
#include "songs/lagu3_are_you_sleeping.hpp"
#include "songs/tests/song_test.hpp"

namespace {

using Song = Lagu3AreYouSleeping;
using eng::Point;

const std::string kFolder = "gfx/Lagu3AreYouSleeping/";

TEST_F(SongTest, Song3BuildsItsCastInOrderWithItsFirstState) {
    Song* song = start<Song>();
    std::vector<std::string> want;
    auto cast = [&](std::initializer_list<const char*> pictures) {
        for (const char* p : pictures) want.push_back("0 " + kFolder + p);
    };
    cast({"Scene1BackgroundLangit.png", "Scene1MatahariKepala.png", "Scene1MatahariPutar.png", "Scene1Awan.png",
          "Scene1Background.png", "Scene1Lapangan.png", "Scene1Korden1.png", "Scene1Korden2.png",
          "Scene1FenrikTangan.png", "Scene1FenrikBadan.png", "Scene1FenrikBayangan.png", "Scene1FenrikKepala.png",
          "Scene1Kasur.png", "Scene1Piagam.png", "Scene1Bantal.png", "Scene1DudaTarvoKepala.png", "Scene1Selimut.png",
          "Scene1FenrikTangan.png", "Scene1Yoyo.png", "Scene1Meja.png", "Scene1BayanganMobil.png", "Scene1Mobil.png",
          "Scene1Foto.png", "Scene1Gitar.png", "Scene1JamBayangan.png", "Scene2Cahaya1.png", "Scene2Cahaya2.png",
          "Scene1JamRing1.png", "Scene1JamRing2.png", "Scene1JamBadan.png", "Scene1Kotak.png", "Scene1Lampu.png",
          "Scene1LirikA1.png", "Scene1LirikA2.png", "Scene1LirikB1.png", "Scene1LirikB2.png",
          "BolaKecil1.png", "Tongkat.png", "Raket.png", "Scene2FenrikTanganKanan.png", "Scene2FenrikBadan.png",
          "Scene2FenrikKepala.png", "Scene2FenrikTanganKiri.png", "Scene1Tas.png", "Scene1BayanganBola.png",
          "Scene1Bola.png", "Scene2DudaTarvoTanganKanan.png", "Scene2DudaTarvoTanganKiri.png",
          "Scene2DudaTarvoBadan.png", "Scene2DudaTarvoKaki.png", "Scene2DudaTarvoKepala.png", "Scene3FenrikBadan.png",
          "Scene3FenrikTanganKanan.png", "Scene3FenrikTanganKiri.png", "Scene3FenrikKepala.png",
          "Scene3DudaTarvoTanganKiri.png", "Scene3DudaTarvoBadan.png", "Scene3TarvoDudaKepala.png",
          "Scene3DudaTarvoTanganKanan.png", "Scene3DudaTarvoKakiKanan.png", "Scene3DudaTarvoKakiKiri.png",
          "Scene2PartikelKaget.png", "Scene2PartikelKaget.png", "Scene3PartikelMarah.png",
          "Scene2LirikA1.png", "Scene2LirikA2.png", "Scene2LirikB1.png", "Scene2LirikB2.png"});
    want.push_back("0 bar gfx/TextLagu3.png");  // the title, from the timeline's first step
    want.push_back("0 particles gfx/PartikelTitle.png");
    want.push_back("2 gfx/SceneResult/Glow1.png");
    want.push_back("2 gfx/SceneResult/Glow2.png");
    for (const char* line : {"Scene1LirikA2.png", "Scene1LirikB2.png", "Scene2LirikA2.png", "Scene2LirikB2.png"})
        want.push_back("2 bar " + kFolder + line);
    want.push_back("3 gfx/PanelSetting.png");
    want.push_back("3 gfx/Title.png");
    want.push_back("4 menu");
    want.push_back("10 particles gfx/Star.png");
    EXPECT_EQ(drawOrder(song), want);

    // Anchors are set after the positions: the listed point is where the anchor lies.
    EXPECT_EQ(song->castMember(Song::PlayRightLeg)->anchorPoint(), Point(0, 1));
    EXPECT_EQ(song->castMember(Song::PlayRightLeg)->position(), Point(251, 280));
    EXPECT_EQ(song->castMember(Song::FenrikHead)->anchorPoint(), Point(0.5f, 0));
    EXPECT_TRUE(song->castMember(Song::Startle2)->isFlipX());
    EXPECT_FALSE(song->castMember(Song::Startle1)->isFlipX());
    EXPECT_EQ(song->sleepingLine(0).highlight->position(), Point(0, -200));
    EXPECT_EQ(song->wokenLine(1).bar->position(), Point(512, 705));

    // statAwal: every set but the sleeping room waits transparent, the standing Fenrik with his shadow.
    // clang-format off
    const std::vector<Song::Cast> waiting = {
        Song::FenrikHand1, Song::FenrikBody, Song::FenrikShadow, Song::FenrikHead, Song::FenrikHand2, Song::Light1,
        Song::Light2, Song::SmallBall, Song::Stick, Song::Racket, Song::DanceRightHand, Song::DanceBody,
        Song::DanceHead, Song::DanceLeftHand, Song::WokenRightHand, Song::WokenLeftHand, Song::WokenBody,
        Song::WokenFeet, Song::WokenHead, Song::PlayFenrikBody, Song::PlayFenrikRightHand, Song::PlayFenrikLeftHand,
        Song::PlayFenrikHead, Song::PlayLeftHand, Song::PlayBody, Song::PlayHead, Song::PlayRightHand,
        Song::PlayRightLeg, Song::PlayLeftLeg, Song::Startle1, Song::Startle2, Song::Anger};
    for (int c = 0; c < Song::CastCount; ++c) {
        const bool waits = std::find(waiting.begin(), waiting.end(), Song::Cast(c)) != waiting.end();
        EXPECT_EQ(song->castMember(Song::Cast(c))->opacity(), waits ? 0 : 255) << "cast " << c;
        EXPECT_TRUE(song->castMember(Song::Cast(c))->isVisible()) << "cast " << c;
    }
    for (int i = 0; i < 2; ++i)
        for (const LyricLine* l : {&song->sleepingLine(i), &song->wokenLine(i)}) {
            EXPECT_EQ(l->plain->opacity(), 0);
            EXPECT_EQ(l->highlight->opacity(), 0);
        }
}

// A sign that a frame has run, and when the timeline calls it.
struct FrameMark {
    const char* frame;
    double at;
    std::function<bool()> shows;
};

class Song3AtFrameRate : public SongTest, public ::testing::WithParamInterface<double> {
protected:
    // The clock time at which each mark first shows, stepping frames up to `until`.
    std::vector<double> firstSeen(const std::vector<FrameMark>& marks, double until) {
        std::vector<double> seen(marks.size(), -1);
        for (; songTime() < until; step(1, dt))
            for (std::size_t i = 0; i < marks.size(); ++i)
                if (seen[i] < 0 && marks[i].shows()) seen[i] = songTime();
        return seen;
    }
};

TEST_P(Song3AtFrameRate, EachFrameRunsWithinOneFrameOfItsTime) {
    Mark m = mark();
    Song* song = start<Song>(GetParam());
    auto picture = [&](Song::Cast c) { return song->castMember(c)->picturePath(); };
    auto anchor = [&](Song::Cast c) { return song->castMember(c)->anchorPoint(); };
    const std::vector<FrameMark> marks = {
        {"PartikelOpening", 0, [&] { return titleShown(song); }},
        {"frameIntro", 2.25, [&] { return sound.musicName() == "sfx/song3_tupit_areyousleeping.mp3"; }},
        {"frame1", 8.75, [&] { return song->sleepingLine(0).plain->opacity() == 255; }},
        {"frame2", 15.25, [&] { return song->wokenLine(0).plain->opacity() == 255; }},
        {"frame1_loop", 22.65, [&] { return picture(Song::Car) == kFolder + "Scene1Mobil2.png"; }},
        {"frame2_loop", 29.15, [&] { return anchor(Song::Stick) == Point(0.85f, 0.9f); }},
        {"frame1_loop2", 37.75, [&] { return picture(Song::Car) == kFolder + "Scene3Robot.png"; }},
        {"frame2_loop2", 44.25, [&] { return anchor(Song::Racket) == Point(0.9f, 0.9f); }},
        {"frameEnd", 51.65, [&] { return anchor(Song::CurtainLeft) == Point(0, 0.5f); }},
        {"vfinish", 65.65, [&] { return song->getTitleResult()->positionY() > 500; }},
    };
    // clang-format on
    const std::vector<double> seen = firstSeen(marks, 66);
    for (std::size_t i = 0; i < marks.size(); ++i)  // on the first frame at or after its time
        EXPECT_NEAR(seen[i], marks[i].at + dt / 2, dt / 2 + 1e-6) << marks[i].frame;
    // The clock rings only in pictures: the title sound is the song's only effect.
    EXPECT_EQ(effectsPlayedSince(m), std::vector<std::string>{"sfx/title_lagu3.mp3"});
}

// Values at times computed by hand from the scene's figures; the tolerance is what one frame of the
// value's fastest change can add.
TEST_P(Song3AtFrameRate, ProbesHoldAtTheirTimes) {
    Song* song = start<Song>(GetParam());
    auto x = [&](Song::Cast c) { return double(song->castMember(c)->positionX()); };
    auto y = [&](Song::Cast c) { return double(song->castMember(c)->positionY()); };
    auto turn = [&](Song::Cast c) { return double(song->castMember(c)->rotation()); };
    auto seen = [&](Song::Cast c) { return song->castMember(c)->isVisible() ? 1.0 : 0.0; };
    auto bar = [&](const LyricLine& l) { return double(l.bar->percentage()); };
    const LyricLine &sleepA = song->sleepingLine(0), &sleepB = song->sleepingLine(1);
    const LyricLine &wokenA = song->wokenLine(0), &wokenB = song->wokenLine(1);
    const double f = dt;
    struct Probe {
        double t;
        const char* what;
        std::function<double()> value;
        double want, tolerance;
    };
    // clang-format off
    const std::vector<Probe> probes = {
        {4.0, "sun face x, risen", [&] { return x(Song::SunFace); }, 573 + 50, 0},  // 2.25 + 1.2 s: (623, 612)
        {4.0, "sun face y, risen", [&] { return y(Song::SunFace); }, 562 + 50, 0},
        {9.025, "standing Fenrik x", [&] { return x(Song::FenrikBody); }, 736 - 3.5, 7 / 0.55 * f},  // half of -7 in 0.55
        {10.25, "sleeping A swept", [&] { return bar(sleepA); }, 50, 100 / 3.0 * f},  // 1.5 of 3 s
        {12.05, "ball rolled away", [&] { return x(Song::Ball); }, 159 + 400, 400 / 3.3 * f},  // 3.3 s: +400
        {12.05, "ball turned", [&] { return turn(Song::Ball); }, 400, 400 / 3.3 * f},
        {12.05, "ball shadow", [&] { return x(Song::BallShadow); }, 162 + 400, 400 / 3.3 * f},
        {13.45, "sleeping B swept", [&] { return bar(sleepB); }, 50, 100 / 2.8 * f},  // 12.05 + 1.4 of 2.8 s
        {15.28, "clock invisible in flight", [&] { return double(song->castMember(Song::ClockBody)->opacity()); }, 0, 0},
        {15.45, "pillow thrown x", [&] { return x(Song::Pillow); }, 289 - 110, 0},
        {15.45, "pillow thrown y", [&] { return y(Song::Pillow); }, 290 + 55, 0},
        {15.45, "pillow thrown turn", [&] { return turn(Song::Pillow); }, 50, 5 / 0.515 * f},  // its rock starts at 0.2
        {15.45, "blanket turned", [&] { return turn(Song::Blanket); }, 20, 0},
        {15.45, "blanket shrunk", [&] { return double(song->castMember(Song::Blanket)->scale()); }, 0.8, 0},
        {15.45, "blanket x", [&] { return x(Song::Blanket); }, 564 + 40, 0},
        {16.4, "clock in the light x", [&] { return x(Song::ClockBody); }, 556, 0},  // between its shakes
        {16.4, "clock in the light y", [&] { return y(Song::ClockBody); }, 517, 0},
        {16.65, "woken A full", [&] { return bar(wokenA); }, 100, 0},                          // 1.3 to 1.5 s
        {16.8, "woken A reset", [&] { return bar(wokenA); }, 0, 0},                            // 1.5 to 1.6 s
        {17.5, "woken A again", [&] { return bar(wokenA); }, 50, 100 / 1.3 * f},               // 1.6 + 0.65
        {18.2, "woken A full again", [&] { return bar(wokenA); }, 100, 0},                     // from 2.9 s
        {18.45, "rays 1 turned", [&] { return turn(Song::Light1); }, 300, 270 / 4.2 * f},      // 3.2 s: 300
        {18.45, "rays 2 turned", [&] { return turn(Song::Light2); }, -300, 270 / 4.2 * f},
        {19.8, "woken B full", [&] { return bar(wokenB); }, 100, 0},                           // 4.5 to 4.8 s
        {20.1, "woken B reset", [&] { return bar(wokenB); }, 0, 0},                            // 4.8 to 4.9 s
        {20.75, "woken B again", [&] { return bar(wokenB); }, 50, 100 / 1.2 * f},              // 4.9 + 0.6
        {21.4, "woken B full again", [&] { return bar(wokenB); }, 100, 0},                     // from 6.1 s
        {22.2, "woken B gone", [&] { return double(wokenB.plain->opacity()); }, 0, 0},         // 15.25 + 6.9
        {24.3, "ball bounce 2 x", [&] { return x(Song::Ball); }, 159 + 150 + 75, 150 / 1.1 * f},  // 22.65 + 1.65
        {24.3, "ball bounce 2 top", [&] { return y(Song::Ball); }, 93 + 60, 1},                // apex of h2 = 60
        {24.3, "shadow on the ground", [&] { return y(Song::BallShadow); }, 46, 0},
        {24.3, "shadow under the ball", [&] { return x(Song::BallShadow); }, 162 + 450 * 0.5, 450 / 3.3 * f},
        {29.0, "pillow back in place x", [&] { return x(Song::Pillow); }, 289, 0},
        {29.0, "pillow back upright", [&] { return turn(Song::Pillow); }, 0, 0},
        {32.35, "rays 1 in verse 2", [&] { return turn(Song::Light1); }, 570 - 600, 600 / 3.2 * f},  // after 300 + 270
        {36.1, "verse 2 lines end at 6.9 s", [&] { return double(wokenB.plain->opacity()); }, 0, 0},
        {39.4, "ball bounce 2 top, verse 3", [&] { return y(Song::Ball); }, 93 + 40, 1},      // 37.75 + 1.65, h2 = 40
        {39.95, "robot at its place x", [&] { return x(Song::Car); }, 940, 0},                // two bobs done
        {39.95, "robot at its place y", [&] { return y(Song::Car); }, 143, 20 / 0.55 * f},
        {52.2, "yo-yo dropped", [&] { return y(Song::Yoyo); }, 585 - 510, 0},
        {51.95, "startle 1 blinked off", [&] { return seen(Song::Startle1); }, 0, 0},  // 0.3 of a 13.5 / 11 s slice
        {52.6, "startle 1 blinked on", [&] { return seen(Song::Startle1); }, 1, 0},    // 0.95: its second half
        {59.0, "clock on the floor x", [&] { return x(Song::ClockBody); }, 500, 0},  // its hops are over at 6.6
        {59.0, "clock on the floor y", [&] { return y(Song::ClockBody); }, 100, 0},
        {59.0, "bell 1 off the body", [&] { return x(Song::ClockBell1) - x(Song::ClockBody); }, -29, 0},
        {59.0, "bell 2 off the body", [&] { return y(Song::ClockBell2) - y(Song::ClockBody); }, 39, 0},
        {59.0, "shadow under the clock", [&] { return y(Song::ClockBody) - y(Song::ClockShadow); }, 60, 0},
        {65.0, "pillow's rocks cancel", [&] { return turn(Song::Pillow); }, 0, 0},  // upright, rocked 13.2 s
        {65.0, "pillow in its new place", [&] { return y(Song::Pillow); }, 290 + 55 - 215, 0},
        {65.1, "playing head mid-hop", [&] { return y(Song::PlayHead); }, 364 + 23, 0.5},  // 13.2 + 0.25 of J
        {65.1, "playing body mid-hop", [&] { return y(Song::PlayBody); }, 318 + 23, 0.5},
        {65.1, "playing Fenrik mid-hop", [&] { return y(Song::PlayFenrikBody); }, 325 + 23, 0.5},
        {65.1, "anger mark mid-hop", [&] { return y(Song::Anger); }, 492 + 23, 0.5},
        {65.2, "startle marks hidden", [&] { return seen(Song::Startle1) + seen(Song::Startle2); }, 0, 0},
        {65.4, "left curtain 1.7 wide", [&] { return double(song->castMember(Song::CurtainLeft)->scaleX()); }, 1.7, 1e-4},
    };
    // clang-format on
    ASSERT_GT(f, 0);
    for (const Probe& p : probes) {
        runUntil(p.t);
        EXPECT_NEAR(p.value(), p.want, p.tolerance + 1e-3) << p.what << " at " << p.t;
    }
    // Landed together at 13.7 s, 0.3 s before the end screen.
    for (Song::Cast c : {Song::PlayHead, Song::PlayBody, Song::PlayLeftLeg, Song::PlayFenrikHead, Song::Anger})
        EXPECT_EQ(song->castMember(c)->numberOfRunningActions(), 0) << c;
    EXPECT_FLOAT_EQ(y(Song::PlayHead), 364);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Song3AtFrameRate, ::testing::Values(1.0 / 60, 1.0 / 30));

// Which set shows when: sleeping, woken, sleeping, ..., the ending; and the toys per verse.
TEST_F(SongTest, Song3SwitchesItsSetsAndToysAtEachHalf) {
    Song* song = start<Song>();
    enum Set { Sleeping, Woken, Ending };
    struct Expect {
        double t;
        Set set;
        std::vector<Song::Cast> toysShown, toysGone;
    };
    // clang-format off
    const std::vector<Expect> expects = {
        {14, Sleeping, {Song::Guitar}, {Song::Stick, Song::Racket, Song::SmallBall}},
        {17, Woken, {Song::Guitar}, {Song::Stick, Song::SmallBall}},
        {25, Sleeping, {Song::Stick, Song::SmallBall}, {Song::Guitar, Song::Racket}},
        {33, Woken, {Song::Stick, Song::SmallBall}, {Song::Guitar, Song::Racket}},
        {40, Sleeping, {Song::Racket, Song::SmallBall}, {Song::Guitar, Song::Stick}},
        {48, Woken, {Song::Racket, Song::SmallBall}, {Song::Guitar, Song::Stick}},
        {55, Ending, {Song::Guitar}, {Song::Racket, Song::SmallBall, Song::Stick}},
    };
    // clang-format on
    const std::vector<Song::Cast> sleeping = {Song::SleepingHead, Song::FenrikBody, Song::FenrikHead,
                                              Song::FenrikHand1, Song::FenrikHand2};
    const std::vector<Song::Cast> woken = {Song::WokenBody,  Song::WokenFeet, Song::WokenHead, Song::WokenRightHand,
                                           Song::WokenLeftHand, Song::DanceBody, Song::DanceHead, Song::DanceRightHand,
                                           Song::DanceLeftHand, Song::Light1,    Song::Light2};
    const std::vector<Song::Cast> ending = {Song::PlayBody,       Song::PlayHead,       Song::PlayRightHand,
                                            Song::PlayLeftHand,   Song::PlayRightLeg,   Song::PlayLeftLeg,
                                            Song::PlayFenrikBody, Song::PlayFenrikHead, Song::PlayFenrikRightHand,
                                            Song::PlayFenrikLeftHand, Song::Anger};
    for (const Expect& e : expects) {
        runUntil(e.t);
        auto check = [&](const std::vector<Song::Cast>& cast, bool shown) {
            for (Song::Cast c : cast)
                EXPECT_EQ(song->castMember(c)->opacity(), shown ? 255 : 0) << "cast " << c << " at " << e.t;
        };
        check(sleeping, e.set == Sleeping);
        check(woken, e.set == Woken);
        check(ending, e.set == Ending);
        check(e.toysShown, true);
        check(e.toysGone, false);
        // The room, the bed and the clock are always there.
        check({Song::Bedroom, Song::Bed, Song::ClockBody, Song::Bag, Song::Pillow, Song::Blanket, Song::Car}, true);
    }

}

// The toys' pictures and the car's scale per verse; Replay builds the room again from its table.
TEST_F(SongTest, Song3ChangesItsToysPerVerseAndReplayStartsFromTheTable) {
    Song* song = start<Song>();
    struct Toys {
        double t;
        const char *car, *ball, *smallBall;
        float carScale;
    };
    for (const Toys& e : {Toys{22.6, "Scene1Mobil.png", "Scene1Bola.png", "BolaKecil1.png", 1},
                          Toys{22.7, "Scene1Mobil2.png", "Scene2Bola.png", "BolaKecil1.png", 1.2f},
                          Toys{37.8, "Scene3Robot.png", "Scene3Bola.png", "BolaKecil2.png", 1},
                          Toys{65.65 + 1.3, "Scene3Robot.png", "Scene3Bola.png", "BolaKecil2.png", 1}}) {
        runUntil(e.t);
        EXPECT_EQ(song->castMember(Song::Car)->picturePath(), kFolder + e.car) << e.t;
        EXPECT_EQ(song->castMember(Song::Ball)->picturePath(), kFolder + e.ball) << e.t;
        EXPECT_EQ(song->castMember(Song::SmallBall)->picturePath(), kFolder + e.smallBall) << e.t;
        EXPECT_FLOAT_EQ(song->castMember(Song::Car)->scale(), e.carScale) << e.t;
    }

    // Replay builds the room again from its table.
    tap(512, 275);
    runUntil(songTime() + 0.5 + 0.35 + dt);
    Song* again = layer<Song>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, song);
    EXPECT_EQ(again->castMember(Song::Car)->picturePath(), kFolder + "Scene1Mobil.png");
    EXPECT_EQ(again->castMember(Song::Car)->position(), Point(940, 103));
    EXPECT_EQ(again->castMember(Song::Ball)->picturePath(), kFolder + "Scene1Bola.png");
    EXPECT_EQ(again->castMember(Song::SmallBall)->picturePath(), kFolder + "BolaKecil1.png");
    EXPECT_EQ(again->castMember(Song::ClockBody)->position(), Point(354, 550));
    EXPECT_EQ(again->castMember(Song::CurtainLeft)->anchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(again->castMember(Song::FenrikShadow)->opacity(), 0);
}

// A set switch lands while the last half's 6.6 s of moves are still running: both go on, and
// where both move the clock, it still ends where the switch sends it.
TEST_F(SongTest, Song3SwitchLandsMidMoveAndBothRunOn) {
    Song* song = start<Song>();
    eng::Sprite* fenrik = song->castMember(Song::FenrikBody);
    eng::Sprite* clock = song->castMember(Song::ClockBody);
    runUntil(15.3);
    EXPECT_EQ(fenrik->numberOfRunningActions(), 2);  // its sway from frame1 and the switch's fade
    EXPECT_GT(fenrik->opacity(), 0);
    EXPECT_LT(fenrik->opacity(), 255);
    EXPECT_LT(fenrik->positionX(), 736);  // on its way back from the last -7
    EXPECT_EQ(clock->numberOfRunningActions(), 3);  // frame1's hop, the leap and the ringing
    runUntil(15.35 + dt);  // the sway is over, exactly where it began
    EXPECT_EQ(fenrik->positionX(), 736);
    EXPECT_EQ(fenrik->numberOfRunningActions(), 1);
    runUntil(15.45 + dt);
    EXPECT_EQ(fenrik->opacity(), 0);
    EXPECT_EQ(clock->opacity(), 255);
    runUntil(16.05 + dt);  // the first shake is over: at the light's centre
    EXPECT_EQ(clock->position(), Point(556, 517));
    runUntil(15.25 + 3.2 + dt);  // the bells' shakes and swings are over
    EXPECT_EQ(song->castMember(Song::ClockBell1)->position(), Point(556 - 29, 517 + 41));
    EXPECT_EQ(song->castMember(Song::ClockBell2)->position(), Point(556 + 29, 517 + 39));

    // Verse 2's sleeping half takes it back to the wall while the woken half's ringing ends, and
    // its first hops start beside the leap: after one hop there and back it rests on the wall.
    runUntil(22.65 + 1.1);
    EXPECT_NEAR(clock->positionX(), 354, 1e-3);
    EXPECT_NEAR(clock->positionY(), 550, 1e-3);
}

TEST_F(SongTest, Song3FenrikShadowIsNeverFadedOut) {
    Song* song = start<Song>();
    eng::Sprite* shadow = song->castMember(Song::FenrikShadow);
    runUntil(8.75 + 0.3);
    EXPECT_EQ(shadow->opacity(), 255);
    // It stays on the floor while Fenrik dances and while he plays.
    for (double t : {17.0, 33.0, 48.0, 55.0, 65.0}) {
        runUntil(t);
        EXPECT_EQ(shadow->opacity(), 255) << t;
        EXPECT_EQ(song->castMember(Song::FenrikBody)->opacity(), 0) << t;
    }
}

// A fade-in starts from full transparency, so sprites that were fully visible vanish and come
// back in 0.2 s as a switch or a woken half runs.
TEST_F(SongTest, Song3FadeInsFlashTheVisibleToys) {
    Song* song = start<Song>();
    struct Flash {
        double at;
        std::vector<Song::Cast> cast;
    };
    for (const Flash& f : {Flash{15.25, {Song::Bag, Song::Blanket, Song::Pillow}},
                           Flash{22.65, {Song::Car, Song::Bag, Song::Blanket, Song::Pillow}},
                           Flash{29.15, {Song::Car, Song::CarShadow, Song::Bag}},
                           Flash{51.65, {Song::Bag, Song::Blanket, Song::Pillow}}}) {
        runUntil(f.at - dt);
        for (Song::Cast c : f.cast) EXPECT_EQ(song->castMember(c)->opacity(), 255) << c << " before " << f.at;
        runUntil(f.at + 0.1);
        for (Song::Cast c : f.cast) EXPECT_LT(song->castMember(c)->opacity(), 200) << c << " at " << f.at;
        runUntil(f.at + 0.2 + dt);
        for (Song::Cast c : f.cast) EXPECT_EQ(song->castMember(c)->opacity(), 255) << c << " after " << f.at;
    }
}

TEST_F(SongTest, Song3ShortSwayAndTransparentGuitarRunAsWritten) {
    Song* song = start<Song>();
    // Verse 2's woken half lasts 8.6 s, the dancing body sways 7.42 s, the head bobs 8.64 s.
    runUntil(29.15 + 7.42 - dt);
    EXPECT_EQ(song->castMember(Song::DanceBody)->numberOfRunningActions(), 1);
    runUntil(29.15 + 7.42 + dt);
    EXPECT_EQ(song->castMember(Song::DanceBody)->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(song->castMember(Song::DanceBody)->positionX(), 818);
    EXPECT_GT(song->castMember(Song::DanceHead)->numberOfRunningActions(), 0);

    // Verse 3: the guitar slides while transparent.
    eng::Sprite* guitar = song->castMember(Song::Guitar);
    runUntil(37.75 + 0.3);
    const float from = guitar->positionX();
    runUntil(37.75 + 0.5);
    EXPECT_EQ(guitar->opacity(), 0);
    EXPECT_LT(guitar->positionX(), from);
}

// The curtains keep their outer edges: the left one grows to the right, the right one to the left.
TEST_F(SongTest, Song3CurtainsWidenFromTheirOuterEdges) {
    Song* song = start<Song>();
    eng::Sprite* left = song->castMember(Song::CurtainLeft);
    eng::Sprite* right = song->castMember(Song::CurtainRight);
    const float w = left->contentSize().width;
    const float leftEdge = 507 - w / 2, rightEdge = 791 + right->contentSize().width / 2;
    for (double t : {52.2, 58.0, 65.5}) {
        runUntil(t);
        EXPECT_FLOAT_EQ(left->positionX(), leftEdge) << t;
        EXPECT_FLOAT_EQ(right->positionX(), rightEdge) << t;
        EXPECT_GT(left->scaleX(), 1) << t;
        EXPECT_FLOAT_EQ(left->scaleY(), 1) << t;
    }
    EXPECT_FLOAT_EQ(left->scaleX(), 1.7f);
}

TEST_F(SongTest, Song3TouchLogsWhereItBeganOnly) {
    start<Song>();
    runUntil(10);
    eng::LogCapture logged;
    touch(eng::TouchPhase::Began, 3, {300.5f, 200.25f});
    step(1, dt);
    touch(eng::TouchPhase::Moved, 3, {320, 220});
    step(1, dt);
    touch(eng::TouchPhase::Ended, 3, {320, 220});
    step(1, dt);
    std::vector<std::string> touchLines;
    for (const std::string& line : logged.lines())
        if (line.rfind("nilai", 0) == 0) touchLines.push_back(line);
    EXPECT_EQ(touchLines, (std::vector<std::string>{"nilai x = 300.500000", "nilai y = 200.250000"}));
}

TEST_F(SongTest, Song3BackKeyDuringAFrameGoesHome) {
    start<Song>();
    runUntil(30);
    back();
    runUntil(songTime() + 0.5 + dt);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
}

}  // namespace
