// Song 5 on the simulated clock: its cast and first state, the timeline's frames at their times
// at 60 and 30 frames a second, the lyric rows, the two pictures taking turns, the poses and face
// parts, the pond from verse to verse, the sky, the particles, the ending and its end screen.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/ref.hpp"
#include "songs/lagu5_head_shoulders_kness_and_toes.hpp"
#include "songs/tests/song_test.hpp"

namespace {

using Song = Lagu5HeadShouldersKnessAndToes;
using eng::Point;

const std::string kFolder = "gfx/Lagu5HeadShouldersKnessAndToes/";
const std::string kCrystal = "gfx/crystal.png";

std::vector<eng::ParticleSystem*> crystalSystems(Song* song) {
    std::vector<eng::ParticleSystem*> out;
    for (auto* p : childrenOf<eng::ParticleSystem>(song))
        if (p->texture() && p->texture()->path() == kCrystal) out.push_back(p);
    return out;
}

// The systems that are new since `seen`, which then holds them too (kept alive, so no address
// is reused while counting).
std::vector<eng::ParticleSystem*> newSystems(Song* song, std::vector<eng::RefPtr<eng::ParticleSystem>>& seen) {
    std::vector<eng::ParticleSystem*> out;
    for (auto* p : crystalSystems(song)) {
        bool known = false;
        for (auto& s : seen) known = known || s.get() == p;
        if (known) continue;
        seen.emplace_back(p);
        out.push_back(p);
    }
    return out;
}

void expectAt(const eng::Node* n, Point p, float tolerance = 0.01f) {
    EXPECT_NEAR(n->positionX(), p.x, tolerance);
    EXPECT_NEAR(n->positionY(), p.y, tolerance);
}

TEST_F(SongTest, Song5BuildsItsCastInOrderAndOpensOnThePond) {
    Song* song = start<Song>();
    std::vector<std::string> want;
    auto add = [&](int z, const std::string& what) { want.push_back(std::to_string(z) + " " + what); };
    for (const char* p :
         {"Scene1Background.png", "Scene1BungaTangkai.png", "Scene1BungaDaun1.png", "Scene1BungaDaun2.png",
          "Scene1BungaKepala.png", "Scene1BungaTangkai.png", "Scene1BungaDaun1.png", "Scene1BungaDaun2.png",
          "Scene1BungaKepala.png"})
        add(0, kFolder + p);
    for (int side = 0; side < 2; ++side)
        for (const char* p : {"Scene1BungaMatahariBayangan.png", "Scene1BungaMatahariTangkai.png", "Scene1BungaMatahariPot.png",
                              "Scene1BungaMatahariDaun1.png", "Scene1BungaMatahariDaun2.png", "Scene1BungaMatahariKepala.png"})
            add(0, kFolder + p);
    for (const char* p :
         {"Scene1BayanganDuda.png", "Scene1DudaTarvoIdle.png", "Scene1DudaTarvoHead.png", "Scene1DudaTarvoKness.png",
          "Scene1DudaTarvoShoulder.png", "Scene1DudaTarvoToes.png", "Scene1SemakKanan.png", "Scene1SemakKiri.png",
          "Scene1AngsaBayangan.png", "Scene1Angsa.png", "Scene1KodokDaun.png", "Scene1Kodok.png", "Scene2Backgound.png",
          "Scene2Langit.png"})
        add(0, kFolder + p);
    for (int i = 0; i < 6; ++i) add(0, kFolder + "Scene2Awan.png");
    for (const char* p : {"Scene2BalonUdara.png", "Scene2MatahariKepala.png", "Scene2MatahariPutar.png",
                          "Scene2DudaTarvoEar.png", "Scene2DudaTarvoEyes.png", "Scene2DudaTarvoMouth.png",
                          "Scene2DudaTarvoNose.png", "Scene2PohonKanan.png", "Scene2PohonKiri.png"})
        add(0, kFolder + p);
    for (int i = 0; i < 4; ++i) add(0, kFolder + "Scene2Apel.png");
    add(0, kFolder + "Scene2SemakKanan.png");
    add(0, kFolder + "Scene2SemakKiri.png");
    add(0, "bar gfx/TextLagu5.png");  // the title, from the timeline's first step
    add(0, "particles gfx/PartikelTitle.png");
    // Lyric rows: picture 2's first, each bar over its plain line; no highlight sprite is added.
    for (const char* stem : {"Scene2LirikA", "Scene2LIrikB", "Scene1LirikA", "Scene1LirikB"}) {
        add(1, kFolder + stem + "1.png");
        add(1, "bar " + kFolder + stem + "2.png");
    }
    add(2, "gfx/SceneResult/Glow1.png");
    add(2, "gfx/SceneResult/Glow2.png");
    add(3, "gfx/PanelSetting.png");
    add(3, "gfx/Title.png");
    add(4, "menu");
    add(10, "particles gfx/Star.png");
    EXPECT_EQ(drawOrder(song), want);

    EXPECT_EQ(song->castMember(Song::flowerLeaf1Left)->anchorPoint(), Point(1, 0));
    EXPECT_EQ(song->castMember(Song::sunflowerPotRight)->anchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(song->castMember(Song::bush1Right)->anchorPoint(), Point(1, 0.5f));
    EXPECT_EQ(song->castMember(Song::treeRight)->position(), Point(1027, 2));
    EXPECT_EQ(song->castMember(Song::cloudB2)->position(), Point(-268, 693));
    EXPECT_EQ(song->castMember(Song::eyes)->position(), Point(510, -361));
    EXPECT_EQ(song->castMember(Song::poseToes)->position(), Point(515, 385));

    // Picture 1 shows with the idle figure; picture 2, the poses, the face parts and the lyric
    // rows do not: picture 2 and the rows are transparent, the poses and three face parts hidden.
    struct First {
        Song::Cast first, last;
        bool visible;
        int opacity;
    };
    for (const First& f : {First{Song::background1, Song::idleFigure, true, 255}, First{Song::poseHead, Song::poseToes, false, 255},
                           First{Song::bush1Left, Song::frog, true, 255}, First{Song::background2, Song::sunRays, true, 0},
                           First{Song::ear, Song::ear, false, 255}, First{Song::eyes, Song::eyes, true, 0},
                           First{Song::mouth, Song::nose, false, 255}, First{Song::treeLeft, Song::bush2Right, true, 0}})
        for (int c = f.first; c <= f.last; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(song->castMember(Song::Cast(c))->isVisible(), f.visible);
            EXPECT_EQ(song->castMember(Song::Cast(c))->opacity(), f.opacity);
        }
    for (int r = 0; r < Song::RowCount; ++r) {
        EXPECT_EQ(song->lyricRow(Song::Row(r)).plain->opacity(), 0);
        EXPECT_EQ(song->lyricRow(Song::Row(r)).bar->opacity(), 0);
        EXPECT_EQ(song->lyricRow(Song::Row(r)).highlight->parent(), nullptr);
    }
}

// The title over the still pond: nothing of the cast moves before the first intro at 3 s.
TEST_F(SongTest, Song5NothingMovesUnderTheTitle) {
    Song* song = start<Song>();
    runUntil(2.95);
    for (int c = 0; c < Song::CastCount; ++c)
        EXPECT_EQ(song->castMember(Song::Cast(c))->numberOfRunningActions(), 0) << c;
    EXPECT_EQ(sound.musicState(), eng::MusicState::None);
}

// Each frame of the table, seen by what it changes first, at the start times written in the
// scene's timeline; at 60 and at 30 frames a second.
class Song5Timeline : public SongTest, public ::testing::WithParamInterface<double> {};

TEST_P(Song5Timeline, EveryFrameShowsAtItsTime) {
    Song* song = start<Song>(GetParam());
    struct Edge {
        const char* what;
        std::function<bool()> state;
        std::vector<double> want;  // when the state turns true
        double late;  // one frame for what a frame does at once, two for a fade or an action's delay
        std::vector<double> seen{};
        bool was = false;
    };
    auto shown = [song](Song::Cast c) { return [song, c] { return song->castMember(c)->isVisible(); }; };
    auto rising = [song](Song::Row r) { return [song, r] { return song->lyricRow(r).plain->opacity() > 0; }; };
    auto head = song->castMember(Song::flowerHeadLeft);
    int swaps = 0;
    std::string lastHead = head->picturePath();
    std::set<eng::ParticleSystem*> bursts;
    std::vector<eng::RefPtr<eng::ParticleSystem>> kept;
    std::vector<double> burstTimes;
    const double f = GetParam();
    // clang-format off
    std::vector<Edge> edges = {
        // the first pose of every pond frame
        {"poseHead", shown(Song::poseHead),
         {12.1, 16.34, 25.09, 33.89, 38.13, 46.88, 59.98, 64.22, 72.97, 81.87, 86.11, 94.86}, f},
        // the idle figure hides after each intro's dance (9.1, 5.2, 9.49 and 5.3 s) ...
        {"figure hides", [song] { return !song->castMember(Song::idleFigure)->isVisible(); },
         {3 + 9.1, 28.69 + 5.2, 50.48 + 9.49, 76.57 + 5.3}, 2 * f},
        // ... and shows again at the next intro, after its lead of 0.25 s in intros 2 and 4
        {"figure shows", [song] { return song->castMember(Song::idleFigure)->isVisible(); },
         {28.69 + 0.25, 50.48, 76.57 + 0.25, 98.46}, 2 * f},
        {"lyric 2A", rising(Song::row2A), {20.34, 42.13, 68.22, 90.11}, 2 * f},
        {"lyric 2B", rising(Song::row2B), {22.49, 44.28, 70.37, 92.26}, 2 * f},
        {"picture 1 fades out", [song] { return song->castMember(Song::background1)->opacity() < 255; },
         {20.34, 42.13, 68.22, 90.11}, 2 * f},
        {"picture 1 fades in", [song] { return song->castMember(Song::background1)->opacity() > 0; },
         {24.99, 46.78, 72.87, 94.76}, 2 * f},
    };
    // clang-format on
    for (Edge& e : edges) e.was = e.state();
    while (songTime() < 111.5) {
        for (Edge& e : edges) {
            bool now = e.state();
            if (now && !e.was) e.seen.push_back(songTime());
            e.was = now;
        }
        if (head->picturePath() != lastHead) {
            lastHead = head->picturePath();
            EXPECT_EQ(lastHead, kFolder + "Scene1BungaKepala" + std::to_string(++swaps) + ".png");
            burstTimes.push_back(-songTime());  // flower swaps, marked negative
        }
        for (auto* p : crystalSystems(song))
            if (bursts.insert(p).second) {
                kept.emplace_back(p);
                burstTimes.push_back(songTime());
            }
        step(1, f);
    }
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.what);
        ASSERT_EQ(e.seen.size(), e.want.size());
        for (std::size_t i = 0; i < e.want.size(); ++i) {
            EXPECT_GE(e.seen[i], e.want[i] - 1e-6) << i;
            EXPECT_LE(e.seen[i], e.want[i] + e.late + 1e-6) << i;
        }
    }
    // Flower swaps (negative) and crystal bursts, per frame: bunga1, bunga2, frameIntro3 (2),
    // bunga3, frameA3 (6 + 2), frameA3Add2 (2), bunga4, frameA4 (2 + 2), frameB4 (2),
    // frameA4Add2 (2), frameEnding (3 + 2).
    std::vector<double> want = {-11.9, -33.69, 50.48, 50.48, -59.48};
    auto times = [&want](double t, int n) { want.insert(want.end(), n, t); };
    times(59.98, 8);
    times(72.97, 2);
    want.push_back(-81.57);
    times(81.87, 4);
    times(90.11, 2);
    times(94.86, 2);
    times(98.46, 5);
    ASSERT_EQ(burstTimes.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(burstTimes[i], want[i], f + 1e-6) << i;

    // The music once, at 3 s, and stopped by the end screen at 110.03 s.
    std::vector<const eng::SoundCall*> music;
    for (const auto& c : sound.calls())
        if (c.ev == "music") music.push_back(&c);
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0]->op + " " + music[0]->name, "play sfx/song5_tupit_headshoulders.mp3");
    EXPECT_NEAR(songTimeAt(music[0]->time), 3, f + 1e-6);
    EXPECT_EQ(music[1]->op, "stop");
    EXPECT_GE(songTimeAt(music[1]->time), 110.03 - 1e-6);
    EXPECT_LE(songTimeAt(music[1]->time), 110.03 + f + 1e-6);
}

