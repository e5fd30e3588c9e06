#pragma once
// A loading screen: asks the host to load its adverts, fills a loading bar in 1.65 s and fades
// into the main menu. Nothing in the app opens it; the splash leads straight to the menu.
// Touches and the back key are taken and ignored. Every node is a child of the layer.
#include "engine/nodes/layer.hpp"
#include "engine/nodes/progress_bar.hpp"

class SceneLoading : public eng::Layer {
public:
    // The layer, tag 1, in a new scene.
    static eng::Scene* scene();
    // The built layer, autoreleased; null when the build fails.
    static SceneLoading* create();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();

    int getExitCode() const { return exitCode; }
    eng::ProgressBar* getLoadingBar() const { return loadingBar; }

    SceneLoading() = default;

private:
    eng::ProgressBar* loadingBar = nullptr;
    int exitCode = 0;  // 0: the main menu; never changed
    bool leaving = false;
};
