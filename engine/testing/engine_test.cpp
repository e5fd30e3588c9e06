/*
 * Isolates tests that share process-wide singletons and drives them frame by frame. SetUp and
 * TearDown both reset the director and renew the settings file, while step and advance pass
 * simulated time to the director's main loop.
 */
#include "engine/testing/engine_test.hpp"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/services/notification_center.hpp"
#include "engine/services/settings_store.hpp"

namespace eng::testing {

namespace {
std::string settingsFile() { return scratchDir() + "/settings.txt"; }

void freshSettings() {
    std::error_code ec;
    // With an error code, a failed removal does not throw.
    std::filesystem::remove(settingsFile(), ec);
    SettingsStore::instance().setPath(settingsFile());
}
}  // namespace

// Per process: ctest runs test programs side by side. Removed when the process ends.
std::string scratchDir() {
    struct Scratch {
        std::string dir;
        Scratch() {
            auto d = std::filesystem::temp_directory_path() / ("singalong-test-" + std::to_string(::getpid()));
            std::error_code ec;
            std::filesystem::create_directories(d, ec);
            dir = d.string();
        }
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    };
    static const Scratch scratch;
    return scratch.dir;
}

void EngineTest::SetUp() {
    Director::instance().reset();
    Director::instance().setRenderer(&renderer);
    freshSettings();
}

void EngineTest::TearDown() {
    Director::instance().reset();
    // The renderer is a fixture member, so the director must drop its pointer before the fixture
    // is destroyed.
    Director::instance().setRenderer(nullptr);
    NotificationCenter::instance().clear();
    freshSettings();
    AutoreleasePool::drain();
}

void EngineTest::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Director::instance().mainLoop(dt);
}

void EngineTest::advance(double seconds, double dt) {
    // Rounds up to whole frames, less 1e-9 against division noise: at 1/60, 0.9 s takes 54 frames
    // and 0.91 s takes 55.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    step(frames, dt);
}

}  // namespace eng::testing