// Values at hand-computed moments, which would not hold were a frame or a move missing.
TEST_P(Song5Timeline, ProbesHoldAtTheirTimes) {
    Song* song = start<Song>(GetParam());
    const double f = GetParam();
    auto x = [song](Song::Cast c) { return song->castMember(c)->positionX(); };
    auto y = [song](Song::Cast c) { return song->castMember(c)->positionY(); };

    // The cloud band from 3 s: 1024 points in 13 s, so 512 by 9.5 s.
    runUntil(9.5);
    EXPECT_NEAR(x(Song::cloudA1), 162 + 512, 0.01);
    EXPECT_NEAR(x(Song::cloudB1), -862 + 512, 0.01);

    // bar1A in frameA1 (12.1): to 20 % in 0.35 s after its 0.2 s fade, held 0.75 s, then to 100 %
    // in 1 s: 20 % at 12.65 and 13.35, 60 % at 13.9, full at 14.4.
    const LyricLine& a = song->lyricRow(Song::row1A);
    runUntil(12.65);
    EXPECT_NEAR(a.bar->percentage(), 20, 0.01);
    runUntil(13.35);
    EXPECT_NEAR(a.bar->percentage(), 20, 0.01);
    runUntil(13.9);
    EXPECT_NEAR(a.bar->percentage(), 60, 0.01);
    // The poses stand 5 points left of where every return to the pond puts them.
    EXPECT_FLOAT_EQ(x(Song::poseHead), 515);
    runUntil(25.2);
    EXPECT_FLOAT_EQ(x(Song::poseHead), 520);
    EXPECT_FLOAT_EQ(x(Song::poseToes), 520);

    // Verse 2 swapped the sides for good: frog and pad at 982, swan and shadow at 54, only the
    // swan mirrored (frameA2 at 33.89, its wobble over by 38.65).
    runUntil(46.5);
    expectAt(song->castMember(Song::frog), {982, 156});
    expectAt(song->castMember(Song::lilyPad), {982, 143});
    expectAt(song->castMember(Song::swan), {54, 168});
    expectAt(song->castMember(Song::swanShadow), {54, 148});
    EXPECT_TRUE(song->castMember(Song::swan)->isFlipX());
    EXPECT_FALSE(song->castMember(Song::swanShadow)->isFlipX());

    // frameB3 (68.22) gives the balloon the sun's place and the sun the balloon's, at 0.8; the
    // sun drifts (150, 50) in 2.24 s.
    runUntil(68.22 + 2.24);
    const double late = 2 * f;
    EXPECT_NEAR(x(Song::sunHead), 112 + 150, 150 / 2.24 * late);
    EXPECT_NEAR(y(Song::sunHead), 484 + 50, 50 / 2.24 * late);
    EXPECT_FLOAT_EQ(song->castMember(Song::sunRays)->scale(), 0.8f);
    // frameB4 (90.11) puts the sun back at (892, 608) but leaves it small; halfway through its
    // drift (-200, 20) it is at (792, 618).
    runUntil(90.11 + 1.12);
    EXPECT_NEAR(x(Song::sunHead), 892 - 100, 200 / 2.24 * late);
    EXPECT_NEAR(y(Song::sunHead), 608 + 10, 20 / 2.24 * late);
    EXPECT_FLOAT_EQ(song->castMember(Song::sunHead)->scale(), 0.8f);

    // The ending (98.46): the figure's seven jumps of -110 start 9.34 s in and it has grown by
    // 1.05^7 when the end screen opens.
    runUntil(110.2);
    EXPECT_NEAR(y(Song::idleFigure), 132 - 770, 0.01);
    EXPECT_NEAR(song->castMember(Song::idleFigure)->scale(), 1.4071, 0.001);
    EXPECT_NEAR(y(Song::figureShadow), 150 - 770, 0.01);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Song5Timeline, ::testing::Values(1.0 / 60, 1.0 / 30));

