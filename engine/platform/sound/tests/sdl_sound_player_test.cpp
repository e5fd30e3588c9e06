/*
 * Runs the player against real SDL audio on the dummy driver, using files written to a temporary
 * directory: a 0.2 s sine wave and a line of text named as an MP3. Real tracks play in real time,
 * so those tests wait on SDL ticks; silent tracks are timed by a clock the test sets by hand.
 * Since SDL_mixer's state is global, a test keeps one player alive at a time.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/base/log.hpp"
#include "engine/platform/sound/sdl_sound_player.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

// 16-bit mono PCM sine, written as a RIFF/WAVE file.
void writeSineWav(const fs::path& file, double seconds, int rate = 22050) {
    // 0.2 s at 22050 Hz is 4410 samples, hence 8820 data bytes.
    const int samples = int(seconds * rate);
    std::vector<int16_t> pcm(samples);
    for (int i = 0; i < samples; ++i) pcm[i] = int16_t(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(file, std::ios::binary);
    const uint32_t dataBytes = uint32_t(samples * 2);
    o << "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header, plus the samples, so 8856 for 0.2 s.
    u32(o, 36 + dataBytes);
    o << "WAVEfmt ";
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, 1);  // mono
    u32(o, uint32_t(rate));
    // Bytes per second, followed by bytes per sample frame and bits per sample.
    u32(o, uint32_t(rate * 2));
    u16(o, 2);
    u16(o, 16);
    o << "data";
    u32(o, dataBytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
}

class SdlSound : public ::testing::Test {
protected:
    void SetUp() override {
        // Must precede the player, because SDL reads it when audio starts. Overwriting matters, as
        // the fallback test leaves another driver name behind.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes running side by side out of each other's files.
        root_ = fs::temp_directory_path() / ("sdl_sound_" + std::to_string(getpid()));
        fs::create_directories(root_ / "sfx");
        writeSineWav(root_ / "sfx/tone.wav", 0.2);
        // Exists but holds no audio, which reaches the decode failure and not the missing-file
        // branch.
        std::ofstream(root_ / "sfx/bad.mp3", std::ios::binary) << "this is not audio at all";
    }
    void TearDown() override { fs::remove_all(root_); }

    SdlSoundOptions options() {
        SdlSoundOptions o;
        o.assetRoot = root_.string();
        return o;
    }

    // Polls on SDL ticks (audio time is real) for at most a second.
    template <class F>
    static bool waitFor(F done) {
        Uint64 start = SDL_GetTicks64();
        while (!done()) {
            if (SDL_GetTicks64() - start > 1000) return false;
            SDL_Delay(5);
        }
        return true;
    }

    fs::path root_;
};

TEST_F(SdlSound, PlaysTheFixtureOnTheDummyDriverAndNoticesItsEnd) {
    SdlSoundPlayer sound(options());
    ASSERT_TRUE(sound.isOpen());
    EXPECT_EQ(sound.audioDriver(), "dummy");
    Uint64 start = SDL_GetTicks64();
    sound.playBackgroundMusic("sfx/tone.wav", false);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    EXPECT_TRUE(waitFor([&] { return !sound.isBackgroundMusicPlaying(); })) << "a 0.2 s track never ended";
    // Half the track's length leaves slack for timing while still catching a track that ends at
    // once.
    EXPECT_GE(SDL_GetTicks64() - start, 100u) << "the track ended without being played through";
    sound.resumeBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying()) << "a finished track is never restarted";
}

TEST_F(SdlSound, MusicPauseResumeStop) {
    SdlSoundPlayer sound(options());
    sound.playBackgroundMusic("sfx/tone.wav", true);
    sound.pauseBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    SDL_Delay(300);  // longer than the track: a paused track does not run out
    sound.resumeBackgroundMusic();
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    SDL_Delay(300);  // looping: still going after one pass
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    sound.stopBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    sound.resumeBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying()) << "resume acts only on paused music";
    sound.playBackgroundMusic("sfx/tone.wav", false);  // the stopped track's data is reused
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
}

TEST_F(SdlSound, EffectsOverlapGrowChannelsAndStopAllThenPlayIsHeard) {
    SdlSoundPlayer sound(options());
    sound.playBackgroundMusic("sfx/tone.wav", true);
    // Four more than the present channels, 20 in place of 16, so playEffect has to grow them, to
    // 32.
    const int n = sound.channelCount() + 4;
    for (int i = 0; i < n; ++i) sound.playEffect("sfx/tone.wav", true);
    EXPECT_EQ(sound.soundingEffects(), n);
    EXPECT_GE(sound.channelCount(), n);

    sound.stopAllEffects();
    EXPECT_EQ(sound.soundingEffects(), 0);
    sound.playEffect("sfx/tone.wav");
    EXPECT_EQ(sound.soundingEffects(), 1);

    // Pauses only what is playing now; the one-shot effect keeps its place and is the second one
    // counted after the resume.
    sound.pauseAllEffects();
    EXPECT_EQ(sound.soundingEffects(), 0);
    sound.playEffect("sfx/tone.wav", true);
    EXPECT_EQ(sound.soundingEffects(), 1) << "an effect played while others are paused is heard";
    sound.resumeAllEffects();
    EXPECT_EQ(sound.soundingEffects(), 2);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying()) << "effects never touch the music";

    // Freeing the chunk halts its channels; the preload then has to read the file again.
    sound.unloadEffect("sfx/tone.wav");
    EXPECT_EQ(sound.soundingEffects(), 0);
    sound.preloadEffect("sfx/tone.wav");
    sound.playEffect("sfx/tone.wav");
    EXPECT_EQ(sound.soundingEffects(), 1);
}

TEST_F(SdlSound, MissingOrUndecodableFilesLogOnceAndPlaySilenceOfNominalLength) {
    double t = 0;
    SdlSoundOptions o = options();
    // Refers to t, so t is declared before the player and outlives it.
    o.clock = [&] { return t; };
    o.silenceLength = 2;
    SdlSoundPlayer sound(o);
    LogCapture log;
    for (const char* file : {"sfx/gone.mp3", "sfx/bad.mp3"}) {
        SCOPED_TRACE(file);
        // Silence starts and is paused at 0, then resumes at 10. At 11.9 it has run 1.9 s of its 2
        // s; at 12 it reaches 2 and ends.
        t = 0;
        sound.playBackgroundMusic(file, false);
        EXPECT_TRUE(sound.isBackgroundMusicPlaying());
        sound.pauseBackgroundMusic();
        t = 10;  // paused silence does not run out either
        sound.resumeBackgroundMusic();
        t = 11.9;
        EXPECT_TRUE(sound.isBackgroundMusicPlaying());
        t = 12;
        EXPECT_FALSE(sound.isBackgroundMusicPlaying());
        sound.playBackgroundMusic(file, true);
        t = 100;
        EXPECT_TRUE(sound.isBackgroundMusicPlaying()) << "looping silence never ends";
        // The effect cache is separate from the music one, so the load fails afresh here, yet the
        // file is still logged once.
        EXPECT_NE(sound.playEffect(file), 0u);
        sound.preloadEffect(file);
        EXPECT_EQ(sound.soundingEffects(), 0);
        EXPECT_EQ(log.count(file), 1);
    }
    EXPECT_TRUE(log.contains("missing sfx/gone.mp3"));
    EXPECT_TRUE(log.contains("cannot decode sfx/bad.mp3"));
}

TEST_F(SdlSound, EndIsIdempotentAndLaterCallsAreNoOps) {
    {
        SdlSoundPlayer sound(options());
        sound.playBackgroundMusic("sfx/tone.wav", true);
        // Both still sound when end() runs, so it has to halt them itself.
        sound.playEffect("sfx/tone.wav", true);
        sound.end();
        sound.end();
        EXPECT_FALSE(sound.isBackgroundMusicPlaying());
        sound.playBackgroundMusic("sfx/tone.wav", true);
        sound.pauseBackgroundMusic();
        sound.resumeBackgroundMusic();
        sound.stopBackgroundMusic();
        EXPECT_EQ(sound.playEffect("sfx/tone.wav"), 0u);
        sound.stopAllEffects();
        sound.pauseAllEffects();
        sound.resumeAllEffects();
        sound.preloadEffect("sfx/tone.wav");
        sound.unloadEffect("sfx/tone.wav");
        EXPECT_FALSE(sound.isBackgroundMusicPlaying());
        EXPECT_EQ(sound.soundingEffects(), 0);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "end closes the audio";
    }  // the destructor's end is a third, harmless one
    SdlSoundPlayer again(options());
    EXPECT_TRUE(again.isOpen()) << "audio opens again after an end";
}

TEST_F(SdlSound, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
    // Makes the first open fail; the dummy hint works only because it overrides this variable.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing starts before the player exists, as the fallback is logged in its constructor.
    LogCapture log;
    SdlSoundPlayer sound(options());
    EXPECT_TRUE(sound.isOpen());
    EXPECT_EQ(sound.audioDriver(), "dummy");
    EXPECT_TRUE(log.contains("using the dummy driver"));
    sound.playBackgroundMusic("sfx/tone.wav", false);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
}

}  // namespace
}  // namespace eng
