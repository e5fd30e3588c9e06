#pragma once
// The engine's application object as the library sees it: one instance for the process,
// created by the host's first native initialisation and never deleted. run() launches it;
// the host reports background and foreground. Subclasses are the application delegates.
#include <string>

class Application {
public:
    virtual ~Application();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Seconds between frames, handed to the director.
    virtual void setAnimationInterval(double seconds);
    // Two-letter language code of the device ("en").
    virtual std::string getCurrentLanguage();
    virtual std::string getTargetPlatform();

    // Calls applicationDidFinishLaunching; the host runs the frames after it. 0 on success.
    int run();

    // The one instance, or null before it exists.
    static Application* sharedApplication();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

protected:
    Application();
};
