#pragma once
// A loading screen: asks the host to load its adverts, fills a loading bar in 1.65 s and fades
// into the main menu. Nothing in the app opens it; the splash leads straight to the menu.
// Touches and the back key are taken and ignored. Every node is a child of the layer.
#include "engine/nodes/layer.hpp"
#include "engine/nodes/progress_bar.hpp"
#include "engine/nodes/sprite.hpp"
#include "scenes/navigation_scene.hpp"

class SceneLoading : public NavigationScene<SceneLoading> {
public:
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();

    int getExitCode() const { return exitCode; }
    eng::ProgressBar* getLoadingBar() const { return loadingBar; }

    SceneLoading() = default;

private:
    eng::Sprite* background = nullptr;
    eng::Sprite* sky = nullptr;
    eng::Sprite* balloon = nullptr;
    eng::Sprite* cloud1 = nullptr;
    eng::Sprite* cloud2 = nullptr;
    eng::Sprite* cloud3 = nullptr;
    eng::Sprite* cloud4 = nullptr;
    eng::Sprite* panel = nullptr;
    eng::ProgressBar* loadingBar = nullptr;
    eng::Sprite* foreground = nullptr;
    eng::Sprite* logoMaker = nullptr;
    eng::Sprite* logoProduct = nullptr;
    eng::Sprite* sunRays = nullptr;
    eng::Sprite* sunFace = nullptr;
    eng::Sprite* textLoading = nullptr;
    eng::Sprite* title = nullptr;
    int exitCode = 0;  // 0: the main menu; never changed
};
