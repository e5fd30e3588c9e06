/*
 * Gathers sound, settings, random numbers and host requests behind static calls. A sound helper
 * tests the exit flag, adds the extension and hands the name to the shared player. Persisted
 * values go straight to the settings store under fixed, caller-given or prefix-plus-module keys,
 * and integers read as 0 when absent. After the exit has been taken the sound helpers return
 * early, while settings and host calls still go through.
 */
#include "core/global_var.hpp"

#include <array>
#include <cstdint>

#include "core/host_bridge.hpp"
#include "core/text_label.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/director/director.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/services/sound_player.hpp"

// GlobalVar::bannerAdsLoaded lives with the callbacks that write it (host_callbacks.cpp).
int GlobalVar::interstitialCounter = 0;

namespace {

// Set by jniExitApp: the player has been shut down and the director ended.
bool exited = false;

eng::SoundPlayer& player() { return eng::SoundPlayer::shared(); }
eng::SettingsStore& settings() { return eng::SettingsStore::instance(); }

std::string withExtension(std::string name) {
    name += ".mp3";
    return name;
}

// The number follows the prefix with no separator: "start_d" and 3 give "start_d3". Changing a
// prefix would orphan values already stored under it.
std::string moduleKey(const char* prefix, int module) { return prefix + std::to_string(module); }

// A module's date or time of use: three integers under three key prefixes.
using Keys = std::array<const char*, 3>;
constexpr Keys kStartKeys{"start_d", "start_m", "start_y"};
constexpr Keys kLengthKeys{"length_h", "length_m", "length_s"};

// Position links value to key, so callers must list the values in the order of the key array: day,
// month, year or hours, minutes, seconds.
void setModuleTriple(const Keys& keys, int module, std::array<int, 3> values) {
    for (std::size_t i = 0; i < keys.size(); ++i) settings().setInt(moduleKey(keys[i], module), values[i]);
}

std::array<int, 3> moduleTriple(const Keys& keys, int module) {
    std::array<int, 3> values{};
    for (std::size_t i = 0; i < keys.size(); ++i) values[i] = settings().getInt(moduleKey(keys[i], module), 0);
    return values;
}

}  // namespace

bool GlobalVar::isMusicEnabled() { return settings().getBool("MUSIC", true); }

// Only stores the switch: a track already playing goes on, and the theme functions read the new
// value at their next call.
void GlobalVar::setMusicEnabled(bool enabled) { settings().setBool("MUSIC", enabled); }

// Does not consult the music switch; playMainTheme and playGameTheme do that before calling here.
void GlobalVar::playBackgroundMusic(std::string name, bool loop) {
    if (exited) return;
    player().playBackgroundMusic(withExtension(std::move(name)), loop);
}

void GlobalVar::playEffect(std::string name) {
    if (exited) return;
    player().playEffect(withExtension(std::move(name)), false);
}

void GlobalVar::playEffectLoop(std::string name) {
    if (exited) return;
    player().playEffect(withExtension(std::move(name)), true);
}

void GlobalVar::preloadEffect(std::string name) {
    if (exited) return;
    player().preloadEffect(withExtension(std::move(name)));
}

void GlobalVar::unloadEffect(std::string name) {
    if (exited) return;
    player().unloadEffect(withExtension(std::move(name)));
}

void GlobalVar::playMainTheme() {
    // The exit flag comes first so that short-circuiting keeps an ended player from being asked
    // anything.
    if (exited || player().isBackgroundMusicPlaying()) return;
    if (isMusicEnabled()) playBackgroundMusic("sfx/theme", true);
}

void GlobalVar::playGameTheme() {
    if (exited || !isMusicEnabled()) return;
    // Runs even when the gameplay track is the one playing, so each call with the switch on starts
    // it from the beginning.
    player().stopBackgroundMusic();
    playBackgroundMusic("sfx/gameplay", true);
}

int GlobalVar::getRandom(int min, int max) {
    if (max < min) {
        eng::log("GlobalVar::getRandom: max %d below min %d, returning min", max, min);
        return min;
    }
    // 64 bits: max - min + 1 overflows int for wide ranges.
    int64_t span = int64_t(max) - int64_t(min) + 1;
    // The remainder lies in 0..span-1 and is shifted up by min. For 3..7 the span is 5, so a draw
    // of 12 leaves 2 and gives 5.
    return static_cast<int>(int64_t(min) + eng::randomLong() % span);
}

void GlobalVar::jniShowInterstitialAds() {
    // Tests the count of earlier calls, so the first call (0) asks for nothing, the second (1)
    // asks, the third (2) does not and the fourth (3) does. The counter rises whether or not the
    // host showed anything.
    int c = interstitialCounter;
    if (c > 0 && c % 2 == 1) showInterstitial();
    interstitialCounter = c + 1;
}

