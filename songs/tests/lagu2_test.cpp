// Song 2 on the simulated clock: its cast and first state, its timeline at two frame rates, the
// lyric lines of the three pictures, the cross-fades and put-backs between the passes, the
// chameleon, the squirrels, the twinkles of space, the particles, the end screen and Replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "songs/lagu2_twinkle_twinkle_little_star.hpp"
#include "songs/tests/song_test.hpp"

namespace {

using Song = Lagu2TwinkleTwinkleLittleStar;

const std::string kFolder = "gfx/Lagu2TwinkleTwinkleLittleStar/";
const std::string kSpark = kFolder + "Scene1BintangPartikel.png";

// The layer's particle systems showing the picture, at z (any z when z is absent).
std::vector<eng::ParticleSystem*> systems(Song* song, const std::string& picture, std::optional<int> z = {}) {
    std::vector<eng::ParticleSystem*> out;
    for (auto* p : childrenOf<eng::ParticleSystem>(song))
        if (p->texture() && p->texture()->path() == picture && (!z || p->zOrder() == *z)) out.push_back(p);
    return out;
}

bool shown(const LyricLine& line) { return line.plain->opacity() > 0 || line.bar->opacity() > 0; }

TEST_F(SongTest, Song2BuildsItsCastInOrder) {
    Song* song = start<Song>();
    std::vector<std::string> want;
    auto add = [&](int z, const std::string& what) { want.push_back(std::to_string(z) + " " + what); };
    auto cast = [&](int z, std::initializer_list<std::string> pictures) {
        for (const std::string& p : pictures) add(z, kFolder + p);
    };
    auto lyricLines = [&](int z, const std::string& set) {  // plain, parked highlight; A then B
        cast(z, {set + "LirikA1.png", set + "LirikA2.png", set + "LirikB1.png", set + "LirikB2.png"});
    };
    cast(0, {"Scene1Background.png", "Scene1WekkaTanganKanan.png", "Scene1WekkaTanganKiri.png",
             "Scene1WekkaKepala.png", "Scene1BintangGlow.png", "Scene1Bintang.png", "Scene1BintangPartikel.png"});
    for (int i = 0; i < 5; ++i) cast(0, {"Scene1Bunga.png"});
    cast(0, {"Scene1Bungklon.png", "Scene1Bungklon.png", "Scene1BurungEkor.png", "Scene1BurungBadan.png",
             "Scene1BurungSayap.png", "Scene1KunangKunang.png", "Scene1KunangKunangGlow.png",
             "Scene1KunangKunang.png", "Scene1KunangKunangGlow3.png"});
    lyricLines(0, "Scene1");
    cast(0, {"Scene2Background.png", "Scene2Langit1.png", "Scene2Langit2.png"});
    for (int i = 0; i < 3; ++i) cast(0, {"Scene2Awan.png"});
    for (int i = 0; i < 7; ++i) cast(0, {"Scene2Kelip.png"});
    cast(0, {"Scene2WekkaKakiKanan.png", "Scene2WekkaKakiKiri.png", "Scene2WekkaTanganKanan.png",
             "Scene2WekkaBadan.png", "Scene2WekkaTanganKiri.png", "Scene2WekkaKepala.png", "Scene2WekkaIdle.png",
             "Scene2BintangGlow.png", "Scene2Bintang.png", "Scene2Rumah.png", "Scene2LabaLaba.png"});
    for (int i = 0; i < 4; ++i) cast(0, {"Scene2Tupai.png"});
    add(0, "bar gfx/TextLagu2.png");  // the title, from the timeline's first step
    add(0, "particles gfx/PartikelTitle.png");
    cast(2, {"Scene2Pohon1.png", "Scene2Pohon2.png"});
    lyricLines(2, "Scene2");
    cast(2, {"Scene3Background.png", "Scene2Langit1.png", "Scene2Langit2.png"});
    for (int i = 0; i < 26; ++i) cast(2, {"Scene2Kelip.png"});
    cast(3, {"Scene3AwanBelakang1.png", "Scene3AwanBelakang2.png", "Scene3AwanTengah.png",
             "Scene3WekkaTanganKiri.png", "Scene3WekkaKakiKanan.png", "Scene3WekkaKakiKiri.png",
             "Scene3WekkaBadan.png", "Scene3BintangGlow.png", "Scene3Bintang.png", "Scene3WekkaKepala.png",
             "Scene3WekkaTanganKanan.png", "Scene3PlanetJupiterGlow.png", "Scene3PlanetJupiter.png",
             "Scene3AwanPojokKanan.png", "Scene3AwanPojokKiri.png", "AwanDepan.png", "Scene3PlanetMarsGlow.png",
             "Scene3PlanetSaturnusGlow.png", "Scene3PlanetUranusGlow.png", "Scene3PlanetMars.png",
             "Scene3PlanetSaturnus.png", "Scene3PlanetUranus.png", "Scene3PlanetUranusCincin.png"});
    lyricLines(3, "Scene3");
    for (const char* set : {"Scene1", "Scene2", "Scene3"})
        for (const char* l : {"A", "B"}) add(3, "bar " + kFolder + set + "Lirik" + l + "2.png");
    // The end screen's glows, panel and title share z 4 with the buttons, under them.
    add(4, "gfx/SceneResult/Glow1.png");
    add(4, "gfx/SceneResult/Glow2.png");
    add(4, "gfx/PanelSetting.png");
    add(4, "gfx/Title.png");
    add(4, "menu");
    add(10, "particles gfx/Star.png");
    EXPECT_EQ(drawOrder(song), want);

    // First state: picture 1 without the firefly glows, chameleon 2 and the star spark; the
    // rest waits at opacity 0, and squirrels 2 to 4 are hidden as well.
    for (int c = 0; c < Song::CastCount; ++c) {
        const bool later = c >= Song::SkyBackground || c == Song::StarSpark || c == Song::Chameleon2 ||
                           c == Song::FireflyGlow1 || c == Song::FireflyGlow2;
        EXPECT_EQ(song->castMember(Song::Cast(c))->opacity(), later ? 0 : 255) << c;
        const bool hidden = c == Song::Squirrel2 || c == Song::Squirrel3 || c == Song::Squirrel4;
        EXPECT_EQ(song->castMember(Song::Cast(c))->isVisible(), !hidden) << c;
    }
    for (int p = 1; p <= 3; ++p)
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(song->line(p, i).plain->opacity(), 0);
            EXPECT_EQ(song->line(p, i).highlight->opacity(), 0);
            EXPECT_EQ(song->line(p, i).highlight->position(), eng::Point(512, -705));
            EXPECT_EQ(song->line(p, i).bar->position(), eng::Point(512, 705));
        }
    for (Song::Cast c : {Song::Firefly2, Song::Squirrel3, Song::Squirrel4})
        EXPECT_TRUE(song->castMember(c)->isFlipX()) << c;
    EXPECT_FALSE(song->castMember(Song::Squirrel2)->isFlipX());
    // Anchors are set after the positions: the anchor point lies at the listed place.
    EXPECT_EQ(song->castMember(Song::WekkaRightHand)->anchorPoint(), eng::Point(1, 0));
    EXPECT_EQ(song->castMember(Song::WekkaRightHand)->position(), eng::Point(374, 309));
    EXPECT_EQ(song->castMember(Song::FloaterHead)->anchorPoint(), eng::Point(0.5f, 0));
    EXPECT_EQ(song->castMember(Song::FloaterHead)->position(), eng::Point(398, -133));
    EXPECT_EQ(song->castMember(Song::Star)->position(), eng::Point(1213, 415));

