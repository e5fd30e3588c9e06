// Song 9 on the simulated clock: its cast and first state, the timeline and lyric tables, the
// scrolling landscape, the boat casts' cross-fades, the fish, the flowers, the mushrooms, the
// particles and the end screen with the landscape stopped.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "core/format_name.hpp"
#include "core/global_var.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/base/ref.hpp"
#include "songs/lagu9_row_row_row_your_boat.hpp"
#include "songs/tests/song_test.hpp"

namespace {

using Song = Lagu9RowRowRowYourBoat;

const std::string kFolder = "gfx/Lagu9RowRowRowYourBoat/";

bool isJamur(eng::Node* n) {
    auto* s = dynamic_cast<eng::Sprite*>(n);
    return s && s->picturePath().find("Scene1Jamur") != std::string::npos;
}

std::vector<eng::ParticleSystem*> systemsShowing(Song* song, const std::string& picture) {
    std::vector<eng::ParticleSystem*> out;
    for (auto* p : childrenOf<eng::ParticleSystem>(song))
        if (p->texture() && p->texture()->path() == picture) out.push_back(p);
    return out;
}

// The cast in the order of adding, among the skeleton's nodes by z, and its first state.
TEST_F(SongTest, Song9BuildsItsCastInOrder) {
    Song* song = start<Song>();
    std::vector<std::string> want;
    auto add = [&](int z, const std::string& what) { want.push_back(std::to_string(z) + " " + what); };
    auto cast = [&](std::initializer_list<std::string> pictures) {
        for (const std::string& p : pictures) add(0, kFolder + p);
    };
    cast({"Scene2Background1_add.png", "Scene1Background1.png"});
    for (int i = 0; i < 8; ++i) cast({"Scene1Awan.png"});
    cast({"BackgroundGunung.png", "BackgroundGunung.png", "Scene1Asap.png", "Scene1Rumah.png", "RumahKincir.png",
          "RumahKincir.png", "BackgroundTanahA.png", "BackgroundTanahB.png", "Scene1AnjingEkor.png",
          "Scene1AnjingBadan.png", "Scene1AnjingKepala.png", "Scene3Kambing1.png", "Scene3Kambing2.png",
          "Scene3Kambing1.png", "Scene3Kambing1.png", "Scene1Langit.png", "ForegroundTengah.png",
          "ForegroundTengah.png", "ForegroundSemakBelakang.png", "ForegroundSemakBelakang.png",
          "ForegroundSemakDepan.png", "ForegroundSemakDepan.png", "Scene1ForegroundAtas.png",
          "Scene1ForegroundAtas.png", "Scene1Kumbang.png", "Scene2Langit.png", "Scene2Kincir.png",
          "Scene2Kincir.png", "Scene2Sapi.png"});
    for (int i = 0; i < 7; ++i) cast({"Scene2PartikelAir.png"});
    cast({"Scene3Langit.png", "Scene3BuayaTanganKanan.png", "Scene3BuayaTanganKiri.png", "Scene3BuayaBadan.png",
          "Scene3BuayaCipratanAir.png", "Scene3BuayaCipratanAir.png", "Scene3BuayaWaa.png",
          "Scene3TobiLumBadan.png", "Scene3ZullyBadan.png", "Scene1Kapal.png", "Scene3TobiLumTanganKanan.png",
          "Scene3TobiLumKepala.png", "Scene3TobiLumTanganKiri.png", "Scene3ZullyKepala.png",
          "Scene3ZullyTanganKanan.png", "Scene3ZullyTanganKiri.png", "Scene2Dayung.png", "Scene4Singa.png",
          "Scene4KodokDaun.png", "Scene4Kodok.png", "Scene4AngsaBadan.png", "Scene4AngsaKepala.png",
          "Scene1TobiLumBadan.png", "Scene1TobiLumKepala.png", "Scene1ZullyBadan.png", "Scene1ZullyKepala.png",
          "Scene1Kapal.png", "Scene1TobiLumTangan.png", "Scene1ZullyTangan.png", "Scene2TobiLumTanganKiri.png",
          "Scene2Dayung.png", "Scene2TobiLumTanganKiriJari.png", "Scene2TobiLumBadan.png",
          "Scene2TobiLumKepala.png", "Scene2ZullyBadan.png", "Scene1Kapal.png", "Scene2Dayung.png",
          "Scene2TobiLumTanganKanan.png", "Scene2TobiLumBahu.png", "Scene2ZullyKepala.png",
          "Scene2ZullyTanganKiri.png", "Scene2ZullyTanganKanan.png"});
    for (int i = 0; i < 6; ++i) cast({"Scene4PartikelDaun.png"});
    cast({"Scene4TobiLumBadan.png", "Scene4TobiLumKepala.png", "Scene4TobiLumTanganKanan.png",
          "Scene4TobiLumTanganKiri.png", "Scene4ZullyBadan.png", "Scene4ZullyKepala.png",
          "Scene4ZullyTanganKanan.png", "Scene4ZullyTanganKiri.png", "Scene1Kapal.png"});
    add(0, "bar gfx/TextLagu9.png");  // the title, from the timeline's first step
    add(0, "particles gfx/PartikelTitle.png");
    add(2, "gfx/SceneResult/Glow1.png");
    add(2, "gfx/SceneResult/Glow2.png");
    for (const char* p : {"Scene2Ikan.png", "ForegroundAir.png", "ForegroundAir.png", "ForegroundBawah.png",
                          "ForegroundBawah.png"})
        add(2, kFolder + p);
    add(3, "gfx/PanelSetting.png");
    add(3, "gfx/Title.png");
    std::set<std::string> heads;
    for (int i = 0; i < Song::kFlowers; ++i) {
        for (const char* p : {"Scene2BungaTangkai.png", "Scene2BungaDaun1.png", "Scene2BungaDaun2.png"})
            add(3, kFolder + p);
        const std::string head = song->flower(i, Song::Head)->picturePath();
        heads.insert(head);
        add(3, head);
    }
    for (const std::string& h : heads)
        EXPECT_TRUE(h == kFolder + "BungaKepala1.png" || h == kFolder + "BungaKepala2.png" ||
                    h == kFolder + "BungaKepala3.png")
            << h;
    const char* lines = "ABCD";
    for (int p = 1; p <= 4; ++p)
        for (int i = 0; i < 4; ++i)
            for (int k = 1; k <= 2; ++k) add(3, kFolder + formatName("Scene%dLirik%c%d.png", p, lines[i], k));
    for (int p = 1; p <= 4; ++p)
        for (int i = 0; i < 4; ++i) add(3, "bar " + kFolder + formatName("Scene%dLirik%c2.png", p, lines[i]));
    add(4, "menu");
    add(10, "particles gfx/Star.png");
    EXPECT_EQ(drawOrder(song), want);

    // Anchors are set after the positions; those of the verses come later.
    EXPECT_EQ(song->castMember(Song::CrocRightHand)->anchorPoint(), eng::Point(1, 0));
    EXPECT_EQ(song->castMember(Song::CrocRightHand)->position(), eng::Point(477, 274));
    EXPECT_EQ(song->castMember(Song::C3TobiRightHand)->anchorPoint(), eng::Point(0.5f, 1));
    EXPECT_EQ(song->flower(0, Song::Leaf1Part)->anchorPoint(), eng::Point(1, 0));
    EXPECT_EQ(song->castMember(Song::DogTail)->anchorPoint(), eng::kCentreAnchor);
    EXPECT_EQ(song->castMember(Song::C2Paddle1)->anchorPoint(), eng::kCentreAnchor);
    EXPECT_EQ(song->flower(3, Song::Head)->position(), eng::Point(-976, 85));
    EXPECT_EQ(song->castMember(Song::Cloud4B)->position(), eng::Point(-168, 700));
    EXPECT_EQ(song->lyricLine(2, 3).highlight->position(), eng::Point(512, -705));

    // statAwal: 89 sprites wait at opacity 0 (the 32 lyric pictures among them); the beetle is
    // hidden; the rest shows.
    int transparent = 0;
    for (eng::Node* n : song->children())
        if (dynamic_cast<eng::Sprite*>(n) && n->opacity() == 0 && n->zOrder() != 2 && n->zOrder() != 3) ++transparent;
    for (int p = 1; p <= 4; ++p)
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(song->lyricLine(p, i).plain->opacity(), 0);
            EXPECT_EQ(song->lyricLine(p, i).highlight->opacity(), 0);
        }
    EXPECT_EQ(song->castMember(Song::Fish)->opacity(), 0);
    EXPECT_EQ(transparent, 89 - 32 - 1);  // less the lyric pictures and the fish (z 3, z 2)
    for (Song::Cast c : {Song::Smoke, Song::Cow, Song::C2Boat, Song::C3Paddle, Song::C4Boat, Song::Lion, Song::Leaf6,
                         Song::Shout, Song::Sky2, Song::Sky3, Song::Drop7})
        EXPECT_EQ(song->castMember(c)->opacity(), 0) << c;
    for (Song::Cast c : {Song::House, Song::C1Boat, Song::C1ZullyHand, Song::GoatA1, Song::DogBody, Song::Sky1})
        EXPECT_EQ(song->castMember(c)->opacity(), 255) << c;
    EXPECT_FALSE(song->castMember(Song::Beetle)->isVisible());
    EXPECT_TRUE(song->isJamurOn());
    EXPECT_EQ(song->getJamurCount(), 0);
}


