#pragma once
// A sound player that plays nothing and records every call with the time of a clock it is
// given (default: the director's simulated time), for tests and the headless runner's trace.
// It models what a listener would hear: tracks have lengths, a non-looping one ends by itself,
// pause and resume follow the real player's rules. It owns its call history and its state.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/sound_player.hpp"

namespace eng {

// Time played on some clock, paused time excluded (seconds). Players time silence with it.
class TrackTimer {
public:
    void start(double now) {
        startedAt_ = now;
        before_ = 0;
        running_ = true;
    }
    void pause(double now) {
        if (running_) before_ += now - startedAt_;
        running_ = false;
    }
    void resume(double now) {
        if (!running_) startedAt_ = now;
        running_ = true;
    }
    double elapsed(double now) const { return before_ + (running_ ? now - startedAt_ : 0.0); }

private:
    double startedAt_ = 0, before_ = 0;
    bool running_ = false;
};

// One call on the player. ev is "music", "effect" or "sound" (end); op is "play", "stop",
// "pause", "resume" for music, "play", "stop-all", "pause-all", "resume-all", "preload",
// "unload" for effects, "end" for the player.
struct SoundCall {
    double time = 0;  // clock seconds when the call was made
    std::string ev, op, name;
    bool loop = false;
    unsigned id = 0;       // effect play only
    bool missing = false;  // the file is absent below the asset root (plays silence)
};

// {"ev":"music","op":"play","name":"sfx/theme.mp3","loop":true}; name and loop only where they apply.
std::string traceJson(const SoundCall& call);

enum class MusicState { None, Playing, Paused, Stopped, Finished };

class SoundRecorder : public SoundPlayer {
public:
    using Clock = std::function<double()>;
    explicit SoundRecorder(Clock clock = {});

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

    void setClock(Clock clock);
    // Called after each recorded call (the headless runner writes trace lines from it).
    void setListener(std::function<void(const SoundCall&)> listener) { listener_ = std::move(listener); }
    // Empty (the default) checks nothing; otherwise absent files are logged once each.
    void setAssetRoot(const std::string& dir) { assetRoot_ = dir; }
    std::function<void(const std::string& file)> onMissing;

    // Track lengths in seconds: a per-name value wins, then the function, then the default.
    void setDefaultLength(double seconds) { defaultLength_ = seconds; }
    void setLengthFunction(std::function<double(const std::string&)> f) { lengthOf_ = std::move(f); }
    void setTrackLength(const std::string& file, double seconds) { lengths_[file] = seconds; }
    double trackLength(const std::string& file) const;

    // What was called, oldest first (the most recent 10,000 calls; calls after end are not kept).
    const std::deque<SoundCall>& calls() const { return calls_; }
    std::vector<SoundCall> callsOf(const std::string& ev, const std::string& op) const;
    // Forgets calls and state, including end(); clock, lengths and listener stay.
    void reset();

    // What would be heard now.
    MusicState musicState();
    const std::string& musicName() const { return music_.name; }
    bool musicLoops() const { return music_.loop; }
    double musicPosition();  // seconds into the current track (within the pass, when looping)
    std::vector<std::string> playingEffects();  // audible instances, oldest first
    bool isPreloaded(const std::string& file) const { return preloaded_.count(file) > 0; }
    bool hasEnded() const { return ended_; }

private:
    struct Track {
        std::string name;
        bool loop = false;
        double length = 0;
        TrackTimer timer;
    };
    struct Effect : Track {
        unsigned id = 0;
        bool paused = false;
    };
    double now() const;
    void refresh();
    bool checkMissing(const std::string& file);
    SoundCall& record(const char* ev, const char* op, const std::string& name = {}, bool loop = false);
    void notify(const SoundCall& call);

    Clock clock_;
    std::function<void(const SoundCall&)> listener_;
    std::string assetRoot_;
    double defaultLength_ = 30.0;
    std::function<double(const std::string&)> lengthOf_;
    std::unordered_map<std::string, double> lengths_;
    std::deque<SoundCall> calls_;
    std::set<std::string> reportedMissing_;
    std::set<std::string> preloaded_;

    Track music_;
    MusicState musicState_ = MusicState::None;
    std::vector<Effect> effects_;
    unsigned nextEffectId_ = 1;
    bool ended_ = false;
};

}  // namespace eng
