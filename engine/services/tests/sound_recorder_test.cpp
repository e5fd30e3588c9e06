/*
 * Checks the recorder's model of playback, where sound exists as state and a call log computed
 * from a clock, with no audio output. Most tests build a Rig, set its time by hand, call the
 * player and then compare what is reported as playing or recorded. Music semantics run from a
 * table of timed steps, while effects, preloading, ending, tracing, missing files and track
 * lengths have tests of their own. The last test uses the engine fixture instead, because the
 * shared player follows the director's simulated time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/base/log.hpp"
#include "engine/services/sound_recorder.hpp"
#include "engine/testing/engine_test.hpp"

namespace eng {
namespace {

// A recorder on a hand-moved clock.
struct Rig {
    // Declared before the recorder so that it is initialised first. The lambda captures this and
    // reads t on each call, so assigning t is enough to move time, and a copied Rig would still
    // read the clock of the original.
    double t = 0;
    SoundRecorder sound{[this] { return t; }};
};

struct MusicStep {
    // Absolute clock time in seconds, not a delay since the previous step, so the steps of a case
    // are listed in ascending order.
    double at;
    // A word that matches no branch in the test makes no call; "check" relies on this to query the
    // state after time alone has passed.
    const char* op;  // play, play-loop, stop, pause, resume, check
    bool playing;    // expected right after the step
};

struct MusicCase {
    const char* name;
    std::vector<MusicStep> steps;
};

class MusicSemantics : public ::testing::TestWithParam<MusicCase> {};

// One recorder lives through all steps of a case, so each expectation depends on the whole
// sequence before it.
TEST_P(MusicSemantics, IsPlayingFollowsEachCall) {
    Rig rig;
    // The times in the table are built around this length: a track played at 0 without a loop or a
    // pause is over at 10.
    rig.sound.setTrackLength("song.mp3", 10);
    for (const MusicStep& s : GetParam().steps) {
        rig.t = s.at;
        std::string op = s.op;
        if (op == "play") rig.sound.playBackgroundMusic("song.mp3", false);
        if (op == "play-loop") rig.sound.playBackgroundMusic("song.mp3", true);
        if (op == "stop") rig.sound.stopBackgroundMusic();
        if (op == "pause") rig.sound.pauseBackgroundMusic();
        if (op == "resume") rig.sound.resumeBackgroundMusic();
        EXPECT_EQ(rig.sound.isBackgroundMusicPlaying(), s.playing) << op << " at " << s.at;
    }
}

// The end is exclusive: a 10 s track started at 0 plays at 9.99 and is over at exactly 10. Pauses
// push the end back: in PausedTimeDoesNotCount, 4 s are heard before the pause, so the resume at
// 50 leaves 6 s and the end falls at 56, between the checks at 55.9 and 56.1. The case name
// becomes the suffix of the test name, so it must be unique and made of characters GoogleTest
// accepts.
INSTANTIATE_TEST_SUITE_P(
    Recorder, MusicSemantics,
    ::testing::Values(
        MusicCase{"PauseThenResume", {{0, "play", true}, {3, "pause", false}, {5, "resume", true}}},
        MusicCase{"ResumeNeverRestartsStopped",
                  {{0, "play", true}, {1, "stop", false}, {2, "resume", false}, {3, "pause", false},
                   {4, "resume", false}}},
        MusicCase{"ResumeWithoutPauseChangesNothing", {{0, "play", true}, {1, "resume", true}}},
        MusicCase{"NonLoopingEndsByItself", {{0, "play", true}, {9.99, "check", true}, {10, "check", false}}},
        MusicCase{"FinishedTrackIsNotResumed",
                  {{0, "play", true}, {12, "resume", false}, {13, "pause", false}, {14, "resume", false}}},
        MusicCase{"PausedTimeDoesNotCount",
                  {{0, "play", true}, {4, "pause", false}, {50, "resume", true}, {55.9, "check", true},
                   {56.1, "check", false}}},
        MusicCase{"PausedTrackDoesNotEnd", {{0, "play", true}, {5, "pause", false}, {100, "check", false},
                                            {101, "resume", true}}},
        MusicCase{"LoopingNeverEnds", {{0, "play-loop", true}, {1000, "check", true}}},
        MusicCase{"PlayAgainAfterTheEnd", {{0, "play", true}, {20, "check", false}, {21, "play", true},
                                           {30.9, "check", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundRecorder, NewTrackReplacesCurrentAndRecordsCallsWithTime) {
    Rig rig;
    rig.t = 1.5;
    rig.sound.playBackgroundMusic("sfx/title.mp3", false);
    rig.t = 2.5;
    rig.sound.playBackgroundMusic("sfx/theme.mp3", true);
    EXPECT_EQ(rig.sound.musicName(), "sfx/theme.mp3");
    EXPECT_TRUE(rig.sound.musicLoops());
    rig.t = 40;  // well past the first track's length: the replacement loops on
    EXPECT_TRUE(rig.sound.isBackgroundMusicPlaying());
    // The log keeps both plays, although the second replaced the first as the current music.
    auto plays = rig.sound.callsOf("music", "play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_DOUBLE_EQ(plays[0].time, 1.5);
    EXPECT_EQ(plays[1].name, "sfx/theme.mp3");
    EXPECT_TRUE(plays[1].loop);
}

TEST(SoundRecorder, EffectsOverlapStopAllThenPlayIsHeard) {
    Rig rig;
    rig.sound.setTrackLength("sfx/touch.mp3", 0.5);
    rig.sound.playBackgroundMusic("sfx/theme.mp3", true);
    unsigned a = rig.sound.playEffect("sfx/touch.mp3");
    unsigned b = rig.sound.playEffect("sfx/touch.mp3");
    unsigned c = rig.sound.playEffect("sfx/clap.mp3", true);
    // Zero is what a refused play returns, as after end(), so a sounding effect needs a nonzero
    // handle.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    // The list has one entry per sounding instance, in start order, so the same file can appear
    // twice.
    EXPECT_EQ(rig.sound.playingEffects(),
              (std::vector<std::string>{"sfx/touch.mp3", "sfx/touch.mp3", "sfx/clap.mp3"}));
    EXPECT_TRUE(rig.sound.isBackgroundMusicPlaying());

    rig.t = 0.6;  // both touches have ended by themselves, the loop goes on
    EXPECT_EQ(rig.sound.playingEffects(), (std::vector<std::string>{"sfx/clap.mp3"}));

    // The closing convention: stop everything, then the touch sound plays into the transition.
    rig.sound.stopAllEffects();
    // The new handle must differ from c even though that effect was stopped, so an old handle
    // cannot refer to the new sound.
    EXPECT_NE(rig.sound.playEffect("sfx/touch.mp3"), c);
    EXPECT_EQ(rig.sound.playingEffects(), (std::vector<std::string>{"sfx/touch.mp3"}));
    EXPECT_TRUE(rig.sound.isBackgroundMusicPlaying()) << "effects never touch the music";
}

// A pause applies to the effects sounding at that moment and is not a mode: b starts after it and
// is heard at once.
TEST(SoundRecorder, PauseAllHoldsEffectsAndLaterPlaysStillSound) {
    Rig rig;
    rig.sound.setTrackLength("sfx/a.mp3", 1);
    rig.sound.playEffect("sfx/a.mp3");
    rig.t = 0.5;
    rig.sound.pauseAllEffects();
    rig.sound.playEffect("sfx/b.mp3");
    EXPECT_EQ(rig.sound.playingEffects(), (std::vector<std::string>{"sfx/b.mp3"}));
    rig.t = 10;
    rig.sound.resumeAllEffects();
    // Started at 0 and paused at 0.5, a resumes at 10 and so ends at 10.5; the checks at 10.4 and
    // 10.6 lie on either side. It also returns to its place ahead of b.
    rig.t = 10.4;  // a has 0.5 s left after its pause
    EXPECT_EQ(rig.sound.playingEffects(), (std::vector<std::string>{"sfx/a.mp3", "sfx/b.mp3"}));
    rig.t = 10.6;
    EXPECT_EQ(rig.sound.playingEffects(), (std::vector<std::string>{"sfx/b.mp3"}));
}

TEST(SoundRecorder, PreloadAndUnload) {
    Rig rig;
    rig.sound.preloadEffect("sfx/clap.mp3");
    EXPECT_TRUE(rig.sound.isPreloaded("sfx/clap.mp3"));
    rig.sound.playEffect("sfx/clap.mp3", true);
    rig.sound.playEffect("sfx/stomp.mp3", true);
    // Unloading also stops the looping instance of that file, while the other effect plays on
    // although it was not preloaded.
    rig.sound.unloadEffect("sfx/clap.mp3");
    EXPECT_FALSE(rig.sound.isPreloaded("sfx/clap.mp3"));
    EXPECT_EQ(rig.sound.playingEffects(), (std::vector<std::string>{"sfx/stomp.mp3"}));
}

TEST(SoundRecorder, EveryCallAfterEndIsANoOp) {
    Rig rig;
    std::vector<std::string> heard;
    // The listener is told of each recorded call, so comparing heard with calls() shows that a
    // refused call leaves no trace in either.
    rig.sound.setListener([&](const SoundCall& c) { heard.push_back(c.ev + " " + c.op); });
    rig.sound.playBackgroundMusic("sfx/theme.mp3", true);
    rig.sound.playEffect("sfx/touch.mp3", true);
    rig.sound.end();
    EXPECT_FALSE(rig.sound.isBackgroundMusicPlaying());
    EXPECT_TRUE(rig.sound.playingEffects().empty());

    rig.sound.end();
    rig.sound.playBackgroundMusic("sfx/theme.mp3", true);
    rig.sound.pauseBackgroundMusic();
    rig.sound.resumeBackgroundMusic();
    rig.sound.stopBackgroundMusic();
    EXPECT_EQ(rig.sound.playEffect("sfx/touch.mp3"), 0u);
    rig.sound.stopAllEffects();
    rig.sound.pauseAllEffects();
    rig.sound.resumeAllEffects();
    rig.sound.preloadEffect("sfx/touch.mp3");
    rig.sound.unloadEffect("sfx/touch.mp3");
    EXPECT_FALSE(rig.sound.isBackgroundMusicPlaying());
    EXPECT_TRUE(rig.sound.playingEffects().empty());
    EXPECT_TRUE(rig.sound.hasEnded());
    // Three entries cover the two plays and the first end(); the second end() and the calls after
    // it add none.
    EXPECT_EQ(heard, (std::vector<std::string>{"music play", "effect play", "sound end"}));
    EXPECT_EQ(rig.sound.calls().size(), 3u);
}

// Leaves the time and the missing flag at their defaults; the expected trace lines contain
// neither.
SoundCall makeCall(const char* ev, const char* op, const char* name = "", bool loop = false) {
    SoundCall c;
    c.ev = ev;
    c.op = op;
    c.name = name;
    c.loop = loop;
    return c;
}

// A play writes its loop flag even when false, an unload has a name but no flag, and a call
// without a name omits that field. Quotes and backslashes in names are escaped to keep the line
// valid JSON.
TEST(SoundRecorder, TraceLines) {
    EXPECT_EQ(traceJson(makeCall("music", "play", "sfx/theme.mp3", true)),
              R"({"ev":"music","op":"play","name":"sfx/theme.mp3","loop":true})");
    EXPECT_EQ(traceJson(makeCall("effect", "play", "sfx/a\"b\\.mp3")),
              R"({"ev":"effect","op":"play","name":"sfx/a\"b\\.mp3","loop":false})");
    EXPECT_EQ(traceJson(makeCall("effect", "stop-all")), R"({"ev":"effect","op":"stop-all"})");
    EXPECT_EQ(traceJson(makeCall("effect", "unload", "sfx/clap.mp3")),
              R"({"ev":"effect","op":"unload","name":"sfx/clap.mp3"})");
}

// Owns a folder named after the process id and deletes it with its contents on destruction. Two
// live instances in one process would share the folder, and the first to go would remove it for
// both.
class TempDir {
public:
    TempDir() : path_(std::filesystem::temp_directory_path() / ("sound_rec_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_ / "sfx");
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(SoundRecorder, MissingFileIsLoggedOnceAndPlaysSilenceOfNominalLength) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // recorder looks for it.
    std::ofstream(dir.path() / "sfx/here.mp3") << "x";
    Rig rig;
    rig.sound.setAssetRoot(dir.path().string());
    rig.sound.setDefaultLength(2);
    std::vector<std::string> missing;
    rig.sound.onMissing = [&](const std::string& f) { missing.push_back(f); };
    LogCapture log;

    rig.sound.playBackgroundMusic("sfx/gone.mp3", false);
    rig.sound.playEffect("sfx/gone.mp3");
    rig.sound.preloadEffect("sfx/gone.mp3");
    rig.sound.playEffect("sfx/here.mp3");
    // Three calls name the missing file, yet they give one log line and one onMissing callback.
    EXPECT_EQ(log.count("sfx/gone.mp3"), 1);
    EXPECT_FALSE(log.contains("sfx/here.mp3"));
    EXPECT_EQ(missing, (std::vector<std::string>{"sfx/gone.mp3"}));
    // Each call still carries its own flag: index 0 is the music play of the absent file, index 3
    // the effect that exists.
    EXPECT_TRUE(rig.sound.calls()[0].missing);
    EXPECT_FALSE(rig.sound.calls()[3].missing);

    EXPECT_TRUE(rig.sound.isBackgroundMusicPlaying());
    rig.t = 2;
    EXPECT_FALSE(rig.sound.isBackgroundMusicPlaying());
}

// A length set for a file wins over the length function, which wins over the default of 30. The
// function would give 9 for "sfx/x.mp3", but the set 0.25 is returned.
TEST(SoundRecorder, LengthLookupOrder) {
    Rig rig;
    EXPECT_DOUBLE_EQ(rig.sound.trackLength("any.mp3"), 30);
    rig.sound.setLengthFunction([](const std::string& f) { return f.size() * 1.0; });
    rig.sound.setTrackLength("sfx/x.mp3", 0.25);
    EXPECT_DOUBLE_EQ(rig.sound.trackLength("abc"), 3);
    EXPECT_DOUBLE_EQ(rig.sound.trackLength("sfx/x.mp3"), 0.25);
}

TEST(SoundRecorder, KeepsOnlyTheLatestCalls) {
    Rig rig;
    // Stopping with nothing playing is still recorded, so the total is 10006 calls and the oldest
    // six are dropped.
    for (int i = 0; i < 10005; ++i) rig.sound.stopAllEffects();
    rig.sound.playEffect("sfx/last.mp3");
    ASSERT_EQ(rig.sound.calls().size(), 10000u);
    EXPECT_EQ(rig.sound.calls().back().name, "sfx/last.mp3");
}

using SoundPlayerShared = testing::EngineTest;

TEST_F(SoundPlayerShared, DefaultIsASilentRecorderOnTheDirectorsClock) {
    auto* fallback = dynamic_cast<SoundRecorder*>(&SoundPlayer::shared());
    ASSERT_NE(fallback, nullptr);
    // The fallback outlives a single test, so it is reset before use and again at the end.
    fallback->reset();
    fallback->setTrackLength("sfx/title.mp3", 1);
    SoundPlayer::shared().playBackgroundMusic("sfx/title.mp3", false);
    advance(0.9);
    EXPECT_TRUE(SoundPlayer::shared().isBackgroundMusicPlaying());
    advance(0.2);
    EXPECT_FALSE(SoundPlayer::shared().isBackgroundMusicPlaying());

    Rig rig;
    SoundPlayer::setShared(&rig.sound);
    SoundPlayer::shared().playEffect("sfx/touch.mp3");
    EXPECT_EQ(rig.sound.calls().size(), 1u);
    // The shared player is held by pointer to a local, so it must be put back before rig is
    // destroyed. Passing null brings back the same fallback object.
    SoundPlayer::setShared(nullptr);
    EXPECT_EQ(&SoundPlayer::shared(), fallback);
    fallback->reset();
}

}  // namespace
}  // namespace eng