// The anchors set when a verse starts move the sprite so that its picture stays where it was.
TEST_F(SongTest, Song9VerseAnchorsKeepThePicturesInPlace) {
    Song* song = start<Song>();
    struct Expect {
        double frame;
        Song::Cast member;
        eng::Point anchor;
    };
    // clang-format off
    const Expect expects[] = {
        {3.5, Song::DogTail, {0.9f, 0}},
        {23.1, Song::C2Paddle1, {0.7f, 0.8f}},
        {23.1, Song::C2Paddle2, {0.7f, 0.8f}},
        {37.9, Song::C3TobiHead, {0.85f, 0.2f}},
        {37.9, Song::C3ZullyHead, {0.3f, 0.2f}},
    };
    // clang-format on
    std::vector<eng::Point> built;  // none of them moves before its frame
    for (const Expect& e : expects) built.push_back(song->castMember(e.member)->position());
    for (std::size_t i = 0; i < std::size(expects); ++i) {
        const Expect& e = expects[i];
        eng::Sprite* s = song->castMember(e.member);
        const eng::Point before = built[i];
        const eng::Size size = s->contentSize();
        runUntil(e.frame);  // the frame has run; its moves begin on the next one
        EXPECT_EQ(s->anchorPoint(), e.anchor) << e.member;
        EXPECT_NEAR(s->positionX(), before.x + (e.anchor.x - 0.5f) * size.width, 0.01) << e.member;
        EXPECT_NEAR(s->positionY(), before.y + (e.anchor.y - 0.5f) * size.height, 0.01) << e.member;
    }
}

