// Song 6 on the simulated clock: its three pictures and their cross-fades, the lyric table, Mary's
// walk, the lamb's trot, the bursts and the rain, the end screen and Replay.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/base/log.hpp"
#include "engine/base/ref.hpp"
#include "songs/lagu6_marry_had_a_little_lamb.hpp"
#include "songs/tests/song_test.hpp"

namespace {

using Song = Lagu6MarryHadALittleLamb;

const std::string kFolder = "gfx/Lagu6MarryHadALittleLamb/";
constexpr double kIntro = 3.75, kVerse1 = 10.15, kVerse2 = 35.75, kVerse3 = 61.35, kCoda = 86.95, kEnd = 90.65;

std::vector<eng::ParticleSystem*> crystals(Song* song) {
    std::vector<eng::ParticleSystem*> out;
    for (auto* p : childrenOf<eng::ParticleSystem>(song))
        if (p->texture() && p->texture()->path() == "gfx/crystal.png") out.push_back(p);
    return out;
}

int indexOf(eng::Node* parent, eng::Node* child) {
    int i = 0;
    for (eng::Node* n : parent->children()) {
        if (n == child) return i;
        ++i;
    }
    return -1;
}

class Song6 : public SongTest {
protected:
    Song* song = nullptr;
    void open(double frame = 1.0 / 60) { song = start<Song>(frame); }
    eng::Sprite* at(Song::Cast c) const { return song->castMember(c); }
    int opacity(Song::Cast c) const { return at(c)->opacity(); }
};

// The nine groups in the order of adding, among the skeleton's nodes by z, and the first state.
TEST_F(Song6, Song6BuildsItsCastInOrder) {
    open();
    std::vector<std::string> z0, z2;
    auto add = [](std::vector<std::string>& to, std::initializer_list<const char*> pictures) {
        for (const char* p : pictures) to.push_back(kFolder + p);
    };
    add(z0, {"Scene1Background1.png"});
    for (int i = 0; i < 6; ++i) add(z0, {"Scene1Awan.png"});
    add(z0, {"Scene1Background2.png", "Scene1JeramiBayangan2.png", "Scene1GaruBayangan.png", "Scene1SusuBayangan.png",
             "Scene1BabiBayangan.png", "Scene1MarryMooBayangan.png", "Scene1Langit.png", "Scene1AyamPutar.png"});
    for (int i = 0; i < 3; ++i)
        add(z0, {"Scene1BungaDaun1.png", "Scene1BungaDaun2.png", "Scene1BungaTangkai.png", "Scene1BungaKepala.png"});
    add(z0, {"Scene1Kincir.png", "Scene1Susu.png"});
    auto lyrics = [](std::vector<std::string>& to, const std::string& scene, const std::string& lines) {
        for (char c : lines)
            for (const char* n : {"1.png", "2.png"}) to.push_back(kFolder + scene + "Lirik" + c + n);
    };
    lyrics(z0, "Scene1", "ABCDEFGH");
    add(z0, {"Scene2Background.png", "Scene2TobiLumBayangan.png", "Scene2MarryMooBayangan.png",
             "Scene2BintangKananAtas1.png", "Scene2BintangKananAtas2.png", "Scene2BintangKananAtas3.png",
             "Scene2BintangKananBawah.png", "Scene2BintangKiriAtas1.png", "Scene2BintangKiriAtas2.png",
             "Scene2BintangKiriBawah.png", "Scene2HurufT.png", "Scene2HurufU.png", "Scene2HurufP.png", "Scene2HurufI.png",
             "Scene2HurufTKecil.png", "Scene2JamDering1.png", "Scene2JamDering2.png", "Scene2Jam.png", "Scene2Apel.png",
             "Scene2Book1.png", "Scene2Book2.png", "Scene2Book3.png", "Scene2Book4.png", "Scene2Book5.png",
             "Scene2TobiLumTanganKanan.png", "Scene2TobLumTanganKiri.png", "Scene2TobiLumBadan.png",
             "Scene2TobiLumKepala.png", "Scene2MarryMooRambut.png", "Scene2MarryMooTanganKanan.png",
             "Scene2MarryMooTanganKiri.png", "Scene2MarryMooBadan.png", "Scene2MarryMooKepala.png",
             "Scene2LambBadan.png", "Scene2LambKepala.png", "Scene2YelsaKepala.png", "Scene2GajKepala.png",
             "Scene2DudaKepala.png", "Scene2ZullyKepala.png", "Scene2DorviKepala.png"});
    lyrics(z0, "Scene2", "ABCDEFGH");
    add(z0, {"Scene3Background.png", "Scene3GuruBayangan.png", "Scene3MarryMooBayangan.png", "Scene3LambBayangan.png",
             "Scene3BangunBintang.png", "Scene3BangunKotak.png", "Scene3BangunLingkaran.png", "Scene3BangunSegitiga.png"});

    z2 = {"gfx/SceneResult/Glow1.png", "gfx/SceneResult/Glow2.png"};
    add(z2, {"Scene1MarryMooRambut.png", "Scene1MarryMooBadan.png", "Scene1MarryMooKepala.png", "Scene1LambBadan.png",
             "Scene1LambKepala.png", "Scene1LambKaki.png", "Scene1LambKaki.png", "Scene1LambKaki.png",
             "Scene1LambKaki.png", "Scene1MarryMooTangan.png", "Scene1BabiBadan.png", "Scene1BabiKepala.png",
             "Scene1Jerami.png", "Scene1Garu.png"});
    add(z2, {"Scene3GuruTangan.png", "Scene3GuruBadan.png", "Scene3GuruKepala.png", "Scene3LambBadan.png",
             "Scene3LambKepala.png", "Scene3MarryMooBadan.png", "Scene3MarryMooRambut.png", "Scene3MarryMooKepala.png",
             "Scene3MarryMooTangan.png", "Scene3Penghapus.png", "Scene3Tangga.png", "Scene3Meja.png", "Scene3Meja.png",
             "Scene3Book1.png", "Scene3Book2.png", "Scene3Book3.png", "Scene3Book4.png"});
    lyrics(z2, "Scene3", "ABCDEFEH");  // line G is sung to line E's pictures
    for (const char* verse : {"Scene1", "Scene2", "Scene3"})
        for (char c : std::string(verse[5] == '3' ? "ABCDEFEH" : "ABCDEFGH"))
            z2.push_back("bar " + kFolder + verse + "Lirik" + c + "2.png");
    z2.push_back("bar gfx/TextLagu6.png");  // the title and its sun, from the timeline's first step
    z2.push_back("particles gfx/PartikelTitle.png");

    std::vector<std::string> want;
    for (const auto& p : z0) want.push_back("0 " + p);
    for (const auto& p : z2) want.push_back("2 " + p);
    for (const char* p : {"3 gfx/PanelSetting.png", "3 gfx/Title.png", "4 menu", "10 particles gfx/Star.png"})
        want.push_back(p);
    EXPECT_EQ(drawOrder(song), want);

    // Anchors after positions: the position is where the anchor lies.
    struct Anchor {
        Song::Cast c;
        eng::Point anchor, position;
    };
    for (const Anchor& a : {Anchor{Song::MaryHair, {0, 1}, {211, 476}}, Anchor{Song::LambLeg3, {0, 0}, {456, 307}},
                            Anchor{Song::Flower2LeftLeaf, {1, 0}, {806, 328}}, Anchor{Song::TobiHead, {0.5f, 0}, {153, 260}},
                            Anchor{Song::WalkMaryHead, {1, 0}, {1273, 260}}, Anchor{Song::TeacherHand, {0, 1}, {302, 414}},
                            Anchor{Song::MilkCan, {0.5f, 0.5f}, {660, 360}}}) {
        EXPECT_EQ(at(a.c)->anchorPoint(), a.anchor) << a.c;
        EXPECT_EQ(at(a.c)->position(), a.position) << a.c;
    }
    EXPECT_EQ(at(Song::CloudB2)->position(), eng::Point(-561, 576));

    // statAwal: the farm shows; both classrooms and every lyric picture wait at opacity 0.
    for (int c = Song::FarmBackground; c <= Song::Rake; ++c) EXPECT_EQ(opacity(Song::Cast(c)), 255) << c;
    for (int c = Song::ClassBackground; c < Song::CastCount; ++c) EXPECT_EQ(opacity(Song::Cast(c)), 0) << c;
    for (int v = 1; v <= 3; ++v)
        for (int i = 0; i < Song::kLines; ++i) {
            EXPECT_EQ(song->verseLine(v, i).plain->opacity(), 0);
            EXPECT_EQ(song->verseLine(v, i).highlight->opacity(), 0);
            EXPECT_EQ(song->verseLine(v, i).highlight->position(), eng::Point(512, -705));
        }
}

class Song6Rate : public Song6, public ::testing::WithParamInterface<double> {};

TEST_P(Song6Rate, Song6FramesRunWithinOneFrameOfTheirTimes) {
    eng::LogCapture logged;
    open(GetParam());
    EXPECT_FALSE(logged.contains("timeline of"));  // the table agrees with the song table
    // clang-format off
    std::vector<FrameProbe> probes = {
        {"PartikelOpening", 0, [&] { return titleShown(song); }},
        {"frameIntro", kIntro, [&] { return sound.musicName() == "sfx/song6_tupit_maryhad.mp3"; }},
        {"frame1", kVerse1, [&] { return song->verseLine(1, 0).plain->opacity() == 255; }},
        {"frame2", kVerse2, [&] { return song->verseLine(2, 0).plain->opacity() == 255; }},
        {"frame3", kVerse3, [&] { return song->verseLine(3, 0).plain->opacity() == 255; }},
        // The windmill is still from the end of verse 1 until the coda turns it.
        {"frameEnd", kCoda, [&] { return songTime() > kVerse2 + 1 && at(Song::Windmill)->numberOfRunningActions() > 0; }},
        {"vfinish", kEnd, [&] { return song->getTitleResult()->positionY() > 500; }},
    };
    // clang-format on
    expectFramesOnTime(probes, kEnd + 0.5);
}

// Each line comes on at its verse's start plus s and is gone by s + shown + 0.2; never two at once.
TEST_P(Song6Rate, Song6LyricLinesFollowOneAnother) {
    open(GetParam());
    const double verseAt[3] = {kVerse1, kVerse2, kVerse3};
    const double s[8] = {0, 2.9, 6.3, 9.1, 12.6, 15.8, 19, 22};
    const double gone[8] = {2.8, 6.3, 9.1, 12.3, 15.8, 19, 22, 25};  // s + shown + 0.2
    double firstSeen[3][8], lastSeen[3][8];
    for (auto& v : firstSeen) std::fill(std::begin(v), std::end(v), -1.0);
    int mostAtOnce = 0;
    while (songTime() < kCoda) {
        int lit = 0;
        for (int v = 0; v < 3; ++v)
            for (int i = 0; i < 8; ++i) {
                if (song->verseLine(v + 1, i).plain->opacity() == 0) continue;
                ++lit;
                if (firstSeen[v][i] < 0) firstSeen[v][i] = songTime();
                lastSeen[v][i] = songTime();
            }
        mostAtOnce = std::max(mostAtOnce, lit);
        step(1, dt);
    }
    EXPECT_EQ(mostAtOnce, 1);
    for (int v = 0; v < 3; ++v)
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(::testing::Message() << "verse " << v + 1 << " line " << char('A' + i));
            EXPECT_NEAR(firstSeen[v][i], verseAt[v] + s[i], dt / 2 + 1e-6);
            EXPECT_LT(lastSeen[v][i], verseAt[v] + gone[i]);
            EXPECT_GT(lastSeen[v][i], verseAt[v] + gone[i] - dt - 1e-6);
        }
}

