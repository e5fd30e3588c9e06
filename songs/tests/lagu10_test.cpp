// Song 10 on the simulated clock: the bus's cast and first state, the scrolling sceneries, the
// smoke and the horn's notes, the cast switches, the ending and the quirks kept on purpose.
// Song time is seconds since the layer started; frameIntro runs at 2.75, so t = song - 2.75.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/base/random.hpp"
#include "songs/lagu10_wheel_on_the_bus.hpp"
#include "songs/tests/song_test.hpp"

namespace {

using Song = Lagu10WheelOnTheBus;
using eng::Point;

const std::string kFolder = "gfx/Lagu10WheelOnTheBus/";

// The layer's sprites of a picture that are not in its cast: the puffs and notes made on the way.
std::vector<eng::Sprite*> madeSprites(Song* song, const std::string& picture, eng::Sprite* castCopy) {
    std::vector<eng::Sprite*> out;
    for (auto* s : childrenOf<eng::Sprite>(song))
        if (s != castCopy && s->picturePath() == kFolder + picture) out.push_back(s);
    return out;
}

int indexOf(const std::vector<std::string>& order, const std::string& what) {
    auto it = std::find(order.begin(), order.end(), what);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

TEST_F(SongTest, Song10BuildsItsGroupsInOrderAndItsFirstState) {
    Song* song = start<Song>();
    const std::vector<std::string> order = drawOrder(song);
    auto z0 = [&](const std::string& p) { return indexOf(order, "0 " + kFolder + p); };
    // Groups at z 0 follow each other: sky, bus, verse-1 lines, garden, verse-2 lines, verse-3 heads
    // with the note between them, fans, verse-3 lines.
    const std::vector<int> groups = {z0("Scene1Background1.png"), z0("Scene2Zepplin.png"), z0("Scene1BusBayangan.png"),
                                     z0("Scene1Foreground.png"), z0("Scene1LirikA1.png"), z0("Scene1LirikG2.png"),
                                     z0("Scene2Foreground.png"), z0("Scene2LirikA1.png"), z0("Scene3TobiLumKepala.png"),
                                     z0("Scene3Nada1.png"), z0("Scene3ZullyKepala.png"), z0("Scene3Kipas.png"),
                                     z0("Scene3LirikG2.png")};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        ASSERT_GE(groups[i], 0) << i;
        if (i > 0) {
            EXPECT_LT(groups[i - 1], groups[i]) << i;
        }
    }
    // The meadow, the verse-4 lines and every bar draw at z 2, over the glows; the bars last, in
    // verse order.
    const int meadow = indexOf(order, "2 " + kFolder + "Scene4Foreground.png");
    const int verse4 = indexOf(order, "2 " + kFolder + "Scene4LirikA1.png");
    const int firstBar = indexOf(order, "2 bar " + kFolder + "Scene1LirikA2.png");
    const int lastBar = indexOf(order, "2 bar " + kFolder + "Scene4LirikF2.png");
    EXPECT_LT(indexOf(order, "2 gfx/SceneResult/Glow2.png"), meadow);
    EXPECT_LT(meadow, verse4);
    EXPECT_LT(verse4, firstBar);
    EXPECT_EQ(lastBar - firstBar, 26);
    EXPECT_EQ(std::count_if(order.begin(), order.end(), [](const std::string& s) { return s.find("bar ") != std::string::npos; }),
              27 + 1);  // and the title's

    struct First {
        Song::Cast member;
        Point position, anchor;
        int opacity;
        bool visible = true;
    };
    // clang-format off
    const First firsts[] = {
        {Song::Road2, {-511, 312}, {0.5f, 0.5f}, 255},
        {Song::Meadow2, {-1532, 312}, {0.5f, 0.5f}, 255},  // waits off screen at full opacity
        {Song::DriverHand, {402, 409}, {1, 1}, 255},
        {Song::DriverHead2, {369, 384}, {0.5f, 0}, 0},
        {Song::Door, {279, 347}, {0, 0.5f}, 255},
        {Song::Horn, {309, 528}, {1, 0}, 255},
        {Song::Smoke, {932, 127}, {0.5f, 0.5f}, 255},  // visible during the title
        {Song::Zeppelin, {1138, 631}, {0.5f, 0.5f}, 0},
        {Song::Note, {150, 594}, {0.5f, 0.5f}, 0},
        {Song::SunRays, {830, 642}, {0.5f, 0.5f}, 0, false},
        {Song::SunFace, {830, 642}, {0.5f, 0.5f}, 0, false},
        {Song::Flower2Leaf2, {-254, 39}, {0, 0}, 255},
        {Song::Fan6, {-1281, 94}, {0.5f, 0.5f}, 255},
        {Song::RabbitHead, {-982, 89}, {0.5f, 0}, 255},
        {Song::DorviHead4, {870, 347}, {0.5f, 0}, 0},
    };
    // clang-format on
    for (const First& f : firsts) {
        eng::Sprite* s = song->castMember(f.member);
        EXPECT_EQ(s->position(), f.position) << f.member;
        EXPECT_EQ(s->anchorPoint(), f.anchor) << f.member;
        EXPECT_EQ(s->opacity(), f.opacity) << f.member;
        EXPECT_EQ(s->isVisible(), f.visible) << f.member;
        EXPECT_EQ(s->zOrder(), f.member >= Song::MeadowFront1 ? 2 : 0) << f.member;
    }
    for (int v = 1; v <= 4; ++v)
        for (int i = 0; i < (v == 4 ? 6 : 7); ++i) {
            EXPECT_EQ(song->lyricLine(v, i).plain->opacity(), 0);
            EXPECT_EQ(song->lyricLine(v, i).highlight->position(), Point(0, -200));
        }
}

TEST_F(SongTest, Song10CloudPairsShareOneScaleChoicePerBuild) {
    const float kScales[3][2] = {{0.8f, 1}, {0.9f, 0.8f}, {1, 0.9f}};
    std::set<int> choices;
    for (long seed = 1; seed <= 12; ++seed) {
        eng::seedRandom(seed);
        Song* song = Song::create();
        const int r = song->cloudChoice();
        ASSERT_TRUE(r >= 1 && r <= 3);
        choices.insert(r);
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(song->castMember(Song::Cast(Song::CloudA1 + 2 * k))->scale(), kScales[r - 1][0]);
            EXPECT_FLOAT_EQ(song->castMember(Song::Cast(Song::CloudB1 + 2 * k))->scale(), kScales[r - 1][1]);
        }
    }
    EXPECT_GT(choices.size(), 1u);  // two builds may differ
}

