#pragma once
// The settings dialog: a panel drops in, two characters land beside it and six buttons pop up.
// Rate, more apps, mail, Facebook and Twitter hand the request to the host and leave the dialog
// open; close and the back key return to the main menu. The music is never touched here.
// Every node is a child of the layer; the fields are plain references.
#include "engine/nodes/layer.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/ui/menu.hpp"
#include "scenes/navigation_scene.hpp"

class SceneMenuSetting : public NavigationScene<SceneMenuSetting> {
public:
    bool init() override;

    void playOpening();
    void playClosing();
    void afterClosing();

    void ButtonCloseCallback(eng::Node* sender);
    void ButtonRateCallback(eng::Node* sender);
    void ButtonMoreCallback(eng::Node* sender);
    void ButtonMailCallback(eng::Node* sender);
    void ButtonFacebookCallback(eng::Node* sender);
    void ButtonTwitterCallback(eng::Node* sender);
    void keyBackClicked() override;

    int getExitCode() const { return exitCode; }
    eng::Sprite* getPanel() const { return panel; }
    eng::Sprite* getTitle() const { return title; }
    eng::MenuItemImage* getButtonClose() const { return buttonClose; }
    eng::MenuItemImage* getButtonMore() const { return buttonMore; }

    SceneMenuSetting() = default;

private:
    eng::Sprite* background = nullptr;
    eng::Sprite* foreground = nullptr;
    eng::Sprite* cloud = nullptr;
    eng::Sprite* balloon = nullptr;
    eng::Sprite* panel = nullptr;
    eng::Sprite* character1 = nullptr;
    eng::Sprite* character2 = nullptr;
    eng::Sprite* sky = nullptr;
    eng::Sprite* textSetting = nullptr;
    eng::Sprite* title = nullptr;
    eng::Menu* menuButtons = nullptr;
    eng::MenuItemImage* buttonClose = nullptr;
    eng::MenuItemImage* buttonRate = nullptr;
    eng::MenuItemImage* buttonMore = nullptr;
    eng::MenuItemImage* buttonMail = nullptr;
    eng::MenuItemImage* buttonFacebook = nullptr;
    eng::MenuItemImage* buttonTwitter = nullptr;
    int exitCode = 0;
};