TEST_P(Song6Rate, Song6SweepsPauseWhereTheTableSays) {
    open(GetParam());
    const LyricLine& B1 = song->verseLine(1, 1);
    const LyricLine& F1 = song->verseLine(1, 5);
    const LyricLine& F2 = song->verseLine(2, 5);
    const LyricLine& H3 = song->verseLine(3, 7);
    // Actions that a frame starts begin on a frame's edge: at most one frame late.
    const double tolerance = 50 / 1.3 * dt + 0.01;
    runUntil(kVerse1 + 3.55);  // B: 2.9 + 1.3 * 0.5 -> 25 %
    EXPECT_NEAR(B1.bar->percentage(), 25, tolerance);
    runUntil(kVerse1 + 4.45);  // inside B's 0.5 s pause
    EXPECT_FLOAT_EQ(B1.bar->percentage(), 50);
    runUntil(kVerse1 + 17.15);  // F in verse 1: 50 % from 15.8 + 1.3, paused 0.1, then 50 more in 1.3
    EXPECT_FLOAT_EQ(F1.bar->percentage(), 50);
    runUntil(kVerse1 + 17.3);  // 0.1 s into the second stage: 50 + 50 * 0.1 / 1.3
    EXPECT_NEAR(F1.bar->percentage(), 53.846, tolerance);
    runUntil(kVerse2 + 17.3);  // F in verse 2 pauses 0.2: still at 50
    EXPECT_FLOAT_EQ(F2.bar->percentage(), 50);
    runUntil(kVerse2 + 18.7);  // 1.3 + 0.2 + 1.3 after 15.8
    EXPECT_FLOAT_EQ(F2.bar->percentage(), 100);
    // Verse 3's bars are their own: H waits at 0 until 22 s into the verse, then 2.6 s to 100.
    runUntil(kVerse3 + 21.9);
    EXPECT_FLOAT_EQ(H3.bar->percentage(), 0);
    runUntil(kVerse3 + 23.3);  // 1.3 / 2.6
    EXPECT_NEAR(H3.bar->percentage(), 50, 100 / 2.6 * dt + 0.01);
}

