// Song 1 on the simulated clock: its timeline, lyric table, letter show, sun face, animal swap,
// Replay and flower bursts.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>

#include "engine/base/ref.hpp"
#include "songs/lagu1_alphabeth_song.hpp"
#include "songs/tests/song_test.hpp"

namespace {

using Song = Lagu1AlphabethSong;

const std::string kFolder = "gfx/Lagu1AlphabethSong/";

// The result holds plain pointers, good only for the frame they were read on, because a system
// that has run out removes itself from the layer. A caller that needs one for longer wraps it in a
// RefPtr. Systems without a texture are skipped before their path is read.
std::vector<eng::ParticleSystem*> systemsShowing(Song* song, const std::string& picture) {
    std::vector<eng::ParticleSystem*> out;
    for (auto* p : childrenOf<eng::ParticleSystem>(song))
        if (p->texture() && p->texture()->path() == picture) out.push_back(p);
    return out;
}

// The cast in the order of adding, among the skeleton's nodes by z, and its first state.
TEST_F(SongTest, SongOneBuildsItsCastInOrder) {
    Song* song = start<Song>();
    // Each entry is the z order, a space and what the node shows: a bare path for a sprite, "bar "
    // or "particles " before the path for those kinds, and "menu" alone. The whole list is
    // compared at once, so a node added to the scene needs its entry at exactly its place here.
    std::vector<std::string> want = {"-2 " + kFolder + "Scene1Background.png", "-1 " + kFolder + "Scene1BackgroundTaman.png"};
    auto add = [&](int z, const std::string& what) { want.push_back(std::to_string(z) + " " + what); };
    auto cast = [&](std::initializer_list<std::string> pictures) {
        for (const std::string& p : pictures) add(0, kFolder + p);
    };
    auto lyricLine = [&](const std::string& stem) { cast({stem + "1.png", stem + "2.png"}); };  // plain, parked highlight
    cast({"Scene1Kelinci.png", "Scene1Rakun.png"});
    for (int i = 0; i < 8; ++i) cast({"Scene1Awan.png"});
    cast({"Scene1Langit.png", "Scene1MatahariPutar.png", "Scene1MatahariKepala.png", "Scene1BackgroundPohon.png",
          "Scene1BoxBekalang.png", "Scene1Cahaya.png"});
    for (char c = 'A'; c <= 'Z'; ++c) cast({std::string("Scene1Huruf") + c + ".png"});
    for (int i = 0; i < 2; ++i)
        cast({"Scene1BungaTangkai.png", "Scene1BungaDaun1.png", "Scene1BungaDaun2.png", "Scene1BungaKepala.png"});
    for (int i = 0; i < 3; ++i) cast({"Scene1PartikelBintang.png"});
    const char* lines[] = {"Scene1LirikA", "Scene1LirikB", "Scene1LirikC", "Scene1LirikD", "Scene2LirikA", "Scene2LirikB"};
    // The six lyric lines go in as two groups with the children's pictures between them: indices 0
    // to 3 here, 4 and 5 after the children. Their bars follow in one run, so that loop covers all
    // six.
    for (int i = 0; i < 4; ++i) lyricLine(lines[i]);
    cast({"Scene2TobiLumBayangan.png", "Scene2TobiLumTanganKanan.png", "Scene2TobiLumTanganKiri.png",
          "Scene2TobiLumBadan.png", "Scene2TobiLumKepala.png", "Scene2ZuliBayangan.png", "Scene2ZuliKaki.png",
          "Scene2ZuliBadan.png", "Scene2ZuliKepala.png", "Scene2ZuliTanganKanan.png", "Scene2ZuliTanganKiri.png"});
    for (int i = 4; i < 6; ++i) lyricLine(lines[i]);
    for (const char* line : lines) add(0, "bar " + kFolder + line + "2.png");
    add(0, "bar gfx/TextLagu1.png");  // the title, from the timeline's first step
    add(0, "particles gfx/PartikelTitle.png");
    add(2, "gfx/SceneResult/Glow1.png");
    add(2, "gfx/SceneResult/Glow2.png");
    add(2, kFolder + "Scene1BoxDepan.png");
    add(3, "gfx/PanelSetting.png");
    add(3, "gfx/Title.png");
    add(3, kFolder + "Scene1ForegroundPagar.png");
    add(4, "menu");
    add(10, "particles gfx/Star.png");
    EXPECT_EQ(drawOrder(song), want);

    // Anchors are set after the positions; the light's keeps its picture where it was.
    eng::Sprite* light = song->castMember(Song::Light);
    EXPECT_EQ(light->anchorPoint(), eng::Point(0.5f, 0.1f));
    // Moving the anchor from the centre (0.5) down to 0.1 would lift the picture by 0.4 of its
    // height. The position is lowered by the same amount, from 525, to cancel that.
    EXPECT_FLOAT_EQ(light->positionY(), 525 - 0.4f * light->contentSize().height);
    EXPECT_EQ(song->castMember(Song::GirlLegs)->anchorPoint(), eng::Point(0, 1));
    EXPECT_EQ(song->castMember(Song::GirlLegs)->position(), eng::Point(705, 238));
    EXPECT_FLOAT_EQ(song->castMember(Song::Star3)->scale(), 0.6f);
    EXPECT_EQ(song->castMember(Song::CloudB2)->position(), eng::Point(-297, 644));

    // statAwal: the stars, the light, the lyric pictures and the children wait at opacity 0;
    // the letters are hidden.
    for (Song::Cast c : {Song::Star1, Song::Light, Song::BoyHead, Song::GirlLeftHand})
        EXPECT_EQ(song->castMember(c)->opacity(), 0) << c;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(song->verse1Line(i).highlight->opacity(), 0);
    EXPECT_EQ(song->verse2Line(1).plain->opacity(), 0);
    EXPECT_EQ(song->verse1Line(0).highlight->position(), eng::Point(0, -200));
    EXPECT_FALSE(song->castMember(Song::LetterZ)->isVisible());
    EXPECT_EQ(song->castMember(Song::BoxBack)->opacity(), 255);
}

class SongOneTimeline : public SongTest, public ::testing::WithParamInterface<double> {};

TEST_P(SongOneTimeline, EachFrameRunsWithinOneFrameOfItsTime) {
    Song* song = start<Song>(GetParam());
    // clang-format off
    std::vector<FrameProbe> probes = {
        {"PartikelOpening", 0, [&] { return titleShown(song); }},
        {"frameIntro", 2.25, [&] { return sound.musicName() == "sfx/song1_tupit_alphabet.mp3"; }},
        {"frame1", 17.25, [&] { return song->verse1Line(0).plain->opacity() == 255; }},
        {"frame2", 36.75, [&] { return song->verse2Line(0).plain->opacity() == 255; }},
        {"frametengah1", 46.75, [&] { return song->castMember(Song::Rabbit)->isFlipX(); }},
        {"frame1_add", 56.75, [&] { return song->getHurufMode() == 2; }},
        {"frame2_add", 76.25, [&] { return song->getFlowerParticleLeft() != nullptr; }},
        {"frameEnd", 86.25, [&] { return song->castMember(Song::SunFace)->zOrder() == -2; }},
        {"vfinish", 93.05, [&] { return song->getTitleResult()->positionY() > 500; }},
    };
    // clang-format on
    expectFramesOnTime(probes, 94);
}

// At 1/30 s several steps fall between two frames: 2.25 s is 67.5 frames, so frameIntro can run
// only on frame 68, about 1/60 s late. The coarse rate checks that such delays don't add up along
// the timeline.
INSTANTIATE_TEST_SUITE_P(FrameRates, SongOneTimeline, ::testing::Values(1.0 / 60, 1.0 / 30));

TEST_F(SongTest, SongOneLyricTable) {
    Song* song = start<Song>();
    const LyricLine& D = song->verse1Line(3);
    // D in frame1 (17.25 + 14.3): 1.1 s to 15 %, a 0.3 s pause, then on to 100 %.
    runUntil(32.6);
    // The line starts at 17.25 + 14.3 = 31.55 and reaches 15 % at 32.65. At 32.6 it is 1.05 s in,
    // so a steady climb stands near 14.3 %.
    EXPECT_LT(D.bar->percentage(), 15);
    runUntil(32.65 + dt);
    // The pause runs from 32.65 to 32.95. The loop keeps one frame away from both ends, since the
    // frames at the edges may still belong to the climb before or already to the one after.
    while (songTime() < 32.95 - dt) {
        EXPECT_FLOAT_EQ(D.bar->percentage(), 15) << "at " << songTime();
        step(1, dt);
    }
    runUntil(33.5);
    EXPECT_GT(D.bar->percentage(), 15);
    runUntil(36.05);
    EXPECT_FLOAT_EQ(D.bar->percentage(), 100);

    // Every verse 1 line has faded out before verse 2: plain and highlight both invisible.
    runUntil(36.7);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(song->verse1Line(i).plain->opacity(), 0) << i;
        EXPECT_EQ(song->verse1Line(i).highlight->opacity(), 0) << i;
    }

