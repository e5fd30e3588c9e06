// Song 7 on the simulated clock: its cast and first state, its timeline and sounds, the lyric
// lines of pictures 1 and 2, the cross-fades, the running dog, the question mark, the garden, the
// particle bursts, the end screen and the members no frame calls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/base/ref.hpp"
#include "songs/lagu7_oh_where_oh_where_has_my_little_dog_gone.hpp"
#include "songs/tests/song_test.hpp"

namespace {

using Song = Lagu7OhWhereOhWhereHasMyLittleDogGone;

const std::string kFolder = "gfx/Lagu7OhWhereOhWhereHasMyLittleDogGone/";

// When each verse frame runs: picture 1 and picture 2.
constexpr double kPicture1Verses[] = {21.5, 49.1, 67.3};
constexpr double kPicture2Verses[] = {30.3, 57.9, 76.1};

std::vector<eng::ParticleSystem*> crystals(Song* song) {
    auto all = childrenOf<eng::ParticleSystem>(song);
    std::erase_if(all, [](eng::ParticleSystem* p) { return !p->texture() || p->texture()->path() != "gfx/crystal.png"; });
    return all;
}

TEST_F(SongTest, Song7BuildsItsThreePicturesInOrderWithPicture3Showing) {
    Song* song = start<Song>();
    std::vector<std::string> want;
    auto cast = [&](std::initializer_list<std::string> pictures) {
        for (const std::string& p : pictures) want.push_back("0 " + kFolder + p);
    };
    auto flower = [&](const char* head) {
        cast({"Scene1BungaTangkai.png", "Scene1BungaDaun1.png", "Scene1BungaDaun2.png", head});
    };
    cast({"Scene1Background1.png", "Scene1Background1.png", "Scene1Background2.png", "Scene1TobiLumBayangan.png",
          "Scene1Kincir.png", "Scene1Langit.png", "Scene1MatahariKepala2.png", "Scene1MatahariPutar.png"});
    flower("Scene1BungaKepala.png");
    flower("Scene1BungaKepala2.png");
    cast({"AnimasiDog.png", "Scene1DogEkor.png", "Scene2Background1.png", "Scene2Background2.png"});
    for (int i = 1; i <= 5; ++i) cast({"Scene2Pohon" + std::to_string(i) + ".png"});
    cast({"Scene2Background3.png", "Scene2Langit.png", "Scene2Asap.png", "Scene2Layangan.png", "Scene2Rumah.png",
          "Scene2AnimasiKupu.png"});
    flower("Scene1BungaKepala.png");
    flower("Scene1BungaKepala.png");
    cast({"Scene2Kumbang1.png", "Scene3Background.png", "Scene3Langit.png", "Scene3DogBayangan.png",
          "Scene3TobiLumBayangan.png"});
    for (int i = 0; i < 8; ++i) cast({"Scene1Awan.png"});
    cast({"Scene1TobiLumTanganKanan.png", "Scene1TobiLumTanganKiri.png", "Scene1DogBadan.png", "Scene1DogKepala.png",
          "Scene1TobiLumBadan.png", "Scene1TobiLumKepala.png", "Scene1Tanya.png", "Scene2Ekor.png",
          "Scene2DogBayangan.png", "Scene2DogKakiBelakangKanan.png", "Scene2DogKakiDepanKanan.png",
          "Scene2DogBadan.png", "Scene2DogKepala.png", "Scene2DogKakiBelakangKiri.png", "Scene2DogKakiDepanKiri.png",
          "Scene2DogLidah.png", "Scene2DogMulut.png", "Scene2DogTelingaKanan.png", "Scene2DogTelingaKiri.png",
          "Scene3DogEkor.png", "Scene3DogBadan.png", "Scene3DogKepala.png", "Scene3MatahariKepala.png",
          "Scene3MatahariPutar.png", "Scene3TobiLumTanganKanan2.png", "Scene3TobiLumTanganKiri.png",
          "Scene3TobiLumBadan.png", "Scene3TobiLumKepala.png", "Scene3TobiLumTanganKanan1.png", "Scene3Kincir.png",
          "Scene3Pohon1.png", "Scene3Pohon2.png"});
    flower("Scene1BungaKepala.png");
    want.push_back("0 bar gfx/TextLagu7.png");  // the title, added by the timeline's first step
    want.push_back("0 particles gfx/PartikelTitle.png");
    want.push_back("2 gfx/SceneResult/Glow1.png");
    want.push_back("2 gfx/SceneResult/Glow2.png");
    const char* lines[] = {"Scene1LirikA", "Scene1LirikB", "Scene1LirikC", "Scene2LirikA", "Scene2LirikB", "Scene2LirikC"};
    for (const char* line : lines)
        for (const char* n : {"1.png", "2.png"}) want.push_back("2 " + kFolder + line + n);
    for (const char* line : lines) want.push_back("2 bar " + kFolder + line + "2.png");
    for (const char* s : {"3 gfx/PanelSetting.png", "3 gfx/Title.png", "4 menu", "10 particles gfx/Star.png"})
        want.push_back(s);
    EXPECT_EQ(drawOrder(song), want);

    // Anchors are set after the positions: the listed position is the anchor's.
    struct Placed {
        Song::Cast c;
        eng::Point at, anchor;
        float scale = 1;
    };
    for (const Placed& p : {Placed{Song::Flower2LeftLeaf, {952, 36}, {1, 0}}, Placed{Song::Flower3RightLeaf, {164, 168}, {0, 0}},
                            Placed{Song::Tree5, {1008, 216}, {0.5f, 0}}, Placed{Song::Kite, {150, 388}, {1, 0}},
                            Placed{Song::BoyRightHand, {467, 342}, {1, 1}}, Placed{Song::DogRightEar, {344, 486}, {1, 0}},
                            Placed{Song::Pic3BoyHead, {397, 395}, {0.5f, 0}}, Placed{Song::CloudB1, {-512, 650}, {0.5f, 0.5f}, 0.8f},
                            Placed{Song::CloudB2, {-942, 485}, {0.5f, 0.5f}, 1}, Placed{Song::CloudA4, {942, 555}, {0.5f, 0.5f}, 0.8f}}) {
        SCOPED_TRACE(p.c);
        EXPECT_EQ(song->castMember(p.c)->position(), p.at);
        EXPECT_EQ(song->castMember(p.c)->anchorPoint(), p.anchor);
        EXPECT_FLOAT_EQ(song->castMember(p.c)->scale(), p.scale);
    }

    // The sheets are cut into their first cells; the dog waits off screen right, turned 21 degrees.
    eng::Sprite* dog = song->castMember(Song::RunningDog);
    EXPECT_EQ(dog->textureRect(), eng::Rect(0, 0, 150, 110));
    EXPECT_EQ(dog->position(), eng::Point(1150, 113));
    EXPECT_FLOAT_EQ(dog->rotation(), 21);
    EXPECT_EQ(song->castMember(Song::Butterfly)->textureRect(), eng::Rect(0, 0, 77, 77));
    EXPECT_EQ(song->castMember(Song::Butterfly)->contentSize(), eng::Size(77, 77));

    // statAwal: pictures 1 and 2, the question mark, the smoke and the lyrics wait at opacity 0;
    // picture 3, the base, the clouds and the dog show.
    for (Song::Cast c : {Song::Pic1Background, Song::Pic1SunRays, Song::Flower2Head, Song::BoyHead, Song::Question,
                         Song::Butterfly, Song::Beetle, Song::Tree1, Song::DogLeftEar, Song::Flower4Head, Song::Smoke})
        EXPECT_EQ(song->castMember(c)->opacity(), 0) << c;
    for (Song::Cast c : {Song::Base, Song::CloudB4, Song::RunningDog, Song::Pic3Background, Song::Pic3BoyHead,
                         Song::Flower5Head, Song::Pic3Tree2})
        EXPECT_EQ(song->castMember(c)->opacity(), 255) << c;
    for (int i = 0; i < 3; ++i)
        for (const LyricLine* l : {&song->picture1Line(i), &song->picture2Line(i)}) {
            EXPECT_EQ(l->plain->opacity(), 0);
            EXPECT_EQ(l->highlight->opacity(), 0);
            EXPECT_EQ(l->highlight->position(), eng::Point(0, -200));
        }
}

class Song7Timeline : public SongTest, public ::testing::WithParamInterface<double> {};

TEST_P(Song7Timeline, EachFrameRunsWithinOneFrameOfItsTimeWithTheSongsSounds) {
    eng::LogCapture log;
    Mark m = mark();
    Song* song = start<Song>(GetParam());
    struct Step {
        const char* frame;
        double at;
        std::function<bool()> ran;
    };
    auto picture = [&](Song::Cast c, const char* p) { return song->castMember(c)->picturePath() == kFolder + p; };
    // clang-format off
    const std::vector<Step> steps = {
        // the title is a seventh bar display, over the six lyric bars
        {"PartikelOpening", 0, [&] { return childrenOf<eng::ProgressBar>(song).size() == 7; }},
        {"frameIntro", 3, [&] { return sound.musicName() == "sfx/song7_tupit_littledoggone.mp3"; }},
        {"frame1", 21.5, [&] { return song->picture1Line(0).plain->opacity() == 255; }},
        {"frame2", 30.3, [&] { return song->picture2Line(0).plain->opacity() == 255; }},
        // the windmill has been still since its turn and its fade-out ended at 21.7
        {"frameTengah", 39.7,
         [&] { return songTime() > 22 && song->castMember(Song::Pic3Windmill)->numberOfRunningActions() > 0; }},
        {"frame1_add1", 49.1, [&] { return picture(Song::Pic1SunFace, "Scene1MatahariKepala1.png"); }},
        {"frame2_add1", 57.9, [&] { return picture(Song::Beetle, "Scene2Kumbang2.png"); }},
        {"frame1_add2", 67.3, [&] { return picture(Song::Pic1SunFace, "Scene1MatahariKepala.png"); }},
        {"frame2_add2", 76.1, [&] { return picture(Song::Beetle, "Scene2Kumbang3.png"); }},
        {"frameEnd", 85.6, [&] { return picture(Song::Pic3Background, "BackgroundEnd.png"); }},
        {"vfinish", 91.9, [&] { return song->getTitleResult()->positionY() > 500; }},
    };
    // clang-format on
    std::vector<double> seen(steps.size(), -1);
    for (; songTime() < 93; step(1, dt))
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (seen[i] < 0 && steps[i].ran()) seen[i] = songTime();
    // On the frame that reaches its time, or at most one frame later.
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(seen[i], steps[i].at + dt / 2, dt / 2 + 1e-6) << steps[i].frame;
    // The title sound at once, the music once at 3 s, no other sound until the end screen stops it.
    EXPECT_EQ(effectsPlayedSince(m), std::vector<std::string>{"sfx/title_lagu7.mp3"});
    std::vector<std::string> music;
    for (const std::string& s : soundsSince(m))
        if (s.rfind("music", 0) == 0) music.push_back(s);
    EXPECT_EQ(music, (std::vector<std::string>{"music play sfx/song7_tupit_littledoggone.mp3", "music stop"}));
    EXPECT_FALSE(log.contains("timeline of"));
    EXPECT_FALSE(log.contains("null"));  // no frame runs a null action
}

// Positions, angles, opacities and bar percentages at times on the 1/30 s grid, worked out by
// hand from the scene's figures; the same at 60 and at 30 frames a second.
TEST_P(Song7Timeline, ProbesLandOnTheirHandWorkedValues) {
    Song* song = start<Song>(GetParam());
    struct Probe {
        double t;
        const char* what;
        std::function<float()> got;
        float want;
        float tolerance = 0.01f;
    };
    auto x = [&](Song::Cast c) { return [=] { return song->castMember(c)->positionX(); }; };
    auto y = [&](Song::Cast c) { return [=] { return song->castMember(c)->positionY(); }; };
    auto opacity = [&](Song::Cast c) { return [=] { return float(song->castMember(c)->opacity()); }; };
    auto percent = [](const LyricLine& l) { return [&l] { return l.bar->percentage(); }; };
    // clang-format off
    const std::vector<Probe> probes = {
        {5.2, "sun glides left", x(Song::Pic3SunFace), 669},  // 844 - 350 * 2.2 / 4.4
        {12.3, "windmill turns", [&] { return song->castMember(Song::Pic3Windmill)->rotation(); },
         723.8919f},  // 1440 * 9.3 / 18.5
        {21.6, "picture 1 half in", opacity(Song::Pic1Background), 128, 1},  // 255 * 0.1 / 0.2
        {21.6, "picture 3 half out", opacity(Song::Pic3Background), 128, 1},
        {21.6, "base never fades", opacity(Song::Base), 255, 0},
        {22.2, "line 1A sweeps", percent(song->picture1Line(0)), 41.176f},   // 100 * 0.7 / 1.7
        {23.7, "dog leaps left", x(Song::RunningDog), 784.174f},              // 1150 - 1450 * 2.2 / 8.72
        {23.7, "dog leaps up", y(Song::RunningDog), 234.104f},                // 93 + 187 * 4f(1 - f), f = 2.2 / 8.72
        {23.7, "dog tilts", [&] { return song->castMember(Song::RunningDog)->rotation(); },
         10.5593f},                                                           // 21 - 42 * 2.2 / 8.85
        {25.2, "question pops", [&] { return song->castMember(Song::Question)->scale(); }, 1.2f},  // 1 + 0.3 * 0.1 / 0.15
        {27.0, "picture 1 sun strolls", x(Song::Pic1SunFace), 280.389f},      // 204 + 150 * 1.1 / 2.16
        {30.5, "smoke fades in", opacity(Song::Smoke), 189, 1},               // 255 * 0.2 / 0.27
        {30.5, "smoke rises", y(Song::Smoke), 424.815f},                      // 410 + 40 * 0.2 / 0.54
        {30.6, "dog nods", y(Song::DogHead), 418.444f},                       // 424 - 10 * 0.3 / 0.54
        {30.6, "trees keep still", y(Song::Tree1), 209},
        {30.9, "butterfly rises", y(Song::Butterfly), 168.333f},              // 85 + 150 * 0.6 / 1.08
        {31.5, "butterfly comes down", y(Song::Butterfly), 218.333f},         // 235 - 150 * 0.12 / 1.08
        {35.0, "picture 2 shows", opacity(Song::Pic2Background), 255, 0},
        {35.0, "picture 1 gone", opacity(Song::Pic1Background), 0, 0},
        {41.7, "interlude sun", x(Song::Pic3SunFace), 675.579f},              // 844 - 400 * 2 / 4.75
        {45.0, "picture 3 back", opacity(Song::Pic3Background), 255, 0},
        {45.0, "picture 2 gone", opacity(Song::Pic2Background), 0, 0},
        {52.1, "line 1B sweeps again", percent(song->picture1Line(1)), 50},   // 100 * 1.1 / 2.2
        {58.2, "tree 1 hops", y(Song::Tree1), 258.383f},                      // 209 + 50 * 4f(1 - f), f = 0.3 / 0.54
        {58.2, "tree 2 waits", y(Song::Tree2), 224},
        {82.2, "line 2C sweeps", percent(song->picture2Line(2)), 34.286f},    // 100 * 1.2 / 3.5
        {85.8, "sun pulses", [&] { return song->castMember(Song::Pic3SunFace)->scale(); },
         1.05263f},                                                           // 1 + 0.1 * 0.2 / 0.38
        {92.1, "shadow fades on", opacity(Song::Pic3DogShadow), 41, 1},       // 255 * (1 - 0.42 / 0.5)
    };
    // clang-format on
    for (const Probe& p : probes) {
        runUntil(p.t);
        EXPECT_NEAR(p.got(), p.want, p.tolerance) << p.what << " at " << p.t;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Song7Timeline, ::testing::Values(1.0 / 60, 1.0 / 30));

// Each line shows once in each of its picture's verses, at its own offset, and the two sets never
// show together.
TEST_F(SongTest, Song7LyricLinesShowInTheirPicturesVerses) {
    Song* song = start<Song>();
    struct Line {
        const LyricLine* line;
        const double* verses;
        double s, hold;
        std::vector<std::pair<double, double>> shown{};
    };
    // clang-format off
    std::vector<Line> lines = {
        {&song->picture1Line(0), kPicture1Verses, 0, 1.7}, {&song->picture1Line(1), kPicture1Verses, 1.9, 2.3},
        {&song->picture1Line(2), kPicture1Verses, 4.4, 3.9}, {&song->picture2Line(0), kPicture2Verses, 0, 2.2},
        {&song->picture2Line(1), kPicture2Verses, 2.4, 2.3}, {&song->picture2Line(2), kPicture2Verses, 4.9, 3.9},
    };
    // clang-format on
    while (songTime() < 92) {
        int showing = 0;
        for (Line& l : lines) {
            bool on = l.line->plain->opacity() > 0;
            showing += on;
            if (!on) continue;
            if (l.shown.empty() || l.shown.back().second < songTime() - 1.5 * dt) l.shown.push_back({songTime(), 0});
            l.shown.back().second = songTime();
        }
        ASSERT_LE(showing, 1) << "at " << songTime();
        step();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        ASSERT_EQ(l.shown.size(), 3u) << "line " << i;
        for (int v = 0; v < 3; ++v) {
            SCOPED_TRACE(testing::Message() << "line " << i << " verse " << v);
            EXPECT_NEAR(l.shown[v].first, l.verses[v] + l.s, dt / 2 + 1e-6);
            EXPECT_NEAR(l.shown[v].second, l.verses[v] + l.s + l.hold + 0.2, dt + 1e-6);  // fade-out 0.2
        }
    }
}

TEST_F(SongTest, Song7RunningDogRunsFromTheBuildAndLeapsInEachPicture1Verse) {
    Song* song = start<Song>();
    eng::Sprite* dog = song->castMember(Song::RunningDog);
    // Its four poses, 0.15 s each, while it still waits off screen.
    struct Pose {
        double t;
        eng::Rect cell;
    };
    for (const Pose& p : {Pose{0.1, {0, 0, 150, 110}}, Pose{0.2, {150, 0, 150, 110}}, Pose{0.35, {0, 110, 150, 110}},
                          Pose{0.5, {150, 110, 150, 110}}, Pose{0.65, {0, 0, 150, 110}}}) {
        runUntil(p.t);
        EXPECT_EQ(dog->textureRect(), p.cell) << "at " << p.t;
    }
    EXPECT_EQ(dog->position(), eng::Point(1150, 113));
    for (double verse : kPicture1Verses) {
        runUntil(verse);
        // Put back 20 points below where it waited at first, turned 21 degrees again.
        EXPECT_EQ(dog->position(), eng::Point(1150, 93)) << verse;
        EXPECT_FLOAT_EQ(dog->rotation(), 21);
        runUntil(verse + 8.72);
        EXPECT_NEAR(dog->positionX(), -300, 0.01);
        EXPECT_NEAR(dog->positionY(), 93, 0.01);
        EXPECT_GT(dog->rotation(), -21);  // the tilt runs 0.13 s longer than the leap
        runUntil(verse + 8.85);
        EXPECT_NEAR(dog->rotation(), -21, 0.01);
    }
    EXPECT_GT(dog->numberOfRunningActions(), 0);  // the run animation goes on
}

TEST_F(SongTest, Song7QuestionMarkPopsTwiceAVerseAndItsLastFadeRunsIntoTheNextFrame) {
    Song* song = start<Song>();
    eng::Sprite* q = song->castMember(Song::Question);
    runUntil(21.5 + 3.55);
    EXPECT_EQ(q->opacity(), 0);
    runUntil(21.5 + 3.6 + 0.5);
    EXPECT_EQ(q->opacity(), 255);
    EXPECT_FLOAT_EQ(q->scale(), 1);
    runUntil(21.5 + 8.1);  // second pop, 240 to the right
    EXPECT_EQ(q->position(), eng::Point(607, 549));
    EXPECT_EQ(q->opacity(), 255);
    // frame2 starts at 30.3; the fade ends 0.02 s later.
    runUntil(30.3);
    EXPECT_GT(q->opacity(), 0);
    runUntil(30.35);
    EXPECT_EQ(q->opacity(), 0);
    EXPECT_EQ(q->position(), eng::Point(607, 549));  // nothing in picture 2 touches it
    runUntil(49.1);  // the next picture-1 verse puts it back at once
    EXPECT_EQ(q->position(), eng::Point(367, 549));
}

TEST_F(SongTest, Song7Picture1DogNeverShowsThoughItTakesPartInTheFades) {
    Song* song = start<Song>();
    for (double t : {1.0, 26.0, 55.0, 70.0, 92.0}) {
        runUntil(t);
        for (Song::Cast c : {Song::Pic1DogTail, Song::Pic1DogBody, Song::Pic1DogHead})
            EXPECT_FALSE(song->castMember(c)->isVisible()) << c << " at " << t;
        if (t == 26.0) {
            EXPECT_EQ(song->castMember(Song::Pic1DogBody)->opacity(), 255);  // faded in with picture 1
        }
    }
}

TEST_F(SongTest, Song7PicturesChangeFromVerseToVerse) {
    Song* song = start<Song>();
    struct Expect {
        double t;
        Song::Cast c;
        const char* picture;
        int z = 0;
    };
    // clang-format off
    const Expect table[] = {
        {49.0, Song::Pic1SunFace, "Scene1MatahariKepala2.png"},
        {49.0, Song::Flower1Head, "Scene1BungaKepala.png"},
        {49.2, Song::Pic1SunFace, "Scene1MatahariKepala1.png"},
        {49.2, Song::Flower2Head, "Scene2BungaKepala1.png"},
        {57.8, Song::Flower3Head, "Scene1BungaKepala.png"},
        {58.0, Song::Flower3Head, "Scene2BungaKepala2.png"},
        {58.0, Song::Butterfly, "Scene2AnimasiKupu3.png"},
        {67.2, Song::Flower1Head, "Scene2BungaKepala1.png"},
        {67.4, Song::Flower1Head, "Scene2BungaKepala2.png", 1},
        {67.4, Song::Flower2Head, "Scene2BungaKepala2.png", 1},
        {67.4, Song::Flower3Head, "Scene2BungaKepala2.png"},
        {76.2, Song::Flower4Head, "Scene2BungaKepala1.png", 1},
        {76.2, Song::Butterfly, "Scene2AnimasiKupu2.png"},
        {76.2, Song::Beetle, "Scene2Kumbang3.png"},
        {85.5, Song::Flower5Head, "Scene1BungaKepala.png"},
        {85.7, Song::Flower5Head, "Scene1BungaKepala2.png"},
        {85.7, Song::Pic3Background, "BackgroundEnd.png"},
    };
    // clang-format on
    // Picture 1's windmill turns one way in the first verse and back the other way after.
    runUntil(21.5 + 8.72);
    EXPECT_NEAR(song->castMember(Song::Pic1Windmill)->rotation(), 1080, 0.01);
    runUntil(49.0);
    for (const Expect& e : table) {
        runUntil(e.t);
        EXPECT_EQ(song->castMember(e.c)->picturePath(), kFolder + e.picture) << e.c << " at " << e.t;
        EXPECT_EQ(song->castMember(e.c)->zOrder(), e.z) << e.c << " at " << e.t;
    }
    EXPECT_NEAR(song->castMember(Song::Pic1Windmill)->rotation(), -1080, 0.01);  // 1080 - 1080 - 1080
}

// The butterfly's flutter outlasts its verse by 3.56 s and ends upright where it began; its
// wings come from the sheet getAnimate names, and nothing for an index it does not know.
TEST_F(SongTest, Song7ButterflyFlutterOutlastsTheVerseAndGetAnimateKnowsThreeSheets) {
    Song* song = start<Song>();
    eng::Sprite* b = song->castMember(Song::Butterfly);
    runUntil(30.3 + 0.2);
    EXPECT_EQ(b->textureRect(), eng::Rect(0, 0, 77, 77));
    runUntil(30.3 + 0.4);  // the second wing frame from 0.27 s on
    EXPECT_EQ(b->textureRect(), eng::Rect(77, 77, 77, 77));
    runUntil(39.7 + 0.5);  // into the interlude: picture 2 has faded out, the flutter goes on
    EXPECT_EQ(b->opacity(), 0);
    EXPECT_NE(b->position(), eng::Point(950, 85));
    runUntil(30.3 + 12.96 + dt);
    EXPECT_NEAR(b->positionY(), 85, 0.01);
    EXPECT_FALSE(b->isFlipY());

    for (int bad : {-1, 3, 99}) EXPECT_EQ(song->getAnimate(bad), nullptr) << bad;
    const char* sheets[] = {"Scene2AnimasiKupu.png", "Scene2AnimasiKupu3.png", "Scene2AnimasiKupu2.png"};
    for (int i = 0; i < 3; ++i) {
        eng::RefPtr<eng::Sprite> probe = eng::Sprite::create("gfx/Star.png");
        song->addChild(probe.get());
        eng::FiniteAction* wings = song->getAnimate(i);
        ASSERT_NE(wings, nullptr);
        EXPECT_NEAR(wings->duration(), 0.54, 1e-9);
        probe->runAction(wings);
        step();
        EXPECT_EQ(probe->picturePath(), kFolder + sheets[i]);
        EXPECT_EQ(probe->textureRect(), eng::Rect(0, 0, 77, 77));
        probe->removeFromParent();
    }
}

TEST_F(SongTest, Song7SmokeJumpsBackToTheChimneyOnlyWhileTransparent) {
    Song* song = start<Song>();
    eng::Sprite* smoke = song->castMember(Song::Smoke);
    runUntil(30.3);
    int jumps = 0;
    float lastY = smoke->positionY();
    while (songTime() < 30.3 + 9.72 + 0.1) {
        step();
        if (smoke->positionY() < lastY) {
            ++jumps;
            // back at the chimney, and already up to one frame into the next puff's rise
            EXPECT_EQ(smoke->positionX(), 897);
            EXPECT_NEAR(smoke->positionY(), 410, 40 * dt / 0.54 + 1e-3) << "at " << songTime();
            EXPECT_LE(smoke->opacity(), 16) << "at " << songTime();  // one 1/60 s step into a 0.27 s fade-in
        }
        lastY = smoke->positionY();
    }
    EXPECT_EQ(jumps, 9);
    EXPECT_EQ(smoke->opacity(), 0);
}

TEST_F(SongTest, Song7CrystalBurstsAtTheFlowerHeadsAndFromAboveTheTopEdge) {
    Song* song = start<Song>();
    std::set<eng::ParticleSystem*> seen;
    std::vector<eng::RefPtr<eng::ParticleSystem>> kept;  // no address is reused while counting
    auto newSince = [&] {
        std::vector<eng::ParticleSystem*> out;
        for (auto* p : crystals(song))
            if (seen.insert(p).second) {
                kept.emplace_back(p);
                out.push_back(p);
            }
        return out;
    };
    runUntil(57.8);
    EXPECT_TRUE(newSince().empty());
    runUntil(57.9);  // frame2_add1: six falling in, 150 apart
    auto rain = newSince();
    ASSERT_EQ(rain.size(), 6u);
    for (std::size_t i = 0; i < rain.size(); ++i) {
        EXPECT_EQ(rain[i]->position(), eng::Point(150.0f * (i + 1), 800));
        EXPECT_EQ(rain[i]->totalParticles(), 50);
        EXPECT_EQ(rain[i]->zOrder(), 0);
    }
    runUntil(67.3);  // frame1_add2: one at each picture-1 flower head
    auto heads = newSince();
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0]->position(), eng::Point(101, 147));
    EXPECT_EQ(heads[1]->position(), eng::Point(956, 88));
    runUntil(76.1);  // frame2_add2: picture 2's heads, then a heavier rain
    auto last = newSince();
    ASSERT_EQ(last.size(), 8u);
    EXPECT_EQ(last[0]->position(), eng::Point(171, 227));
    EXPECT_EQ(last[1]->position(), eng::Point(821, 217));
    for (std::size_t i = 2; i < 8; ++i) EXPECT_EQ(last[i]->totalParticles(), 120);
    EXPECT_TRUE(rain[0]->parent() == nullptr);  // 8 s and their last particles are over
    runUntil(91.8);
    EXPECT_TRUE(crystals(song).empty());
}