// Mary and the lamb hop 1000 points right in 6 s, come back from 500 left of their places in 4 s
// and end exactly where they were built.
TEST_P(Song6Rate, Song6MaryJalanLeavesAndComesBackToTheBuildPlaces) {
    open(GetParam());
    const double walk = kVerse1 + 14.4;
    // Started from a call inside a frame: at most one frame late.
    const double out = 1000 / 6.0 * dt + 1e-3, back = 500 / 4.0 * dt + 1e-3;
    runUntil(walk + 3);  // out: 1000 * 3 / 6
    double t = songTime() - walk;
    EXPECT_NEAR(at(Song::MaryBody)->positionX(), 301 + 1000 * t / 6, out);
    EXPECT_NEAR(at(Song::LambLeg4)->positionX(), 416 + 1000 * t / 6, out);
    runUntil(walk + 8);  // back: from x - 500, 500 * 2 / 4
    t = songTime() - walk - 6;
    EXPECT_NEAR(at(Song::MaryBody)->positionX(), -199 + 500 * t / 4, back);
    EXPECT_NEAR(at(Song::LambHead)->positionX(), -100 + 500 * t / 4, back);
    // The shadow's own sway goes on beside the walk and ends with the verse.
    runUntil(kVerse2);
    for (auto [c, x, y] : {std::tuple{Song::MaryHair, 211.f, 476.f}, std::tuple{Song::MaryBody, 301.f, 313.f},
                           std::tuple{Song::LambBody, 399.f, 339.f}, std::tuple{Song::LambLeg2, 387.f, 341.f},
                           std::tuple{Song::MaryFarmShadow, 329.f, 237.f}}) {
        EXPECT_NEAR(at(c)->positionX(), x, 1e-3) << c;
        EXPECT_NEAR(at(c)->positionY(), y, 1e-3) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Song6Rate, ::testing::Values(1.0 / 60, 1.0 / 30));

// One picture at a time, in 0.2 s cross-fades; the board stars keep out of the first one.
TEST_F(Song6, Song6CrossFadesBetweenThePictures) {
    open();
    runUntil(kVerse2 + 0.1);
    EXPECT_NEAR(opacity(Song::FarmBackground), 128, 2);
    EXPECT_NEAR(opacity(Song::ClassBackground), 128, 2);
    runUntil(kVerse2 + 0.25);
    for (Song::Cast c : {Song::FarmBackground, Song::CloudB3, Song::MaryHand, Song::Rake}) EXPECT_EQ(opacity(c), 0) << c;
    for (Song::Cast c : {Song::ClassBackground, Song::Letter5, Song::TobiShadow, Song::DorviHead})
        EXPECT_EQ(opacity(c), 255) << c;
    for (int c = Song::StarRightTop1; c <= Song::StarLeftBottom; ++c) EXPECT_EQ(opacity(Song::Cast(c)), 0) << c;
    EXPECT_EQ(opacity(Song::TeacherBackground), 0);
    // The stars fade in one by one from 12.8 s; the last, StarRightBottom, at 14 s.
    runUntil(kVerse2 + 12.75);
    EXPECT_EQ(opacity(Song::StarRightTop1), 0);
    runUntil(kVerse2 + 13.05);
    EXPECT_EQ(opacity(Song::StarRightTop1), 255);
    EXPECT_EQ(opacity(Song::StarRightBottom), 0);
    runUntil(kVerse2 + 14.25);
    for (int c = Song::StarRightTop1; c <= Song::StarLeftBottom; ++c) EXPECT_EQ(opacity(Song::Cast(c)), 255) << c;

    runUntil(kVerse3 + 0.25);  // the whole classroom goes, stars included
    for (int c = Song::ClassBackground; c <= Song::DorviHead; ++c) EXPECT_EQ(opacity(Song::Cast(c)), 0) << c;
    for (int c = Song::TeacherBackground; c < Song::CastCount; ++c) EXPECT_EQ(opacity(Song::Cast(c)), 255) << c;
    EXPECT_EQ(opacity(Song::FarmBackground), 0);

    runUntil(kCoda + 0.25);
    for (int c = Song::TeacherBackground; c < Song::CastCount; ++c) EXPECT_EQ(opacity(Song::Cast(c)), 0) << c;
    for (int c = Song::FarmBackground; c <= Song::Rake; ++c) EXPECT_EQ(opacity(Song::Cast(c)), 255) << c;
    // Kept: Mary's farm shadow fades out in the coda's last 0.5 s and stays out on the end screen.
    runUntil(kEnd + 2);
    EXPECT_EQ(opacity(Song::MaryFarmShadow), 0);
    EXPECT_EQ(opacity(Song::MaryBody), 255);
    EXPECT_EQ(opacity(Song::PigShadow), 255);
}

// The intro's drum beat, the windmill and the clouds, from the music frame at 3.75 s.
TEST_F(Song6, Song6IntroDrumsTurnsTheWindmillAndStartsTheClouds) {
    open();
    runUntil(kIntro + 0.4);  // X(0.4) done
    EXPECT_FLOAT_EQ(at(Song::MilkCan)->positionX(), 660 + 20);
    EXPECT_FLOAT_EQ(at(Song::PigHead)->positionY(), 163 - 7);
    EXPECT_FLOAT_EQ(at(Song::Rake)->rotation(), -15);
    EXPECT_EQ(at(Song::Rake)->anchorPoint(), eng::Point(0.35f, 0.1f));
    runUntil(kIntro + 1.5);  // X, X', then inside the 0.7 s rest
    EXPECT_FLOAT_EQ(at(Song::MilkCan)->positionX(), 660);
    EXPECT_NEAR(at(Song::LambLeg3)->rotation(), 0, 1e-3);
    runUntil(kIntro + 1.9);  // the second X
    EXPECT_FLOAT_EQ(at(Song::LambLeg3)->rotation(), 10);
    EXPECT_FLOAT_EQ(at(Song::LambLeg3)->positionX(), 456 - 5);
    runUntil(kIntro + 3.4);  // half of rotate-by(6.8, 360)
    EXPECT_NEAR(at(Song::Windmill)->rotation(), 180, 1e-3);
    runUntil(kVerse1);  // 6.4 s: every drummed sprite is back
    EXPECT_NEAR(at(Song::MilkCan)->positionX(), 660, 1e-3);
    EXPECT_NEAR(at(Song::Haystack)->positionX(), 909, 1e-3);
    EXPECT_NEAR(at(Song::MaryHand)->rotation(), 0, 1e-3);
    EXPECT_NEAR(at(Song::PigHead)->positionY(), 163, 1e-3);
    // Cloud A1 drifts 1024 in 12 s, then jumps 2048 back while B1 takes its place.
    runUntil(kIntro + 12.05);
    EXPECT_FALSE(at(Song::CloudA1)->isVisible());
    EXPECT_NEAR(at(Song::CloudB1)->positionX(), -954 + 1024 + 1024 * 0.05 / 12, 0.01);
    runUntil(kIntro + 12.15);
    EXPECT_TRUE(at(Song::CloudA1)->isVisible());
    EXPECT_NEAR(at(Song::CloudA1)->positionX(), 70 + 1024 - 2048 + 1024 * 0.05 / 12, 0.01);
}

TEST_F(Song6, Song6FlowerBurstsAtTheHeadsAndTheHeadsAboveThem) {
    open();
    runUntil(kVerse1 + 12.8 - 0.05);
    EXPECT_TRUE(crystals(song).empty());
    runUntil(kVerse1 + 12.8 + dt);
    auto bursts = crystals(song);
    ASSERT_EQ(bursts.size(), 3u);
    struct Want {
        Song::Cast head;
        eng::Point at;
        eng::Color4F colour;
        float spin;
    };
    // clang-format off
    const Want want[] = {
        {Song::Flower1Head, {158, 369}, {0.8f, 0.3f, 0.8f, 1}, 1440},
        {Song::Flower2Head, {808, 369}, {0, 0.5f, 0, 1}, -1440},
        {Song::Flower3Head, {608, 169}, {0.3f, 0.5f, 0.8f, 1}, 1440},
    };
    // clang-format on
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bursts[i]->position(), want[i].at);
        EXPECT_EQ(bursts[i]->startColor(), want[i].colour);
        EXPECT_FLOAT_EQ(bursts[i]->startSpin(), want[i].spin);
        EXPECT_FLOAT_EQ(bursts[i]->duration(), 11);
        EXPECT_FLOAT_EQ(bursts[i]->angle(), 270);
        EXPECT_FLOAT_EQ(bursts[i]->speed(), 20);
        EXPECT_TRUE(bursts[i]->isBlendAdditive());
        EXPECT_EQ(bursts[i]->zOrder(), 0);
        EXPECT_EQ(at(want[i].head)->zOrder(), 1);
    }
    // Removed once they have run out (11 s, and particles that live up to 2.3 s).
    runUntil(kVerse2 + 1);
    EXPECT_TRUE(crystals(song).empty());
}

