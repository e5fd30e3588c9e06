// Song 8 on the simulated clock: the farm and farmyard as built, the timeline and its lyric
// hand-over, the cross-fade, the peeking cows, the pigs coming into view, the end screen that an
// action on titleResult starts, and Home over the lyric lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "songs/lagu8_old_mac_donald_had_a_farm.hpp"
#include "songs/tests/song_test.hpp"

namespace {

using Song = Lagu8OldMacDonaldHadAFarm;

const std::string kFolder = "gfx/Lagu8OldMacDonaldHadAFarm/";

// The farm, then the farmyard over it, all at z 0; the title; the end screen; the 40 lyric nodes
// at z 5 with the buttons after them; the sparkle. Then the first state.
TEST_F(SongTest, Song8BuildsBothPicturesInOrderAndHidesTheFarmyard) {
    Song* song = start<Song>();
    std::vector<std::string> want;
    auto add = [&](int z, std::initializer_list<std::string> what) {
        for (const std::string& w : what) want.push_back(std::to_string(z) + " " + w);
    };
    auto cast = [&](std::initializer_list<std::string> pictures) {
        for (const std::string& p : pictures) add(0, {kFolder + p});
    };
    cast({"Scene1Background1.png", "Scene1Langit1.png", "Scene1Langit2.png", "Scene1Background2.png",
          "Scene1Background3.png"});
    for (int i = 0; i < 8; ++i) cast({"Scene1Awan.png"});
    cast({"Scene1AyamPutar.png", "Scene1Kincir.png", "Scene1BayanganGaru.png", "Scene1BayanganKakek.png",
          "Scene1KakekTanganKanan.png", "Scene1KakekTanganKiri.png", "Scene1KakekBadan.png", "Scene1KakekKepala.png",
          "Scene1BayanganSapi.png", "Scene1Sapi1Ekor.png", "Scene1Sapi1Badan.png", "Scene1Sapi1Kepala.png",
          "Scene1BayanganSapi.png", "Scene1Sapi2Badan.png", "Scene1Sapi2Kepala.png", "Scene1BayanganSapi.png",
          "Scene1Sapi3ekor.png", "Scene1Sapi3Badan.png", "Scene1Sapi3Kepala.png"});
    for (int i = 0; i < 5; ++i) cast({"Scene1Jerami.png"});
    cast({"Scene1Semak.png", "Scene2Background.png"});
    for (int i = 0; i < 8; ++i) cast({"Scene1Awan.png"});
    cast({"Scene2AyamBadan.png", "Scene2AyamKepala.png", "Scene2AyamSayap.png", "Scene2BayanganBabiLumpur.png",
          "Scene2BabiLumpurEkor.png", "Scene2BabiLumpurBadan.png", "Scene2BabiLumpurKepala.png",
          "Scene2BayanganBabi.png", "Scene2BabiMakanBadan.png", "Scene2BabiMakanKepala.png", "Scene2Makan.png",
          "Scene2Jerami.png", "Scene2Jerami.png", "Scene2Jerami.png", "Scene2BabiPopBadan1.png",
          "Scene2BabiPopBadan2.png", "Scene2BabiPopKepala1.png", "Scene2BabiPopKepala2.png", "Scene2Langit.png",
          "Scene2KakekKepala.png", "Scene2KakekTanganKanan.png", "Scene2KakekTanganKiri.png"});
    add(0, {"bar gfx/TextLagu8.png", "particles gfx/PartikelTitle.png"});  // the timeline's first step
    add(2, {"gfx/SceneResult/Glow1.png", "gfx/SceneResult/Glow2.png"});
    add(3, {"gfx/PanelSetting.png", "gfx/Title.png"});
    for (int n = 1; n <= 10; ++n) {
        const std::string k = std::to_string(n);
        add(5, {kFolder + "Scene1LirikA" + k + ".png", "bar " + kFolder + "Scene1LirikB" + k + ".png",
                kFolder + "Scene2LirikA" + k + ".png", "bar " + kFolder + "Scene2LirikB" + k + ".png"});
    }
    add(5, {"menu"});  // over the lyric lines
    add(10, {"particles gfx/Star.png"});
    EXPECT_EQ(drawOrder(song), want);

    // Settings and anchors as given; anchors are set after the positions.
    EXPECT_FLOAT_EQ(song->castMember(Song::RakeShadow)->scaleX(), 1.8f);
    EXPECT_FLOAT_EQ(song->castMember(Song::RakeShadow)->scaleY(), 1);
    EXPECT_FLOAT_EQ(song->castMember(Song::Cow1Shadow)->rotation(), -2);
    EXPECT_FLOAT_EQ(song->castMember(Song::Cow2Shadow)->scale(), 0.6f);
    EXPECT_FLOAT_EQ(song->castMember(Song::Cow3Shadow)->rotation(), 5);
    EXPECT_EQ(song->castMember(Song::FarmerLeftHand)->anchorPoint(), eng::Point(0, 0.75f));
    EXPECT_EQ(song->castMember(Song::Haystack4)->position(), eng::Point(744, -29));
    EXPECT_EQ(song->castMember(Song::Haystack4)->anchorPoint(), eng::Point(0.5f, 0));
    EXPECT_EQ(song->castMember(Song::YardCloudB2)->position(), eng::Point(-594, 660));
    EXPECT_EQ(song->castMember(Song::CloseUpLeftHand)->anchorPoint(), eng::Point(1, 1));

    // startState: the farmyard waits at opacity 0 with its pigs off screen; the farmer's left
    // hand is raised; every lyric node is at opacity 0 and the highlights are not on the layer.
    for (int c = Song::kYardFirst; c <= Song::kYardLast; ++c)
        EXPECT_EQ(song->castMember(Song::Cast(c))->opacity(), 0) << c;
    for (int c = Song::kFarmFirst; c <= Song::kFarmLast; ++c)
        EXPECT_EQ(song->castMember(Song::Cast(c))->opacity(), 255) << c;
    EXPECT_FLOAT_EQ(song->castMember(Song::FarmerLeftHand)->rotation(), -20);
    struct Waits {
        Song::Cast member;
        eng::Point at;
    };
    for (Waits w : {Waits{Song::EatingPigBody, {-105, 309}}, Waits{Song::EatingPigHead, {-84, 286}},
                    Waits{Song::PopPigBody1, {-33, -279}}, Waits{Song::PopPigHead1, {13, -110}},
                    Waits{Song::PopPigBody2, {1055, -278}}, Waits{Song::PopPigHead2, {1010, -109}},
                    Waits{Song::EatingPigShadow, {75, 269}}, Waits{Song::Trough, {129, 239}}})
        EXPECT_EQ(song->castMember(w.member)->position(), w.at) << w.member;
    for (int n = 1; n <= 10; ++n)
        for (const LyricLine* line : {&song->lineA(n), &song->lineB(n)}) {
            EXPECT_EQ(line->plain->opacity(), 0) << n;
            EXPECT_EQ(line->bar->opacity(), 0) << n;
            EXPECT_EQ(line->highlight->parent(), nullptr) << n;
            EXPECT_EQ(line->bar->position(), eng::Point(512, 705));
        }
    EXPECT_EQ(song->peekingCow(0), nullptr);
}

// Each frame of the timeline, seen by what it starts: nothing of it a moment before its time,
// and there within one frame of it.
class Song8Timeline : public SongTest, public ::testing::WithParamInterface<double> {};

TEST_P(Song8Timeline, EachFrameRunsWithinOneFrameOfItsTime) {
    Song* song = start<Song>(GetParam());
    auto busy = [&](Song::Cast c) { return song->castMember(c)->numberOfRunningActions() > 0; };
    auto lineA = [&](int n) { return [&, n] { return song->lineA(n).plain->numberOfRunningActions() > 0; }; };
    auto lineB = [&](int n) { return [&, n] { return song->lineB(n).plain->numberOfRunningActions() > 0; }; };
    // clang-format off
    std::vector<FrameProbe> probes = {
        {"PartikelOpening", 0, [&] { return std::ranges::count(drawOrder(song), "0 bar gfx/TextLagu8.png") == 1; }},
        {"frameIntro1", 2.25, [&] { return sound.musicName() == "sfx/song8_tupit_oldmcdonald.mp3"; }},
        {"frame1A", 7.05, lineA(1)},
        {"frame2A", 9.65, lineA(2)},  // 7.05 + 2.6
        {"frame3A", 12.15, lineA(3)},
        {"frame4A", 14.75, lineA(4)},
        {"MunculSapi", 17.95, [&] { return song->peekingCow(0) != nullptr; }},  // 14.75 + 3.2
        {"frame5A", 17.35, lineA(5)},
        {"frame6A", 18.75, lineA(6)},
        {"frame7A", 20.35, lineA(7)},
        {"frame8A", 21.65, lineA(8)},
        {"frame9A", 23.05, lineA(9)},
        {"frame10A", 25.65, lineA(10)},
        // Haystack 5's dance 1 from 23.05 ends at 27.47 (+4.42); the interlude's starts it again.
        {"frameIntro2", 27.65, [&] { return busy(Song::Haystack5); }},
        {"inFrame2", 33.55, [&] { return busy(Song::YardBackground); }},
        {"frame1B", 33.55, lineB(1)},
        {"frame2B", 36.15, lineB(2)},
        {"frame3B", 38.65, lineB(3)},
        {"frame4B", 41.25, lineB(4)},
        {"frame5B", 43.85, lineB(5)},
        {"GerakanBabi", 43.85, [&] { return busy(Song::PopPigBody1); }},
        {"frame6B", 45.25, lineB(6)},
        {"frame7B", 46.85, lineB(7)},
        {"frame8B", 48.15, lineB(8)},
        {"frame9B", 49.55, lineB(9)},
        {"frame10B", 52.15, lineB(10)},
        {"vfinish", 60.65, [&] { return song->getPanelResult()->positionX() > 600; }},  // 52.15 + 8.5
    };
    // clang-format on
    expectFramesOnTime(probes, 61, 0.1);
}

// Positions, opacities and percentages at hand-computed times; the same at both frame rates.
// Where a frame starts new moves they begin on its frame, so a value in motion is allowed one
// frame of its travel.
TEST_P(Song8Timeline, ProbesHoldAtBothFrameRates) {
    Song* song = start<Song>(GetParam());
    auto at = [&](Song::Cast c) { return song->castMember(c); };
    const float frame = static_cast<float>(dt);

    // The farmer's left hand waits raised through the title.
    runUntil(2.2);
    EXPECT_FLOAT_EQ(at(Song::FarmerLeftHand)->rotation(), -20);
    // Windmill: -30 degrees a second from 2.25.
    runUntil(5.25);
    EXPECT_NEAR(at(Song::Windmill)->rotation(), -90, 30 * frame + 1e-3);
    // Dance 1 starts 0.3 s before the intro's left hand ends (2.25 + 5.1 = 7.35): both run.
    runUntil(7.2);
    EXPECT_EQ(at(Song::FarmerLeftHand)->numberOfRunningActions(), 2);
    runUntil(7.5);
    EXPECT_EQ(at(Song::FarmerLeftHand)->numberOfRunningActions(), 1);

    // Line A1 swept by 7.05 + 2.3; A2 takes over at 9.65 and A1 is gone 0.2 s later.
    runUntil(9.6);
    EXPECT_FLOAT_EQ(song->lineA(1).bar->percentage(), 100);
    EXPECT_EQ(song->lineA(1).plain->opacity(), 255);
    EXPECT_EQ(song->lineA(2).plain->opacity(), 0);
    runUntil(9.65 + 1);  // A2 sweeps 2 s: half way
    EXPECT_NEAR(song->lineA(2).bar->percentage(), 50, 50 * frame + 0.01);
    EXPECT_EQ(song->lineA(1).plain->opacity(), 0);
    EXPECT_EQ(song->lineA(1).bar->opacity(), 0);
    EXPECT_EQ(song->lineA(2).plain->opacity(), 255);
    EXPECT_EQ(song->lineA(2).bar->opacity(), 255);

    // Pair 1 drifts with its clouds 1024 apart: A1 leads in the first 12 s, then B1 does.
    runUntil(10);
    EXPECT_NEAR(at(Song::FarmCloudA1)->positionX() - at(Song::FarmCloudB1)->positionX(), 1024, 1e-2);
    EXPECT_NEAR(at(Song::YardCloudA1)->positionX() - at(Song::YardCloudB1)->positionX(), 1024, 1e-2);

    // Between dances every farm sprite but the drifting ones is where it was built
    // (dance 1 from 7.05 ended at 11.81; the intro at 7.69; frame3A comes at 12.15).
    runUntil(12.1);
    EXPECT_NEAR(at(Song::FarmerBody)->positionX(), 513, 1e-3);
    EXPECT_NEAR(at(Song::RakeShadow)->positionX(), 670, 1e-3);
    EXPECT_NEAR(at(Song::Cow2Body)->positionY(), 226, 1e-3);
    EXPECT_NEAR(at(Song::Haystack1)->scaleY(), 1, 1e-4);
    EXPECT_NEAR(at(Song::Haystack5)->scaleX(), 1, 1e-4);
    EXPECT_NEAR(at(Song::Cow1Shadow)->scale(), 1, 1e-4);

    // A3 sweeps 2.7 s from 12.15, past A4's take-over at 14.75: its highlight still grows while
    // it fades.
    runUntil(14.8);
    const LyricLine& a3 = song->lineA(3);
    EXPECT_GT(a3.bar->percentage(), 90);
    EXPECT_LT(a3.bar->percentage(), 100);
    EXPECT_LT(a3.bar->opacity(), 255);
    EXPECT_GT(a3.bar->opacity(), 0);
    runUntil(14.95 + dt);
    EXPECT_FLOAT_EQ(a3.bar->percentage(), 100);
    EXPECT_EQ(a3.bar->opacity(), 0);

    // Peeking cow 1 holds, tilted, 0.5 s after the call at 17.95: (-120 + 200, -80 + 180).
    runUntil(20);
    ASSERT_NE(song->peekingCow(0), nullptr);
    EXPECT_NEAR(song->peekingCow(0)->positionX(), 80, 1e-3);
    EXPECT_NEAR(song->peekingCow(0)->positionY(), 100, 1e-3);
    EXPECT_NEAR(song->peekingCow(0)->rotation(), 30, 1e-3);
    EXPECT_NEAR(song->peekingCow(1)->positionY(), -80 + 180, 1e-3);  // in since 17.95 + 2
    EXPECT_NEAR(song->peekingCow(2)->positionY(), 900, 1e-3);        // drops in at 17.95 + 2.5

    // Line A10 ends by itself: the highlight 3.25 s and the plain line 3.45 s after 25.65.
    runUntil(28.1);
    EXPECT_EQ(song->lineA(10).plain->opacity(), 255);
    EXPECT_EQ(song->lineA(10).bar->opacity(), 255);
    EXPECT_FLOAT_EQ(song->lineA(10).bar->percentage(), 100);
    runUntil(29.0);
    EXPECT_EQ(song->lineA(10).bar->opacity(), 0);
    EXPECT_GT(song->lineA(10).plain->opacity(), 0);
    runUntil(29.2);
    EXPECT_EQ(song->lineA(10).plain->opacity(), 0);

    // The cross-fade: half way 0.1 s after 33.55, done at 0.2 s.
    runUntil(33.5);
    EXPECT_EQ(at(Song::YardBackground)->opacity(), 0);
    EXPECT_EQ(song->lineB(1).plain->opacity(), 0);
    EXPECT_EQ(song->lineA(10).plain->opacity(), 0);  // B1 starts on a clear lyric area
    runUntil(33.65);
    EXPECT_NEAR(at(Song::YardBackground)->opacity(), 127.5, 255 * 5 * frame + 1);
    EXPECT_NEAR(at(Song::FarmBackground)->opacity(), 127.5, 255 * 5 * frame + 1);
    runUntil(33.55 + 0.2 + dt);
    EXPECT_EQ(at(Song::YardBackground)->opacity(), 255);
    EXPECT_EQ(at(Song::YardCloudA3)->opacity(), 255);
    EXPECT_EQ(at(Song::FarmBackground)->opacity(), 0);
    EXPECT_EQ(at(Song::FarmCloudA3)->opacity(), 0);

    // Until frame5B the pigs wait off screen, while the eating pig's shadow and trough show.
    runUntil(43.8);
    EXPECT_EQ(at(Song::PopPigBody1)->position(), eng::Point(-33, -279));
    EXPECT_EQ(at(Song::EatingPigHead)->position(), eng::Point(-84, 286));
    EXPECT_EQ(at(Song::Trough)->opacity(), 255);
    // The mud pig's frame1B hops (33.55 + 10.8) still run beside frame5B's roll.
    runUntil(44.2);
    EXPECT_EQ(at(Song::MudPigBody)->numberOfRunningActions(), 2);
    // B5 sweeps 1.3 s from 43.85: half way at 44.5.
    runUntil(44.5);
    EXPECT_NEAR(song->lineB(5).bar->percentage(), 50, 100 / 1.3f * frame + 0.01);
    // By 43.85 + 4 the eating pig has slid in to its trough (back-out over 1 s from 3 s) and the
    // right pig has risen (from 1.5 s): they hop straight up now.
    runUntil(47.9);
    EXPECT_NEAR(at(Song::EatingPigBody)->positionX(), -105 + 180, 1e-2);
    EXPECT_NEAR(at(Song::PopPigBody2)->positionX(), 1055 - 100, 1e-2);

    // Every farmyard sequence has ended before the end screen; the pigs rest where they ended.
    runUntil(60.6);
    for (int c = Song::kYardFirst; c <= Song::kYardLast; ++c) {
        if (c >= Song::YardCloudA1 && c <= Song::YardCloudB4) continue;
        EXPECT_EQ(song->castMember(Song::Cast(c))->numberOfRunningActions(), 0) << c;
    }
    struct Rest {
        Song::Cast member;
        eng::Point at;
    };
    for (Rest r : {Rest{Song::PopPigBody1, {67, -59}}, Rest{Song::PopPigBody2, {955, -58}},
                   Rest{Song::PopPigHead1, {113, 110}}, Rest{Song::PopPigHead2, {910, 111}},
                   Rest{Song::EatingPigBody, {75, 309}}, Rest{Song::EatingPigHead, {96, 286}},
                   Rest{Song::MudPigBody, {527, 283}}, Rest{Song::HenBody, {318, 517}}}) {
        EXPECT_NEAR(at(r.member)->positionX(), r.at.x, 1e-2) << r.member;
        EXPECT_NEAR(at(r.member)->positionY(), r.at.y, 1e-2) << r.member;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Song8Timeline, ::testing::Values(1.0 / 60, 1.0 / 30));

// After all their dances the farm sprites stand where they were built; only the peeking cows
// end elsewhere, out of view and never removed.
TEST_F(SongTest, Song8FarmSpritesEndWhereTheyBeganAndThePeekingCowsStayOutOfView) {
    Song* song = start<Song>();
    std::vector<eng::Point> built;
    std::vector<std::pair<float, float>> scales;
    for (int c = Song::kFarmFirst; c <= Song::kFarmLast; ++c) {
        built.push_back(song->castMember(Song::Cast(c))->position());
        scales.emplace_back(song->castMember(Song::Cast(c))->scaleX(), song->castMember(Song::Cast(c))->scaleY());
    }
    runUntil(35);  // the interlude from 27.65 ended at 34.45
    for (int c = Song::kFarmFirst; c <= Song::kFarmLast; ++c) {
        if ((c >= Song::FarmCloudA1 && c <= Song::FarmCloudB4) || c == Song::Windmill || c == Song::WeatherVane)
            continue;
        eng::Sprite* s = song->castMember(Song::Cast(c));
        SCOPED_TRACE(s->picturePath() + " #" + std::to_string(c));
        EXPECT_EQ(s->numberOfRunningActions(), 0);
        EXPECT_NEAR(s->positionX(), built[c].x, 1e-2);
        EXPECT_NEAR(s->positionY(), built[c].y, 1e-2);
        EXPECT_NEAR(s->scaleX(), scales[c].first, 1e-4);
        EXPECT_NEAR(s->scaleY(), scales[c].second, 1e-4);
    }
    // The clouds, the windmill and the vane go on unseen behind the farmyard.
    EXPECT_GT(song->castMember(Song::FarmCloudB2)->numberOfRunningActions(), 0);
    EXPECT_GT(song->castMember(Song::Windmill)->numberOfRunningActions(), 0);

    // The cows came in at 17.95 and left by 17.95 + 5.6: the bottom ones 20 lower and still
    // tilted, the top ones back where they started.
    struct End {
        eng::Point at;
        float rotation;
        bool flipX, flipY;
    };
    // clang-format off
    const End ends[] = {
        {{-120, -100}, 30, true, false},
        {{1144, -100}, -30, false, false},
        {{262, 900}, 0, false, true},
        {{762, 900}, 0, true, true},
    };
    // clang-format on
    for (int i = 0; i < 4; ++i) {
        eng::Sprite* cow = song->peekingCow(i);
        ASSERT_NE(cow, nullptr);
        SCOPED_TRACE(i);
        EXPECT_EQ(cow->parent(), song);
        EXPECT_EQ(cow->zOrder(), 3);
        EXPECT_EQ(cow->picturePath(), kFolder + "Safi2.png");
        EXPECT_NEAR(cow->positionX(), ends[i].at.x, 1e-2);
        EXPECT_NEAR(cow->positionY(), ends[i].at.y, 1e-2);
        EXPECT_NEAR(cow->rotation(), ends[i].rotation, 1e-3);
        EXPECT_EQ(cow->isFlipX(), ends[i].flipX);
        EXPECT_EQ(cow->isFlipY(), ends[i].flipY);
        EXPECT_FLOAT_EQ(cow->scale(), 1);
    }
    runUntil(62);
    EXPECT_EQ(song->peekingCow(3)->parent(), song);
}

// The vane turns to face the other way and back every 2 s: mirrored half of the time.
TEST_F(SongTest, Song8WeatherVaneShowsItsMirroredPictureHalfOfTheTime) {
    Song* song = start<Song>();
    runUntil(3);
    int mirrored = 0, frames = 0;
    while (songTime() < 13 - 1e-9) {
        step(1, dt);
        ++frames;
        if (song->castMember(Song::WeatherVane)->scaleX() < 0) ++mirrored;
    }
    EXPECT_NEAR(double(mirrored) / frames, 0.5, 0.02);
}

// The end screen stops the clouds, the windmill and the vane where they are.
TEST_F(SongTest, Song8EndScreenStopsTheDriftingSpritesAndNextOpensSong9) {
    Song* song = start<Song>();
    runUntil(60.7);
    std::vector<eng::Sprite*> stopped;
    for (int c = Song::FarmCloudA1; c <= Song::FarmCloudB4; ++c) stopped.push_back(song->castMember(Song::Cast(c)));
    for (int c = Song::YardCloudA1; c <= Song::YardCloudB4; ++c) stopped.push_back(song->castMember(Song::Cast(c)));
    stopped.push_back(song->castMember(Song::Windmill));
    stopped.push_back(song->castMember(Song::WeatherVane));
    std::vector<eng::Point> where;
    for (eng::Sprite* s : stopped) {
        EXPECT_EQ(s->numberOfRunningActions(), 0) << s->picturePath();
        where.push_back(s->position());
    }
    const float turned = song->castMember(Song::Windmill)->rotation();
    runUntil(62);
    for (std::size_t i = 0; i < stopped.size(); ++i) EXPECT_EQ(stopped[i]->position(), where[i]);
    EXPECT_FLOAT_EQ(song->castMember(Song::Windmill)->rotation(), turned);

    tap(622, 275);
    EXPECT_EQ(song->getExitCode(), 2);
    runUntil(songTime() + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "Lagu9RowRowRowYourBoat");
}

// Home draws over the lyric lines and answers a tap there during the whole song; just beside
// it nothing happens. Its code is 0, the value the layer starts with.
TEST_F(SongTest, Song8HomeOverTheLyricLineOpensTheMenu) {
    Song* song = start<Song>();
    runUntil(10);  // line A2 is showing under the button
    ASSERT_EQ(song->lineA(2).plain->opacity(), 255);
    const float halfWidth = song->getButtonHome()->contentSize().width / 2;
    tap(65 + halfWidth + 2, 705);
    runUntil(11);
    EXPECT_TRUE(replacements.empty());
    EXPECT_FLOAT_EQ(song->getButtonHome()->scale(), 1);

    tap(65 + halfWidth - 2, 705);
    EXPECT_EQ(song->getExitCode(), 0);
    runUntil(songTime() + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
}

TEST_F(SongTest, Song8BackKeyOnTheFarmyardOpensTheMenu) {
    Song* song = start<Song>();
    runUntil(40);
    back();
    runUntil(songTime() + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
    EXPECT_EQ(song->getExitCode(), 0);
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
}

// The end screen's call runs on titleResult, which the closing does not stop. Should it come
// while the layer is leaving (here: titleResult kept running in the outgoing scene), it must
// neither stop the theme that Home started nor fly the end screen in.
TEST_F(SongTest, Song8EndScreenCallDoesNothingOnceTheLayerIsLeaving) {
    Song* song = start<Song>();
    runUntil(60);
    back();
    runUntil(songTime() + 0.5);  // closed at 60.5: the menu fades in over the frozen song
    ASSERT_TRUE(song->isLeaving());
    ASSERT_EQ(song->getTitleResult()->numberOfRunningActions(), 1);
    Mark m = mark();
    song->getTitleResult()->resumeSchedulerAndActions();
    runUntil(60.75);
    EXPECT_EQ(song->getTitleResult()->numberOfRunningActions(), 0);  // its call came
    EXPECT_TRUE(soundsSince(m).empty());
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
    EXPECT_EQ(sound.musicState(), eng::MusicState::Playing);
    EXPECT_EQ(song->getPanelResult()->position(), eng::Point(512, 384));
    EXPECT_EQ(song->getButtonHome()->opacity(), 255);
}

// Home during the song stops the layer's own actions only: the end screen's call waits on
// titleResult until the layer goes.
TEST_F(SongTest, Song8ClosingLeavesTheEndScreenCallOnTitleResult) {
    Song* song = start<Song>();
    runUntil(55);
    EXPECT_EQ(song->numberOfRunningActions(), 0);  // the timeline ended with frame10B
    back();
    runUntil(songTime() + 0.5);
    ASSERT_TRUE(song->isLeaving());
    EXPECT_EQ(song->getTitleResult()->numberOfRunningActions(), 1);
}

// inFrame1, which no frame calls, cross-fades back to the farm in 0.2 s.
TEST_F(SongTest, Song8InFrame1CrossFadesBackToTheFarm) {
    Song* song = start<Song>();
    runUntil(40);
    ASSERT_EQ(song->castMember(Song::CloseUpHead)->opacity(), 255);
    song->inFrame1();
    runUntil(40 + 0.1);
    EXPECT_GT(song->castMember(Song::FarmBackground)->opacity(), 0);
    EXPECT_LT(song->castMember(Song::FarmBackground)->opacity(), 255);
    runUntil(40 + 0.2 + dt);
    for (int c = Song::kFarmFirst; c <= Song::kFarmLast; ++c)
        EXPECT_EQ(song->castMember(Song::Cast(c))->opacity(), 255) << c;
    for (int c = Song::kYardFirst; c <= Song::kYardLast; ++c)
        EXPECT_EQ(song->castMember(Song::Cast(c))->opacity(), 0) << c;
}

}  // namespace