TEST_F(SongTest, Song5LyricRowsStartFromZeroAndHandOver) {
    Song* song = start<Song>();
    const LyricLine& a = song->lyricRow(Song::row1A);
    const LyricLine& b = song->lyricRow(Song::row1B);
    // 1A is full from frameA1; frameA1Add1 (16.34) sets it back to 0 at once.
    runUntil(16.3);
    EXPECT_FLOAT_EQ(a.bar->percentage(), 100);
    runUntil(16.34);
    EXPECT_FLOAT_EQ(a.bar->percentage(), 0);
    // The cross-fade: 1A fades out from 2.55 to 2.75 s, 1B in from 2.56 to 2.76 s.
    runUntil(16.34 + 2.65);
    EXPECT_GT(a.plain->opacity(), 0);
    EXPECT_LT(a.plain->opacity(), 255);
    EXPECT_GT(b.plain->opacity(), 0);
    EXPECT_LT(b.plain->opacity(), 255);
    EXPECT_FLOAT_EQ(b.bar->percentage(), 0);  // 1B sweeps only once fully shown
    runUntil(16.34 + 2.8);
    EXPECT_EQ(a.plain->opacity(), 0);
    EXPECT_EQ(a.bar->opacity(), 0);
    EXPECT_EQ(b.plain->opacity(), 255);
    // 1B: 0 to 100 % from 2.76 to 3.51 s, gone at 3.96 s.
    runUntil(16.34 + 3.55);
    EXPECT_FLOAT_EQ(b.bar->percentage(), 100);
    runUntil(16.34 + 4);
    EXPECT_EQ(b.plain->opacity(), 0);
    EXPECT_EQ(b.bar->opacity(), 0);

    // Sky rows: 2A half swept at 0.8 s (held there to 1.3 s), gone at 2.15 s, when 2B (frameB1Add)
    // starts; 2B at 50 % from 0.7 to 1.05 s after its frame.
    const LyricLine& c = song->lyricRow(Song::row2A);
    const LyricLine& d = song->lyricRow(Song::row2B);
    runUntil(20.34 + 1.0);
    EXPECT_NEAR(c.bar->percentage(), 50, 0.01);
    runUntil(22.52);
    EXPECT_EQ(c.plain->opacity(), 0);
    EXPECT_EQ(c.bar->opacity(), 0);
    runUntil(22.49 + 0.9);
    EXPECT_NEAR(d.bar->percentage(), 50, 0.01);
    EXPECT_EQ(d.plain->opacity(), 255);
    // Only picture 1's rows show on the pond again.
    runUntil(25.2);
    EXPECT_GT(a.plain->opacity(), 0);
    EXPECT_EQ(c.plain->opacity(), 0);
    EXPECT_EQ(d.plain->opacity(), 0);
}