    // Each twinkle of space stands at its entry; the last four entries stay unset.
    for (int i = 0; i < Song::kTwinkles; ++i) {
        EXPECT_EQ(song->twinkle(i)->position(), song->twinklePos(i)) << i;
        EXPECT_EQ(song->twinkle(i)->opacity(), 0) << i;
    }
    EXPECT_EQ(song->twinklePos(0), eng::Point(151, 660));
    EXPECT_EQ(song->twinklePos(20), eng::Point(880, 530));
    EXPECT_EQ(song->twinklePos(25), eng::Point(40, 434));
    for (int i = 26; i < 30; ++i) EXPECT_EQ(song->twinklePos(i), eng::Point(0, 0)) << i;
    EXPECT_EQ(song->getBungklonCount(), 1);
}

class Song2Timeline : public SongTest, public ::testing::WithParamInterface<double> {};

TEST_P(Song2Timeline, EachFrameRunsWithinOneFrameOfItsTime) {
    Song* song = start<Song>(GetParam());
    struct Probe {
        const char* frame;
        double at;
        std::function<bool()> ran;
    };
    auto lineShown = [&](int picture, double after) {
        return [=, this] { return songTime() > after && song->line(picture, 0).plain->opacity() == 255; };
    };
    // clang-format off
    std::vector<Probe> probes = {
        {"PartikelOpening", 0, [&] {
             auto bars = childrenOf<eng::ProgressBar>(song);
             return std::any_of(bars.begin(), bars.end(),
                                [](auto* b) { return b->sprite()->picturePath() == "gfx/TextLagu2.png"; }); }},
        {"frameIntro", 3.75, [&] { return sound.musicName() == "sfx/song2_tupit_twinklelittlestar.mp3"; }},
        {"frame1", 18.75, lineShown(1, 0)},
        {"frame2", 28.47, lineShown(2, 0)},
        {"frame3", 38.25, lineShown(3, 0)},
        {"frameTengah", 48.25, [&] { return !systems(song, kSpark, 2).empty(); }},
        {"frame1_add", 58.25, [&] {
             return song->castMember(Song::Flower1)->picturePath() == kFolder + "Scene1Bunga2.png"; }},
        {"frame2_add", 67.97, lineShown(2, 60)},
        {"frame3_add", 77.75, [&] { return !systems(song, "gfx/crystal.png").empty(); }},
        {"frameEnd", 87.75, [&] { return !systems(song, kSpark, 3).empty(); }},
        {"vfinish", 103.75, [&] { return song->getTitleResult()->positionY() > 500; }},
    };
    // clang-format on
    // Each frame's mark first shows on the frame that reaches its time: within [at, at + dt].
    std::vector<double> seen(probes.size(), -1);
    for (; songTime() < 104; step(1, dt))
        for (std::size_t i = 0; i < probes.size(); ++i)
            if (seen[i] < 0 && probes[i].ran()) seen[i] = songTime();
    for (std::size_t i = 0; i < probes.size(); ++i)
        EXPECT_NEAR(seen[i], probes[i].at + dt / 2, dt / 2 + 1e-6) << probes[i].frame;
}

