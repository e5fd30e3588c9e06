#pragma once
// The sound player: one background music track and any number of overlapping effects.
// Names are file paths below the asset root, with their extension ("sfx/touch.mp3").
// A missing or undecodable file plays silence for a nominal length and is logged once.
// After end() every call is a safe no-op.
#include <string>

namespace eng {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // A new track replaces the current one.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;  // keeps its data loaded
    virtual void pauseBackgroundMusic() = 0;
    // Acts only on paused music; never restarts a stopped or finished track.
    virtual void resumeBackgroundMusic() = 0;
    // False when stopped, paused, or once a non-looping track has ended by itself.
    virtual bool isBackgroundMusicPlaying() = 0;

    // Returns an id; one effect may play several times at once.
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    // Stops what plays now; an effect played right after is heard.
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;

    // Shuts the player down; a second end and every later call do nothing.
    virtual void end() = 0;

    // The player the application uses; hosts install theirs (default: a silent recorder).
    static SoundPlayer& shared();
    static void setShared(SoundPlayer* player);  // not owned; null restores the default
};

}  // namespace eng
