package com.morvantix.wrapper;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * A sparse test host: logEvent and the banner callbacks only. It lacks isTablet and
 * getPackageName, and has showBanner with another signature than the library's.
 */
public class CreativeWrapper {
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    public static final List<Object> events = Collections.synchronizedList(new ArrayList<>());
    public static volatile boolean recording = true;

    public static native void onBannerAdsLoaded();

    public static native void onBannerAdsFailedToLoad();

    public static void logEvent(String name) {
        if (!recording) return;
        calls.add("logEvent:" + name);
        events.add(name);
    }

    public static void showBanner(int where) {
        if (recording) calls.add("showBanner:" + where);
    }
}