// Positions, percentages and pictures at times worked out from the scene; a frame that starts
// on a half frame at 30 fps starts its moves up to 1/60 s late, which the tolerances allow for.
TEST_P(Song2Timeline, ProbesHoldAtBothFrameRates) {
    Song* song = start<Song>(GetParam());
    auto sprite = [&](Song::Cast c) { return song->castMember(c); };
    auto near = [](eng::Point got, eng::Point want, float tol, const char* what) {
        EXPECT_NEAR(got.x, want.x, tol) << what;
        EXPECT_NEAR(got.y, want.y, tol) << what;
    };
    const eng::Size body = sprite(Song::FlyerBody)->contentSize();
    const eng::Size floater = sprite(Song::FloaterBody)->contentSize();
    const eng::Size spider = sprite(Song::Spider)->contentSize();
    const float floatStarWidth = sprite(Song::FloatStar)->contentSize().width;
    // Re-anchored to (0.8, 0.8) from the centre, the bodies move by 0.3 of their size.
    const eng::Point flyerHome{342 + 0.3f * body.width, 230 + 0.3f * body.height};
    const eng::Point floaterHome{384 + 0.3f * floater.width, -163 + 0.3f * floater.height};

    // Twinkles turn and pulse from the build: half a second in, even ones at 1.5 and 90 degrees,
    // odd ones at 0 and -90.
    runUntil(0.5);
    EXPECT_NEAR(song->twinkle(0)->scale(), 1.5f, 1e-3);
    EXPECT_NEAR(song->twinkle(0)->rotation(), 90, 1e-3);
    EXPECT_NEAR(song->twinkle(1)->scale(), 0, 1e-3);
    EXPECT_NEAR(song->twinkle(1)->rotation(), -90, 1e-3);

    runUntil(10);  // the star glided 400 to the left from 4.75 to 8.75
    near(sprite(Song::Star)->position(), {813, 415}, 0.01f, "star after its glide");

    const LyricLine& gardenB = song->line(1, 1);
    runUntil(25);  // (25 - 23.45) / 2.9 * 55
    EXPECT_NEAR(gardenB.bar->percentage(), 29.397f, 0.5f);
    runUntil(27.05);  // 55 + (27.05 - 26.35) / 1.4 * 45
    EXPECT_NEAR(gardenB.bar->percentage(), 77.5f, 0.6f);

    runUntil(28.8);  // six loops whose curves cancel; the glow's halves take 0.83 s, so it ends at 28.71
    near(sprite(Song::Star)->position(), {813, 415}, 0.05f, "star after the loops");
    near(sprite(Song::StarGlow)->position(), {813, 415}, 0.05f, "glow after the loops");

    runUntil(38.4);  // the spider hangs from its top edge and dropped 400 by 38.19
    near(sprite(Song::Spider)->position(), {26, 483 + spider.height / 2 - 400}, 0.05f, "spider dropped");
    EXPECT_NEAR(sprite(Song::Spider)->rotation(), 0, 1e-3);

    runUntil(39.2);  // the ride ended at 28.47 + 10.53: riders (890, 290) on, the star (860, 260)
    const eng::Point flyerAway = sprite(Song::FlyerBody)->position();
    near(flyerAway, flyerHome + eng::Point{890, 290}, 0.05f, "flyer after the ride");
    near(sprite(Song::RideStar)->position(), {1423, 599}, 0.05f, "ridden star after the ride");

    runUntil(43.25);  // risen 500 by 40.75, then two bobs and four wobbles back at rest
    near(sprite(Song::FloaterBody)->position(), floaterHome + eng::Point{0, 500}, 1, "floater in verse 3");

    runUntil(58.9);  // opacity3 put everything back between 58.25 and 58.75
    near(sprite(Song::FlyerBody)->position(), flyerHome, 0.05f, "flyer put back");
    near(sprite(Song::RideStar)->position(), {563, 339}, 0.05f, "ridden star put back");
    near(sprite(Song::FloaterBody)->position(), floaterHome, 0.05f, "floater put back");
    near(sprite(Song::FloatStar)->position(), {595 - 0.4f * floatStarWidth, -118}, 0.05f, "floating star put back");
    near(sprite(Song::Spider)->position(), {26, 483 + spider.height / 2}, 0.05f, "spider put back");
    EXPECT_EQ(sprite(Song::WekkaIdle)->position(), eng::Point(307, 285));

    // The colour changes at 2.43, 4.86 and 7.29 s into frame1_add.
    struct Colour {
        double t;
        const char* picture;
    };
    for (const Colour& c : {Colour{60.6, "Scene1Bungklon.png"}, Colour{61, "Scene1Bungklon4.png"},
                            Colour{63.4, "Scene1Bungklon3.png"}, Colour{65.8, "Scene1Bungklon2.png"}}) {
        runUntil(c.t);
        EXPECT_EQ(sprite(Song::Chameleon2)->picturePath(), kFolder + c.picture) << "at " << c.t;
        if (c.t > 61) {
            EXPECT_EQ(sprite(Song::Chameleon1)->opacity(), 0) << "at " << c.t;
            EXPECT_EQ(sprite(Song::Chameleon2)->opacity(), 255) << "at " << c.t;
        }
    }
    EXPECT_EQ(song->getBungklonCount(), 4);

    runUntil(78.7);  // the second ride ends where the first did
    near(sprite(Song::FlyerBody)->position(), flyerAway, 0.05f, "flyer after the second ride");
    runUntil(82.75);
    near(sprite(Song::FloaterBody)->position(), floaterHome + eng::Point{0, 500}, 1, "floater in verse 3 again");
    runUntil(104.5);  // the ending rose 550 more by 103.75: just out of the top
    near(sprite(Song::FloaterBody)->position(), floaterHome + eng::Point{0, 1050}, 0.05f, "floater gone");
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Song2Timeline, ::testing::Values(1.0 / 60, 1.0 / 30));

