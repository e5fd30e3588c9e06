/*
 * Checks the boundary between the native code and the Java wrapper, with the recording host
 * standing in for the JVM. The tests cover the method name and signature each bridge function
 * sends, which strings are refused before they reach the host, and what value functions return
 * when the host has no answer. The Java-to-native callbacks are called directly as functions, and
 * the last test checks the compiled-in app list, which needs no fixture.
 */
#include "core/host_bridge.hpp"

#include <atomic>
#include <set>
#include <functional>
#include <string>
#include <vector>

#include "core/global_var.hpp"
#include "core/host_callbacks.hpp"
#include "core/more_apps_var.hpp"
#include "core/testing/app_test.hpp"

namespace {

using HostBridgeTest = AppTest;

// A wrong name or signature would compile and only fail in the Java lookup at run time, so each
// pair is spelled out here independently of the bridge.
TEST_F(HostBridgeTest, EveryFunctionCallsItsMethodWithItsSignature) {
    struct Case {
        std::function<void()> call;
        const char* method;
        const char* signature;
    };
    // JNI descriptors: the argument types stand in the parentheses and the return type follows, V
    // for void.
    const char* v = "()V";
    const char* s = "(Ljava/lang/String;)V";
    // clang-format off
    const Case cases[] = {
        {showBanner, "showBanner", v}, {hideBanner, "hideBanner", v},
        {showRectangleAds, "showRectangleAds", v}, {hideRectangleAds, "hideRectangleAds", v},
        {loadAds, "loadAds", v}, {[] { showVideo(1, 2, "x"); }, "showVideo", "(IILjava/lang/String;)V"},
        {changeBannerToTop, "changeBannerToTop", v}, {changeBannerToBottom, "changeBannerToBottom", v},
        {showInterstitial, "showInterstitial", v}, {showCrossPromotion, "showCrossPromotion", v},
        {showCloseAds, "showCloseAds", v}, {[] { logEvent("a"); }, "logEvent", s},
        {shareFB, "shareFB", v}, {showRate, "showRate", v},
        {showFacebook, "showFacebook", v}, {showTwitter, "showTwitter", v},
        {[] { showUrl("u"); }, "showUrl", s}, {showMore, "showMore", v},
        {showMail, "showMail", v}, {[] { openOtherApps("id"); }, "openOtherApps", s},
        {restartApp, "restartApp", v}, {[] { setVolume(0.5f); }, "setVolume", "(F)V"},
        {[] { getVolume(); }, "getVolume", "()F"}, {[] { isBannerLoaded(); }, "isBannerLoaded", "()Z"},
        {[] { isRectangleLoaded(); }, "isRectangleLoaded", "()Z"}, {[] { isTablet(); }, "isTablet", "()Z"},
        {[] { getPackageName(); }, "getPackageName", "()Ljava/lang/String;"},
        {copyScreenShot, "copyScreenShot", v}, {shareScreenShot, "shareScreenShot", v},
        {shareIntent, "shareIntent", v}, {sendScreenShotToEmail, "sendScreenShotToEmail", v},
    };
    // clang-format on
    EXPECT_EQ(std::size(cases), 31u);
    for (const Case& c : cases) {
        std::size_t before = host.calls().size();
        c.call();
        // Must hold before back() is read below, which would otherwise be the previous row's call
        // or no call at all.
        ASSERT_EQ(host.calls().size(), before + 1) << c.method;
        EXPECT_EQ(host.calls().back().method, c.method);
        EXPECT_EQ(host.calls().back().signature, c.signature);
    }
    // Each row made exactly one call, so row numbers serve as call numbers: row 5 is showVideo and
    // row 21 is setVolume.
    EXPECT_EQ(host.calls()[5].text(), "showVideo(1, 2, \"x\")");
    EXPECT_EQ(host.calls()[21].text(), "setVolume(0.5)");
}

// Runs each text through the four bridge functions that take a string. An empty string is valid
// and is delivered; a null pointer or malformed UTF-8 drops the entire call, not just the
// argument.
TEST_F(HostBridgeTest, StringArgumentsMustBePresentAndValidUtf8) {
    struct Case {
        const char* text;
        bool delivered;
    };
    // clang-format off
    const Case cases[] = {
        {"SceneSplash", true},
        {"Caf\xC3\xA9 \xE2\x98\x83 \xF0\x9D\x84\x9E", true},  // é, snowman, a character past U+FFFF
        {"", true},
        {nullptr, false},
        {"\xC3\x28", false},          // bad continuation
        {"\xC0\xAF", false},          // overlong '/'
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xE2\x82", false},          // cut off
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        eng::LogCapture log;
        Mark m = mark();
        logEvent(c.text);
        showUrl(c.text);
        openOtherApps(c.text);
        showVideo(4, 5, c.text);
        if (c.delivered) {
            ASSERT_EQ(host.calls().size(), m.hostCalls + 4);
            // The first of the four calls is logEvent, with the text as its only argument; the
            // last is showVideo, where it follows the two numbers at index 2.
            EXPECT_EQ(std::get<std::string>(host.calls()[m.hostCalls].args.at(0)), c.text);
            EXPECT_EQ(std::get<std::string>(host.calls().back().args.at(2)), c.text);
        } else {
            EXPECT_TRUE(hostCallsSince(m).empty());
            // One log line for each of the four refused calls.
            EXPECT_EQ(log.count("skipped"), 4);
        }
    }
}

// Goes through three kinds of host in turn: one that gives its default answers, one with answers
// set, and one that lacks the methods.
TEST_F(HostBridgeTest, ValueFunctionsGiveDefaultsForMissingMethodsAndNullStrings) {
    EXPECT_FALSE(isTablet());
    EXPECT_EQ(getVolume(), 0.0f);
    EXPECT_EQ(getPackageName(), "");

    host.setBool("isTablet", true);
    host.setFloat("getVolume", 0.25f);
    host.setString("getPackageName", "com.morvantix.singalong");
    EXPECT_TRUE(isTablet());
    EXPECT_EQ(getVolume(), 0.25f);
    EXPECT_EQ(getPackageName(), "com.morvantix.singalong");

    // The recorder answers this with an empty HostValue, as for a null Java string, and the bridge
    // turns it into "".
    host.setString("getPackageName", std::nullopt);
    EXPECT_EQ(getPackageName(), "");

    // The answers set above are still stored, but the recorder checks for missing methods first.
    // The false and 0 below therefore come from the bridge's own fallback, not from the host.
    for (const char* m : {"isTablet", "getVolume", "getPackageName", "showBanner"}) host.setMissing(m);
    Mark mk = mark();
    EXPECT_FALSE(isTablet());
    EXPECT_EQ(getVolume(), 0.0f);
    EXPECT_EQ(getPackageName(), "");
    showBanner();
    EXPECT_TRUE(hostCallsSince(mk).empty());
}

TEST_F(HostBridgeTest, WithoutAHostEveryCallIsANoOp) {
    // The fixture's recorder still exists but is no longer current, so its empty call list at the
    // end shows that nothing reached it by another way.
    Host::setCurrent(nullptr);
    showBanner();
    logEvent("SceneMenu");
    EXPECT_FALSE(isTablet());
    EXPECT_EQ(getPackageName(), "");
    // Two calls, because only the second would ask the host for an ad. The counter moves on
    // whether or not a host is there.
    GlobalVar::jniShowInterstitialAds();
    GlobalVar::jniShowInterstitialAds();
    EXPECT_EQ(GlobalVar::interstitialCounter, 2);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(HostBridgeTest, BannerCallbacksOnlyStoreTheFlag) {
    EXPECT_TRUE(GlobalVar::bannerAdsLoaded.load());
    // Failure comes first because the flag starts out true; this way each callback has to change
    // it to be noticed. Both get null for the JNI environment and class, so neither may rely on
    // them.
    Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(nullptr, nullptr);
    EXPECT_FALSE(GlobalVar::bannerAdsLoaded.load());
    Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsLoaded(nullptr, nullptr);
    EXPECT_TRUE(GlobalVar::bannerAdsLoaded.load());
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(sound.calls().empty());
}

// The headless and desktop hosts trace each call and keep none: a long session must not grow a
// list of every scene's calls. Answers and the listener are the same as when calls are kept, a
// call made from inside the listener included.
TEST_F(HostBridgeTest, AHostThatKeepsNoCallsStillAnswersAndReportsEach) {
    host.setKeepCalls(false);
    host.setBool("isTablet", true);
    std::vector<std::string> heard;
    host.onCall = [&](const HostCall& call) {
        heard.push_back(call.text());
        // Calls the host again from inside its own listener. The nested call enters this lambda
        // too, but as logEvent, so it goes no deeper. The outer call was noted first, hence
        // "nested" comes after "showBanner()".
        if (call.method == "showBanner") logEvent("nested");
    };
    EXPECT_TRUE(isTablet());
    showBanner();
    logEvent("SceneMenu");
    EXPECT_EQ(heard, (std::vector<std::string>{"isTablet()", "showBanner()", "logEvent(\"nested\")",
                                               "logEvent(\"SceneMenu\")"}));
    EXPECT_TRUE(host.calls().empty());
}

TEST(MoreAppsVarTest, TwentyFiveDistinctReverseDomainIds) {
    EXPECT_EQ(MoreAppsVar::totalMoreApps, 25);
    std::set<std::string> ids;
    for (const char* id : MoreAppsVar::androidPackages) {
        std::string s = id;
        EXPECT_NE(s.find('.'), std::string::npos) << s;
        // The id becomes part of the icon's file path, where a slash would point to another
        // folder.
        EXPECT_EQ(s.find_first_of(" /"), std::string::npos) << s;
        ids.insert(s);
    }
    // The set drops duplicates, so equal sizes mean that no id is listed twice.
    EXPECT_EQ(ids.size(), std::size_t(MoreAppsVar::totalMoreApps));
}

}  // namespace