    // frame1_add resets B's bar at once but shows nothing of it before its s = 4.5.
    const LyricLine& B = song->verse1Line(1);
    runUntil(56.7);
    EXPECT_FLOAT_EQ(B.bar->percentage(), 100);  // left from frame1
    runUntil(56.75);
    // 56.75 + 4.5 = 61.25. The small margin absorbs rounding in the summed frame times; without it
    // the loop could check the frame at 61.25 itself, where the line is already meant to show.
    // ASSERT stops at the first bad frame instead of reporting each one.
    while (songTime() < 61.25 - 1e-6) {
        ASSERT_FLOAT_EQ(B.bar->percentage(), 0) << "at " << songTime();
        ASSERT_EQ(B.plain->opacity(), 0) << "at " << songTime();
        ASSERT_EQ(B.highlight->opacity(), 0) << "at " << songTime();
        step(1, dt);
    }
    // Line B appears at full opacity on its very first frame, without a fade-in.
    EXPECT_EQ(B.plain->opacity(), 255);
    EXPECT_EQ(B.bar->opacity(), 255);
}

TEST_F(SongTest, SongOneLettersLeapOncePerVerseWithFireworksOnlyTheSecondTime) {
    Song* song = start<Song>();
    std::set<eng::ParticleSystem*> seen;
    std::vector<eng::RefPtr<eng::ParticleSystem>> kept;  // no address is reused while counting
    struct Verse {
        double from, to;
        int fireworks = 0, mostInAir = 0;
        std::array<int, 26> framesInAir{};
    };
    Verse verses[2] = {{17.25, 36.75}, {56.75, 76.25}};
    for (Verse& v : verses) {
        runUntil(v.from);
        // Each frame is examined before the clock moves on, so the frame at the verse's start
        // counts and the one at its end does not.
        while (songTime() < v.to) {
            for (auto* p : systemsShowing(song, kFolder + "Scene1PartikelBintang.png")) {
                // A burst stays a child of the layer for many frames, so only its first sighting
                // counts. The set spans both verses, which keeps a burst from being counted again
                // in the second.
                if (!seen.insert(p).second) continue;
                kept.emplace_back(p);
                ++v.fireworks;
                EXPECT_EQ(p->position(), eng::Point(530, 286));
            }
            int inAir = 0;
            for (int i = 0; i < 26; ++i) {
                // This relies on the letters standing in alphabetical order, without gaps, from
                // LetterA in the Cast enum.
                if (!song->castMember(Song::Cast(Song::LetterA + i))->isVisible()) continue;
                ++inAir;
                ++v.framesInAir[i];
            }
            v.mostInAir = std::max(v.mostInAir, inAir);
            step(1, dt);
        }
    }
    EXPECT_EQ(verses[0].fireworks, 0);
    EXPECT_EQ(verses[1].fireworks, 26);
    for (const Verse& v : verses) {
        // The count is summed over the whole verse, so it also proves the single leap: a second
        // one would give about 120 frames, a missing one 0. The tolerance of 1 covers a leap that
        // starts or ends between frames.
        for (int i = 0; i < 26; ++i) EXPECT_NEAR(v.framesInAir[i], 60, 1) << char('A' + i);
        // K, L, M, N, O and P leave the box 0.4 to 0.5 s apart, so three leaps overlap there.
        EXPECT_EQ(v.mostInAir, 3);
    }
}