TEST_F(SongTest, Song2ShowsEachPicturesLinesInTurn) {
    Song* song = start<Song>();
    struct When {
        double t;
        int picture, line;  // picture 0: no line
    };
    // Lines A and B of pictures 1, 2, 3, an interlude without words, twice over, then the ending.
    // clang-format off
    const When table[] = {
        {10, 0, 0},
        {21, 1, 0},
        {25, 1, 1},
        {30, 2, 0},
        {35, 2, 1},
        {40, 3, 0},
        {45, 3, 1},
        {50, 0, 0},
        {60, 1, 0},
        {65, 1, 1},
        {70, 2, 0},
        {75, 2, 1},
        {80, 3, 0},
        {85, 3, 1},
        {90, 0, 0},
        {103, 0, 0},
    };
    // clang-format on
    for (const When& w : table) {
        runUntil(w.t);
        for (int p = 1; p <= 3; ++p)
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(shown(song->line(p, i)), p == w.picture && i == w.line)
                    << "picture " << p << " line " << i << " at " << w.t;
    }
}

TEST_F(SongTest, Song2LineBShowsNothingBeforeItsStartAndFadesOutCompletely) {
    Song* song = start<Song>();
    const LyricLine& B = song->line(3, 1);
    runUntil(38.25);
    while (songTime() < 43.25 - 1e-6) {
        ASSERT_FALSE(shown(B)) << "at " << songTime();
        ASSERT_FLOAT_EQ(B.bar->percentage(), 0) << "at " << songTime();
        step(1, dt);
    }
    EXPECT_TRUE(shown(B));
    runUntil(47.75);  // 43.25 + 4.5
    EXPECT_FLOAT_EQ(B.bar->percentage(), 100);
    runUntil(48.4);  // faded out 48.05 to 48.35
    EXPECT_EQ(B.plain->opacity(), 0);
    EXPECT_EQ(B.highlight->opacity(), 0);
}