class Song9Clock : public SongTest, public ::testing::WithParamInterface<double> {};

TEST_P(Song9Clock, EachFrameRunsWithinOneFrameOfItsTime) {
    Song* song = start<Song>(GetParam());
    auto shown = [&](int picture) { return song->lyricLine(picture, 0).plain->opacity() == 255; };
    // clang-format off
    std::vector<FrameProbe> probes = {
        {"frameIntro", 3.5, [&] { return sound.musicName() == "sfx/song9_tupit_rowyourboat.mp3"; }},
        {"frame1", 13.3, [&] { return shown(1); }},
        {"frame2", 23.1, [&] { return shown(2); }},
        {"frameTengah", 32.9, [&] { return song->castMember(Song::TopA)->zOrder() == 1; }},
        {"frame3", 37.9, [&] { return shown(3); }},
        {"frame4", 47.7, [&] { return shown(4); }},
        {"frameTengah2", 57.5, [&] { return song->castMember(Song::LilyPad)->numberOfRunningActions() > 0; }},
        // The house's first pass has ended at 56.8 s.
        {"frame1_loop1", 59.9, [&] { return song->castMember(Song::House)->numberOfRunningActions() > 0; }},
        {"frame1_loop2", 69.7, [&] { return !song->isJamurOn(); }},
        {"vfinish", 81.7, [&] { return song->getTitleResult()->positionY() > 500; }},
    };
    // clang-format on
    // Each probe is looked at once the frame before it has been seen.
    expectFramesOnTime(probes, 82, 1e9, true);
}