TEST_F(SongTest, SongOneSunFaceShowsItsSecondPictureBetweenTheTwoCrossings) {
    Song* song = start<Song>();
    struct Expect {
        double t;
        const char* picture;
    };
    // The first two pairs of times bracket a picture change within 0.1 s. Both changes come about
    // 8 s into a verse 2: 36.75 + 8 = 44.75 and 76.25 + 8 = 84.25. The last entry checks that the
    // first picture then stays.
    for (const Expect& e : {Expect{44.7, "Scene1MatahariKepala.png"}, Expect{44.8, "Scene1MatahariKepala2.png"},
                            Expect{84.2, "Scene1MatahariKepala2.png"}, Expect{84.3, "Scene1MatahariKepala.png"},
                            Expect{93, "Scene1MatahariKepala.png"}}) {
        runUntil(e.t);
        EXPECT_EQ(song->castMember(Song::SunFace)->picturePath(), kFolder + e.picture) << "at " << e.t;
    }
    EXPECT_EQ(tambah, 2);
}

TEST_F(SongTest, SongOneSwapsItsAnimalsAndReplayStartsAgainFromTheBuiltState) {
    Song* song = start<Song>();
    runUntil(47);
    eng::Sprite* rabbit = song->castMember(Song::Rabbit);
    eng::Sprite* raccoon = song->castMember(Song::Raccoon);
    // The cast names stand for sprites, not for what they show: after the swap at 46.75 the Rabbit
    // sprite carries the raccoon's picture and the other way round. Their heights change places
    // too, from 329 and 295 to 295 and 329.
    EXPECT_EQ(rabbit->picturePath(), kFolder + "Scene1Rakun.png");
    EXPECT_EQ(raccoon->picturePath(), kFolder + "Scene1Kelinci.png");
    EXPECT_TRUE(rabbit->isFlipX() && raccoon->isFlipX());
    EXPECT_EQ(rabbit->zOrder(), -1);
    EXPECT_FLOAT_EQ(rabbit->positionY(), 295);
    EXPECT_FLOAT_EQ(raccoon->positionY(), 329);

    // The extra 1.3 s lets the end screen arrive before its Replay button is tapped.
    runUntil(93.05 + 1.3);
    EXPECT_EQ(tambah, 2);
    Mark m = mark();
    tap(512, 275);
    runUntil(songTime() + 0.5 + 0.35 + dt);
    // Replay builds a new layer, so the cast must be fetched again through it. The old pointer
    // serves only for the comparison below.
    Song* again = layer<Song>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, song);
    EXPECT_EQ(tambah, 0);
    EXPECT_EQ(again->getHurufMode(), 1);
    EXPECT_EQ(hostCallsSince(m).back(), "logEvent(\"Lagu1AlphabethSong\")");
    EXPECT_EQ(effectsPlayedSince(m).back(), "sfx/title_lagu1.mp3");
    rabbit = again->castMember(Song::Rabbit);
    EXPECT_EQ(rabbit->picturePath(), kFolder + "Scene1Kelinci.png");
    EXPECT_EQ(rabbit->position(), eng::Point(901, 329));
    EXPECT_FALSE(rabbit->isFlipX());
    EXPECT_EQ(again->castMember(Song::Raccoon)->position(), eng::Point(133, 295));
    EXPECT_EQ(again->castMember(Song::SunFace)->picturePath(), kFolder + "Scene1MatahariKepala.png");
}