TEST_F(SongTest, Song2PlaysOnlyItsTitleAndItsMusicOnce) {
    Mark m = mark();
    start<Song>();
    runUntil(103.7);
    EXPECT_EQ(effectsPlayedSince(m), std::vector<std::string>{"sfx/title_lagu2.mp3"});
    int musicPlays = 0;
    for (const std::string& s : soundsSince(m))
        if (s.rfind("music play", 0) == 0) ++musicPlays;
    EXPECT_EQ(musicPlays, 1);
    EXPECT_EQ(sound.musicName(), "sfx/song2_tupit_twinklelittlestar.mp3");
    EXPECT_FALSE(sound.musicLoops());
}

// The one sprite that only ever flashes: opacity1's fade-out starts from full opacity.
TEST_F(SongTest, Song2StarSparkFlashesOnceAsTheGardenGivesWay) {
    Song* song = start<Song>();
    eng::Sprite* spark = song->castMember(Song::StarSpark);
    int brightest = 0;
    while (songTime() < 28.7) {
        if (songTime() < 28.47 - 1e-6) {
            ASSERT_EQ(spark->opacity(), 0) << "at " << songTime();
        }
        brightest = std::max<int>(brightest, spark->opacity());
        step(1, dt);
    }
    EXPECT_GT(brightest, 200);
    EXPECT_EQ(spark->opacity(), 0);
    runUntil(68.2);  // the second time too
    EXPECT_EQ(spark->opacity(), 0);
}

// Squirrels 2 to 4 stay hidden through the first pass and join in the second.
TEST_F(SongTest, Song2SquirrelsJoinInTheSecondPass) {
    Song* song = start<Song>();
    auto squirrel = [&](int k) { return song->castMember(Song::Cast(Song::Squirrel1 + k)); };
    runUntil(32.27);  // 3.78 s into frame2: squirrel 1 rests 80 down, behind the tree, in its third duck
    EXPECT_EQ(squirrel(0)->opacity(), 255);
    EXPECT_NEAR(squirrel(0)->positionY(), 40, 0.01f);
    for (int k = 1; k < 4; ++k) EXPECT_FALSE(squirrel(k)->isVisible()) << k;
    runUntil(58.3);
    for (int k = 1; k < 4; ++k) {
        EXPECT_TRUE(squirrel(k)->isVisible()) << k;
        EXPECT_EQ(squirrel(k)->opacity(), 0) << k;
    }
    // In the wave each hops a quarter cycle after the one before: at 68.2 (0.23 s in) only
    // squirrel 1 is in the air, at 68.6 only squirrel 2.
    const float ground[] = {120, 55, 160, 53};
    auto inAir = [&](int k) { return squirrel(k)->positionY() > ground[k] + 1; };
    runUntil(68.2);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(inAir(k), k == 0) << k;
    runUntil(68.6);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(inAir(k), k == 1) << k;
    runUntil(72);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(squirrel(k)->opacity(), 255) << k;
}