TEST_F(Song6, Song6ClassroomLetterBurstsAndTheLambsTrot) {
    open();
    // The letters land back on their build places as the bursts start there.
    runUntil(kVerse2 + 12.8 + dt);
    auto bursts = crystals(song);
    ASSERT_EQ(bursts.size(), 5u);
    const float angle[] = {180, 270, 270, 270, 360};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        eng::Sprite* letter = at(Song::Cast(Song::Letter1 + i));
        EXPECT_EQ(bursts[i]->position(), song->castMember(Song::Cast(Song::Letter1 + i))->position());
        EXPECT_FLOAT_EQ(bursts[i]->angle(), angle[i]);
        EXPECT_EQ(bursts[i]->totalParticles(), 15);
        EXPECT_EQ(letter->zOrder(), 1);
        EXPECT_GT(indexOf(song, letter), indexOf(song, bursts[4]));  // drawn above the bursts
    }
    EXPECT_EQ(bursts[0]->startColor(), (eng::Color4F{0.8f, 0.3f, 0.8f, 1}));
    EXPECT_NE(bursts[1]->startColor(), bursts[0]->startColor());
    EXPECT_EQ(at(Song::Letter1)->position(), eng::Point(775, 585));
    EXPECT_EQ(at(Song::Letter4)->position(), eng::Point(905, 580));

    // Facing right the head stands 70 right of the body (built 60 left of it): after the first
    // jump (-150, -180), its 0.8 s sway, the flip and the 300 jump, four sway periods on.
    runUntil(kVerse2 + 0.8 + 6.4 + 1.6 + 3.2);
    eng::Sprite* body = at(Song::ClassLambBody);
    eng::Sprite* head = at(Song::ClassLambHead);
    EXPECT_TRUE(body->isFlipX() && head->isFlipX());
    EXPECT_NEAR(body->positionX(), 511 - 150 + 300, 1);
    EXPECT_NEAR(body->positionY(), 383 - 180, 1);
    EXPECT_NEAR(head->positionX(), 451 - 150 + 130 + 300, 1);
    EXPECT_NEAR(head->positionX() - body->positionX(), 70, 1);
    // Mary hops on the beat and TobiLum between the beats in the second half.
    runUntil(kVerse2 + 12.8 + 0.2);
    EXPECT_GT(at(Song::ClassMaryBody)->positionY(), 188 + 10);
    EXPECT_FLOAT_EQ(at(Song::TobiBody)->positionY(), 186);
    runUntil(kVerse2 + 12.8 + 0.6);
    EXPECT_FLOAT_EQ(at(Song::ClassMaryBody)->positionY(), 188);
    EXPECT_GT(at(Song::TobiBody)->positionY(), 186 + 10);

    runUntil(kVerse3);
    EXPECT_FALSE(body->isFlipX() || head->isFlipX());
    EXPECT_NEAR(body->positionX(), 511, 1e-3);
    EXPECT_NEAR(body->positionY(), 383, 1e-3);
    EXPECT_NEAR(head->positionX(), 451, 1e-3);
    EXPECT_NEAR(head->positionY(), 411, 1e-3);
}

