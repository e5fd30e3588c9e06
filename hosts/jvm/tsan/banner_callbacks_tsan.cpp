// The banner callbacks under the thread sanitizer: two host threads report the banner over and
// over while the engine's thread runs frames that read the flag. Any data race fails the run.
#include <atomic>
#include <cstdio>
#include <thread>

#include "core/global_var.hpp"
#include "core/host_callbacks.hpp"

int main() {
    std::atomic<bool> stop{false};
    auto reporter = [&stop](void (*callback)(JNIEnv*, jclass)) {
        return std::thread([&stop, callback] {
            while (!stop.load()) callback(nullptr, nullptr);
        });
    };
    std::thread loaded = reporter(Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsLoaded);
    std::thread failed = reporter(Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsFailedToLoad);

    // Frames on this thread: each looks at the flag, as a scene asking about the banner would.
    long seenLoaded = 0;
    for (int frame = 0; frame < 200000; ++frame) seenLoaded += GlobalVar::bannerAdsLoaded.load(std::memory_order_relaxed);

    stop.store(true);
    loaded.join();
    failed.join();
    Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(nullptr, nullptr);
    if (GlobalVar::bannerAdsLoaded.load()) {
        std::puts("FAIL: the last report (failed to load) did not stick");
        return 1;
    }
    std::printf("OK: %ld of 200000 frames saw the banner loaded\n", seenLoaded);
    return 0;
}