TEST_F(SongTest, Song2AFourthColourChangeChangesNothing) {
    Song* song = start<Song>();
    runUntil(66);
    ASSERT_EQ(song->getBungklonCount(), 4);
    eng::Sprite* first = song->castMember(Song::Chameleon1);
    eng::Sprite* second = song->castMember(Song::Chameleon2);
    const int firstActions = first->numberOfRunningActions(), secondActions = second->numberOfRunningActions();
    song->AnimasiBungklonChange();
    EXPECT_EQ(song->getBungklonCount(), 5);
    EXPECT_EQ(second->picturePath(), kFolder + "Scene1Bungklon2.png");
    EXPECT_EQ(first->numberOfRunningActions(), firstActions);
    EXPECT_EQ(second->numberOfRunningActions(), secondActions);
    step();
    EXPECT_EQ(second->opacity(), 255);
}

TEST_F(SongTest, Song2PlanetGlowsAppearOnlyInTheSecondVerseThree) {
    Song* song = start<Song>();
    const Song::Cast glows[] = {Song::MarsGlow, Song::JupiterGlow, Song::SaturnGlow, Song::UranusGlow};
    for (double t : {40.0, 50.0, 60.0, 77.7}) {
        runUntil(t);
        for (Song::Cast g : glows) EXPECT_EQ(song->castMember(g)->opacity(), 0) << g << " at " << t;
    }
    runUntil(78);
    for (Song::Cast g : glows) EXPECT_EQ(song->castMember(g)->opacity(), 255) << g;
    runUntil(79);  // 1.25 s in, Jupiter's glow grows again (0.5 s halves): 1 + 0.25 / 0.5 * 0.3 = 1.15
    EXPECT_NEAR(song->castMember(Song::JupiterGlow)->scale(), 1.15f, 0.02f);
    runUntil(103.7);
    for (Song::Cast g : glows) EXPECT_EQ(song->castMember(g)->opacity(), 255) << g;
}

// The sparks start on the star they belong to and travel with it; the crystal rain starts
// below the screen at twice its size and points at 450 degrees, as the scene gives it.
TEST_F(SongTest, Song2ParticlesStartWhereTheirStarsAre) {
    Song* song = start<Song>();
    runUntil(3.8);
    auto intro = systems(song, kSpark, 0);
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro[0]->position(), eng::Point(1213, 415));
    EXPECT_EQ(song->castMember(Song::Star)->zOrder(), 1);
    runUntil(9);
    EXPECT_NEAR(intro[0]->positionX(), 813, 0.01f);

    // The sparks start on the glow, risen 500 to y 382; its last bob step may still be due in
    // the frame that starts them (16 points a second).
    runUntil(48.25);
    auto interlude = systems(song, kSpark, 2);
    ASSERT_EQ(interlude.size(), 1u);
    EXPECT_NEAR(interlude[0]->positionX(), 595, 0.05f);
    EXPECT_NEAR(interlude[0]->positionY(), 382, 0.3f);
    EXPECT_FLOAT_EQ(interlude[0]->duration(), 9);

    runUntil(70.5);  // the fireworks of the second ride, at 67.97 + 2.43
    auto fireworks = systems(song, kSpark, 0);
    ASSERT_EQ(fireworks.size(), 2u);
    EXPECT_EQ(song->castMember(Song::RideStar)->zOrder(), 1);

    runUntil(77.8);
    auto rain = systems(song, "gfx/crystal.png");
    ASSERT_EQ(rain.size(), 1u);
    EXPECT_EQ(rain[0]->position(), eng::Point(462, -100));
    EXPECT_FLOAT_EQ(rain[0]->scale(), 2);
    EXPECT_EQ(rain[0]->zOrder(), 3);
    EXPECT_FLOAT_EQ(rain[0]->angle(), 450);
    EXPECT_FLOAT_EQ(rain[0]->duration(), 25);

    runUntil(87.75);  // on the glow again, back below and risen 500 in frame3_add
    auto closing = systems(song, kSpark, 3);
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_NEAR(closing[0]->positionX(), 595, 0.05f);
    EXPECT_NEAR(closing[0]->positionY(), 382, 0.3f);
    // The star is put back over the new sparks.
    const auto order = song->children();
    auto indexOf = [&](eng::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_GT(indexOf(song->castMember(Song::FloatStar)), indexOf(closing[0]));
    EXPECT_LT(indexOf(song->castMember(Song::FloatStarGlow)), indexOf(closing[0]));
}