// Positions, opacities and bar percentages computed by hand from the scene, at times that fall
// on a frame at 60 and at 30 frames a second.
TEST_P(Song9Clock, ProbesLandWhereTheSceneSaysAtEitherFrameRate) {
    Song* song = start<Song>(GetParam());
    auto x = [&](Song::Cast c) { return song->castMember(c)->positionX(); };
    auto y = [&](Song::Cast c) { return song->castMember(c)->positionY(); };
    struct Probe {
        double t;
        const char* what;
        std::function<double()> got;
        double want, slack = 0.05;
    };
    // clang-format off
    const std::vector<Probe> probes = {
        {9.5, "cloud 1A: 294 + 1024 * 6 / 12", [&] { return x(Song::Cloud1A); }, 806},
        {13.8, "verse 1 line A: 40 % * 0.5 / 0.9", [&] { return song->lyricLine(1, 0).bar->percentage(); }, 40 * 0.5 / 0.9},
        {14.2, "verse 1 line A pauses at 40 %", [&] { return song->lyricLine(1, 0).bar->percentage(); }, 40},
        // dog: -180 + 1324 * 8.3 / 16.5; its hops of frame1 are between two jumps (5.5 s in)
        {18.8, "dog's body x", [&] { return x(Song::DogBody); }, -180 + 1324 * 8.3 / 16.5},
        {18.8, "dog's body y", [&] { return y(Song::DogBody); }, 383},
        {22.3, "water A: 512 + 1024 * 9 / 18", [&] { return x(Song::WaterA); }, 1024},
        {22.7, "verse 1 line D gone: 7.2 + 2 + 0.2 after 13.3", [&] { return song->lyricLine(1, 3).plain->opacity(); }, 0},
        {29.0, "fish after its first leap: 657 - 70", [&] { return x(Song::Fish); }, 587},
        {32.4, "verse 2 line D still held: 7 + 2.4 after 23.1", [&] { return song->lyricLine(2, 3).plain->opacity(); }, 255},
        {33.0, "fish after four leaps: 657 - 280", [&] { return x(Song::Fish); }, 377},
        {43.4, "crocodile risen: 291 + 80", [&] { return y(Song::CrocBody); }, 371},
        {69.8, "fish back home for verse 6", [&] { return x(Song::Fish); }, 657},
        {74.4, "fish after four leaps left: 657 - 280", [&] { return x(Song::Fish); }, 377},
        {75.7, "main background still opaque", [&] { return song->castMember(Song::Background)->opacity(); }, 255},
        {78.7, "main background half way: 255 - 235 / 2", [&] { return song->castMember(Song::Background)->opacity(); }, 137.5, 1},
        {79.0, "fish back where it began", [&] { return x(Song::Fish); }, 657},
        {82.0, "main background at 20", [&] { return song->castMember(Song::Background)->opacity(); }, 20},
    };
    // clang-format on
    for (const Probe& p : probes) {
        runUntil(p.t);
        EXPECT_NEAR(p.got(), p.want, p.slack) << p.what << " at " << p.t;
    }
    EXPECT_TRUE(song->castMember(Song::Fish)->isFlipX());
}

// Which boat cast is opaque when, and the fish with cast 2.
TEST_P(Song9Clock, TheBoatCastsTakeTurns) {
    Song* song = start<Song>(GetParam());
    struct Expect {
        double t;
        int c1, c2, c3, c4, fish;
    };
    // clang-format off
    const Expect expects[] = {
        {20, 255, 0, 0, 0, 0},    {30, 0, 255, 0, 0, 255}, {40, 255, 0, 0, 0, 0},   {43.5, 0, 0, 255, 0, 0},
        {50, 0, 255, 0, 0, 0},    {53.5, 0, 0, 0, 255, 0}, {65, 255, 0, 0, 0, 0},   {75, 0, 255, 0, 0, 255},
    };
    // clang-format on
    const Song::Cast boats[] = {Song::C1Boat, Song::C2Boat, Song::C3Boat, Song::C4Boat};
    const Song::Cast heads[] = {Song::C1ZullyHead, Song::C2TobiHead, Song::C3ZullyLeftHand, Song::C4TobiBody};
    for (const Expect& e : expects) {
        runUntil(e.t);
        const int want[] = {e.c1, e.c2, e.c3, e.c4};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(song->castMember(boats[i])->opacity(), want[i]) << "cast " << i + 1 << " at " << e.t;
            EXPECT_EQ(song->castMember(heads[i])->opacity(), want[i]) << "cast " << i + 1 << " at " << e.t;
        }
        EXPECT_EQ(song->castMember(Song::Fish)->opacity(), e.fish) << "fish at " << e.t;
    }
}

TEST_F(SongTest, Song9LyricLinesOfPictureOneRepeatAndGoUnderTheFlowersLast) {
    Song* song = start<Song>();
    // Line A of picture 1 in verses 1, 5 and 6: at 40 % 0.9 s in, gone 2.3 s in.
    for (double verse : {13.3, 59.9, 69.7}) {
        runUntil(verse + 0.9);
        EXPECT_NEAR(song->lyricLine(1, 0).bar->percentage(), 40, 0.5) << verse;
        EXPECT_EQ(song->lyricLine(1, 0).plain->opacity(), 255) << verse;
        EXPECT_EQ(song->lyricLine(1, 0).plain->zOrder(), verse < 69 ? 3 : 1) << verse;
        EXPECT_EQ(song->lyricLine(1, 0).bar->zOrder(), verse < 69 ? 3 : 1) << verse;
        runUntil(verse + 2.35);
        EXPECT_EQ(song->lyricLine(1, 0).plain->opacity(), 0) << verse;
    }
    EXPECT_EQ(song->lyricLine(1, 3).highlight->zOrder(), 1);
    EXPECT_EQ(song->lyricLine(2, 0).plain->zOrder(), 3);
}

