// Song 4 on the simulated clock: its cast and first state, the timeline and its sounds at two
// frame rates, the refrain counter, the figure-set swaps, the verse dances, the flashes, the
// closing hop, Replay and the gift-box moves that nothing calls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "songs/lagu4_happy_and_you_know_it.hpp"
#include "songs/tests/song_test.hpp"

namespace {

using Song = Lagu4HappyAndYouKnowIt;
using eng::Point;

const std::string kFolder = "gfx/Lagu4HappyAndYouKnowIt/";

// Every figure part that exists, with the set it belongs to.
struct FigurePart {
    Song::Set set;
    eng::Sprite* sprite;
};
std::vector<FigurePart> figureParts(Song* song) {
    std::vector<FigurePart> out;
    for (int s = 0; s < Song::SetCount; ++s)
        for (int d = 0; d < Song::DancerCount; ++d)
            for (int p = 0; p < Song::PartCount; ++p)
                if (eng::Sprite* sprite = song->figureOf(Song::Set(s), Song::Dancer(d), Song::Part(p)))
                    out.push_back({Song::Set(s), sprite});
    return out;
}

void expectAt(eng::Node* n, Point p, float tolerance = 0.01f) {
    EXPECT_NEAR(n->positionX(), p.x, tolerance);
    EXPECT_NEAR(n->positionY(), p.y, tolerance);
}

// The cast in the order of adding, among the skeleton's nodes by z, and its first state.
TEST_F(SongTest, Song4BuildsItsCastInOrderAndShowsOnlyS1) {
    Mark m = mark();
    Song* song = start<Song>();
    ASSERT_NE(song, nullptr);
    std::vector<std::string> want;
    auto add = [&](int z, const std::string& what) { want.push_back(std::to_string(z) + " " + what); };
    auto cast = [&](std::initializer_list<std::string> pictures) {
        for (const std::string& p : pictures) add(0, kFolder + p);
    };
    cast({"Scene1Background.png", "Scene1BalonPojokKanan.png", "Scene1BalonPojokKiri.png", "Scene1BalonTengah.png"});
    for (int i : {2, 1, 3, 5, 4}) cast({"Scene1KadoBackground" + std::to_string(i) + ".png"});
    for (int i : {1, 4, 2, 3, 6, 5, 8, 7}) cast({"Scene1KadoForeground" + std::to_string(i) + ".png"});
    cast({"Scene1Vas.png", "Scene1Vas.png", "Scene1Bunga.png", "Scene1Daun1.png", "Scene1Daun2.png", "Scene1Bunga.png",
          "Scene1Daun1.png", "Scene1Daun2.png"});
    for (const char* d : {"Gaj", "Dorvi", "Wekka"}) {
        const std::string s = std::string("Scene1") + d;
        cast({"Scene1Bayangan.png", s + "Badan.png", s + "Kepala.png", s + "TanganKanan.png", s + "TanganKiri.png"});
    }
    cast({"Scene2WekkaTanganKanan.png", "Scene2WekkaTanganKiri.png", "Scene2WekkaKaki.png", "Scene2WekkaBadan.png",
          "Scene2WekkaKepala.png", "Scene2GajKaki.png", "Scene2GajTanganKanan.png", "Scene2GajTanganKiri.png",
          "Scene2GajBadan.png", "Scene2GajKepala.png", "Scene2DorviKaki.png", "Scene2DorviTanganKanan.png",
          "Scene2DorviTanganKiri.png", "Scene2DorviBadan.png", "Scene2DorviKepala.png"});
    for (int i = 0; i < 3; ++i) cast({"Scene1PartikelHentakan.png"});
    cast({"Scene3WekkaKaki.png", "Scene3WekkaKepala.png", "Scene3WekkaTanganKanan.png", "Scene3WekkaTanganKiri.png",
          "Scene3WekkaBadan.png", "Scene3GajKakiKanan.png", "Scene3GajKakiKiri.png", "Scene3GajKepala.png",
          "Scene3GajTanganKanan.png", "Scene3GajTanganKiri.png", "Scene3GajBadan.png", "Scene3DorviKaki.png",
          "Scene3DorviKepala.png", "Scene3DorviTanganKanan.png", "Scene3DorviTanganKiri.png", "Scene3DorviBadan.png"});
    cast({"Scene4WekkaBadan.png", "Scene4WekkaKepala.png", "Scene4WekkaTanganKiri.png", "Scene4WekkaTanganKanan.png",
          "Scene4GajTanganKiri.png", "Scene4GajBadan.png", "Scene4GajKepala.png", "Scene4GajTanganKanan.png",
          "Scene4DorviBadan.png", "Scene4DorviKepala.png", "Scene4DorviTanganKanan.png", "Scene4DorviTanganKiri.png"});
    cast({"Scene1LirikA1.png", "Scene1LirikA2.png", "Scene1LirikB1.png", "Scene1LirikB2.png", "Scene1LirikC1.png",
          "Scene1LirikC2.png", "Scene1LirikD1.png", "Scene1LirikD2.png", "Scene1LirikD3.png", "Scene1LirikD4.png",
          "Scene1LirikAllA1.png", "Scene1LirikAllA2.png", "Scene1LirikAllB1.png", "Scene1LirikAllB2.png"});
    for (const char* bar : {"A2", "B2", "C2", "D2", "D4", "AllA2", "AllB2"})
        add(0, "bar " + kFolder + "Scene1Lirik" + bar + ".png");
    add(0, "bar gfx/TextLagu4.png");
    add(0, "particles gfx/PartikelTitle.png");
    add(2, "gfx/SceneResult/Glow1.png");
    add(2, "gfx/SceneResult/Glow2.png");
    add(3, "gfx/PanelSetting.png");
    add(3, "gfx/Title.png");
    add(4, "menu");
    add(10, "particles gfx/Star.png");
    // drawOrder sorts by z; the title's two nodes (z 0) come after the cast added before them.
    EXPECT_EQ(drawOrder(song), want);
    EXPECT_EQ(figureParts(song).size(), 55u);

    // The event, then the four effects preloaded in order, then the title sound.
    std::vector<std::string> sounds = soundsSince(m);
    ASSERT_GE(sounds.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 5),
              (std::vector<std::string>{"effect preload sfx/Clap.mp3", "effect preload sfx/stomp.mp3",
                                        "effect preload sfx/Hore.mp3", "effect preload sfx/DoAllThree.mp3",
                                        "effect play sfx/title_lagu4.mp3"}));
    EXPECT_EQ(hostCallsSince(m).front(), "logEvent(\"Lagu4HappyAndYouKnowIt\")");
    EXPECT_EQ(lirik1, 0);

