// The banner callbacks under the thread sanitizer: two host threads report the banner over and
// over while the engine's thread runs director frames whose scheduled selector reads the flag.
// Any data race on the flag fails the run. The callbacks and this file are instrumented; the
// engine is the normal build's.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "core/global_var.hpp"
#include "core/host_callbacks.hpp"
#include "engine/base/ref.hpp"
#include "engine/director/director.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/render/renderer.hpp"

int main(int argc, char** argv) {
    if (argc > 1) {
        bool help = std::strcmp(argv[1], "--help") == 0;
        std::fputs("usage: banner_callbacks_tsan (no options): the two banner callbacks from two threads\n"
                   "while frames run; any data race reported by the thread sanitizer fails it\n",
                   help ? stdout : stderr);
        return help ? 0 : 2;
    }
    constexpr int kFrames = 20000;
    eng::NullRenderer renderer;
    eng::Director& director = eng::Director::instance();
    director.setRenderer(&renderer);
    eng::Scene* scene = eng::Scene::create();
    long seenLoaded = 0, looked = 0;
    // Each frame looks at the flag, as a scene asking about the banner would.
    scene->scheduleFunction("banner", [&](float) {
        seenLoaded += GlobalVar::bannerAdsLoaded.load(std::memory_order_relaxed);
        ++looked;
    }, 0);
    director.runWithScene(scene);

    std::atomic<bool> stop{false};
    auto reporter = [&stop](void (*callback)(JNIEnv*, jclass)) {
        return std::thread([&stop, callback] {
            while (!stop.load()) callback(nullptr, nullptr);
        });
    };
    std::thread loaded = reporter(Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsLoaded);
    std::thread failed = reporter(Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsFailedToLoad);
    for (int frame = 0; frame < kFrames; ++frame) director.mainLoop(1.0 / 60);
    stop.store(true);
    loaded.join();
    failed.join();

    director.reset();
    director.setRenderer(nullptr);
    Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(nullptr, nullptr);
    if (looked < kFrames - 1 || GlobalVar::bannerAdsLoaded.load()) {
        std::printf("FAIL: %ld frames looked at the flag, or the last report (failed) did not stick\n", looked);
        return 1;
    }
    std::printf("OK: %ld of %ld frames saw the banner loaded\n", seenLoaded, looked);
    return 0;
}