TEST_F(SongTest, Song5PicturesTakeTurnsAndTheFacePartsShowOneAfterAnother) {
    Song* song = start<Song>();
    auto opacity = [song](Song::Cast c) { return song->castMember(c)->opacity(); };
    auto visible = [song](Song::Cast c) { return song->castMember(c)->isVisible(); };
    runUntil(20.3);
    EXPECT_EQ(opacity(Song::background1), 255);
    EXPECT_EQ(opacity(Song::sky), 0);
    // frameB1 at 20.34: picture 2 in, picture 1 out, in 0.2 s; the idle figure and poses are
    // hidden, so nothing of picture 1 shows through.
    runUntil(20.6);
    for (Song::Cast c : {Song::background1, Song::frog, Song::flowerHeadRight, Song::sunflowerHeadLeft, Song::figureShadow})
        EXPECT_EQ(opacity(c), 0) << c;
    for (Song::Cast c : {Song::background2, Song::sky, Song::cloudB3, Song::sunRays, Song::apple4, Song::bush2Right})
        EXPECT_EQ(opacity(c), 255) << c;
    for (Song::Cast c : {Song::idleFigure, Song::poseHead, Song::poseKnees, Song::poseShoulder, Song::poseToes})
        EXPECT_FALSE(visible(c)) << c;

    // Face parts, from the sky frame: eyes 0 to 1.6 s (risen to the middle by 0.8), ear 1.6 to
    // 2.65, mouth 2.65 to 3.65, nose 3.65 to 4.85 (fading from 4.65).
    struct Face {
        double t;
        Song::Cast showing;  // the one face part to be seen
    };
    const Song::Cast parts[] = {Song::eyes, Song::ear, Song::mouth, Song::nose};
    for (const Face& face : {Face{20.34 + 1.2, Song::eyes}, Face{20.34 + 2.1, Song::ear}, Face{20.34 + 3.1, Song::mouth},
                             Face{20.34 + 4.2, Song::nose}}) {
        runUntil(face.t);
        for (Song::Cast p : parts) {
            const bool seen = visible(p) && opacity(p) > 0 && song->castMember(p)->positionY() > 0;
            EXPECT_EQ(seen, p == face.showing) << p << " at " << face.t;
        }
    }
    expectAt(song->castMember(Song::eyes), {510, -361});  // back below, for the next verse
    EXPECT_TRUE(visible(Song::eyes));
    runUntil(20.34 + 4.9);
    EXPECT_FALSE(visible(Song::nose));
    EXPECT_EQ(opacity(Song::nose), 255);  // opaque again for its next showing

    // outFrame2 and inFrame1 at 24.99: the pond is back, the sky gone.
    runUntil(25.3);
    EXPECT_EQ(opacity(Song::background1), 255);
    EXPECT_EQ(opacity(Song::background2), 0);
    EXPECT_EQ(opacity(Song::eyes), 0);

    // Poses in frameA1Add2 (25.09; k 0.65, t 0.45): head to 1.25 s, shoulders to 1.75, knees to
    // 2.25, toes to 2.75, knees to 3.4, toes to 3.85, when frameIntro2's figure shows.
    struct Pose {
        double t;
        Song::Cast pose;
    };
    const Song::Cast poses[] = {Song::poseHead, Song::poseShoulder, Song::poseKnees, Song::poseToes};
    for (const Pose& p : {Pose{25.09 + 1, Song::poseHead}, Pose{25.09 + 1.5, Song::poseShoulder},
                          Pose{25.09 + 2, Song::poseKnees}, Pose{25.09 + 2.5, Song::poseToes},
                          Pose{25.09 + 3.1, Song::poseKnees}, Pose{25.09 + 3.6, Song::poseToes}}) {
        runUntil(p.t);
        for (Song::Cast c : poses) EXPECT_EQ(visible(c), c == p.pose) << c << " at " << p.t;
        EXPECT_FALSE(visible(Song::idleFigure));
    }
    runUntil(25.09 + 3.9);
    for (Song::Cast c : poses) EXPECT_FALSE(visible(c)) << c;
    EXPECT_TRUE(visible(Song::idleFigure));
}