TEST_F(SongTest, Song2EndScreenStillsTheTwinklesAndLeavesTheRestRunning) {
    Song* song = start<Song>();
    runUntil(103.7);
    EXPECT_GT(song->twinkle(3)->numberOfRunningActions(), 0);
    runUntil(103.8);
    std::vector<float> scales;
    for (int i = 0; i < Song::kTwinkles; ++i) {
        EXPECT_EQ(song->twinkle(i)->numberOfRunningActions(), 0) << i;
        scales.push_back(song->twinkle(i)->scale());
    }
    // The rider's last wobble runs 0.25 s past the end screen; picture 2's loops never stop.
    EXPECT_GT(song->castMember(Song::FloaterBody)->numberOfRunningActions(), 0);
    eng::Sprite* cloud = song->castMember(Song::Cloud1);
    const float cloudX = cloud->positionX();
    runUntil(104.1);
    EXPECT_EQ(song->castMember(Song::FloaterBody)->numberOfRunningActions(), 0);
    EXPECT_NEAR(song->castMember(Song::FloaterBody)->rotation(), 0, 0.01f);
    runUntil(105.1);
    for (int i = 0; i < Song::kTwinkles; ++i) EXPECT_EQ(song->twinkle(i)->scale(), scales[std::size_t(i)]) << i;
    EXPECT_NE(cloud->positionX(), cloudX);
    EXPECT_GT(song->castMember(Song::SkyTwinkle1)->numberOfRunningActions(), 0);

    // Next, once the end screen has flown in, opens song 3.
    ASSERT_TRUE(song->getButtonNext()->isEnabled());
    tap(622, 275);
    runUntil(songTime() + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "Lagu3AreYouSleeping");
}

// Home in the middle of the cross-fade to picture 2: a tap just right of the button does
// nothing, one on it bounces the button and goes to the menu with the theme.
TEST_F(SongTest, Song2HomeDuringACrossFadeGoesToTheMenu) {
    Song* song = start<Song>();
    runUntil(28.5);
    const eng::Rect home = song->getButtonHome()->boundingBox();
    tap(home.maxX() + 2, home.midY());
    EXPECT_EQ(song->getExitCode(), 0);
    tap(home.maxX() - 2, home.midY());
    EXPECT_EQ(song->getExitCode(), 1);
    runUntil(songTime() + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
}

TEST_F(SongTest, Song2ReplayStartsAgainFromTheBuiltState) {
    Song* song = start<Song>();
    runUntil(103.75 + 1.3);
    ASSERT_EQ(song->getBungklonCount(), 4);
    tap(512, 275);
    runUntil(songTime() + 0.5 + 0.35 + dt);
    Song* again = layer<Song>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, song);
    EXPECT_EQ(again->getBungklonCount(), 1);
    EXPECT_EQ(again->castMember(Song::Flower1)->picturePath(), kFolder + "Scene1Bunga.png");
    EXPECT_FLOAT_EQ(again->castMember(Song::Flower1)->scale(), 1);
    EXPECT_EQ(again->castMember(Song::Chameleon2)->picturePath(), kFolder + "Scene1Bungklon.png");
    EXPECT_EQ(again->castMember(Song::FloaterBody)->position(), eng::Point(384, -163));
    EXPECT_FALSE(again->castMember(Song::Squirrel2)->isVisible());
    EXPECT_GT(again->twinkle(0)->numberOfRunningActions(), 0);
}

}  // namespace