// Positions, opacities and pictures at hand-computed times, at 60 and at 30 frames a second.
class Song10Probes : public SongTest, public ::testing::WithParamInterface<double> {};

TEST_P(Song10Probes, SceneryBusAndSkyFollowTheirTimes) {
    Song* song = start<Song>(GetParam());
    auto x = [&](Song::Cast c) { return song->castMember(c)->positionX(); };
    // A move started by a frame call begins on the frame after it, so a probe may trail its
    // figure by one frame of travel (speed in points per second).
    auto near = [&](Song::Cast c, double want, double speed) {
        EXPECT_NEAR(x(c), want, speed * GetParam() + 0.05) << c << " at " << songTime();
    };
    constexpr double kRoad = 1024 / 4.5, kPlane = 1200 / 13.0;

    runUntil(5);  // t 2.25: road copy 1 halfway through its first screen
    near(Song::Road1, 513 + 512, kRoad);
    near(Song::Plane, 654 - 750 * 2.25 / 5, 150);
    // frame1 (7.75) places the plane at 1104 in the frame its intro move ends, and the intro
    // move's last step does not land after the placing.
    while (song->lyricLine(1, 0).plain->opacity() == 0 && songTime() < 8) step(1, dt);
    EXPECT_FLOAT_EQ(x(Song::Plane), 1104) << "at " << songTime();
    runUntil(9.5);  // t 6.75: placed back at -511 at t 4.5, then 2.25 s on
    near(Song::Road1, -511 + 512, kRoad);
    near(Song::Plane, 1104 - 1200 * 1.75 / 13, kPlane);

    runUntil(21.05);  // t 18.3: the garden has arrived
    near(Song::Garden, 513, 1024 / 4.8);
    near(Song::Flower1Head, -701 + 1024, 1024 / 4.8);
    runUntil(21.3);  // road copy 2 left with it and faded out in 0.2 s
    EXPECT_EQ(song->castMember(Song::Road2)->opacity(), 0);
    runUntil(27.55);  // verse 2 + 6.5: the zeppelin halfway across to the left
    near(Song::Zeppelin, 1138 - 600, kPlane);
    EXPECT_FALSE(song->castMember(Song::Zeppelin)->isFlipX());

    // t 36.05: fan copy 1 arrived by 30.8, crossed by 34.3 and was placed back at -510; copy 2
    // is still on its way, a screen to the right of it: no gap between them.
    runUntil(2.75 + 36.05);
    near(Song::FanScenery1, -510 + 512, 1024 / 3.5);
    near(Song::FanScenery2, -1535 + 2 * 1024 + 512, 1024 / 3.5);
    near(Song::Fan2, -511 + 512, 1024 / 3.5);
    near(Song::Plane, -96 + 1200 * 4.45 / 13, 2 * kPlane + 150);  // verse 3 + 4.45, flying right
    EXPECT_TRUE(song->castMember(Song::Plane)->isFlipX());

    runUntil(48.1);  // t 45.35: the meadow has settled
    EXPECT_FLOAT_EQ(x(Song::Meadow1), 514);
    EXPECT_EQ(song->castMember(Song::Frog)->position(), Point(970, 147));
    EXPECT_FLOAT_EQ(x(Song::RabbitHead), 42);
    EXPECT_FALSE(song->castMember(Song::Fan1)->isVisible());  // hidden at once at 47.65

    runUntil(63.4);
    EXPECT_FLOAT_EQ(x(Song::BusBody), 512);  // the bus still stands; it leaves with a back-in
    runUntil(63.45 + GetParam());  // t 60.7: the moves of the ending are done
    EXPECT_FLOAT_EQ(x(Song::Meadow1), 1538);
    // StopBackground stops the road in the frame its slide ends; the copies rest where the
    // slide ends all the same, a screen to the right of where frameEnd placed them.
    EXPECT_FLOAT_EQ(x(Song::Road1), 515);
    EXPECT_FLOAT_EQ(x(Song::Road2), -507);
    EXPECT_FLOAT_EQ(x(Song::RoadFront1), 514);
    EXPECT_FLOAT_EQ(x(Song::RoadFront2), -508);
    runUntil(64.45 + GetParam());  // the bus has driven off, 0.5 s before the end screen
    for (Song::Cast c : {Song::BusBody, Song::Door, Song::Wheel2, Song::TobiLumHead1, Song::Hand2, Song::Horn})
        EXPECT_LT(x(c), -200) << c;
    EXPECT_FLOAT_EQ(x(Song::BusBody), 512 - 1000);
    EXPECT_FLOAT_EQ(song->castMember(Song::DriverHead1)->positionY(), 468);

    // Through the end screen the rested road and its foreground, pictures a screen wide, each
    // cover the screen from x 0 to 1024 without a gap between their two copies.
    runUntil(70);
    for (auto [right, left] : {std::pair{Song::Road1, Song::Road2}, std::pair{Song::RoadFront1, Song::RoadFront2}}) {
        EXPECT_LE(x(left) - 512, 0) << left;
        EXPECT_GE(x(left) + 512, x(right) - 512) << left << " meets " << right;
        EXPECT_GE(x(right) + 512, 1024) << right;
    }
}

