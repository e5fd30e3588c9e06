#include "core/host_callbacks.hpp"

#include "core/global_var.hpp"

// Lock-free so that a host thread's store cannot block or tear; relaxed because nothing else
// is published with it.
static_assert(std::atomic<bool>::is_always_lock_free && sizeof(std::atomic<bool>) == 1);

std::atomic<bool> GlobalVar::bannerAdsLoaded{true};

extern "C" {

JNIEXPORT void JNICALL Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsLoaded(JNIEnv*, jclass) {
    GlobalVar::bannerAdsLoaded.store(true, std::memory_order_relaxed);
}

JNIEXPORT void JNICALL Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(JNIEnv*, jclass) {
    GlobalVar::bannerAdsLoaded.store(false, std::memory_order_relaxed);
}

}  // extern "C"
