/*
 * Plays one music track and overlapping effects through SDL_mixer, and keeps going as silence when
 * the device or a file fails. Both kinds of sound are decoded through loadOnce, whose cache also
 * remembers failures as null. Music is a small state machine: the natural end of a track is not
 * pushed to the player but noticed by refreshMusic, which the pause, stop and query calls run
 * before they rely on state_. After end(), ended_ turns the playback calls into no-ops, and effect
 * ids become 0.
 */
#include "engine/platform/sound/sdl_sound_player.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "engine/base/log.hpp"

namespace eng {
namespace {

constexpr int kMaxChannels = 256;

// Counts tracks that ended (or were halted); the hook runs on the audio thread.
std::atomic<unsigned> g_musicFinished{0};
// Only counts, because SDL_mixer's functions must not be called from inside its callbacks.
void SDLCALL onMusicFinished() { g_musicFinished.fetch_add(1); }

// On failure the subsystem is shut again, so a second attempt starts afresh and can pick another
// driver.
bool tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

SdlSoundPlayer::SdlSoundPlayer(SdlSoundOptions options) : options_(std::move(options)) {
    open_ = openAudio();
}

SdlSoundPlayer::~SdlSoundPlayer() { end(); }

bool SdlSoundPlayer::openAudio() {
    if (!tryOpen()) {
        eng::log("sound: no audio device (%s), using the dummy driver", SDL_GetError());
        // Override priority is needed to beat an SDL_AUDIODRIVER environment variable, which would
        // win over a normal hint.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        bool opened = tryOpen();
        // Cleared whether or not it worked, so a later open tries the usual drivers first.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            eng::log("sound: audio unavailable (%s), every sound is silence", SDL_GetError());
            return false;
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        eng::log("sound: no MP3 decoder (%s)", Mix_GetError());
    mixInit_ = true;
    Mix_AllocateChannels(16);
    Mix_HookMusicFinished(onMusicFinished);
    return true;
}

double SdlSoundPlayer::now() const {
    return options_.clock ? options_.clock() : double(SDL_GetTicks64()) / 1000.0;
}

std::string SdlSoundPlayer::pathOf(const std::string& file) const {
    return options_.assetRoot.empty() ? file : options_.assetRoot + "/" + file;
}

bool SdlSoundPlayer::exists(const std::string& file) const {
    // With an error code, a path that cannot be examined counts as not existing instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(pathOf(file), ec);
}

void SdlSoundPlayer::reportOnce(const std::string& file, const char* what, const char* why) {
    // Keyed by file alone, so a file that fails both as music and as effect is logged once.
    if (reported_.insert(file).second) eng::log("sound: %s %s%s%s, playing silence", what, file.c_str(),
                                                *why ? ": " : "", why);
}

// Decodes a file once; a failure is remembered as null, so it plays silence from then on.
template <class T, class Decode>
T* SdlSoundPlayer::loadOnce(std::unordered_map<std::string, T*>& cache, const std::string& file, Decode decode) {
    auto it = cache.find(file);
    // A null entry is a hit too, which spares a bad file further disk access.
    if (it != cache.end()) return it->second;
    T* sound = nullptr;
    if (!exists(file))
        reportOnce(file, "missing", "");
    else if (open_ && !(sound = decode(pathOf(file).c_str())))
        reportOnce(file, "cannot decode", Mix_GetError());
    cache[file] = sound;
    return sound;
}

Mix_Music* SdlSoundPlayer::music(const std::string& file) {
    return loadOnce(musics_, file, [](const char* path) { return Mix_LoadMUS(path); });
}

Mix_Chunk* SdlSoundPlayer::chunk(const std::string& file) {
    return loadOnce(chunks_, file, [](const char* path) { return Mix_LoadWAV(path); });
}

void SdlSoundPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    if (ended_) return;
    // Halting runs the finished hook, so it must come before finishedMark_ is read below;
    // otherwise the old track's end would count as the new one's.
    if (open_) Mix_HaltMusic();
    current_ = music(file);
    loop_ = loop;
    state_ = State::Playing;
    // Started for decodable tracks as well, since Mix_PlayMusic can still fail below and leave the
    // timer in charge.
    silence_.start(now());
    if (!current_) return;
    finishedMark_ = g_musicFinished.load();
    // Music takes the number of plays, so 1 is a single pass; Mix_PlayChannel takes extra repeats,
    // where 0 is.
    if (Mix_PlayMusic(current_, loop ? -1 : 1) != 0) {
        reportOnce(file, "cannot play", Mix_GetError());
        current_ = nullptr;  // times out as silence
    }
}

// Notices a track that ended by itself.
void SdlSoundPlayer::refreshMusic() {
    if (state_ != State::Playing) return;
    if (current_) {
        // If the mark was 5, a count of 6 means this track has ended.
        if (g_musicFinished.load() != finishedMark_ || !Mix_PlayingMusic()) state_ = State::Finished;
    } else if (!loop_ && silence_.elapsed(now()) >= options_.silenceLength) {
        state_ = State::Finished;
    }
}

void SdlSoundPlayer::stopBackgroundMusic() {
    if (ended_) return;
    refreshMusic();
    if (state_ != State::Playing && state_ != State::Paused) return;
    if (current_) Mix_HaltMusic();
    state_ = State::Stopped;
}

void SdlSoundPlayer::pauseBackgroundMusic() {
    if (ended_) return;
    // Without this, a track that had already run out would become Paused, with nothing left to
    // resume.
    refreshMusic();
    if (state_ != State::Playing) return;
    if (current_) Mix_PauseMusic();
    silence_.pause(now());
    state_ = State::Paused;
}

void SdlSoundPlayer::resumeBackgroundMusic() {
    if (ended_ || state_ != State::Paused) return;
    if (current_) Mix_ResumeMusic();
    silence_.resume(now());
    state_ = State::Playing;
}

bool SdlSoundPlayer::isBackgroundMusicPlaying() {
    if (ended_) return false;
    refreshMusic();
    if (state_ != State::Playing) return false;
    return !current_ || !Mix_PausedMusic();
}

unsigned SdlSoundPlayer::playEffect(const std::string& file, bool loop) {
    if (ended_) return 0;
    // Taken before loading, so a silent effect still gets an id; 0 is what an ended player
    // returns.
    unsigned id = nextEffectId_++;
    Mix_Chunk* c = chunk(file);
    if (!c) return id;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // Every channel busy: grow, so this effect overlaps the others instead of cutting one off.
    while (channel < 0 && channelCount() < kMaxChannels) {
        // Grows 16, 32, 64, 128, 256; with 256 channels busy the effect is dropped and logged.
        Mix_AllocateChannels(std::min(channelCount() * 2, kMaxChannels));
        channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (channel < 0) eng::log("sound: cannot play %s: %s", file.c_str(), Mix_GetError());
    return id;
}

void SdlSoundPlayer::stopAllEffects() {
    if (!ended_ && open_) Mix_HaltChannel(-1);
}

void SdlSoundPlayer::pauseAllEffects() {
    if (ended_ || !open_) return;
    // SDL_mixer marks a paused channel with the tick count, so in SDL's first millisecond
    // (ticks start at the first query) a pause would not take.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(-1);
}

void SdlSoundPlayer::resumeAllEffects() {
    if (!ended_ && open_) Mix_Resume(-1);
}

void SdlSoundPlayer::preloadEffect(const std::string& file) {
    if (!ended_) chunk(file);
}

void SdlSoundPlayer::unloadEffect(const std::string& file) {
    if (ended_) return;
    auto it = chunks_.find(file);
    if (it == chunks_.end()) return;
    if (it->second) Mix_FreeChunk(it->second);  // halts the channels still playing it
    // The next use tries the file again, even one remembered as a failure.
    chunks_.erase(it);
}

int SdlSoundPlayer::soundingEffects() const {
    if (!open_ || ended_) return 0;
    int n = 0;
    for (int i = 0, count = channelCount(); i < count; ++i) n += Mix_Playing(i) && !Mix_Paused(i);
    return n;
}

int SdlSoundPlayer::channelCount() const { return open_ && !ended_ ? Mix_AllocateChannels(-1) : 0; }

void SdlSoundPlayer::end() {
    if (ended_) return;
    ended_ = true;
    state_ = State::Stopped;
    if (open_) {
        // Unhooked before halting, so shutting down does not count as a finished track.
        Mix_HookMusicFinished(nullptr);
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    // Sounds are freed while the mixer is still open; without a device the caches hold only nulls.
    for (auto& [name, m] : musics_)
        if (m) Mix_FreeMusic(m);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    musics_.clear();
    chunks_.clear();
    current_ = nullptr;
    if (open_) {
        Mix_CloseAudio();
        if (mixInit_) Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

}  // namespace eng
