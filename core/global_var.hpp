#pragma once
// GlobalVar: the one place where scenes reach beyond their own layer: the persisted music
// switch, sound helpers (names without extension; ".mp3" is added here), the main theme,
// random numbers and the facade of host calls. Static members only; nothing is instantiated.
// All of it runs on the engine's thread, except bannerAdsLoaded, which host threads write.
#include <atomic>
#include <string>

class TextLabel;

class GlobalVar {
public:
    GlobalVar() = delete;

    // Calls of jniShowInterstitialAds since the process started.
    static int interstitialCounter;
    // What the host last reported about its banner (true = loaded); true at start.
    static std::atomic<bool> bannerAdsLoaded;

    // --- music switch and sound ---
    static bool isMusicEnabled();            // "MUSIC", default true
    static void setMusicEnabled(bool enabled);
    static void playBackgroundMusic(std::string name, bool loop);
    static void playEffect(std::string name);
    static void playEffectLoop(std::string name);
    static void preloadEffect(std::string name);
    static void unloadEffect(std::string name);
    // Loops "sfx/theme" when the switch is on and no music plays; a playing track is left alone.
    static void playMainTheme();
    // When the switch is on: stops any music, then loops "sfx/gameplay".
    static void playGameTheme();
    // min..max, both included, from the shared lrand48 stream; max < min gives min.
    static int getRandom(int min, int max);

    // --- host facade ---
    static void jniShowInterstitialAds();    // asks the host on every second call
    static void jniShowBannerAds();
    static void jniHideBannerAds();
    static void jniShowCloseAds();
    static void jniShowRate();
    static void jniShowMore();
    static void jniShowMail();
    static void jniShowFB();
    static void jniShowTwitter();
    static void jniLogEvent(std::string name);
    static void jniLoadAds();
    // Shuts the sound player down and ends the director; later calls do nothing.
    static void jniExitApp();
    static void jniShowRectangleAds();
    static void jniHideRectangleAds();
    static bool jniIsBannerLoaded();
    static bool jniIsRectangleLoaded();
    static bool jniIsTablet();
    static void jniCopyScreenshot();
    static void jniShowUrl(std::string url);
    static void jniOpenOtherApps(std::string id);

    // --- module statistics in the settings store (module = the module's number) ---
    struct Date { int day = 0, month = 0, year = 0; };
    struct Duration { int hours = 0, minutes = 0, seconds = 0; };
    static void setStartModule(int module, Date date);       // "start_d/m/y<module>"
    static Date getStartModule(int module);
    static void setLengthModule(int module, Duration time);  // "length_h/m/s<module>"
    static Duration getLengthModule(int module);
    static void setUsedModule(int module, int count);        // "used<module>"
    static int getUsedModule(int module);
    static void setBintangModule(int module, int stars);     // "bintang<module>"
    static int getBintangModule(int module);
    // Keeps the score only when it beats "highscore<module>".
    static void setScoresModule(int module, int score);
    static int getHighScoresModule(int module);
    // Sum of the high scores of modules 1..modules.
    static int getHighScores(int modules);
    // A counter under a caller's key, capped at kUsingCap.
    static constexpr int kUsingCap = 999;
    static int getUsing(const std::string& key);
    static void incrementUsing(const std::string& key);

    // --- label helpers ---
    // Writes value zero-padded to `digits` ("007").
    static void setLabelWithValue(TextLabel* label, int value, int digits);
    // Writes whole seconds as minutes:seconds ("1:05").
    static void setLabelTimer(TextLabel* label, int seconds);

    // Back to the process-start state (counter 0, banner true, exit not taken); for tests.
    static void resetForTest();
};