TEST_F(SongTest, Song7EndScreenStopsTheCloudsWhereTheyAreAndReplayStartsAfresh) {
    Song* song = start<Song>();
    runUntil(91.9);
    std::vector<eng::Point> clouds;
    for (int c = Song::CloudA1; c <= Song::CloudB4; ++c) clouds.push_back(song->castMember(Song::Cast(c))->position());
    runUntil(93.5);
    for (int c = Song::CloudA1; c <= Song::CloudB4; ++c) {
        EXPECT_EQ(song->castMember(Song::Cast(c))->position(), clouds[c - Song::CloudA1]) << c;
        EXPECT_EQ(song->castMember(Song::Cast(c))->numberOfRunningActions(), 0) << c;
    }
    EXPECT_EQ(song->castMember(Song::Pic3BoyShadow)->opacity(), 0);  // its fade ended 0.28 s in
    EXPECT_TRUE(song->getButtonReplay()->isEnabled());

    tap(512, 275);
    runUntil(songTime() + 0.5 + 0.35 + dt);
    Song* again = layer<Song>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, song);
    EXPECT_EQ(again->castMember(Song::RunningDog)->position(), eng::Point(1150, 113));
    EXPECT_EQ(again->castMember(Song::Pic3Background)->picturePath(), kFolder + "Scene3Background.png");
    EXPECT_EQ(again->castMember(Song::Flower1Head)->zOrder(), 0);
    EXPECT_EQ(again->castMember(Song::Pic3BoyShadow)->opacity(), 255);
}

