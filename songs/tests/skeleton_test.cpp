// The skeleton as every song plays it: title, music, end screen, buttons, back key, sparkle,
// closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/scene_table.hpp"
#include "engine/base/log.hpp"
#include "songs/tests/song_test.hpp"

namespace {

using eng::TouchPhase;


// Plays song scenes on a stepped clock and checks what reaches the outside: host calls, sounds,
// scene replacements and the exit code a button leaves behind. Parameterised suites cover what the
// songs share and where their tables differ, while the single tests pick one song and mostly call
// vfinish() early to bring up the end screen without playing the song through. A mark taken before
// an action limits the later counts to what that action caused. Buttons record their code at once
// but replace the scene about 0.5 s later, so tests check the code first and then run on. The
// lookup here gives null when no call matches, so callers assert before using the result.
const eng::SoundCall* firstCall(const eng::SoundRecorder& sound, const char* ev, const char* op) {
    for (const auto& c : sound.calls())
        if (c.ev == ev && c.op == op) return &c;
    return nullptr;
}

class EverySong : public SongTest, public ::testing::WithParamInterface<int> {};

TEST_P(EverySong, PlaysTitleMusicAndEndScreenThenNextOpensTheFollowingSong) {
    const SongInfo& info = songInfo(GetParam());
    // The song after the last is the first: 3 gives 4, and 10 gives 10 % 10 + 1 = 1.
    const SongInfo& following = songInfo(GetParam() % 10 + 1);
    // The mark and the log capture must exist before the scene starts, because the log event, the
    // title sound and any timeline complaint come with its start.
    Mark m = mark();
    eng::LogCapture logged;
    startScene(songScene(GetParam()));
    SongLayer* song = layer();
    ASSERT_NE(song, nullptr);
    // The song's timeline table and its row in the song table agree on d0 and the end screen.
    EXPECT_EQ(logged.count("timeline of"), 0);
    EXPECT_EQ(song->className(), info.className);
    // Calling front() on an empty list is undefined, so emptiness is asserted first and ends the
    // test.
    ASSERT_FALSE(hostCallsSince(m).empty());
    EXPECT_EQ(hostCallsSince(m).front(), std::string("logEvent(\"") + info.className + "\")");
    ASSERT_FALSE(effectsPlayedSince(m).empty());
    EXPECT_EQ(effectsPlayedSince(m).front(), std::string(info.titleSound) + ".mp3");

    // The end screen needs 1.3 s to fly in; before that Next would not take the tap below.
    runUntil(info.endScreenAt + 1.3);
    const eng::SoundCall* music = firstCall(sound, "music", "play");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->name, std::string(info.music) + ".mp3");
    EXPECT_FALSE(music->loop);
    // The timeline acts on whole frames, so the music may start up to one frame away from d0.
    EXPECT_NEAR(songTimeAt(music->time), info.d0, dt + 1e-6);
    const eng::SoundCall* stop = firstCall(sound, "music", "stop");
    ASSERT_NE(stop, nullptr);
    EXPECT_NEAR(songTimeAt(stop->time), info.endScreenAt, dt + 1e-6);

    // The end screen has settled and idles.
    EXPECT_EQ(song->getPanelResult()->position(), eng::Point(512, 384));
    EXPECT_NEAR(song->getButtonNext()->positionX(), 622, 0.5);
    EXPECT_TRUE(song->getButtonNext()->isEnabled());