TEST_F(SongTest, SongOneHoldsOnlyItsNewestFlowerBurstsAndLetsThemGoWithTheLayer) {
    Song* song = start<Song>();
    runUntil(76.3);
    eng::RefPtr<eng::ParticleSystem> first = song->getFlowerParticleLeft();
    ASSERT_TRUE(first);
    // The count includes the layer's references as well as the one held here, so the later check
    // is relative: replacing the field's burst must lower it by exactly one.
    const unsigned held = first->refCount();
    runUntil(86.3);  // frameEnd made the next pair: the field lets go, the burst runs on
    EXPECT_NE(song->getFlowerParticleLeft(), first.get());
    EXPECT_EQ(first->refCount(), held - 1);
    EXPECT_EQ(first->parent(), song);
    runUntil(89);  // it has run out and removed itself: only this test holds it now
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(first->refCount(), 1u);

    eng::RefPtr<eng::ParticleSystem> newest = song->getFlowerParticleRight();
    runUntil(93.1);
    // No later pair has replaced these bursts, so the fields still hold them after the end screen
    // begins at 93.05, even though they no longer emit.
    EXPECT_FALSE(song->getFlowerParticleLeft()->isActive());
    EXPECT_FALSE(newest->isActive());
    eng::Point home = song->getButtonHome()->position();
    tap(home.x, home.y);
    runUntil(songTime() + 1.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(newest->refCount(), 1u);  // the layer is gone and took its reference along
}

TEST_F(SongTest, SongOneEndScreenBeforeAnyFlowerBurst) {
    Song* song = start<Song>();
    runUntil(20);
    // At 20 s the flower fields are still null, since the first pair comes at 76.25. Calling the
    // end step by hand checks that it copes with that, still enables Next and still stops the
    // clouds.
    song->vfinish();
    runUntil(21.5);
    EXPECT_TRUE(song->getButtonNext()->isEnabled());
    EXPECT_EQ(song->castMember(Song::CloudA0)->numberOfRunningActions(), 0);
}

}  // namespace
