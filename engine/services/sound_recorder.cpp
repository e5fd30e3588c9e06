/*
 * Simulates playback from clock readings instead of audio. A player call is first logged through
 * record(), which stamps the time; the same stamp then drives the track timers, and notify() runs
 * last, so a listener sees the finished entry and the new state. Nothing runs in the background:
 * refresh() works out which tracks have ended when a call or query needs to know.
 */
#include "engine/services/sound_recorder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/base/log.hpp"
#include "engine/director/director.hpp"

namespace eng {
namespace {

constexpr std::size_t kKeptCalls = 10000;

void appendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    out += '"';
}

}  // namespace

// Time, id and missing are left out of the line; a listener that needs them must read the call
// itself.
std::string traceJson(const SoundCall& call) {
    std::string out = "{\"ev\":";
    appendJsonString(out, call.ev);
    out += ",\"op\":";
    appendJsonString(out, call.op);
    if (!call.name.empty()) {
        out += ",\"name\":";
        appendJsonString(out, call.name);
    }
    if (call.op == "play") out += call.loop ? ",\"loop\":true" : ",\"loop\":false";
    out += '}';
    return out;
}

SoundRecorder::SoundRecorder(Clock clock) { setClock(std::move(clock)); }

void SoundRecorder::setClock(Clock clock) {
    // An empty clock would throw when called, so it is swapped for the director's, which is looked
    // up at each reading.
    clock_ = clock ? std::move(clock) : Clock([] { return Director::instance().time(); });
}

double SoundRecorder::now() const { return clock_(); }

double SoundRecorder::trackLength(const std::string& file) const {
    auto it = lengths_.find(file);
    // Presence decides, not the value: a stored length of 0 still wins over the function and the
    // default.
    if (it != lengths_.end()) return it->second;
    return lengthOf_ ? lengthOf_(file) : defaultLength_;
}

// Lets tracks that ran out of time end, as they would have by themselves.
void SoundRecorder::refresh() {
    // One reading serves music and effects alike. With length 30, a track started at 10, paused at
    // 15 and resumed at 40 has played 5 + 25 = 30 seconds at 65 and ends exactly then. Looping
    // tracks are never ended here.
    double t = now();
    if (musicState_ == MusicState::Playing && !music_.loop && music_.timer.elapsed(t) >= music_.length)
        musicState_ = MusicState::Finished;
    std::erase_if(effects_, [t](const Effect& e) { return !e.loop && e.timer.elapsed(t) >= e.length; });
}

bool SoundRecorder::checkMissing(const std::string& file) {
    if (assetRoot_.empty()) return false;
    // With the error code, a failed lookup counts as missing instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(assetRoot_) / file, ec)) return false;
    if (reportedMissing_.insert(file).second) {
        eng::log("sound: missing %s, playing silence", file.c_str());
        if (onMissing) onMissing(file);
    }
    return true;
}

// The reference stays good while the caller fills in missing and id, because appending to a deque
// does not move its elements. At the limit the oldest call goes first, so the history never
// exceeds kKeptCalls.
SoundCall& SoundRecorder::record(const char* ev, const char* op, const std::string& name, bool loop) {
    if (calls_.size() >= kKeptCalls) calls_.pop_front();
    SoundCall& call = calls_.emplace_back();
    call.time = now();
    call.ev = ev;
    call.op = op;
    call.name = name;
    call.loop = loop;
    return call;
}

void SoundRecorder::notify(const SoundCall& call) {
    if (listener_) listener_(call);
}

void SoundRecorder::playBackgroundMusic(const std::string& file, bool loop) {
    if (ended_) return;
    // No refresh() is needed, as the old track's state is overwritten whatever it was. A missing
    // file still plays for its length.
    SoundCall& call = record("music", "play", file, loop);
    call.missing = checkMissing(file);
    music_.name = file;
    music_.loop = loop;
    music_.length = trackLength(file);
    music_.timer.start(call.time);
    musicState_ = MusicState::Playing;
    notify(call);
}

void SoundRecorder::stopBackgroundMusic() {
    if (ended_) return;
    refresh();
    const SoundCall& call = record("music", "stop");
    if (musicState_ == MusicState::Playing || musicState_ == MusicState::Paused) {
        // Freezes the position where the music stopped; on paused music the timer ignores it. A
        // finished track stays Finished, though the call is still recorded.
        music_.timer.pause(call.time);
        musicState_ = MusicState::Stopped;
    }
    notify(call);
}