    // Anchors and places as built; the back boxes stand on their bottom edge in place.
    eng::Sprite* box = song->castMember(Song::GiftBack1);
    EXPECT_EQ(box->anchorPoint(), Point(0.5f, 0));
    EXPECT_FLOAT_EQ(box->positionY(), 223 - box->contentSize().height / 2);
    EXPECT_EQ(song->castMember(Song::BalloonCornerRight)->anchorPoint(), Point(0, 1));
    EXPECT_EQ(song->castMember(Song::BalloonCornerRight)->position(), Point(-39, 810));
    eng::Sprite* foot = song->figureOf(Song::S3, Song::Elephant, Song::LeftFoot);
    EXPECT_EQ(foot->anchorPoint(), Point(0, 1));
    EXPECT_EQ(foot->position(), Point(206, 198));
    EXPECT_EQ(song->figureOf(Song::S4, Song::Wekka, Song::Head)->anchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(song->lyric(Song::RowDUpper).plain->position(), Point(512, 715));
    EXPECT_EQ(song->lyric(Song::RowDLower).plain->position(), Point(512, 665));
    EXPECT_EQ(song->lyric(Song::RowDLower).bar->position(), Point(512, 665));
    EXPECT_EQ(song->lyric(Song::RowAllB).plain->position(), Point(512, 705));
    EXPECT_EQ(song->lyric(Song::RowDLower).highlight->position(), Point(0, -200));

    // statAwal: only S1, the shadows and the scenery show.
    for (const FigurePart& f : figureParts(song)) {
        SCOPED_TRACE(f.sprite->picturePath());
        EXPECT_EQ(f.sprite->opacity(), f.set == Song::S1 ? 255 : 0);
        EXPECT_TRUE(f.sprite->isVisible());
    }
    for (int r = 0; r < Song::RowCount; ++r) {
        EXPECT_EQ(song->lyric(Song::Row(r)).plain->opacity(), 0) << r;
        EXPECT_EQ(song->lyric(Song::Row(r)).highlight->opacity(), 0) << r;
    }
    for (Song::Dancer d : {Song::Elephant, Song::Dorvi, Song::Wekka}) {
        EXPECT_FALSE(song->castMember(Song::flash(d))->isVisible());
        EXPECT_EQ(song->castMember(Song::flash(d))->opacity(), 255);  // hidden, not transparent
        EXPECT_EQ(song->castMember(Song::shadow(d))->opacity(), 255);
    }
}

class Song4AtFrameRate : public SongTest, public ::testing::WithParamInterface<double> {};

// Each step's first visible effect, looked for from `from` seconds before its time on.
TEST_P(Song4AtFrameRate, EachStepRunsWithinOneFrameOfItsTime) {
    Song* song = start<Song>(GetParam());
    auto running = [&](Song::Cast c) { return song->castMember(c)->numberOfRunningActions() > 0; };
    // clang-format off
    std::vector<FrameProbe> probes = {
        {"PartikelOpening", 0, [&] { return titleShown(song); }},
        {"LaguMasuk", 3.75, [&] { return sound.musicName() == "sfx/song4_tupit_happyyouknowit.mp3"; }},
        {"frameIntro", 3.75, [&] { return running(Song::BalloonCornerRight); }},
        {"frame1", 10.75, [&] { return song->lyric(Song::RowAllA).plain->opacity() == 255; }},
        {"frame2", 25.05, [&] { return running(Song::figure(Song::S2, Song::Wekka, Song::Head)); }},
        // the S2 bodies of Wekka and the elephant move only in the swaps
        {"opacity", 39.35, [&] { return running(Song::figure(Song::S2, Song::Wekka, Song::Body)); }},
        {"frameIntro again", 39.35, [&] { return running(Song::figure(Song::S1, Song::Dorvi, Song::Body)); }},
        {"opacity2", 46.35, [&] { return running(Song::figure(Song::S3, Song::Elephant, Song::LeftFoot)); }},
        {"frame3", 46.35,
         [&] { return song->figureOf(Song::S3, Song::Wekka, Song::Head)->anchorPoint() == Point(0.7f, 0); }},
        {"opacity3", 60.65, [&] { return running(Song::figure(Song::S4, Song::Elephant, Song::Body)); }},
        {"frame4", 60.65, [&] { return song->lyric(Song::RowAllA).plain->opacity() == 255; }},
        {"PanggilChara", 74.85, [&] { return running(Song::ShadowWekka); }, 2},
        {"vfinish", 75.15, [&] { return song->getTitleResult()->positionY() > 500; }},
    };
    // clang-format on
    expectFramesOnTime(probes, 76, 0.15);
}

// The action sounds come from the dancers' own actions at the stated song times.
TEST_P(Song4AtFrameRate, ActionSoundsPlayAtTheirTimes) {
    start<Song>(GetParam());
    runUntil(76);
    struct Heard {
        std::string name;
        double at;
    };
    std::vector<Heard> heard;
    // effectsPlayedSince gives no times, so read the calls' own stamps
    for (const eng::SoundCall& c : sound.calls())
        if (c.ev == "effect" && c.op == "play") heard.push_back({c.name, songTimeAt(c.time)});
    // verse start, seconds into the verse; the verse's own actions start on the first frame at or
    // after its start, and a sound plays on the first frame at or after that frame plus its time
    struct Want {
        const char* name;
        double verse, into;
    };
    // clang-format off
    const std::vector<Want> want = {
        {"sfx/Clap.mp3", 10.75, 2.64 + 0.22 + 0.09},  // 13.70: with the first group's second clap
        {"sfx/Clap.mp3", 10.75, 6.16 + 0.22 + 0.12},  // 17.25
        {"sfx/Clap.mp3", 10.75, 13.20 + 0.44},        // 24.39: between the third group's claps
        {"sfx/stomp.mp3", 25.05, 2.64 + 0.22},        // 27.91: after the first turn of each group
        {"sfx/stomp.mp3", 25.05, 6.16 + 0.22},        // 31.43
        {"sfx/stomp.mp3", 25.05, 13.20 + 0.22},       // 38.47
        {"sfx/Hore.mp3", 46.35, 2.64},                // 48.99: as each group starts
        {"sfx/Hore.mp3", 46.35, 6.16},                // 52.51
        {"sfx/Hore.mp3", 46.35, 13.20},               // 59.55
        {"sfx/DoAllThree.mp3", 60.65, 2.5},           // 63.15
        {"sfx/DoAllThree.mp3", 60.65, 2.5 + 1.02 + 2.5},           // 66.67
        {"sfx/DoAllThree.mp3", 60.65, 2.5 + 1.02 + 2.5 + 1.02 + 6},  // 73.69
    };
    // clang-format on
    auto firstFrameFrom = [&](double t) { return std::ceil(t / dt - 1e-6) * dt; };
    ASSERT_GE(heard.size(), want.size() + 1);
    EXPECT_EQ(heard[0].name, "sfx/title_lagu4.mp3");
    ASSERT_EQ(heard.size(), want.size() + 1) << "no other effect plays";
    for (std::size_t i = 0; i < want.size(); ++i) {
        const double due = firstFrameFrom(want[i].verse) + want[i].into;
        SCOPED_TRACE(std::string(want[i].name) + " due " + std::to_string(due));
        EXPECT_EQ(heard[i + 1].name, want[i].name);
        EXPECT_GE(heard[i + 1].at, due - 1e-6);
        EXPECT_LE(heard[i + 1].at, due + dt + 1e-6);
    }
}

// Positions at rests of the verse rhythm (so a frame's start-up lag cannot move them) and at the
// tops of jumps.
TEST_P(Song4AtFrameRate, DancersStandWhereTheRhythmPutsThem) {
    Song* song = start<Song>(GetParam());
    auto part = [&](Song::Set s, Song::Dancer d, Song::Part p) { return song->figureOf(s, d, p); };

    runUntil(3.75 + 0.33);  // intro: Dorvi's head rests after its first hop and its first nod down
    expectAt(part(Song::S1, Song::Dorvi, Song::Head), {541, 236});
    expectAt(part(Song::S1, Song::Dorvi, Song::Body), {541, 190});

    runUntil(10.75 + 0.33);  // verse 1, first pair: a hop sideways, then a rest
    expectAt(part(Song::S1, Song::Wekka, Song::Body), {838, 206});
    expectAt(part(Song::S1, Song::Elephant, Song::Head), {216, 251});
    expectAt(part(Song::S1, Song::Dorvi, Song::Body), {541, 183});
    expectAt(song->castMember(Song::ShadowWekka), {842, 149});
    expectAt(song->castMember(Song::ShadowDorvi), {542, 139});
    EXPECT_NEAR(part(Song::S1, Song::Wekka, Song::RightHand)->rotation(), 0, 1e-3);
    // The vases sway 20 points out in 0.71 s; the leaves sway with them while they rock.
    // No rest there: allow for two frames' start-up.
    runUntil(10.75 + 0.71);
    const float lag = 20 / 0.71f * 2 * dt + 0.01f;
    EXPECT_NEAR(song->castMember(Song::VaseLeft)->positionX(), 50 + 20, lag);
    EXPECT_NEAR(song->castMember(Song::Leaf1Left)->positionX(), 48 + 20, lag);
    EXPECT_NEAR(song->castMember(Song::Leaf1Left)->rotation(), 20, lag);
    EXPECT_NEAR(song->castMember(Song::Leaf2Right)->positionX(), 975 - 20, lag);
    EXPECT_NEAR(song->castMember(Song::Leaf2Right)->rotation(), -20, lag);
    runUntil(10.75 + 7.04 + 0.33);  // section 3 goes the other way
    expectAt(part(Song::S1, Song::Wekka, Song::Body), {858, 206});
    expectAt(part(Song::S1, Song::Elephant, Song::Body), {196, 202});
    expectAt(part(Song::S1, Song::Dorvi, Song::Body), {541, 183});  // Dorvi dips down in every section

    runUntil(25.05 + 2.64 + 0.22);  // verse 2, first group: Dorvi at the top of his lower jump
    EXPECT_EQ(song->castMember(Song::VaseLeft)->numberOfRunningActions(), 0);  // the vases rest
    EXPECT_NEAR(part(Song::S2, Song::Dorvi, Song::Body)->positionY(), 205 + 15, 0.2);
    expectAt(part(Song::S2, Song::Wekka, Song::Body), {849, 206});
    expectAt(song->castMember(Song::ShadowElephant), {207, 146});
    runUntil(25.05 + 2.64 + 0.66);  // the top of the higher one
    EXPECT_NEAR(part(Song::S2, Song::Dorvi, Song::Feet)->positionY(), 160 + 30, 0.2);

    runUntil(46.35 + 0.33);  // verse 3: Wekka sways up and right, head tilted, about its re-anchored point
    eng::Sprite* head = part(Song::S3, Song::Wekka, Song::Head);
    const float w = head->contentSize().width;
    expectAt(part(Song::S3, Song::Wekka, Song::Body), {859, 234});
    expectAt(head, {817 + 0.2f * w + 10, 280});
    EXPECT_NEAR(head->rotation(), -7, 1e-3);
    EXPECT_NEAR(part(Song::S3, Song::Wekka, Song::RightHand)->rotation(), -20, 1e-3);
    expectAt(song->castMember(Song::ShadowWekka), {862, 154});
    expectAt(part(Song::S3, Song::Elephant, Song::LeftFoot), {196, 208});
    runUntil(46.35 + 2.64 + 0.22);  // first cheer: the body at the top of its 20-point jump
    EXPECT_NEAR(part(Song::S3, Song::Dorvi, Song::Body)->positionY(), 209 + 20, 0.2);
    EXPECT_NEAR(part(Song::S3, Song::Dorvi, Song::Feet)->positionY(), 157 + 24, 0.2);
    runUntil(46.35 + 7.04 + 0.33);  // section 3 turns the other way
    expectAt(part(Song::S3, Song::Wekka, Song::Body), {839, 234});
    EXPECT_NEAR(head->rotation(), 7, 1e-3);

    // The closing hop's second top, 0.3 + 0.25 s in; the hop is started by a balloon's action,
    // itself started by a frame, so it may trail by two frames (a little below the top).
    runUntil(74.85 + 0.55);
    EXPECT_NEAR(part(Song::S4, Song::Dorvi, Song::Head)->positionY(), 240 + 40, 2);
    EXPECT_NEAR(part(Song::S4, Song::Elephant, Song::RightHand)->positionY(), 230 + 40, 2);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Song4AtFrameRate, ::testing::Values(1.0 / 60, 1.0 / 30));

// When a picture becomes opaque and how long it holds before its fade, looked at once a frame.
struct Showing {
    double at, hold = -1;
};
class OpaqueWatch {
public:
    explicit OpaqueWatch(eng::Sprite* s) : sprite_(s) {}
    void look(double now) {
        const bool opaque = sprite_->opacity() == 255;
        if (opaque && !opaque_) seen.push_back({now});
        if (!opaque && opaque_) seen.back().hold = now - seen.back().at;
        opaque_ = opaque;
    }
    std::vector<Showing> seen;

private:
    eng::Sprite* sprite_;
    bool opaque_ = false;
};

TEST_F(SongTest, Song4RefrainHoldsAreShortOnTheThirdShowingOfEveryVerse) {
    Song* song = start<Song>();
    OpaqueWatch a(song->lyric(Song::RowAllA).plain), b(song->lyric(Song::RowAllB).plain);
    while (songTime() < 76) {
        a.look(songTime());
        b.look(songTime());
        step(1, dt);
    }
    const std::vector<Showing>& allA = a.seen;
    const std::vector<Showing>& allB = b.seen;
    // A showing called from a verse's lyric sequence may trail its time by up to two frames.
    // verse start + 0, 3.7, 7.3 and 10.7 (verse 1) or 10.8 (verses 2 to 4)
    const double wantA[] = {10.75, 14.45, 18.05, 21.45, 25.05, 28.75, 32.35, 35.85,
                            46.35, 50.05, 53.65, 57.15, 60.65, 64.35, 67.95, 71.45};
    ASSERT_EQ(allA.size(), 16u);
    for (std::size_t i = 0; i < allA.size(); ++i) {
        SCOPED_TRACE("AllA showing " + std::to_string(i));
        const double hold = i % 4 == 2 ? 1.5 : 1.7;
        EXPECT_GE(allA[i].at, wantA[i] - 1e-6);
        EXPECT_LE(allA[i].at, wantA[i] + 2 * dt + 1e-6);
        EXPECT_GT(allA[i].hold, hold - 1e-6);
        EXPECT_LE(allA[i].hold, hold + dt + 1e-6);
    }
    // AllB at verse start + 9.0: held 1.5 s in verse 1, 1.7 s after.
    const double wantB[] = {19.75, 34.05, 55.35, 69.65};
    ASSERT_EQ(allB.size(), 4u);
    for (std::size_t i = 0; i < allB.size(); ++i) {
        SCOPED_TRACE("AllB showing " + std::to_string(i));
        const double hold = i == 0 ? 1.5 : 1.7;
        EXPECT_GE(allB[i].at, wantB[i] - 1e-6);
        EXPECT_LE(allB[i].at, wantB[i] + 2 * dt + 1e-6);
        EXPECT_GT(allB[i].hold, hold - 1e-6);
        EXPECT_LE(allB[i].hold, hold + dt + 1e-6);
    }
    EXPECT_EQ(lirik1, 4);
}

TEST_F(SongTest, Song4LyricSweepsAndBarResets) {
    Song* song = start<Song>();
    const LyricLine& allA = song->lyric(Song::RowAllA);
    const LyricLine& rowA = song->lyric(Song::RowA);
    // A showing from a verse's lyric sequence starts up to two frames after its time, so a
    // sweep may trail by that much.
    // Row A at 10.75 + 1.9: 1.5 s to 100, still full until its fade at 1.7.
    runUntil(12.65 + 1.6);
    EXPECT_FLOAT_EQ(rowA.bar->percentage(), 100);
    EXPECT_EQ(rowA.plain->opacity(), 255);
    // Verse 1's second refrain (14.45) sweeps in 1.7 s.
    runUntil(14.45 + 0.85);
    EXPECT_NEAR(allA.bar->percentage(), 50 - 100 * dt / 1.7, 100 * dt / 1.7 + 0.01);
    // Row A again at 16.25, while that refrain is still fading out.
    runUntil(16.25 + 2 * dt);
    EXPECT_EQ(rowA.plain->opacity(), 255);
    EXPECT_LT(rowA.bar->percentage(), 100 * 2 * dt / 1.5 + 0.01);  // swept again from 0
    EXPECT_GT(allA.plain->opacity(), 0);
    EXPECT_LT(allA.plain->opacity(), 255);
    // The third refrain (18.05) is the short one: 1.5 s.
    runUntil(18.05 + 0.75);
    EXPECT_NEAR(allA.bar->percentage(), 50 - 100 * dt / 1.5, 100 * dt / 1.5 + 0.01);
    // After the fade the reset has put the bar back to 0 while it is transparent.
    runUntil(18.05 + 1.5 + 0.2 + 3 * dt);
    EXPECT_EQ(allA.plain->opacity(), 0);
    EXPECT_EQ(allA.highlight->opacity(), 0);
    EXPECT_FLOAT_EQ(allA.bar->percentage(), 0);

    // Verse 4's pair at 60.65 + 1.9: the upper row sweeps in 0.6 s, then the lower in 0.9 s.
    const LyricLine& upper = song->lyric(Song::RowDUpper);
    const LyricLine& lower = song->lyric(Song::RowDLower);
    runUntil(62.55 + 0.3);
    EXPECT_EQ(upper.plain->opacity(), 255);
    EXPECT_EQ(lower.plain->opacity(), 255);
    EXPECT_NEAR(upper.bar->percentage(), 50 - 100 * dt / 0.6, 100 * dt / 0.6 + 0.01);
    EXPECT_FLOAT_EQ(lower.bar->percentage(), 0);
    runUntil(62.55 + 0.6 + 0.45);
    EXPECT_FLOAT_EQ(upper.bar->percentage(), 100);
    EXPECT_NEAR(lower.bar->percentage(), 50 - 100 * dt / 0.9, 100 * dt / 0.9 + 0.01);
    runUntil(62.55 + 1.9 + 3 * dt);
    for (const LyricLine* l : {&upper, &lower}) {
        EXPECT_EQ(l->bar->opacity(), 0);
        EXPECT_FLOAT_EQ(l->bar->percentage(), 0);
    }
    // Verse 4's AllB (60.65 + 9) resets its own bar, not D-lower's.
    const LyricLine& allB = song->lyric(Song::RowAllB);
    runUntil(69.65 + 1.0);
    lower.bar->setPercentage(42);
    runUntil(69.65 + 1.9 + 3 * dt);
    EXPECT_FLOAT_EQ(allB.bar->percentage(), 0);
    EXPECT_FLOAT_EQ(lower.bar->percentage(), 42);
}

// One set at a time: the swaps fade the outgoing set out and the incoming one in (0.1 s), and
// leave shadows and scenery alone.
TEST_F(SongTest, Song4ShowsOneFigureSetAtATime) {
    Song* song = start<Song>();
    struct When {
        double t;
        Song::Set shown;
    };
    for (When w : {When{9, Song::S1}, When{25.3, Song::S2}, When{39.6, Song::S1}, When{46.6, Song::S3},
                   When{61, Song::S4}, When{74, Song::S4}}) {
        runUntil(w.t);
        SCOPED_TRACE("at " + std::to_string(w.t));
        for (const FigurePart& f : figureParts(song)) EXPECT_EQ(f.sprite->opacity(), f.set == w.shown ? 255 : 0);
        EXPECT_EQ(song->castMember(Song::ShadowDorvi)->opacity(), 255);
    }
}

// The interlude brings S1 back at its start places and runs the intro's moves again; by then the
// flowers have finished verse 2's sine-eased turn.
TEST_F(SongTest, Song4InterludeRepeatsTheIntroFromTheStartPlaces) {
    Song* song = start<Song>();
    runUntil(39.3);
    eng::Sprite* flower = song->castMember(Song::FlowerLeft);
    EXPECT_EQ(flower->numberOfRunningActions(), 0);
    EXPECT_NEAR(std::fmod(flower->rotation(), 360.0f), 0, 1e-2);
    eng::Sprite* head = song->figureOf(Song::S1, Song::Elephant, Song::Head);
    runUntil(39.35);
    expectAt(head, {206, 251});
    EXPECT_EQ(song->figureOf(Song::S1, Song::Wekka, Song::Body)->position(), Point(848, 206));
    runUntil(39.35 + 0.33);  // the first nod down
    EXPECT_NEAR(head->positionY(), 246, 0.01);
    EXPECT_EQ(sound.musicName(), "sfx/song4_tupit_happyyouknowit.mp3");
    int plays = 0;
    for (const eng::SoundCall& c : sound.calls()) plays += c.ev == "music" && c.op == "play";
    EXPECT_EQ(plays, 1);  // the second intro starts no music
}

// Verse 2: the stamp drops almost at once (ease-in, rate 0.1) and rises linearly; the bodies of
// Wekka and the elephant and every shadow keep still.
TEST_F(SongTest, Song4StompDropsAtOnceAndBodiesKeepStill) {
    Song* song = start<Song>();
    eng::Sprite* feet = song->figureOf(Song::S2, Song::Elephant, Song::Feet);
    const double group = 25.05 + 2.64;
    runUntil(group - 0.1);
    expectAt(feet, {233, 162});
    runUntil(group + 0.11);  // halfway up: linear
    EXPECT_NEAR(feet->positionY(), 162 + 7.5, 15 * dt / 0.22 + 0.01);
    runUntil(group + 0.22 + 0.05);  // 0.05 s into the drop: (0.05 / 0.22)^0.1 = 86 % of the way down
    EXPECT_LT(feet->positionY(), 162 + 15 * 0.25);
    EXPECT_GT(feet->positionY(), 162);
    runUntil(group + 0.44 + 0.01);
    while (songTime() < 39.3) {
        for (eng::Sprite* still : {song->figureOf(Song::S2, Song::Wekka, Song::Body),
                                   song->figureOf(Song::S2, Song::Elephant, Song::Body),
                                   song->castMember(Song::ShadowWekka), song->castMember(Song::ShadowElephant),
                                   song->castMember(Song::ShadowDorvi)})
            ASSERT_EQ(still->numberOfRunningActions(), 0) << still->picturePath() << " at " << songTime();
        step(1, dt);
    }
}

// The flashes blink twice in each action group of verses 2 and 3 and are hidden otherwise; verse
// 3 moves the elephant's 30 points left and Wekka's 10 right for good.
TEST_F(SongTest, Song4FlashesBlinkOnTheActionGroupsAndTwoStayShifted) {
    Song* song = start<Song>();
    eng::Sprite* flash = song->castMember(Song::FlashDorvi);
    const double group = 25.05 + 6.16;  // the second group of verse 2
    struct Expect {
        double after;
        bool visible;
    };
    // blink(0.88, 2): slices of 0.44 s, visible in the second half of each
    for (Expect e : {Expect{-0.1, false}, Expect{0.11, false}, Expect{0.33, true}, Expect{0.55, false},
                     Expect{0.77, true}, Expect{1.0, false}}) {
        runUntil(group + e.after);
        EXPECT_EQ(flash->isVisible(), e.visible) << "at " << e.after << " into the group";
    }
    runUntil(46.2);
    expectAt(song->castMember(Song::FlashElephant), {233, 152});
    runUntil(46.35 + 2 * dt);
    expectAt(song->castMember(Song::FlashElephant), {203, 152});
    expectAt(song->castMember(Song::FlashWekka), {854, 156});
    expectAt(song->castMember(Song::FlashDorvi), {543, 154});
    runUntil(46.35 + 2.64 + 0.33);
    EXPECT_TRUE(song->castMember(Song::FlashElephant)->isVisible());
    runUntil(76);
    expectAt(song->castMember(Song::FlashElephant), {203, 152});
    expectAt(song->castMember(Song::FlashWekka), {854, 156});
    for (Song::Cast c : {Song::FlashElephant, Song::FlashDorvi, Song::FlashWekka})
        EXPECT_FALSE(song->castMember(c)->isVisible());
}

// Every move of a dance is undone: after the closing hop all figures stand at their start
// places, the flowers have made whole turns and the shadows are transparent.
TEST_F(SongTest, Song4EndsWithEveryoneWhereTheyStarted) {
    Song* song = start<Song>();
    struct Start {
        eng::Sprite* sprite;
        Point at;
        float rotation;
    };
    std::vector<Start> starts;
    for (const FigurePart& f : figureParts(song)) starts.push_back({f.sprite, f.sprite->position(), f.sprite->rotation()});
    for (int c = Song::Background; c <= Song::ShadowWekka; ++c) {
        eng::Sprite* s = song->castMember(Song::Cast(c));
        starts.push_back({s, s->position(), s->rotation()});
    }
    // Verse 3 re-anchors three S3 parts in place: their positions move by the anchor change.
    auto moved = [&](Song::Dancer d, Song::Part p, Point by) {
        eng::Sprite* s = song->figureOf(Song::S3, d, p);
        for (Start& st : starts)
            if (st.sprite == s) st.at = st.at + Point(by.x * s->contentSize().width, by.y * s->contentSize().height);
    };
    moved(Song::Wekka, Song::Head, {0.2f, 0});
    moved(Song::Dorvi, Song::LeftHand, {0, 0.3f});
    moved(Song::Dorvi, Song::RightHand, {0, 0.3f});
    runUntil(76);
    for (const Start& s : starts) {
        SCOPED_TRACE(s.sprite->picturePath());
        EXPECT_EQ(s.sprite->numberOfRunningActions(), 0);
        expectAt(s.sprite, s.at, 0.02f);
        EXPECT_NEAR(std::remainder(s.sprite->rotation() - s.rotation, 360.0f), 0, 0.02);
        EXPECT_NEAR(s.sprite->scaleX(), 1, 1e-4);
        EXPECT_NEAR(s.sprite->scaleY(), 1, 1e-4);
    }
    for (Song::Cast c : {Song::ShadowElephant, Song::ShadowDorvi, Song::ShadowWekka})
        EXPECT_EQ(song->castMember(c)->opacity(), 0);
    for (Song::Dancer d : {Song::Elephant, Song::Dorvi, Song::Wekka})
        EXPECT_EQ(song->figureOf(Song::S4, d, Song::Body)->opacity(), 255);
}

// Replay from the middle of verse 3: the new layer sets lirik1 back to 0, so its verse 1 again
// has the short refrain third.
TEST_F(SongTest, Song4ReplayMidVerseStartsTheRefrainCountAgain) {
    Song* song = start<Song>();
    runUntil(50.2);
    EXPECT_EQ(lirik1, 2);
    song->ButtonReplayCallback(nullptr);
    runUntil(songTime() + 0.5 + 0.35 + dt);
    Song* again = layer<Song>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, song);
    EXPECT_EQ(lirik1, 0);
    restartClock();
    OpaqueWatch refrain(again->lyric(Song::RowAllA).plain);
    while (songTime() < 24) {
        refrain.look(songTime());
        step(1, dt);
    }
    const std::vector<Showing>& holds = refrain.seen;
    ASSERT_EQ(holds.size(), 4u);
    EXPECT_LE(holds[2].hold, 1.5 + dt + 1e-6);
    EXPECT_GT(holds[1].hold, 1.7 - 1e-6);
}

