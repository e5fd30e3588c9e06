#pragma once
// The two native methods of the host's CreativeWrapper: the banner advert's state, reported on
// any host thread. Each stores GlobalVar::bannerAdsLoaded and nothing else; env and class are
// ignored, so the desktop and headless hosts call them with nulls.
#if __has_include(<jni.h>)
#include <jni.h>
#else
// A build of the app alone, without the JDK: the same C functions, whose JNI arguments are
// pointers that nothing here reads.
using JNIEnv = void;
using jclass = void*;
#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL
#endif

extern "C" {
JNIEXPORT void JNICALL Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsLoaded(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(JNIEnv* env, jclass cls);
}