void SoundRecorder::pauseBackgroundMusic() {
    if (ended_) return;
    // Must come before the state test: a 30-second track paused at second 35 has already finished,
    // and would otherwise turn Paused and could be resumed.
    refresh();
    const SoundCall& call = record("music", "pause");
    if (musicState_ == MusicState::Playing) {
        music_.timer.pause(call.time);
        musicState_ = MusicState::Paused;
    }
    notify(call);
}

void SoundRecorder::resumeBackgroundMusic() {
    if (ended_) return;
    refresh();
    const SoundCall& call = record("music", "resume");
    if (musicState_ == MusicState::Paused) {
        music_.timer.resume(call.time);
        musicState_ = MusicState::Playing;
    }
    notify(call);
}

bool SoundRecorder::isBackgroundMusicPlaying() {
    return musicState() == MusicState::Playing;
}

unsigned SoundRecorder::playEffect(const std::string& file, bool loop) {
    // Ids start at 1, so 0 stands for an effect that was not played.
    if (ended_) return 0;
    refresh();
    SoundCall& call = record("effect", "play", file, loop);
    call.missing = checkMissing(file);
    call.id = nextEffectId_++;
    Effect& e = effects_.emplace_back();
    e.name = file;
    e.loop = loop;
    e.length = trackLength(file);
    e.timer.start(call.time);
    e.id = call.id;
    notify(call);
    return call.id;
}

void SoundRecorder::stopAllEffects() {
    if (ended_) return;
    const SoundCall& call = record("effect", "stop-all");
    effects_.clear();
    notify(call);
}

void SoundRecorder::pauseAllEffects() {
    if (ended_) return;
    refresh();
    const SoundCall& call = record("effect", "pause-all");
    // Touches only the instances present now; an effect played afterwards starts unpaused.
    for (Effect& e : effects_) {
        e.timer.pause(call.time);
        e.paused = true;
    }
    notify(call);
}

void SoundRecorder::resumeAllEffects() {
    if (ended_) return;
    refresh();
    const SoundCall& call = record("effect", "resume-all");
    for (Effect& e : effects_) {
        // The timer ignores a resume while running, so effects that were not paused keep their
        // elapsed time.
        e.timer.resume(call.time);
        e.paused = false;
    }
    notify(call);
}

void SoundRecorder::preloadEffect(const std::string& file) {
    if (ended_) return;
    SoundCall& call = record("effect", "preload", file);
    call.missing = checkMissing(file);
    preloaded_.insert(file);
    notify(call);
}

void SoundRecorder::unloadEffect(const std::string& file) {
    if (ended_) return;
    const SoundCall& call = record("effect", "unload", file);
    // Freeing a sound silences the instances still playing it.
    std::erase_if(effects_, [&](const Effect& e) { return e.name == file; });
    preloaded_.erase(file);
    notify(call);
}

void SoundRecorder::end() {
    if (ended_) return;
    const SoundCall& call = record("sound", "end");
    // Set before notify(), so a player call made by the listener returns at once and no entry
    // follows the end.
    ended_ = true;
    if (musicState_ == MusicState::Playing || musicState_ == MusicState::Paused) {
        music_.timer.pause(call.time);
        musicState_ = MusicState::Stopped;
    }
    effects_.clear();
    preloaded_.clear();
    notify(call);
}

std::vector<SoundCall> SoundRecorder::callsOf(const std::string& ev, const std::string& op) const {
    std::vector<SoundCall> out;
    for (const SoundCall& c : calls_)
        if (c.ev == ev && c.op == op) out.push_back(c);
    return out;
}

// Missing files are reported afresh afterwards and effect ids start again at 1.
void SoundRecorder::reset() {
    calls_.clear();
    reportedMissing_.clear();
    preloaded_.clear();
    music_ = Track();
    musicState_ = MusicState::None;
    effects_.clear();
    nextEffectId_ = 1;
    ended_ = false;
}

MusicState SoundRecorder::musicState() {
    refresh();
    return musicState_;
}

double SoundRecorder::musicPosition() {
    if (musicState_ == MusicState::None) return 0;
    double played = music_.timer.elapsed(now());
    // Guards the fmod below against a zero length. With length 30 and 65 seconds played, a loop is
    // at 5 and a single pass is held at 30, which is why no refresh() is needed here.
    if (music_.length <= 0) return 0;
    return music_.loop ? std::fmod(played, music_.length) : std::min(played, music_.length);
}

std::vector<std::string> SoundRecorder::playingEffects() {
    refresh();
    std::vector<std::string> out;
    for (const Effect& e : effects_)
        if (!e.paused) out.push_back(e.name);
    return out;
}

}  // namespace eng