    Mark beforeNext = mark();
    tap(622, 275);
    EXPECT_EQ(host.count("showCloseAds", beforeNext.hostCalls), 1);
    // The code is already recorded while the button bounces; the scene change is looked for 0.5 s
    // later.
    EXPECT_EQ(song->getExitCode(), info.next);
    runUntil(songTime() + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, following.className);
    EXPECT_EQ(replacements[0].kind, eng::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(replacements[0].duration, 0.35f);
}

// Range leaves out its upper end, so this runs songs 1 to 10.
INSTANTIATE_TEST_SUITE_P(Songs, EverySong, ::testing::Range(1, 11));

// The end screen and buttons as built (with the title, which the first step of the timeline adds
// as the scene enters), hidden, in each song's z-orders: the common ones (song 3,
// which has no cast yet), song 2's glows first at z 4, song 8's buttons at z 5.
struct BuildCase {
    // The song's number, and its skeleton nodes in drawing order as drawOrder() writes them, z
    // first.
    int song;
    std::vector<std::string> order;
};

class SkeletonBuild : public SongTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(SkeletonBuild, AddsTheEndScreenHiddenInTheSongsOrder) {
    startScene(songScene(GetParam().song));
    SongLayer* song = layer();
    ASSERT_NE(song, nullptr);
    // The skeleton's own nodes, among the song's cast (pictures from its folder).
    const std::string folder = std::string("gfx/") + song->song().className + "/";
    // A node belongs to the skeleton when its text does not contain the song's own picture folder.
    // Menus and particles with shared pictures therefore count as well.
    auto own = [&](const std::string& what) { return what.find(folder) == std::string::npos; };
    std::vector<std::string> order = drawOrder(song);
    std::erase_if(order, [&](const std::string& what) { return !own(what); });
    // The whole list is compared, so a node added to the skeleton, moved or given another z must
    // be changed in the build cases too.
    EXPECT_EQ(order, GetParam().order);