TEST_P(Song10Probes, LyricSweepsAndCastSwitches) {
    Song* song = start<Song>(GetParam());
    const LyricLine& G = song->lyricLine(1, 6);
    runUntil(7.75 + 8.6 + 0.75);  // verse 1's G, halfway through its 1.5 s sweep
    EXPECT_NEAR(G.bar->percentage(), 50, 100 / 1.5 * GetParam() + 0.5);  // within a frame
    runUntil(7.75 + 10.1 + GetParam());  // fully highlighted 0.7 s before it fades
    EXPECT_FLOAT_EQ(G.bar->percentage(), 100);
    EXPECT_EQ(G.plain->opacity(), 255);
    runUntil(7.75 + 10.8 + 0.2 + GetParam());
    EXPECT_EQ(G.plain->opacity(), 0);

    // frame2's opacity1: the visible flowers blink off and fade in again; the first heads go.
    runUntil(21.05 + 0.1);
    const int flower = song->castMember(Song::Flower1Head)->opacity();
    EXPECT_GT(flower, 0);
    EXPECT_LT(flower, 255);
    runUntil(21.05 + 0.2 + GetParam());
    EXPECT_EQ(song->castMember(Song::Flower1Head)->opacity(), 255);
    EXPECT_EQ(song->castMember(Song::TobiLumHead1)->opacity(), 0);
    EXPECT_EQ(song->castMember(Song::DorviHand2)->opacity(), 255);

    const LyricLine& C4 = song->lyricLine(4, 2);
    runUntil(47.65 + 3.1 + 1.1);  // verse 4's long C: halfway through 2.2 s
    EXPECT_NEAR(C4.bar->percentage(), 50, 100 / 2.2 * GetParam() + 0.5);
    EXPECT_EQ(song->castMember(Song::DriverHead2)->opacity(), 255);
    EXPECT_EQ(song->castMember(Song::TobiLumHead3)->opacity(), 0);

    // The ending brings back the first heads and the road; the meadow's second copies go.
    runUntil(58.45 + 0.2 + GetParam());
    EXPECT_EQ(song->castMember(Song::TobiLumHead1)->opacity(), 255);
    EXPECT_EQ(song->castMember(Song::Road1)->opacity(), 255);
    EXPECT_EQ(song->castMember(Song::Meadow2)->opacity(), 0);
    EXPECT_EQ(song->castMember(Song::Meadow1)->opacity(), 255);
    EXPECT_TRUE(song->castMember(Song::DoorWindow1)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Song10Probes, ::testing::Values(1.0 / 60, 1.0 / 30));

TEST_F(SongTest, Song10SmokeRunsOnItsScheduleAndEveryPuffRemovesItself) {
    Song* song = start<Song>();
    eng::Sprite* smoke = song->castMember(Song::Smoke);
    std::set<eng::Sprite*> puffs;
    std::vector<double> born;
    std::vector<eng::RefPtr<eng::Sprite>> kept;  // no address is reused while counting
    while (songTime() < 64.9) {
        for (eng::Sprite* p : madeSprites(song, "Scene1Asap.png", smoke)) {
            if (!puffs.insert(p).second) continue;
            kept.emplace_back(p);
            born.push_back(songTime());
            EXPECT_EQ(p->position(), Point(932, 127));
            EXPECT_EQ(smoke->opacity(), 0);
        }
        if (songTime() < 3.25 - 1e-6) {
            EXPECT_EQ(smoke->opacity(), 255) << songTime();
        }
        step(1, dt);
    }
    // On t 0-17.3, 31.6-44.6 and 55.7-60.7, a puff every 0.5 s from half a second in.
    auto count = [&](double from, double to) {
        return std::count_if(born.begin(), born.end(), [&](double b) { return b > from && b < to; });
    };
    EXPECT_EQ(count(2.75, 20.1), 34);  // t 0.5 .. 17.0
    EXPECT_EQ(count(20.1, 34.35), 0);
    EXPECT_EQ(count(34.35, 47.4), 26);  // t 32.1 .. 44.6
    EXPECT_EQ(count(47.4, 58.45), 0);
    EXPECT_EQ(count(58.45, 64.9), 10);  // t 56.2 .. 60.7
    // Each puff drifts 30-70 right and 20-50 up, then 30 and 10 more, and is gone after 1.5 s.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (born[i] > 64.9 - 1.5 - dt) continue;
        EXPECT_EQ(kept[i]->parent(), nullptr);
        EXPECT_EQ(kept[i]->refCount(), 1u);
    }
}

