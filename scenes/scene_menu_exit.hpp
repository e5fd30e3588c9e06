#pragma once
// The exit dialog, opened by the back key in the main menu: a panel with the question, the title
// and two characters drop in, then close (back to the menu), review (the host's rating page) and
// later (end the application) pop up. The back key returns to the menu; music is left alone.
// Every node is a child of the layer; the fields are plain references.
#include "engine/nodes/layer.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/ui/menu.hpp"
#include "scenes/navigation_scene.hpp"

class SceneMenuExit : public NavigationScene<SceneMenuExit> {
public:
    bool init() override;

    void playOpening();
    void playClosing();
    void afterClosing();

    void ButtonCloseCallback(eng::Node* sender);
    void ButtonReviewCallback(eng::Node* sender);
    void ButtonLaterCallback(eng::Node* sender);
    void keyBackClicked() override;

    int getExitCode() const { return exitCode; }
    eng::Sprite* getPanel() const { return panel; }
    eng::MenuItemImage* getButtonLater() const { return buttonLater; }

    SceneMenuExit() = default;

private:
    eng::Sprite* background = nullptr;
    eng::Sprite* foreground = nullptr;
    eng::Sprite* logoMaker = nullptr;
    eng::Sprite* logoProduct = nullptr;
    eng::Sprite* sunRays = nullptr;
    eng::Sprite* sunFace = nullptr;
    eng::Sprite* sky = nullptr;
    eng::Sprite* balloon = nullptr;
    eng::Sprite* cloud1 = nullptr;
    eng::Sprite* cloud2 = nullptr;
    eng::Sprite* cloud3 = nullptr;
    eng::Sprite* cloud4 = nullptr;
    eng::Sprite* panel = nullptr;
    eng::Sprite* textExit = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* character1 = nullptr;
    eng::Sprite* character2 = nullptr;
    eng::Menu* menuButtons = nullptr;
    eng::MenuItemImage* buttonClose = nullptr;
    eng::MenuItemImage* buttonReview = nullptr;
    eng::MenuItemImage* buttonLater = nullptr;
    int exitCode = 0;
};