void GlobalVar::jniShowBannerAds() { showBanner(); }
void GlobalVar::jniHideBannerAds() { hideBanner(); }
void GlobalVar::jniShowCloseAds() { showCloseAds(); }
void GlobalVar::jniShowRate() { showRate(); }
void GlobalVar::jniShowMore() { showMore(); }
void GlobalVar::jniShowMail() { showMail(); }
void GlobalVar::jniShowFB() { showFacebook(); }
void GlobalVar::jniShowTwitter() { showTwitter(); }
void GlobalVar::jniLogEvent(std::string name) { logEvent(name.c_str()); }
void GlobalVar::jniLoadAds() { loadAds(); }

void GlobalVar::jniExitApp() {
    if (exited) return;
    // Set before the shutdown, so the player and director are ended once and the sound helpers are
    // already closed off while that happens.
    exited = true;
    player().end();
    eng::Director::instance().end();
}

void GlobalVar::jniShowRectangleAds() { showRectangleAds(); }
void GlobalVar::jniHideRectangleAds() { hideRectangleAds(); }
bool GlobalVar::jniIsBannerLoaded() { return isBannerLoaded(); }
bool GlobalVar::jniIsRectangleLoaded() { return isRectangleLoaded(); }
bool GlobalVar::jniIsTablet() { return isTablet(); }
void GlobalVar::jniCopyScreenshot() { copyScreenShot(); }
void GlobalVar::jniShowUrl(std::string url) { showUrl(url.c_str()); }
void GlobalVar::jniOpenOtherApps(std::string id) { openOtherApps(id.c_str()); }

void GlobalVar::setStartModule(int module, Date date) {
    setModuleTriple(kStartKeys, module, {date.day, date.month, date.year});
}

GlobalVar::Date GlobalVar::getStartModule(int module) {
    auto [day, month, year] = moduleTriple(kStartKeys, module);
    return {day, month, year};
}

void GlobalVar::setLengthModule(int module, Duration time) {
    setModuleTriple(kLengthKeys, module, {time.hours, time.minutes, time.seconds});
}

GlobalVar::Duration GlobalVar::getLengthModule(int module) {
    auto [hours, minutes, seconds] = moduleTriple(kLengthKeys, module);
    return {hours, minutes, seconds};
}

void GlobalVar::setUsedModule(int module, int count) { settings().setInt(moduleKey("used", module), count); }
int GlobalVar::getUsedModule(int module) { return settings().getInt(moduleKey("used", module), 0); }
void GlobalVar::setBintangModule(int module, int stars) { settings().setInt(moduleKey("bintang", module), stars); }
int GlobalVar::getBintangModule(int module) { return settings().getInt(moduleKey("bintang", module), 0); }

void GlobalVar::setScoresModule(int module, int score) {
    // A module without a record reads as 0, so a first score is stored only when above 0. An equal
    // score writes nothing.
    if (score > getHighScoresModule(module)) settings().setInt(moduleKey("highscore", module), score);
}

int GlobalVar::getHighScoresModule(int module) { return settings().getInt(moduleKey("highscore", module), 0); }

// Adds in 64 bits so that several large scores cannot overflow, then caps the total at INT32_MAX.
// With modules at 0 or below the loop does not run and the result is 0.
int GlobalVar::getHighScores(int modules) {
    int64_t total = 0;
    for (int m = 1; m <= modules; ++m) total += getHighScoresModule(m);
    return total > INT32_MAX ? INT32_MAX : static_cast<int>(total);
}

int GlobalVar::getUsing(const std::string& key) { return settings().getInt(key, 0); }

void GlobalVar::incrementUsing(const std::string& key) {
    int n = getUsing(key);
    // At 998 this writes 999; from then on the stored value is left as it is.
    if (n < kUsingCap) settings().setInt(key, n + 1);
}

void GlobalVar::setLabelWithValue(TextLabel* label, int value, int digits) {
    if (!label) return;
    // Widened before negating, because the lowest int has no positive counterpart in 32 bits.
    std::string text = std::to_string(value < 0 ? -int64_t(value) : int64_t(value));
    // The padding counts digits without the sign, which goes in front afterwards: -7 with 3 digits
    // becomes "007", then "-007". Longer numbers are not cut, so 1234 with 3 digits stays "1234".
    if (digits > 0 && text.size() < std::size_t(digits)) text.insert(0, std::size_t(digits) - text.size(), '0');
    if (value < 0) text.insert(0, 1, '-');
    label->setString(text);
}

void GlobalVar::setLabelTimer(TextLabel* label, int seconds) {
    if (!label) return;
    if (seconds < 0) seconds = 0;
    // For 65 seconds this is "5", padded below to "05" after the minute 1. Minutes are not folded
    // into hours: 3600 shows as "60:00", and negative input shows as "0:00".
    std::string s = std::to_string(seconds % 60);
    label->setString(std::to_string(seconds / 60) + ":" + (s.size() < 2 ? "0" + s : s));
}

// Resets the in-memory state only; values in the settings store stay.
void GlobalVar::resetForTest() {
    interstitialCounter = 0;
    bannerAdsLoaded.store(true);
    exited = false;
}