TEST_F(SongTest, Song10PuffAndNoteTravelsStayInTheirRanges) {
    Song* song = start<Song>();
    runUntil(3.3);  // the first puff, just born
    auto puffs = madeSprites(song, "Scene1Asap.png", song->castMember(Song::Smoke));
    ASSERT_EQ(puffs.size(), 1u);
    eng::RefPtr<eng::Sprite> puff = puffs.front();
    runUntil(3.25 + 1);
    EXPECT_GE(puff->positionX(), 932 + 30 - 0.01f);
    EXPECT_LE(puff->positionX(), 932 + 70 + 0.01f);
    EXPECT_GE(puff->positionY(), 127 + 20 - 0.01f);
    EXPECT_LE(puff->positionY(), 127 + 50 + 0.01f);
    EXPECT_NEAR(puff->scale(), 1.5f, 1e-4);

    // The horn's first blow at verse 3 + 1.6 s: three notes 0.4 s apart, each removed 0.4 s after
    // its delay, ending 50-80 left of the horn's mouth and 10-30 up.
    runUntil(34.35 + 1.6 + dt);
    auto notes = madeSprites(song, "Scene3Nada1.png", song->castMember(Song::Note));
    ASSERT_EQ(notes.size(), 3u);
    std::vector<eng::RefPtr<eng::Sprite>> held(notes.begin(), notes.end());
    for (int i = 0; i < 3; ++i) {
        runUntil(34.35 + 1.6 + 0.4 * i + 0.4 - dt);
        ASSERT_NE(held[i]->parent(), nullptr) << i;
        EXPECT_LE(held[i]->positionX(), 150 - 50 + 0.01f);
        EXPECT_GE(held[i]->positionX(), 150 - 80 - 0.01f - 2);
        EXPECT_GE(held[i]->positionY(), 594 + 10 * 0.9f);
        EXPECT_LE(held[i]->positionY(), 594 + 30 + 0.01f);
        runUntil(34.35 + 1.6 + 0.4 * i + 0.4 + dt);
        EXPECT_EQ(held[i]->parent(), nullptr) << i;
    }
    EXPECT_EQ(song->castMember(Song::Note)->opacity(), 0);  // the built note never shows
}

