/*
 * Checks GlobalVar from the outside: what its sound, host, random, statistics and label helpers
 * leave in the recorders, the settings store or a label. Most sound and host tests take a mark,
 * act, and compare the entire list recorded since, so an extra call fails a test just as a missing
 * one does. The fixture resets GlobalVar around each test, which is why counters and switches can
 * be expected to start from their defaults.
 */
#include "core/global_var.hpp"

#include <climits>
#include <set>
#include <string>

#include "core/format_name.hpp"
#include "core/testing/app_test.hpp"
#include "core/text_label.hpp"
#include "engine/base/random.hpp"
#include "engine/services/settings_store.hpp"

namespace {

using GlobalVarTest = AppTest;

TEST_F(GlobalVarTest, SoundHelpersAppendMp3AndKeepTheCallersName) {
    struct Case {
        void (*call)(const std::string&);
        const char* expected;
        bool loop;
    };
    // clang-format off
    const Case cases[] = {
        {[](const std::string& n) { GlobalVar::playBackgroundMusic(n, true); }, "music play sfx/touch.mp3", true},
        {[](const std::string& n) { GlobalVar::playBackgroundMusic(n, false); }, "music play sfx/touch.mp3", false},
        {[](const std::string& n) { GlobalVar::playEffect(n); }, "effect play sfx/touch.mp3", false},
        {[](const std::string& n) { GlobalVar::playEffectLoop(n); }, "effect play sfx/touch.mp3", true},
        {[](const std::string& n) { GlobalVar::preloadEffect(n); }, "effect preload sfx/touch.mp3", false},
        {[](const std::string& n) { GlobalVar::unloadEffect(n); }, "effect unload sfx/touch.mp3", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Names the row in a failure message, since the rows share the same assertions.
        SCOPED_TRACE(c.expected);
        const std::string name = "sfx/touch";
        Mark m = mark();
        c.call(name);
        EXPECT_EQ(name, "sfx/touch");
        EXPECT_EQ(soundsSince(m), std::vector<std::string>{c.expected});
        // The text form leaves out the loop flag, and the two music rows differ in nothing else,
        // so the flag is read from the recorded call itself.
        EXPECT_EQ(sound.calls().back().loop, c.loop);
    }
}

// The name is 2004 characters long before ".mp3" is added, so building it in a small fixed buffer
// would show as a cut name. The same is asked of formatName with a %s argument.
TEST_F(GlobalVarTest, LongNamesAreNotTruncated) {
    const std::string name = "sfx/" + std::string(2000, 'a');
    GlobalVar::playEffect(name);
    // Asserted rather than expected, because back() on an empty list is undefined.
    ASSERT_FALSE(sound.calls().empty());
    EXPECT_EQ(sound.calls().back().name, name + ".mp3");
    EXPECT_EQ(formatName("collections/education/%s.png", name.c_str()), "collections/education/" + name + ".png");
    EXPECT_EQ(formatName("sfx/title_sub%d", 3), "sfx/title_sub3");
}

TEST_F(GlobalVarTest, MusicSwitchDefaultsOnAndPersists) {
    EXPECT_TRUE(GlobalVar::isMusicEnabled());
    GlobalVar::setMusicEnabled(false);
    EXPECT_FALSE(GlobalVar::isMusicEnabled());
    // Reads the key with the opposite default: false can only come from a value that was really
    // stored.
    EXPECT_FALSE(eng::SettingsStore::instance().getBool("MUSIC", true));
    GlobalVar::setMusicEnabled(true);
    EXPECT_TRUE(GlobalVar::isMusicEnabled());
}

// Walks through the states that decide whether the theme may start: silence, the theme playing, a
// song playing, a song that has run out, and the switch turned off.
TEST_F(GlobalVarTest, MainThemeStartsOnlyWhenSwitchedOnAndNothingPlays) {
    GlobalVar::playMainTheme();
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");
    EXPECT_TRUE(sound.musicLoops());

    // A playing theme, or any playing music, is left where it is.
    advance(2.0);
    Mark m = mark();
    // Of these three calls only the middle one is heard. playBackgroundMusic takes over from the
    // theme without asking, while playMainTheme yields first to the theme and then to the song.
    GlobalVar::playMainTheme();
    GlobalVar::playBackgroundMusic("sfx/song1_tupit_alphabet", false);
    GlobalVar::playMainTheme();
    EXPECT_EQ(soundsSince(m), std::vector<std::string>{"music play sfx/song1_tupit_alphabet.mp3"});

    // Once a song's track has ended by itself the theme may start again.
    sound.setTrackLength("sfx/song1_tupit_alphabet.mp3", 1.0);
    // Played again now that its length is known, and without looping; 1.5 seconds then takes the
    // clock past its end at 1.0.
    GlobalVar::playBackgroundMusic("sfx/song1_tupit_alphabet", false);
    advance(1.5);
    GlobalVar::playMainTheme();
    EXPECT_EQ(sound.musicName(), "sfx/theme.mp3");

    // Silence first, so that only the switch can be what holds the themes back. The mark is taken
    // after this, or the stop itself would appear in the list.
    sound.stopBackgroundMusic();
    GlobalVar::setMusicEnabled(false);
    m = mark();
    GlobalVar::playMainTheme();
    GlobalVar::playGameTheme();
    EXPECT_TRUE(soundsSince(m).empty());
}

// Unlike the main theme, the game theme does not yield to music that is playing: it stops it and
// takes its place, in that order.
TEST_F(GlobalVarTest, GameThemeStopsTheMusicThenLoopsGameplay) {
    GlobalVar::playMainTheme();
    Mark m = mark();
    GlobalVar::playGameTheme();
    EXPECT_EQ(soundsSince(m), (std::vector<std::string>{"music stop", "music play sfx/gameplay.mp3"}));
    EXPECT_TRUE(sound.musicLoops());
}

TEST_F(GlobalVarTest, GetRandomCoversItsRangeInclusively) {
    std::set<int> seen;
    // With four possible values, 2000 draws leave practically no chance that one of them never
    // turns up.
    for (int i = 0; i < 2000; ++i) {
        int r = GlobalVar::getRandom(1, 4);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 4);
        seen.insert(r);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    // The edges of the range arithmetic: a span of one value, a range wholly below zero, and the
    // widest range an int allows, where any result is valid and only the computation is exercised.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(GlobalVar::getRandom(5, 5), 5);
        int r = GlobalVar::getRandom(-80, -50);
        EXPECT_TRUE(r >= -80 && r <= -50) << r;
        r = GlobalVar::getRandom(INT_MIN, INT_MAX);  // the span needs 33 bits
        (void)r;
    }
}

// Fixes the exact formula, so a seeded run repeats. The span is 30 - 20 + 1 = 11; a draw of 25,
// for example, gives 25 % 11 = 3 and so 23.
TEST_F(GlobalVarTest, GetRandomIsMinPlusTheSharedStreamModuloTheSpan) {
    eng::seedRandom(1234);
    std::vector<long> draws;
    for (int i = 0; i < 20; ++i) draws.push_back(eng::randomLong());
    // Seeding again rewinds the stream, so getRandom meets the draws just noted. It must take
    // exactly one draw per call, or the two sequences drift apart.
    eng::seedRandom(1234);
    for (long r : draws) EXPECT_EQ(GlobalVar::getRandom(20, 30), 20 + int(r % 11));
}

// A reversed range is answered with min instead of a modulo by a zero or negative span; 7 to 3
// would give 3 - 7 + 1 = -3.
TEST_F(GlobalVarTest, GetRandomWithMaxBelowMinGivesMinAndLogs) {
    eng::LogCapture log;
    EXPECT_EQ(GlobalVar::getRandom(7, 3), 7);
    EXPECT_TRUE(log.contains("getRandom"));
}

TEST_F(GlobalVarTest, InterstitialIsAskedForOnEverySecondCall) {
    std::vector<int> asked;
    for (int call = 1; call <= 6; ++call) {
        // A new mark for each round ties a host call to the round that caused it.
        Mark m = mark();
        GlobalVar::jniShowInterstitialAds();
        if (!hostCallsSince(m).empty()) asked.push_back(call);
    }
    EXPECT_EQ(asked, (std::vector<int>{2, 4, 6}));
    // The counter counts the requests, not the ads shown: six calls, of which three reached the
    // host.
    EXPECT_EQ(GlobalVar::interstitialCounter, 6);
    EXPECT_EQ(host.count("showInterstitial"), 3);
}

// The rows hold plain function pointers; lambdas without captures convert to them, which lets the
// functions that need an argument or return a value share the table.
TEST_F(GlobalVarTest, FacadeForwardsToTheBridge) {
    struct Case {
        void (*call)();
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {GlobalVar::jniShowBannerAds, "showBanner()"},
        {GlobalVar::jniHideBannerAds, "hideBanner()"},
        {GlobalVar::jniShowCloseAds, "showCloseAds()"},
        {GlobalVar::jniShowRate, "showRate()"},
        {GlobalVar::jniShowMore, "showMore()"},
        {GlobalVar::jniShowMail, "showMail()"},
        {GlobalVar::jniShowFB, "showFacebook()"},
        {GlobalVar::jniShowTwitter, "showTwitter()"},
        {GlobalVar::jniLoadAds, "loadAds()"},
        {GlobalVar::jniShowRectangleAds, "showRectangleAds()"},
        {GlobalVar::jniHideRectangleAds, "hideRectangleAds()"},
        {GlobalVar::jniCopyScreenshot, "copyScreenShot()"},
        {[] { GlobalVar::jniLogEvent("SceneMenu"); }, "logEvent(\"SceneMenu\")"},
        {[] { GlobalVar::jniShowUrl("https://example.org/"); }, "showUrl(\"https://example.org/\")"},
        {[] { GlobalVar::jniOpenOtherApps("com.morvantix.kids.abcphonics"); },
         "openOtherApps(\"com.morvantix.kids.abcphonics\")"},
        {[] { GlobalVar::jniIsBannerLoaded(); }, "isBannerLoaded()"},
        {[] { GlobalVar::jniIsRectangleLoaded(); }, "isRectangleLoaded()"},
        {[] { GlobalVar::jniIsTablet(); }, "isTablet()"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Mark m = mark();
        c.call();
        // Comparing with a list of one also proves that nothing else was sent along.
        EXPECT_EQ(hostCallsSince(m), std::vector<std::string>{c.expected});
    }
    // The value must come back through the facade, not just the call go out: isTablet gives the
    // answer set here, while isBannerLoaded still gets the recorder's default of false.
    host.setBool("isTablet", true);
    EXPECT_TRUE(GlobalVar::jniIsTablet());
    EXPECT_FALSE(GlobalVar::jniIsBannerLoaded());
}

// The mark follows the theme's start, so the single "sound end" covers everything after it: the
// second exit adds no other end, and none of the play or preload calls reaches the player.
TEST_F(GlobalVarTest, ExitAppEndsPlayerAndDirectorOnceThenSoundIsSilent) {
    GlobalVar::playMainTheme();
    Mark m = mark();
    GlobalVar::jniExitApp();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_TRUE(sound.hasEnded());
    GlobalVar::jniExitApp();
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::playBackgroundMusic("sfx/theme", true);
    GlobalVar::playMainTheme();
    GlobalVar::playGameTheme();
    GlobalVar::preloadEffect("sfx/Clap");
    EXPECT_EQ(soundsSince(m), std::vector<std::string>{"sound end"});
}

TEST_F(GlobalVarTest, ModuleStatisticsUseTheirKeysAndCaps) {
    // The settings keys are a prefix plus the module number, so part d of module 3 is "start_d3".
    // Reading the store directly pins these names, on which values saved earlier depend.
    GlobalVar::setStartModule(3, {14, 2, 2024});
    GlobalVar::setLengthModule(3, {1, 2, 3});
    GlobalVar::setUsedModule(3, 9);
    GlobalVar::setBintangModule(3, 2);
    eng::SettingsStore& s = eng::SettingsStore::instance();
    EXPECT_EQ(s.getInt("start_d3"), 14);
    EXPECT_EQ(s.getInt("start_m3"), 2);
    EXPECT_EQ(s.getInt("start_y3"), 2024);
    EXPECT_EQ(s.getInt("length_h3"), 1);
    EXPECT_EQ(s.getInt("length_m3"), 2);
    EXPECT_EQ(s.getInt("length_s3"), 3);
    EXPECT_EQ(GlobalVar::getStartModule(3).year, 2024);
    EXPECT_EQ(GlobalVar::getLengthModule(3).seconds, 3);
    EXPECT_EQ(GlobalVar::getUsedModule(3), 9);
    EXPECT_EQ(GlobalVar::getBintangModule(3), 2);

    GlobalVar::setScoresModule(1, 50);
    GlobalVar::setScoresModule(1, 20);  // lower: kept out
    GlobalVar::setScoresModule(2, 30);
    EXPECT_EQ(s.getInt("highscore1"), 50);
    EXPECT_EQ(GlobalVar::getHighScoresModule(1), 50);
    // The total over modules 1 and 2 is 50 + 30; the lower score of 20 has left no trace in it.
    EXPECT_EQ(GlobalVar::getHighScores(2), 80);

    // Stored directly at one below the cap: the first increment reaches it and the second must
    // leave it there.
    s.setInt("opened", GlobalVar::kUsingCap - 1);
    GlobalVar::incrementUsing("opened");
    GlobalVar::incrementUsing("opened");
    EXPECT_EQ(GlobalVar::getUsing("opened"), GlobalVar::kUsingCap);
}

TEST_F(GlobalVarTest, LabelHelpersWritePaddedNumbersAndMinutesSeconds) {
    TextLabel* label = TextLabel::create();
    struct Case {
        int value, digits;
        const char* text;
    };
    // The digit count is a minimum that excludes the sign: 1234 keeps its four digits at width 3,
    // and -5 becomes "-005".
    for (Case c : {Case{7, 3, "007"}, Case{1234, 3, "1234"}, Case{0, 1, "0"}, Case{-5, 3, "-005"}}) {
        GlobalVar::setLabelWithValue(label, c.value, c.digits);
        EXPECT_EQ(label->getString(), c.text);
    }
    // Seconds are padded to two digits but minutes are not: 65 is 1 * 60 + 5, written "1:05".
    for (auto [seconds, text] : {std::pair{65, "1:05"}, {0, "0:00"}, {600, "10:00"}}) {
        GlobalVar::setLabelTimer(label, seconds);
        EXPECT_EQ(label->getString(), text);
    }
    GlobalVar::setLabelTimer(nullptr, 5);  // no label: nothing
}

}  // namespace
