#pragma once
// The two native methods of the host's CreativeWrapper: the banner advert's state, reported on
// any host thread. Each stores GlobalVar::bannerAdsLoaded and nothing else; env and class are
// ignored, so the desktop and headless hosts call them with nulls.
#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsLoaded(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(JNIEnv* env, jclass cls);
}