TEST_F(SongTest, Song9ShowsNoLyricInTheInterludeAndTheBridge) {
    Song* song = start<Song>();
    auto anyLine = [&] {
        for (int p = 1; p <= 4; ++p)
            for (int i = 0; i < 4; ++i)
                if (song->lyricLine(p, i).plain->opacity() > 0 || song->lyricLine(p, i).bar->opacity() > 0) return true;
        return false;
    };
    for (auto [from, to] : {std::pair{32.75, 37.85}, std::pair{57.35, 59.85}}) {
        runUntil(from);
        while (songTime() < to) {
            ASSERT_FALSE(anyLine()) << "at " << songTime();
            step(1, dt);
        }
    }
}

TEST_F(SongTest, Song9PlaysItsTitleAndMusicOnlyAndStopsTheMusicAtTheEnd) {
    Mark m = mark();
    start<Song>();
    runUntil(83);
    EXPECT_EQ(effectsPlayedSince(m), std::vector<std::string>{"sfx/title_lagu9.mp3"});
    std::vector<std::string> music;
    for (const std::string& s : soundsSince(m))
        if (s.find("music") != std::string::npos) music.push_back(s);
    ASSERT_FALSE(music.empty());
    EXPECT_NE(music.front().find("sfx/song9_tupit_rowyourboat.mp3"), std::string::npos) << music.front();
    EXPECT_NE(music.back().find("stop"), std::string::npos) << music.back();
}

// Once gone, a sprite stays unseen to the end, at either frame rate: the beetle, the cow, the
// second and third skies and the drops are animated or cross-faded, yet never seen; the
// crocodile's splashes vanish at once after their leaps, and its shout fades out by 47.42 s,
// before verse 4's cross-fade names splash 1 and the shout again.
TEST_P(Song9Clock, VanishedCastStaysUnseen) {
    Song* song = start<Song>(GetParam());
    struct Gone {
        Song::Cast c;
        double from;  // song time by which it has vanished (the frame after, at 30 fps)
    };
    // clang-format off
    std::vector<Gone> gone = {
        {Song::Cow, 0},
        {Song::Sky2, 0},
        {Song::Sky3, 0},
        {Song::Splash1, 43.35},
        {Song::Splash2, 43.75},
        {Song::Shout, 47.45},
    };
    // clang-format on
    for (int c = Song::Drop1; c <= Song::Drop7; ++c) gone.push_back({Song::Cast(c), 0});
    bool beetleMoved = false, shoutSeen = false;
    const eng::Point beetleAt = song->castMember(Song::Beetle)->position();
    while (songTime() < 84) {
        ASSERT_FALSE(song->castMember(Song::Beetle)->isVisible()) << "at " << songTime();
        for (const Gone& g : gone)
            ASSERT_TRUE(songTime() < g.from || song->castMember(g.c)->opacity() == 0)
                << g.c << " at " << songTime() << ": opacity " << int(song->castMember(g.c)->opacity());
        beetleMoved = beetleMoved || song->castMember(Song::Beetle)->position() != beetleAt;
        shoutSeen = shoutSeen || song->castMember(Song::Shout)->opacity() == 255;
        step(1, dt);
    }
    EXPECT_TRUE(beetleMoved);  // the frames do move it
    EXPECT_TRUE(shoutSeen);    // and the crocodile does shout before it goes
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Song9Clock, ::testing::Values(1.0 / 60, 1.0 / 30));

// Fixed seeds, so the spawns are the same each run; every spawn is checked as it appears.
class Song9Mushrooms : public SongTest, public ::testing::WithParamInterface<long> {};