// Home just before a stamp: the closing stops the layer's actions and the effects but leaves the
// dancers' own actions running; the engine freezes the outgoing scene under the fade, so the
// stamp due then is not heard.
TEST_F(SongTest, Song4ClosingLeavesTheDancersActionsToTheFrozenScene) {
    Song* song = start<Song>();
    runUntil(27.91 - 0.5 - 0.15);
    tap(65, 705);
    runUntil(27.91 - 0.05);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
    EXPECT_GT(song->figureOf(Song::S2, Song::Wekka, Song::RightHand)->numberOfRunningActions(), 0);
    EXPECT_EQ(song->numberOfRunningActions(), 0);
    runUntil(28.5);
    for (const eng::SoundCall& c : sound.calls())
        EXPECT_FALSE(c.ev == "effect" && c.op == "play" && c.name == "sfx/stomp.mp3");
}

// The back key in the middle of a verse acts as Home: exit code 1, the theme, the menu.
TEST_F(SongTest, Song4BackKeyMidVerseGoesHome) {
    Song* song = start<Song>();
    runUntil(30);
    back();
    EXPECT_EQ(song->getExitCode(), 1);
    runUntil(30.5 + dt);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
}

// The gift-box moves nothing calls: each does its move on the verse rhythm and ends at rest.
struct GiftCase {
    const char* name;
    void (Song::*move)(eng::Node*);
    double at;  // a rest, or a jump's top
    float scaleX, scaleY, dy;
};