TEST_F(Song6, Song6TeachersClassroomWalkInAndRain) {
    open();
    runUntil(kVerse3 + dt);
    // Pivots moved without moving the pictures.
    eng::Sprite* eraser = at(Song::Eraser);
    EXPECT_EQ(eraser->anchorPoint(), eng::Point(0.5f, 2));
    EXPECT_FLOAT_EQ(eraser->positionY(), 352 + 1.5f * eraser->contentSize().height);
    EXPECT_EQ(at(Song::DeskBook3)->anchorPoint(), eng::Point(0.5f, 0));
    // Books stretch one after another and sink back in reverse order (book 4 from 1.8 s).
    runUntil(kVerse3 + 1.7);
    EXPECT_FLOAT_EQ(at(Song::DeskBook4)->scaleY(), 1.5f);
    EXPECT_FLOAT_EQ(at(Song::DeskBook1)->scaleY(), 1.5f);
    runUntil(kVerse3 + 2.25);
    EXPECT_FLOAT_EQ(at(Song::DeskBook4)->scaleY(), 1);
    EXPECT_FLOAT_EQ(at(Song::DeskBook1)->scaleY(), 1.5f);

    runUntil(kVerse3 + 3.6);
    EXPECT_NEAR(at(Song::WalkMaryBody)->positionX(), 629, 1e-3);
    EXPECT_NEAR(at(Song::WalkMaryBody)->positionY(), 196, 1e-3);
    EXPECT_NEAR(at(Song::WalkMaryShadow)->positionX(), 577, 1e-3);
    EXPECT_GT(at(Song::WalkLambBody)->positionX(), 860 + 1);  // 1.8 s behind
    runUntil(kVerse3 + 4.8);
    EXPECT_NEAR(at(Song::WalkLambBody)->positionX(), 860, 1e-3);
    EXPECT_NEAR(at(Song::WalkLambShadow)->positionX(), 864, 1e-3);

    runUntil(kVerse3 + 12.8 - 0.05);
    EXPECT_TRUE(crystals(song).empty());
    runUntil(kVerse3 + 12.8 + dt);
    auto rain = crystals(song);
    ASSERT_EQ(rain.size(), 1u);
    eng::RefPtr<eng::ParticleSystem> kept = rain[0];
    EXPECT_EQ(kept->totalParticles(), 500);
    EXPECT_EQ(kept->position(), eng::Point(512, 800));
    EXPECT_FLOAT_EQ(kept->duration(), 9);
    EXPECT_FLOAT_EQ(kept->speed(), 140);
    // In front of the background and shapes, behind the teacher and the lyric line.
    EXPECT_GT(indexOf(song, kept.get()), indexOf(song, at(Song::TriangleShape)));
    EXPECT_LT(indexOf(song, kept.get()), indexOf(song, at(Song::TeacherHand)));
    EXPECT_LT(indexOf(song, kept.get()), indexOf(song, song->verseLine(3, 4).plain));
    runUntil(kVerse3 + 21.7);
    EXPECT_TRUE(kept->isActive());
    runUntil(kVerse3 + 21.9);  // emission ends 9 s on, before the coda
    EXPECT_FALSE(kept->isActive());
}

