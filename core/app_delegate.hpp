#pragma once
// The application delegate: launch (the engine set up at 1024 x 768, exact fit, 60 frames a
// second, then the splash), background and foreground (animation and sound paused and resumed).
// One instance for the process, made by the first native initialisation; never deleted.
#include "core/application.hpp"

class AppDelegate : public Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Set when a background pause stopped playing music; cleared only at launch.
    bool musicPaused() const { return musicPaused_; }
    // How many delegates this process has made (the host must see exactly one).
    static int createdCount();

private:
    bool musicPaused_ = false;
};