class Song4GiftMoves : public SongTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(Song4GiftMoves, MoveOnTheRhythmAndComeBackToRest) {
    const GiftCase& g = GetParam();
    Song* song = start<Song>();
    eng::Sprite* box = song->castMember(Song::GiftFront1);
    const Point home = box->position();
    runUntil(1);
    (song->*g.move)(box);
    step(1, dt);  // it starts on this frame
    const double from = songTime();
    runUntil(from + g.at);
    EXPECT_NEAR(box->scaleX(), g.scaleX, 1e-3);
    EXPECT_NEAR(box->scaleY(), g.scaleY, 1e-3);
    EXPECT_NEAR(box->positionY(), home.y + g.dy, 0.2);
    runUntil(from + 14.08 + dt);
    EXPECT_EQ(box->numberOfRunningActions(), 0);
    EXPECT_NEAR(box->scaleX(), 1, 1e-4);
    EXPECT_NEAR(box->scaleY(), 1, 1e-4);
    expectAt(box, home);
}

INSTANTIATE_TEST_SUITE_P(
    Members, Song4GiftMoves,
    ::testing::Values(GiftCase{"squash", &Song::AnimasiKado1, 0.33, 1.1f, 0.9f, 0},
                      GiftCase{"stretch", &Song::AnimasiKado2, 0.33, 0.9f, 1.1f, 0},
                      GiftCase{"bobUp", &Song::AnimasiKadoForegroundFrame1a, 0.33, 1, 1, 5},
                      GiftCase{"bobDown", &Song::AnimasiKadoForegroundFrame1b, 0.33, 1, 1, -5},
                      GiftCase{"hops", &Song::AnimasiKadoFrame2, 2.64 + 0.22, 1, 1, 10}),
    [](const ::testing::TestParamInfo<GiftCase>& info) { return std::string(info.param.name); });

}  // namespace