TEST_F(SongTest, Song5PondTurnsToLeapingFish) {
    Song* song = start<Song>();
    eng::Sprite* frog = song->castMember(Song::frog);
    eng::Sprite* swan = song->castMember(Song::swan);
    // bunga3 (59.48): both fish hidden, 20 points further out; pad and shadow hidden.
    runUntil(59.7);
    EXPECT_EQ(frog->picturePath(), kFolder + "Ikan1.png");
    expectAt(frog, {1002, 156});
    EXPECT_FLOAT_EQ(frog->rotation(), 90);
    EXPECT_EQ(swan->picturePath(), kFolder + "Ikan2.png");
    expectAt(swan, {34, 168});
    EXPECT_FLOAT_EQ(swan->rotation(), -90);
    EXPECT_TRUE(swan->isFlipX());
    for (Song::Cast c : {Song::frog, Song::swan, Song::lilyPad, Song::swanShadow})
        EXPECT_FALSE(song->castMember(c)->isVisible()) << c;

    // frameA3 (59.98), in turn: the swan leaps first, 0.56 s in the air, then shows the four
    // splash frames of 0.18 s from the sheet, vanishes and is itself again.
    runUntil(59.98 + 0.3);
    EXPECT_TRUE(swan->isVisible());
    EXPECT_FALSE(frog->isVisible());  // the frog leaps 0.56 s later
    const eng::Rect cells[] = {{0, 0, 84, 51}, {84, 0, 84, 51}, {0, 51, 84, 51}, {84, 51, 84, 51}};
    for (int i = 0; i < 4; ++i) {
        runUntil(59.98 + 0.56 + 0.18 * i + 0.09);
        EXPECT_EQ(swan->texture()->path(), kFolder + "CipratanAirAni.png");
        EXPECT_EQ(swan->textureRect().origin, cells[i].origin) << i;
        EXPECT_FLOAT_EQ(swan->textureRect().size.width, 84);
        EXPECT_FLOAT_EQ(swan->rotation(), 0);
    }
    runUntil(59.98 + 1.3);
    EXPECT_FALSE(swan->isVisible());
    EXPECT_EQ(swan->picturePath(), kFolder + "Ikan2.png");
    EXPECT_TRUE(swan->isFlipX());
    expectAt(swan, {34, 168});

    // frameA3Add1 (64.22) wobbles the hidden fish too: between its leaps the swan is out of sight
    // but 2.5 points along the wobble (+10 in 0.56 s, back in 0.56 s) at 0.98 s.
    runUntil(64.22 + 0.98);
    EXPECT_FALSE(swan->isVisible());
    EXPECT_NEAR(swan->positionX(), 34 + 2.5, 0.6);

    // The pad and the shadow stay hidden through every return to the pond.
    runUntil(73.2);
    EXPECT_FALSE(song->castMember(Song::lilyPad)->isVisible());
    EXPECT_FALSE(song->castMember(Song::swanShadow)->isVisible());
    EXPECT_EQ(song->castMember(Song::lilyPad)->opacity(), 255);

    // bunga4 (81.57) moves both 20 points further and gives each the other's picture. The
    // frog is still in frameIntro4's last leap then (76.57 + 3.68 + 0.56 + 0.56 to 82.09 s),
    // whose end gives it its own picture back; the swan landed at 81.53 and so keeps the frog's
    // picture for its first leap of frameA4 (81.87, together: both up at 0.56 s, themselves
    // again 1.28 s later).
    runUntil(81.7);
    EXPECT_EQ(frog->picturePath(), kFolder + "Ikan2.png");
    EXPECT_EQ(swan->picturePath(), kFolder + "Ikan1.png");
    expectAt(swan, {14, 168});
    runUntil(82.2);
    expectAt(frog, {1022, 156});
    EXPECT_EQ(frog->picturePath(), kFolder + "Ikan1.png");
    runUntil(81.87 + 0.7);
    EXPECT_TRUE(frog->isVisible() && swan->isVisible());
    EXPECT_EQ(swan->picturePath(), kFolder + "Ikan1.png");
    runUntil(81.87 + 1.9);
    EXPECT_EQ(frog->picturePath(), kFolder + "Ikan1.png");
    EXPECT_EQ(swan->picturePath(), kFolder + "Ikan2.png");

    // The ending's hops run on the hidden fish: at 0.28 s the frog is at the top of a 20 point
    // hop, out of sight.
    runUntil(98.46 + 0.28);
    EXPECT_FALSE(frog->isVisible());
    EXPECT_NEAR(frog->positionY(), 156 + 20, 0.1);
}