TEST_P(Song9Mushrooms, SpawnAtRandomTaggedInOrderAndRemoveThemselves) {
    struct Seen {
        eng::RefPtr<eng::Sprite> sprite;
        double at;
        std::string picture;
    };
    int underWayAtTheEnd = 0;
    {
        eng::seedRandom(GetParam());
        Song* song = start<Song>();
        std::vector<Seen> seen;
        std::set<eng::Node*> known;
        std::vector<std::pair<eng::Sprite*, float>> atTheEnd;  // mushrooms under way at the end screen
        while (songTime() < 84) {
            step(1, dt);
            if (atTheEnd.empty() && songTime() > 81.7 + dt)
                for (const Seen& m : seen)
                    if (m.sprite->parent()) atTheEnd.emplace_back(m.sprite.get(), m.sprite->positionX());
            for (eng::Node* n : song->children()) {
                if (!isJamur(n) || !known.insert(n).second) continue;
                auto* s = static_cast<eng::Sprite*>(n);
                seen.push_back({s, songTime(), s->picturePath()});
                const std::string& p = seen.back().picture;
                const bool high = p.ends_with("1.png") || p.ends_with("3.png");
                EXPECT_EQ(s->zOrder(), high ? 3 : 2) << p;
                EXPECT_FLOAT_EQ(s->positionX(), -100);
                const bool low = p.ends_with("3.png");
                EXPECT_GE(s->positionY(), low ? 10 : 20) << p;
                EXPECT_LE(s->positionY(), low ? 20 : 30) << p;
                EXPECT_EQ(s->tag(), int(seen.size()) - 1);
                EXPECT_EQ(song->jamurSlot(int(seen.size()) - 1), s);
            }
            if (songTime() > 81.7 + 2 * dt && songTime() < 81.7 + 3 * dt)
                for (auto [jamur, x] : atTheEnd) {
                    if (jamur->parent()) {
                        EXPECT_GT(jamur->positionX(), x) << "mushrooms keep moving after the end";
                        ++underWayAtTheEnd;
                    }
                }
        }
        // 23 attempts from 13.3 s to 68.3 s, each spawning with even odds.
        EXPECT_GT(seen.size(), 3u);
        EXPECT_LE(seen.size(), 23u);
        EXPECT_EQ(song->getJamurCount(), int(seen.size()));
        for (const Seen& m : seen) {
            EXPECT_GT(m.at, 13.3 - 1e-6);
            EXPECT_LT(m.at, 68.3 + 2 * dt);
            // At 2.5 s steps from 13.3 s (the first attempt runs a frame after frame1).
            const double k = (m.at - 13.3) / 2.5;
            EXPECT_NEAR(k, std::round(k), 2 * dt / 2.5) << m.at;
        }
        for (const Seen& m : seen) {
            if (m.at + 14.01 + 2 * dt < songTime()) {
                EXPECT_EQ(m.sprite->parent(), nullptr) << m.at;
            }
        }
        EXPECT_EQ(seen.front().sprite->parent(), nullptr);
    }
    // With these seeds a late mushroom is still under way at the end screen.
    EXPECT_GT(underWayAtTheEnd, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Song9Mushrooms, ::testing::Values(1L, 9L, 2024L));

// The table of 30 slots is never written past: a spawner that went on would stop spawning.
TEST_F(SongTest, Song9MushroomSlotsAreBounded) {
    eng::seedRandom(5);
    Song* song = start<Song>();
    eng::LogCapture log;
    int calls = 0;
    while (song->getJamurCount() < Song::kJamurSlots && calls < 2000) {
        song->CreateJamur();
        ++calls;
        step(2, dt);  // its count goes up 0.01 s after its action begins, on the next frame
    }
    ASSERT_EQ(song->getJamurCount(), Song::kJamurSlots);
    EXPECT_FALSE(log.contains("mushroom slots"));
    auto countJamur = [&] {
        int n = 0;
        for (eng::Node* c : song->children()) n += isJamur(c);
        return n;
    };
    const int alive = countJamur();
    for (int i = 0; i < 40; ++i) {
        song->CreateJamur();
        step(2, dt);
    }
    EXPECT_EQ(song->getJamurCount(), Song::kJamurSlots);
    EXPECT_EQ(countJamur(), alive);
    EXPECT_TRUE(log.contains("all 30 mushroom slots in use"));
}

// Every wrap gives each flower a new head picture and shows or hides it as a whole.
TEST_F(SongTest, Song9FlowersWrapAsAWhole) {
    Song* song = start<Song>();
    auto sameAsHead = [&](int i) {
        const bool v = song->flower(i, Song::Head)->isVisible();
        return song->flower(i, Song::Stem)->isVisible() == v && song->flower(i, Song::Leaf1Part)->isVisible() == v &&
               song->flower(i, Song::Leaf2Part)->isVisible() == v;
    };
    runUntil(3.6);  // the intro draws flowers 4 to 6 and their stems and leaves follow 0.05 s later
    for (int i = 3; i < 6; ++i) EXPECT_TRUE(sameAsHead(i)) << i;
    // Flowers 1 to 3 wrap at 25.3, 49.3, 73.3 s; flowers 4 to 6 at 37.3 and 61.3 s.
    for (double wrap : {25.3, 37.3, 49.3, 61.3, 73.3}) {
        runUntil(wrap + 0.05);
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(sameAsHead(i)) << "flower " << i + 1 << " at " << wrap;
        const int moved = wrap == 37.3 || wrap == 61.3 ? 3 : 0;
        for (int i = moved; i < moved + 3; ++i) {
            EXPECT_LT(song->flower(i, Song::Head)->positionX(), 0) << i;  // back one screen to the left
            EXPECT_EQ(song->flower(i, Song::Head)->anchorPoint(), eng::kCentreAnchor);
        }
    }
}

// The random members, against the draws they take from the shared stream.
TEST_F(SongTest, Song9RandomMembersFollowTheirDraws) {
    Song* song = start<Song>();
    eng::Sprite* head = song->flower(0, Song::Head);
    for (long seed = 1; seed <= 12; ++seed) {
        eng::seedRandom(seed);
        const int r = GlobalVar::getRandom(1, 4);
        const int pic = GlobalVar::getRandom(1, 3);
        eng::seedRandom(seed);
        song->Visib(head);
        EXPECT_EQ(head->isVisible(), r == 2 || r == 4) << r;
        song->RataVisib();
        EXPECT_EQ(song->flower(0, Song::Stem)->isVisible(), head->isVisible());
        EXPECT_EQ(song->flower(0, Song::Leaf2Part)->isVisible(), head->isVisible());
        eng::seedRandom(seed);
        GlobalVar::getRandom(1, 4);
        song->GantiWarnaBunga_all(head);
        EXPECT_EQ(head->picturePath(), kFolder + formatName("BungaKepala%d.png", pic));
    }
    // The heads of a build come from the stream as well: two seeds, two gardens.
    std::map<long, std::vector<std::string>> gardens;
    for (long seed : {3L, 4L, 5L}) {
        eng::seedRandom(seed);
        std::vector<std::string> want;
        for (int i = 0; i < 6; ++i) want.push_back(kFolder + formatName("BungaKepala%d.png", GlobalVar::getRandom(1, 3)));
        eng::seedRandom(seed);
        startScene(Song::scene());  // the heads are drawn as the layer is built
        step();
        Song* built = layer<Song>();
        ASSERT_NE(built, nullptr);
        for (int i = 0; i < 6; ++i) gardens[seed].push_back(built->flower(i, Song::Head)->picturePath());
        EXPECT_EQ(gardens[seed], want) << seed;
    }
    EXPECT_TRUE(gardens[3] != gardens[4] || gardens[4] != gardens[5]);
}

// Members nothing in the song calls, each doing what its name says.
TEST_F(SongTest, Song9UnusedFlowerColourMembersSetTheirPicture) {
    Song* song = start<Song>();
    eng::Sprite* head = song->flower(4, Song::Head);
    // clang-format off
    const std::pair<void (Song::*)(eng::Sprite*), const char*> members[] = {
        {&Song::GantiWarnaBunga3, "BungaKepala3.png"},
        {&Song::GantiWarnaBunga1, "BungaKepala1.png"},
        {&Song::GantiWarnaBunga2, "BungaKepala2.png"},
    };
    // clang-format on
    for (auto [member, picture] : members) {
        (song->*member)(head);
        EXPECT_EQ(head->picturePath(), kFolder + picture);
    }
}

// The node animations: the boat's rock, the hops in place and the dog's hops, by their ends.
TEST_F(SongTest, Song9NodeAnimationsMoveAndComeBack) {
    Song* song = start<Song>();
    eng::Sprite* goat = song->castMember(Song::GoatB1);  // off screen, still until 17.3 s
    const eng::Point home = goat->position();
    song->AnimasiKapalframe2(goat);
    runUntil(0.49 + dt);
    EXPECT_NEAR(goat->positionX(), home.x + 10, 0.5);
    runUntil(5.39);  // 0.49 into the second half: 10 to the left
    EXPECT_NEAR(goat->positionX(), home.x - 10, 0.5);
    runUntil(9.9);
    EXPECT_EQ(goat->position(), home);
    EXPECT_EQ(goat->numberOfRunningActions(), 0);

    eng::Sprite* lion = song->castMember(Song::Lion);
    const eng::Point lionHome = lion->position();
    song->AnimasiLompatFrame4(lion);
    runUntil(songTime() + 0.245);
    EXPECT_NEAR(lion->positionY(), lionHome.y + 20, 0.5);  // the top of the first hop
    runUntil(songTime() + 4.9);
    EXPECT_EQ(lion->position(), lionHome);

    eng::Sprite* frog = song->castMember(Song::Frog);
    const eng::Point frogHome = frog->position();
    song->AnimasiAnjingframe1(frog);
    runUntil(songTime() + 0.49 + 0.25);  // after the first hop: 10 right and 5 up
    EXPECT_NEAR(frog->positionX(), frogHome.x + 10, 0.01);
    EXPECT_NEAR(frog->positionY(), frogHome.y + 5, 0.01);
    runUntil(songTime() + 9.8);
    EXPECT_EQ(frog->position(), frogHome);
}

// Each fish splash is two bursts at the fish; the first leaps the other way from the fish.
TEST_F(SongTest, Song9FishSplashesLeapAgainstTheFish) {
    Song* song = start<Song>();
    const std::string water = kFolder + "Scene2PartikelAir.png";
    for (auto [member, dx] : {std::pair{&Song::PartikelAirIkan, 70.f}, std::pair{&Song::PartikelAirIkan2, -70.f}}) {
        runUntil(songTime() + 2);  // the bursts before have removed themselves
        ASSERT_TRUE(systemsShowing(song, water).empty());
        (song->*member)();
        auto bursts = systemsShowing(song, water);
        ASSERT_EQ(bursts.size(), 2u);
        for (auto* b : bursts) EXPECT_EQ(b->position(), eng::Point(617, 150));  // (657, 170) + (-40, -20)
        EXPECT_EQ(bursts[0]->totalParticles(), 35);
        EXPECT_EQ(bursts[1]->totalParticles(), 25);
        eng::RefPtr<eng::ParticleSystem> first = bursts[0], second = bursts[1];
        runUntil(songTime() + 0.1);
        // Begun on the frame after the call.
        EXPECT_NEAR(first->positionX(), 617 + dx * (0.1 - dt) / 0.98, 0.5);
        EXPECT_EQ(second->position(), eng::Point(617, 150));
    }
}

TEST_F(SongTest, Song9InterludeRainAndClosingSparkles) {
    Song* song = start<Song>();
    runUntil(32.9 + dt);
    auto rain = systemsShowing(song, "gfx/crystal.png");
    ASSERT_EQ(rain.size(), 1u);
    EXPECT_EQ(rain[0]->position(), eng::Point(512, 700));
    EXPECT_FLOAT_EQ(rain[0]->scale(), 2);
    EXPECT_EQ(song->castMember(Song::TopB)->zOrder(), 1);
    runUntil(38);
    EXPECT_TRUE(systemsShowing(song, "gfx/crystal.png").empty());  // 3.5 s, its last drops 1.5 s later

    runUntil(69.7 + dt);
    auto closing = systemsShowing(song, "gfx/crystal.png");
    ASSERT_EQ(closing.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(closing[i]->position(), eng::Point(150 + 150 * i, 800));
    runUntil(78.6);
    EXPECT_EQ(systemsShowing(song, "gfx/crystal.png").size(), 6u);
}

// The end screen stops the landscape where it is; the windmills, the casts' last moves and the
// mushrooms go on; Next opens song 10.
TEST_F(SongTest, Song9EndScreenStopsTheLandscapeAndNextOpensSongTen) {
    Song* song = start<Song>();
    runUntil(81.7 + dt);
    const Song::Cast still[] = {Song::Cloud3B, Song::WaterA, Song::NearBankB, Song::MiddleBankA, Song::FarBankB,
                                Song::MountainsA, Song::TopA, Song::BackBushesA, Song::FrontBushesB, Song::Frog,
                                Song::LilyPad, Song::SwanBody, Song::SwanHead, Song::Smoke, Song::House};
    std::vector<eng::Point> at;
    for (Song::Cast c : still) at.push_back(song->castMember(c)->position());
    for (int i = 0; i < Song::kFlowers; ++i)
        for (Song::FlowerPart p : {Song::Stem, Song::Leaf1Part, Song::Leaf2Part, Song::Head})
            EXPECT_EQ(song->flower(i, p)->numberOfRunningActions(), 0);
    const float bladeA = song->castMember(Song::BladeA)->rotation();
    const float bladeB = song->castMember(Song::BladeB)->rotation();
    runUntil(84);
    for (std::size_t i = 0; i < std::size(still); ++i) {
        EXPECT_EQ(song->castMember(still[i])->position(), at[i]) << still[i];
        EXPECT_EQ(song->castMember(still[i])->numberOfRunningActions(), 0) << still[i];
    }
    EXPECT_NEAR(song->castMember(Song::BladeA)->rotation() - bladeA, 100 * 2.3 / 2, 1);
    EXPECT_NEAR(song->castMember(Song::BladeB)->rotation() - bladeB, 100 * 2.3 / 2.2, 1);
    EXPECT_TRUE(song->getButtonNext()->isEnabled());

    Mark m = mark();
    const eng::Point next = song->getButtonNext()->position();
    tap(next.x, next.y);
    runUntil(songTime() + 0.5 + 0.35 + 2 * dt);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "Lagu10WheelOnTheBus");
    EXPECT_EQ(host.count("showCloseAds", m.hostCalls), 1);
}

TEST_F(SongTest, Song9WindmillsTurnFromTheFirstFrame) {
    Song* song = start<Song>();
    runUntil(1);
    EXPECT_NEAR(song->castMember(Song::BladeA)->rotation(), 50, 1);
    EXPECT_NEAR(song->castMember(Song::BladeB)->rotation(), 100 / 2.2, 1);
    EXPECT_LT(song->castMember(Song::BladeA)->positionX(), 0);  // off screen until verse 2
}

}  // namespace