TEST_F(SongTest, Song7NextOpensSongEight) {
    start<Song>();
    runUntil(91.9 + 1.3);
    tap(622, 275);
    runUntil(songTime() + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "Lagu8OldMacDonaldHadAFarm");
}

// The four members nothing calls: each moves the node it is given and brings it back.
TEST_F(SongTest, Song7UncalledDogAndCloudMovesDoWhatTheirNamesSay) {
    Song* song = start<Song>();
    struct Case {
        const char* name;
        void (Song::*member)(eng::Node*);
        double at;
        eng::Point offset;  // from the start, at `at`
        double length;
    };
    // clang-format off
    const Case cases[] = {
        {"AnimasiDog1, a diagonal sway", &Song::AnimasiDog1, 0.55, {10, 10}, 4.4},
        // 15 * 4f(1 - f), f = 0.25 / 0.55
        {"AnimasiDog2, one small jump", &Song::AnimasiDog2, 0.25, {0, 14.876f}, 0.55},
        {"AnimasiDogFrame2, a side sway", &Song::AnimasiDogFrame2, 0.5, {9.259f, 0}, 4.32},  // 10 * 0.5 / 0.54
        // down 5 in 0.27 s, then 0.23 s into the hop: 5f + 15 * 4f(1 - f) - 5, f = 0.23 / 0.54
        {"AnimasiAwanFrame2, a bobbing hop", &Song::AnimasiAwanFrame2, 0.5, {0, 11.800f}, 3.24},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RefPtr<eng::Sprite> node = eng::Sprite::create("gfx/Star.png");
        node->setPosition(300, 300);
        song->addChild(node.get());
        (song->*c.member)(node.get());
        double from = songTime() + dt;  // started outside a frame: it moves from the frame after next
        runUntil(from + c.at);
        EXPECT_NEAR(node->positionX(), 300 + c.offset.x, 0.01);
        EXPECT_NEAR(node->positionY(), 300 + c.offset.y, 0.01);
        runUntil(from + c.length);
        EXPECT_NEAR(node->positionX(), 300, 0.01);
        EXPECT_NEAR(node->positionY(), 300, 0.01);
        EXPECT_EQ(node->numberOfRunningActions(), 0);
        node->removeFromParent();
    }
}

}  // namespace