// Built though nothing calls them: sway, then eight side hops, each back where it started.
TEST_F(Song6, Song6UnusedPictureThreeDancesSwayThenHopEightTimes) {
    open();
    runUntil(kVerse3 + 6);  // Mary and the lamb have walked in and stand still
    struct Dance {
        std::function<void(eng::Node*)> member;
        Song::Cast who;
        float first;  // sign of the first step
    };
    Song* layer = song;
    // clang-format off
    const Dance dances[] = {
        {[layer](eng::Node* n) { layer->AnimasiMarry_frame3(n); }, Song::WalkMaryBody, -1},
        {[layer](eng::Node* n) { layer->AnimasiLamb_frame3(n); }, Song::WalkLambBody, -1},
        {[layer](eng::Node* n) { layer->AnimasiGuru_frame3(n); }, Song::TeacherBody, 1},
    };
    // clang-format on
    const double frame = dt;
    auto frames = [frame](double seconds) { return int(seconds / frame + 0.5); };
    for (const Dance& d : dances) {
        SCOPED_TRACE(d.who);
        eng::Sprite* s = at(d.who);
        const eng::Point from = s->position();
        d.member(s);
        step(1, dt);  // the frame it starts on
        step(frames(0.2), dt);  // half of the first step
        EXPECT_GT((s->positionX() - from.x) * d.first, 1);
        EXPECT_FLOAT_EQ(s->positionY(), from.y);
        step(frames(6.4 - 0.2), dt);
        EXPECT_NEAR(s->positionX(), from.x, 1e-3);
        int hops = 0;
        bool up = false;
        for (int i = 0; i < frames(3.2); ++i) {
            step(1, dt);
            const bool high = s->positionY() > from.y + 5;
            if (high && !up) ++hops;
            up = high;
        }
        EXPECT_EQ(hops, 8);
        EXPECT_NEAR(s->positionX(), from.x, 1e-3);
        EXPECT_NEAR(s->positionY(), from.y, 1e-3);
    }
}

