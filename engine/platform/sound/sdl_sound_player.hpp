#pragma once
// The sound player on SDL2_mixer: one music stream and effect channels grown on demand, so any
// number of effects overlap. Owns the audio device (falling back to SDL's dummy driver when no
// device opens) and every decoded sound until end(). One instance at a time per process,
// since SDL_mixer's state is global.
#include <functional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/services/sound_player.hpp"
#include "engine/services/sound_recorder.hpp"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

struct SdlSoundOptions {
    std::string assetRoot;          // names are below it; empty: names are paths as given
    std::function<double()> clock;  // seconds; times silent tracks (default: SDL ticks)
    double silenceLength = 30.0;    // how long a missing or undecodable track "plays"
};

class SdlSoundPlayer : public SoundPlayer {
public:
    explicit SdlSoundPlayer(SdlSoundOptions options = {});
    ~SdlSoundPlayer() override;  // ends the player
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void end() override;

    // False when no driver at all would open: then everything is silence.
    bool isOpen() const { return open_; }
    const std::string& audioDriver() const { return driver_; }  // "dummy" after the fallback
    int soundingEffects() const;  // channels playing and not paused
    int channelCount() const;

private:
    enum class State { None, Playing, Paused, Stopped, Finished };
    bool openAudio();
    double now() const;
    std::string pathOf(const std::string& file) const;
    bool exists(const std::string& file) const;
    void reportOnce(const std::string& file, const char* what, const char* why);
    template <class T, class Decode>
    T* loadOnce(std::unordered_map<std::string, T*>& cache, const std::string& file, Decode decode);
    _Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    void refreshMusic();

    SdlSoundOptions options_;
    bool open_ = false;
    bool ended_ = false;
    bool mixInit_ = false;
    std::string driver_;
    std::unordered_map<std::string, _Mix_Music*> musics_;  // null: plays silence
    std::unordered_map<std::string, Mix_Chunk*> chunks_;   // null: plays silence
    std::set<std::string> reported_;

    _Mix_Music* current_ = nullptr;  // null while a silent track plays
    bool loop_ = false;
    State state_ = State::None;
    unsigned finishedMark_ = 0;
    TrackTimer silence_;
    unsigned nextEffectId_ = 1;
};

}  // namespace eng