    for (eng::Sprite* s : childrenOf<eng::Sprite>(song)) {
        if (!own(s->picturePath())) continue;
        SCOPED_TRACE(s->picturePath());
        EXPECT_EQ(s->opacity(), 0);
        // Glows are told from the panel and title by their file name, and start larger than life
        // while the others start shrunk.
        EXPECT_FLOAT_EQ(s->scale(), s->picturePath().find("Glow") != std::string::npos ? 1.3f : 0.75f);
    }
    EXPECT_EQ(song->getPanelResult()->position(), eng::Point(512, 384));
    EXPECT_EQ(song->getTitleResult()->position(), eng::Point(512, 464));
    EXPECT_EQ(song->getButtonHome()->position(), eng::Point(65, 705));
    EXPECT_EQ(song->getButtonHome()->opacity(), 255);
    EXPECT_TRUE(song->getButtonHome()->isEnabled());
    EXPECT_EQ(song->getButtonReplay()->position(), eng::Point(512, 275));
    EXPECT_EQ(song->getButtonNext()->position(), eng::Point(622, 275));
    // Home is visible and enabled from the start, but these two stay hidden and disabled until the
    // end screen is up.
    for (eng::MenuItemImage* b : {song->getButtonReplay(), song->getButtonNext()}) {
        EXPECT_EQ(b->opacity(), 0);
        EXPECT_FALSE(b->isEnabled());
    }
    EXPECT_EQ(song->getExitCode(), 0);
}

// These carry no z because it differs between songs; the cases put it in front, as in "2 " or "4
// ".
const std::string kGlow1 = "gfx/SceneResult/Glow1.png", kGlow2 = "gfx/SceneResult/Glow2.png";
const std::string kPanel = "gfx/PanelSetting.png", kTitle = "gfx/Title.png";
// The z is part of these strings, since it is the same in the three songs listed.
const std::string kSparkle = "10 particles gfx/Star.png", kTitleSun = "0 particles gfx/PartikelTitle.png";
// For song 3 this gives "0 bar gfx/TextLagu3.png": the title is drawn as a progress bar at z 0.
std::string title(int song) { return "0 bar gfx/TextLagu" + std::to_string(song) + ".png"; }

INSTANTIATE_TEST_SUITE_P(
    Songs, SkeletonBuild,
    ::testing::Values(
        BuildCase{3, {title(3), kTitleSun, "2 " + kGlow1, "2 " + kGlow2, "3 " + kPanel, "3 " + kTitle, "4 menu", kSparkle}},
        BuildCase{2, {title(2), kTitleSun, "4 " + kGlow1, "4 " + kGlow2, "4 " + kPanel, "4 " + kTitle, "4 menu", kSparkle}},
        BuildCase{8, {title(8), kTitleSun, "2 " + kGlow1, "2 " + kGlow2, "3 " + kPanel, "3 " + kTitle, "5 menu", kSparkle}}));

// Home and Replay on a song with codes 1/2/3 and on one with 0/1/2.
struct ButtonCase {
    int song;
    bool replay;  // else Home
};

class HomeAndReplay : public SongTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(HomeAndReplay, RecordTheSongsCodeAndOpenTheirTarget) {
    const ButtonCase c = GetParam();
    const SongInfo& info = songInfo(c.song);
    startScene(songScene(c.song));
    SongLayer* song = layer();
    runUntil(1);
    song->vfinish();
    // vfinish() ran at 1 s, so 2.4 s is 1.4 s into the end screen, past the 1.3 s its buttons
    // need.
    runUntil(2.4);
    Mark m = mark();
    // Buttons are hit by position: by now Home has moved from its corner at (65, 705) to the left
    // of Replay.
    if (c.replay)
        tap(512, 275);
    else
        tap(402, 275);
    EXPECT_EQ(song->getExitCode(), c.replay ? info.replay : info.home);
    // Replay asks for the closing advert, Home does not.
    EXPECT_EQ(host.count("showCloseAds", m.hostCalls), c.replay ? 1 : 0);
    runUntil(songTime() + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, c.replay ? info.className : "SceneMenu");
    // Going home also starts the menu's theme; a replayed song begins with its own sounds, so the
    // theme is not checked there.
    if (!c.replay) {
        EXPECT_EQ(sound.musicState(), eng::MusicState::Playing);
        EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, HomeAndReplay,
                         ::testing::Values(ButtonCase{3, false}, ButtonCase{3, true}, ButtonCase{5, false},
                                           ButtonCase{5, true}));

TEST_F(SongTest, BackKeyDuringTheTitleBouncesHomeThenOpensTheMenuWithTheTheme) {
    auto* song = startSong(1);
    runUntil(0.5);
    back();  // delivered on this frame; the bounce starts from here
    const double pressed = songTime();
    runUntil(pressed + 0.15);
    EXPECT_NEAR(song->getButtonHome()->scale(), 1.3f, 0.01f);
    // Just before the bounce ends the code is set but nothing has been replaced; the change must
    // fall at 0.5 s, give or take a frame.
    runUntil(pressed + 0.45);
    EXPECT_TRUE(replacements.empty());
    EXPECT_EQ(song->getExitCode(), 1);
    runUntil(pressed + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
    EXPECT_NEAR(replacements[0].at - pressed, 0.5, dt + 1e-6);
    EXPECT_EQ(sound.musicState(), eng::MusicState::Playing);
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
    // No effect may play on under the menu, the title's sound included.
    EXPECT_TRUE(sound.playingEffects() == std::vector<std::string>{});
}

TEST_F(SongTest, ReplayAndNextIgnoreTapsUntilTheEndScreenHasFlownIn) {
    auto* song = startSong(2);
    runUntil(1);
    song->vfinish();
    const double finished = songTime();
    Mark m = mark();
    for (double at : {0.1, 0.5, 0.9, 1.25}) {
        runUntil(finished + at);
        for (eng::MenuItemImage* b : {song->getButtonReplay(), song->getButtonNext()}) {
            // The buttons are moving, so each tap aims at where the button is at that moment; a
            // fixed point could miss it and prove nothing.
            eng::Point p = b->position();
            tap(p.x, p.y);
        }
    }
    EXPECT_EQ(host.count("showCloseAds", m.hostCalls), 0);
    EXPECT_EQ(song->getExitCode(), 0);
    // The same kind of tap that was ignored at 1.25 s must work at 1.3 s, which pins down when the
    // buttons wake.
    runUntil(finished + 1.3);
    tap(512, 275);
    EXPECT_EQ(host.count("showCloseAds", m.hostCalls), 1);
    EXPECT_EQ(song->getExitCode(), 2);
    runUntil(songTime() + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "Lagu2TwinkleTwinkleLittleStar");
}

TEST_F(SongTest, HomeBouncesAndClosesDuringTheFlyIn) {
    auto* song = startSong(4);
    runUntil(1);
    song->vfinish();
    const double finished = songTime();
    // At 0.6 s the fly-in is still running. Replay and Next ignore taps then, but Home must accept
    // them.
    runUntil(finished + 0.6);
    eng::MenuItemImage* home = song->getButtonHome();
    const float x = home->positionX();
    tap(x, home->positionY());
    const double pressed = songTime();
    runUntil(pressed + 0.15);
    EXPECT_NEAR(home->scale(), 1.3f, 0.01f);
    EXPECT_GT(home->positionX(), x);  // the slide-in goes on beside the bounce
    runUntil(pressed + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
}

TEST_F(SongTest, ReplayKeepsTurningWhileItBounces) {
    auto* song = startSong(7);
    runUntil(1);
    song->vfinish();
    // 1.3 s of fly-in plus 0.5 s of turning: at 60 degrees a second that makes the -30 expected
    // below.
    runUntil(songTime() + 1.3 + 0.5);
    eng::MenuItemImage* replay = song->getButtonReplay();
    const float turned = replay->rotation();
    EXPECT_NEAR(turned, -30, 1);  // -120 degrees every 2 s
    tap(512, 275);
    runUntil(songTime() + 0.15);
    EXPECT_NEAR(replay->scale(), 1.3f, 0.01f);
    // In 0.15 s the turning adds about -9 degrees, so a margin of 5 shows it did not pause for the
    // bounce.
    EXPECT_LT(replay->rotation(), turned - 5);
}

TEST_F(SongTest, TitleIsWrittenInRevealTimeWithTheSunRidingItsEdge) {
    auto* song = startSong(6);
    const SongInfo& info = song->song();
    auto bars = childrenOf<eng::ProgressBar>(song);
    // The title is found by its picture, because a song's layer may hold other progress bars.
    auto title = std::find_if(bars.begin(), bars.end(),
                              [&](eng::ProgressBar* b) { return b->sprite()->picturePath() == info.titlePicture; });
    ASSERT_NE(title, bars.end());
    EXPECT_EQ((*title)->zOrder(), 2);  // song 6 draws its title higher
    eng::ParticleSystem* sun = nullptr;
    for (auto* p : childrenOf<eng::ParticleSystem>(song))
        if (p->texture() && p->texture()->path() == "gfx/PartikelTitle.png") sun = p;
    ASSERT_NE(sun, nullptr);
    const float W = (*title)->contentSize().width;
    const float sunFrom = sun->positionX();
    // This equals 512 - W / 2, the left edge of a title centred on 512. With W = 400 the sun
    // starts at 312 and, having travelled W, ends at 712, the right edge.
    EXPECT_FLOAT_EQ(sunFrom, 462 - W / 2 + 50);

    runUntil(info.revealTime);
    EXPECT_FLOAT_EQ((*title)->percentage(), 100);
    EXPECT_NEAR((*title)->positionX(), 512, 0.01);
    EXPECT_NEAR(sun->positionX() - sunFrom, W, 0.01);
    runUntil(info.revealTime + 1.25);
    EXPECT_EQ((*title)->opacity(), 0);
}

TEST_F(SongTest, SparkleFollowsTheFingerAndStopsOnLift) {
    auto* song = startSong(3);
    eng::ParticleSystem* sparkle = song->getTouchParticle();
    EXPECT_EQ(sparkle->zOrder(), 10);
    runUntil(3);
    eng::LogCapture logged;
    touch(TouchPhase::Began, 7, {300, 300});
    // A touch takes effect on the next step, so one frame is run before looking.
    step(1, dt);
    EXPECT_EQ(sparkle->position(), eng::Point(300, 300));
    EXPECT_FLOAT_EQ(sparkle->emissionRate(), 15);
    EXPECT_TRUE(logged.contains("nilai x = 300.000000"));  // song 3 logs where it was touched
    EXPECT_TRUE(logged.contains("nilai y = 300.000000"));
    touch(TouchPhase::Moved, 7, {400, 350});
    step(1, dt);
    EXPECT_EQ(sparkle->position(), eng::Point(400, 350));
    runUntil(songTime() + 0.5);
    const int lit = sparkle->particleCount();
    EXPECT_GT(lit, 0);

    // A cancelled touch is not handled: the sparkle goes on where it was until a touch ends.
    touch(TouchPhase::Began, 8, {100, 100});
    step(1, dt);
    touch(TouchPhase::Cancelled, 8, {120, 120});
    step(1, dt);
    // The second finger's start moved the sparkle to (100, 100); the cancel position (120, 120)
    // must not be taken over.
    EXPECT_EQ(sparkle->position(), eng::Point(100, 100));
    EXPECT_FLOAT_EQ(sparkle->emissionRate(), 15);

    // Finger 7 lifts although finger 8 touched last: the end of either one stops the emission.
    touch(TouchPhase::Ended, 7, {400, 350});
    step(1, dt);
    EXPECT_FLOAT_EQ(sparkle->emissionRate(), 0);
    int last = sparkle->particleCount();
    // With emission off, the live particles may only die out. 360 frames are 6 s, by which time
    // the last must be gone.
    for (int i = 0; i < 360; ++i) {
        step(1, dt);
        EXPECT_LE(sparkle->particleCount(), last);
        last = sparkle->particleCount();
    }
    EXPECT_EQ(last, 0);
}

// A second closing of one layer: the scene is replaced once, with the code recorded last.
TEST_F(SongTest, TwoBouncesEndingTogetherCloseOnceWithTheLastCode) {
    auto* song = startSong(2);
    runUntil(1);
    song->vfinish();
    runUntil(2.4);
    Mark m = mark();
    touch(TouchPhase::Began, 1, {512, 275});
    step(1, dt);
    touch(TouchPhase::Ended, 1, {512, 275});
    eng::BackKeyDispatcher::instance().queueBack();  // Replay, then Home, in one frame
    // Both inputs are waiting when this frame runs, so the two bounces start together and also end
    // together.
    step(1, dt);
    // Home is handled after Replay, so its code 1 overwrites Replay's 2 and decides which scene
    // opens.
    EXPECT_EQ(song->getExitCode(), 1);
    runUntil(songTime() + 0.5);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "SceneMenu");
    // The one advert comes from Replay, as Home asks for none.
    EXPECT_EQ(host.count("showCloseAds", m.hostCalls), 1);
    // The second closing neither stopped the theme nor the first one's touch sound.
    EXPECT_EQ(sound.musicState(), eng::MusicState::Playing);
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
    // Runs on past the replacement to catch a second one arriving late.
    runUntil(songTime() + 0.5);
    EXPECT_EQ(replacements.size(), 1u);
    EXPECT_EQ(director().runningScene()->children().front()->className(), "SceneMenu");
}

TEST_F(SongTest, ASecondTapDuringTheBounceRewritesTheCodeAndAsksForAnotherAdvert) {
    auto* song = startSong(2);
    runUntil(1);
    song->vfinish();
    runUntil(2.4);
    Mark m = mark();
    tap(622, 275);  // Next
    const double nextPressed = songTime();
    runUntil(songTime() + 0.2);
    tap(512, 275);  // Replay, while Next still bounces
    EXPECT_EQ(host.count("showCloseAds", m.hostCalls), 2);
    EXPECT_EQ(song->getExitCode(), 2);
    // Replay was pressed about 0.2 s after Next, so it is some 0.3 s into its own bounce here.
    runUntil(nextPressed + 0.5);
    // Next's bounce ended first and closed with Replay's code; Replay's own bounce ran on.
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].layerClass, "Lagu2TwinkleTwinkleLittleStar");
    EXPECT_NEAR(replacements[0].at - nextPressed, 0.5, dt + 1e-6);
    EXPECT_LT(song->getButtonReplay()->scale(), 0.9f);  // mid-bounce
    // Long enough for Replay's bounce to end as well; it must not replace the scene again.
    runUntil(songTime() + 1);
    EXPECT_EQ(replacements.size(), 1u);
}

TEST_F(SongTest, EndScreenDoesNothingOnceTheLayerIsLeaving) {
    auto* song = startSong(8);
    runUntil(1);
    back();
    runUntil(songTime() + 0.5);
    // Without this the checks below would say nothing about a leaving layer, so the test stops
    // here if it fails.
    ASSERT_TRUE(song->isLeaving());
    Mark m = mark();
    song->vfinish();  // as a sprite's action of songs 5 and 8 would, during the fade
    // No sound and no movement: the panel and Replay are still where the layer built them, so the
    // fly-in has not begun.
    EXPECT_TRUE(soundsSince(m).empty());
    EXPECT_EQ(song->getPanelResult()->position(), eng::Point(512, 384));
    EXPECT_EQ(song->getButtonReplay()->position(), eng::Point(512, 275));
}

}  // namespace