// vfinish stops the clouds where they are; the rest of the coda ends in place; Replay starts
// a fresh layer from the build state.
TEST_F(Song6, Song6EndScreenStopsTheCloudsAndReplayStartsAfresh) {
    open();
    runUntil(kEnd + 1.3);
    const eng::Point cloud = at(Song::CloudA2)->position();
    for (int c = Song::CloudA1; c <= Song::CloudB3; ++c) {
        EXPECT_EQ(at(Song::Cast(c))->numberOfRunningActions(), 0) << c;
        EXPECT_TRUE(at(Song::Cast(c))->isVisible()) << c;
    }
    EXPECT_EQ(at(Song::MaryBody)->position(), eng::Point(301, 313));
    runUntil(kEnd + 3);
    EXPECT_EQ(at(Song::CloudA2)->position(), cloud);
    EXPECT_EQ(at(Song::Letter1)->zOrder(), 1);
    EXPECT_EQ(at(Song::Flower2Head)->zOrder(), 1);

    Mark m = mark();
    tap(512, 275);
    runUntil(songTime() + 0.5 + dt);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "Lagu6MarryHadALittleLamb");
    EXPECT_EQ(host.count("showCloseAds", m.hostCalls), 1);
    runUntil(songTime() + 0.35 + dt);
    Song* again = layer<Song>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, song);
    song = again;
    EXPECT_EQ(at(Song::CloudA2)->position(), eng::Point(463, 576));
    EXPECT_EQ(at(Song::WalkMaryBody)->position(), eng::Point(1229, 196));
    EXPECT_EQ(at(Song::ClassLambHead)->position(), eng::Point(451, 411));
    EXPECT_EQ(at(Song::Letter1)->zOrder(), 0);
    EXPECT_EQ(opacity(Song::MaryFarmShadow), 255);
    EXPECT_EQ(opacity(Song::TeacherBackground), 0);
}

// Home during Mary's walk goes straight back to the menu with the theme; a tap just beside the
// button does nothing.
TEST_F(Song6, Song6HomeDuringTheWalkReturnsToTheMenu) {
    open();
    runUntil(kVerse1 + 16);
    const float half = song->getButtonHome()->contentSize().width / 2;
    tap(65 + half + 2, 705);
    runUntil(songTime() + 0.6);
    EXPECT_EQ(song->getExitCode(), 0);
    EXPECT_TRUE(replacements.empty());
    tap(65 + half - 2, 705);
    EXPECT_EQ(song->getExitCode(), 1);
    runUntil(songTime() + 0.5 + dt);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
}

}  // namespace