TEST_F(SongTest, Song5ApplesFallAndComeBack) {
    Song* song = start<Song>();
    auto y = [song](Song::Cast c) { return song->castMember(c)->positionY(); };
    // frameB2 (42.13): apple1 falls at 0.56 s for 0.56 s, apple4 only at 3.92 s.
    runUntil(42.13 + 1.3);
    EXPECT_NEAR(y(Song::apple1), 221 - 500, 0.01);
    EXPECT_NEAR(y(Song::apple4), 161, 0.01);
    runUntil(46.7);
    EXPECT_NEAR(y(Song::apple4), 161 - 500, 0.01);
    // frameB3's inFrame2 (68.22) puts them back, and they stay.
    runUntil(72.8);
    EXPECT_EQ(song->castMember(Song::apple1)->position(), Point(40, 221));
    EXPECT_EQ(song->castMember(Song::apple4)->position(), Point(828, 161));
    // The balloon took the sun's place and bobs there: back at it after 4.48 s.
    expectAt(song->castMember(Song::balloon), {892, 608});
}

TEST_F(SongTest, Song5ParticlesAsTheSceneSetsThem) {
    Song* song = start<Song>();
    std::vector<eng::RefPtr<eng::ParticleSystem>> seen;

    // frameA3: six white falls above the screen and a burst on each flower head, whose head then
    // draws over it at z 1.
    runUntil(59.98);
    auto a3 = newSystems(song, seen);
    ASSERT_EQ(a3.size(), 8u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(a3[i]->position(), Point(150 + 150 * i, 800)) << i;
        EXPECT_EQ(a3[i]->totalParticles(), 50);
        EXPECT_FLOAT_EQ(a3[i]->config().startSpin, 360);
        EXPECT_FLOAT_EQ(a3[i]->duration(), 7);
    }
    EXPECT_FLOAT_EQ(a3[6]->config().startSpin, 720);
    EXPECT_FLOAT_EQ(a3[7]->config().startSpin, -720);
    EXPECT_FLOAT_EQ(a3[7]->duration(), 7);
    EXPECT_EQ(song->castMember(Song::flowerHeadLeft)->zOrder(), 1);
    EXPECT_TRUE(a3[0]->isBlendAdditive() && a3[0]->isAutoRemoveOnFinish());

    // The flower bursts of frameA3Add2 (72.97) live on into verse 4: the explosion preset's
    // life variance (2 s) is the scene's too.
    runUntil(72.97);
    EXPECT_EQ(newSystems(song, seen).size(), 2u);
    // frameA4: two fireworks in the top corners at scale 2, with the scene's negative variance.
    runUntil(81.87);
    auto a4 = newSystems(song, seen);
    ASSERT_EQ(a4.size(), 4u);
    EXPECT_EQ(a4[0]->position(), Point(112, 740));
    EXPECT_EQ(a4[1]->position(), Point(912, 740));
    EXPECT_FLOAT_EQ(a4[1]->scale(), 2);
    EXPECT_EQ(a4[1]->posVar(), Point(-100, 30));

    // frameB4: bursts on the sun and the balloon that travel with them, both raised to z 1.
    runUntil(90.11);
    auto b4 = newSystems(song, seen);
    ASSERT_EQ(b4.size(), 2u);
    EXPECT_FLOAT_EQ(b4[0]->duration(), 4);
    runUntil(90.11 + 1.12);
    EXPECT_EQ(b4[0]->position(), song->castMember(Song::sunHead)->position());
    EXPECT_EQ(b4[1]->position(), song->castMember(Song::balloon)->position());
    for (Song::Cast c : {Song::sunHead, Song::sunRays, Song::balloon}) EXPECT_EQ(song->castMember(c)->zOrder(), 1) << c;

    // frameEnding: the shower of three from the top middle keeps its negative variances.
    runUntil(94.9);
    EXPECT_EQ(newSystems(song, seen).size(), 2u);  // frameA4Add2's flower bursts
    runUntil(98.46);
    auto end = newSystems(song, seen);
    ASSERT_EQ(end.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(end[i]->position(), Point(512, 780));
        EXPECT_EQ(end[i]->totalParticles(), 250);
        EXPECT_FLOAT_EQ(end[i]->config().startSpinVar, -100);
        EXPECT_FLOAT_EQ(end[i]->config().radialAccelVar, -150);
        EXPECT_EQ(end[i]->posVar(), Point(-100, 30));
        EXPECT_EQ(end[i]->config().gravity, Point(0, -100));
    }
}