TEST_F(SongTest, Song10HornBlowsFourTimesThenTheLongHornOnce) {
    Song* song = start<Song>();
    std::vector<double> blows;
    std::size_t notes = 0;
    while (songTime() < 64.9) {
        const std::size_t now = madeSprites(song, "Scene3Nada1.png", song->castMember(Song::Note)).size();
        if (now > notes) blows.push_back(songTime());
        notes = now;
        step(1, dt);
    }
    ASSERT_EQ(blows.size(), 4u);
    const double at[4] = {1.6, 3, 4.4, 7};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(blows[i] - 34.35, at[i], dt + 1e-6) << i;

    int horns = 0;
    for (const auto& c : sound.calls())
        if (c.ev == "effect" && c.op == "play" && c.name == "sfx/TerompetPanjang.mp3") {
            ++horns;
            EXPECT_NEAR(songTimeAt(c.time), 47.35, dt + 1e-6);
        }
    EXPECT_EQ(horns, 1);
}

TEST_F(SongTest, Song10DriverAndPassengersInTheVerses) {
    Song* song = start<Song>();
    // Verse 1: Zully bobs up while the others bob down.
    runUntil(7.75 + 0.25);
    EXPECT_NEAR(song->castMember(Song::ZullyHead1)->positionY(), 356 + 5, 0.05);
    EXPECT_NEAR(song->castMember(Song::TobiLumHead1)->positionY(), 356 - 5, 0.05);
    EXPECT_NEAR(song->castMember(Song::DorviHead1)->positionY(), 353 - 5, 0.05);
    // Verse 2: window 1 at the top of its first rise (1.2 s wait, 0.8 s up 50).
    runUntil(21.05 + 2.0);
    EXPECT_NEAR(song->castMember(Song::Window1)->positionY(), 293 + 50, 0.05);
    EXPECT_NEAR(song->castMember(Song::DoorWindow1)->positionY(), 290 + 60, 0.05);
    // The frog's first hop, 1.6 s into verse 4: 0.2 s into a 60-high jump, at its top.
    runUntil(47.65 + 1.8);
    EXPECT_NEAR(song->castMember(Song::Frog)->positionY(), 147 + 60, 1);
    // The door narrows towards its hinge (1.2 s wait, 0.8 s to 0.2 wide).
    runUntil(47.65 + 2.0);
    EXPECT_NEAR(song->castMember(Song::Door)->scaleX(), 0.2f, 1e-3);
    EXPECT_FLOAT_EQ(song->castMember(Song::Door)->scaleY(), 1);
    // The driver's hand stays visible and still beside the second head, which nods.
    eng::Sprite* hand = song->castMember(Song::DriverHand);
    EXPECT_EQ(hand->opacity(), 255);
    EXPECT_EQ(hand->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(hand->rotation(), 0);
    EXPECT_GT(song->castMember(Song::DriverHead2)->numberOfRunningActions(), 0);
}

TEST_F(SongTest, Song10GardenBurstsTravelWithTheirFlowersAndEnd) {
    Song* song = start<Song>();
    runUntil(2.75 + 13.5 + dt);
    std::vector<eng::ParticleSystem*> bursts;
    for (auto* p : childrenOf<eng::ParticleSystem>(song))
        if (p->texture() && p->texture()->path() == "gfx/crystal.png") bursts.push_back(p);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(song->castMember(Song::Flower1Head)->zOrder(), 1);
    EXPECT_EQ(song->castMember(Song::Flower2Head)->zOrder(), 1);
    std::vector<eng::RefPtr<eng::ParticleSystem>> held(bursts.begin(), bursts.end());
    runUntil(21.05);  // arrived with the garden
    EXPECT_NEAR(held[0]->positionX(), -701 + 1024, 0.05);
    EXPECT_NEAR(held[1]->positionX(), -251 + 1024, 0.05);
    runUntil(2.75 + 32.5 - 0.1);
    EXPECT_TRUE(held[0]->isActive());
    runUntil(2.75 + 32.5 + 3);  // 19 s of emission, then out and removed
    EXPECT_EQ(held[0]->parent(), nullptr);
    EXPECT_EQ(held[1]->parent(), nullptr);
}

TEST_F(SongTest, Song10EndScreenStopsTheCloudsOnlyAndNextOpensSongOne) {
    Song* song = start<Song>();
    runUntil(64.95 + 1.3);
    for (int c = Song::CloudA1; c <= Song::CloudB3; ++c)
        EXPECT_EQ(song->castMember(Song::Cast(c))->numberOfRunningActions(), 0) << c;
    // Kept: the meadow loops on behind the end screen and moves another screen at t 86.6-90.6.
    EXPECT_GT(song->castMember(Song::Meadow1)->numberOfRunningActions(), 0);
    runUntil(2.75 + 90.6 + 0.1);
    EXPECT_NEAR(song->castMember(Song::Meadow1)->positionX(), 1538 + 1024, 0.05);
    EXPECT_FALSE(song->castMember(Song::SunFace)->isVisible());  // never shown

    tap(622, 275);
    runUntil(songTime() + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "Lagu1AlphabethSong");
}

TEST_F(SongTest, Song10BackKeyGoesHomeWithTheTheme) {
    Song* song = start<Song>();
    runUntil(30);
    back();
    EXPECT_EQ(song->getExitCode(), 1);
    runUntil(songTime() + 0.6);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
    EXPECT_NE(sound.musicName().find("theme"), std::string::npos) << sound.musicName();
}

}  // namespace
