package com.morvantix.wrapper;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * A test host: every static method the library calls, each recording its call. Value methods
 * answer what the test sets; shareFB and isRectangleLoaded throw, as a faulty host might.
 */
public class CreativeWrapper {
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    /** The String objects that logEvent received, as received. */
    public static final List<Object> events = Collections.synchronizedList(new ArrayList<>());
    public static volatile boolean recording = true;
    public static volatile boolean tablet = true;
    public static volatile String packageName = null;

    public static native void onBannerAdsLoaded();

    public static native void onBannerAdsFailedToLoad();

    private static void record(String call) {
        if (recording) calls.add(call);
    }

    public static void showBanner() { record("showBanner"); }
    public static void hideBanner() { record("hideBanner"); }
    public static void showRectangleAds() { record("showRectangleAds"); }
    public static void hideRectangleAds() { record("hideRectangleAds"); }
    public static void loadAds() { record("loadAds"); }
    public static void showVideo(int a, int b, String s) { record("showVideo:" + a + "," + b + "," + s); }
    public static void changeBannerToTop() { record("changeBannerToTop"); }
    public static void changeBannerToBottom() { record("changeBannerToBottom"); }
    public static void showInterstitial() { record("showInterstitial"); }
    public static void showCrossPromotion() { record("showCrossPromotion"); }
    public static void showCloseAds() { record("showCloseAds"); }

    public static void logEvent(String name) {
        record("logEvent:" + name);
        if (recording) events.add(name);
    }

    public static void shareFB() {
        record("shareFB");
        throw new IllegalStateException("test host: shareFB fails on purpose");
    }

    public static void showRate() { record("showRate"); }
    public static void showFacebook() { record("showFacebook"); }
    public static void showTwitter() { record("showTwitter"); }
    public static void showUrl(String url) { record("showUrl:" + url); }
    public static void showMore() { record("showMore"); }
    public static void showMail() { record("showMail"); }
    public static void openOtherApps(String id) { record("openOtherApps:" + id); }
    public static void restartApp() { record("restartApp"); }
    public static void setVolume(float v) { record("setVolume:" + v); }

    public static float getVolume() {
        record("getVolume");
        return 0.75f;
    }

    public static boolean isBannerLoaded() {
        record("isBannerLoaded");
        return true;
    }

    public static boolean isRectangleLoaded() {
        record("isRectangleLoaded");
        throw new UnsupportedOperationException("test host: isRectangleLoaded fails on purpose");
    }

    public static boolean isTablet() {
        record("isTablet");
        return tablet;
    }

    public static String getPackageName() {
        record("getPackageName");
        return packageName;
    }

    public static void copyScreenShot() { record("copyScreenShot"); }
    public static void shareScreenShot() { record("shareScreenShot"); }
    public static void shareIntent() { record("shareIntent"); }
    public static void sendScreenShotToEmail() { record("sendScreenShotToEmail"); }
}