// Nothing in the song calls particleFrameEnding; it bursts on both flower heads for 4 s.
TEST_F(SongTest, Song5ParticleFrameEndingBurstsOnTheFlowerHeads) {
    Song* song = start<Song>();
    runUntil(5);
    std::vector<eng::RefPtr<eng::ParticleSystem>> seen;
    song->particleFrameEnding();
    auto bursts = newSystems(song, seen);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0]->position(), song->castMember(Song::flowerHeadLeft)->position());
    EXPECT_EQ(bursts[1]->position(), song->castMember(Song::flowerHeadRight)->position());
    for (auto* b : bursts) {
        EXPECT_FLOAT_EQ(b->duration(), 4);
        EXPECT_EQ(b->zOrder(), 0);
    }
    EXPECT_EQ(song->castMember(Song::flowerHeadRight)->zOrder(), 1);
    runUntil(5 + 4 + 0.3 + 2.1);  // its duration and the longest life (0.3 s, variance 2 s)
    EXPECT_EQ(bursts[0]->parent(), nullptr);  // gone by itself
}

// The end screen comes from the figure's last jump, an action of a sprite, which the closing
// does not stop: once the scene is leaving it must do nothing (the theme plays on). The fade
// pauses the scene it leaves; here the figure is let dance on through it, as it would were the
// scene not paused.
TEST_F(SongTest, Song5FiguresLastJumpDoesNotOpenTheEndScreenOnceHomeLeaves) {
    eng::RefPtr<Song> song(start<Song>());
    runUntil(109.4);
    back();
    runUntil(109.95);
    ASSERT_TRUE(song->isLeaving());
    ASSERT_GT(song->castMember(Song::idleFigure)->numberOfRunningActions(), 0);
    song->castMember(Song::idleFigure)->resumeSchedulerAndActions();
    Mark m = mark();
    runUntil(110.1);
    EXPECT_EQ(song->castMember(Song::idleFigure)->numberOfRunningActions(), 0);  // its last step ran
    EXPECT_TRUE(soundsSince(m).empty());
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
    EXPECT_EQ(sound.musicState(), eng::MusicState::Playing);
    EXPECT_EQ(song->getPanelResult()->opacity(), 0);
    EXPECT_EQ(song->getButtonHome()->opacity(), 255);
    runUntil(111);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
}

TEST_F(SongTest, Song5LeftBeforeThreeSecondsNeverStartsItsMusic) {
    start<Song>();
    runUntil(1);
    back();
    runUntil(5);
    for (const auto& c : sound.calls())
        EXPECT_NE(c.name, "sfx/song5_tupit_headshoulders.mp3");
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
}

// Home is the button's rectangle and nothing beside it; its code is 0.
TEST_F(SongTest, Song5HomeTakesTapsInsideItsRectangleOnly) {
    Song* song = start<Song>();
    runUntil(5);
    eng::MenuItemImage* home = song->getButtonHome();
    const float right = home->positionX() + home->contentSize().width / 2;
    tap(right + 1, 705);
    runUntil(6);
    EXPECT_FLOAT_EQ(home->scale(), 1);
    EXPECT_TRUE(replacements.empty());
    tap(right - 1, 705);
    step(1, dt);
    EXPECT_GT(home->scale(), 1);  // bouncing
    EXPECT_EQ(song->getExitCode(), 0);
    runUntil(songTime() + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
}

}  // namespace
