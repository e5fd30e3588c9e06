#pragma once
// The collection of the maker's other apps: a grid of their icons, five to a row, scrolling
// vertically inside a clipped strip between a header and a footer. A drag moves the grid and it
// springs back into bounds; a tap on an icon asks the host for that app's store page and stays;
// close and the back key return to the main menu. The music is never touched here.
// Every node is a child of the layer (the icons of clipNode, clipNode of container only).
#include <array>

#include "core/more_apps_var.hpp"
#include "engine/base/geometry.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/ui/menu.hpp"
#include "scenes/clip_node.hpp"
#include "scenes/navigation_scene.hpp"

class SceneCollection : public NavigationScene<SceneCollection, eng::Node::kInvalidTag> {
public:
    bool init() override;

    // Hit test on whole points: strictly inside the sprite's unscaled box around its position.
    bool isTouches(eng::Sprite* sprite, eng::Point p) const;
    // 0: back to the main menu; 1: the store page of selectedIcon, staying here.
    void finish();
    void buttonSkipCallback(eng::Node* sender);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    static constexpr int kIconCount = MoreAppsVar::totalMoreApps;
    eng::Sprite* getIcon(int i) const { return icons[i]; }
    ClipNode* getClipNode() const { return clipNode; }
    eng::Layer* getContainer() const { return container; }
    eng::Sprite* getHeader() const { return header; }
    eng::Sprite* getFooter() const { return footer; }
    int getFinishMode() const { return finishMode; }
    int getSelectedIcon() const { return selectedIcon; }

    SceneCollection() = default;

private:
    void snapBack();

    eng::Sprite* background = nullptr;
    eng::Layer* container = nullptr;
    ClipNode* clipNode = nullptr;
    eng::Menu* menuButtons = nullptr;
    eng::MenuItemImage* buttonClose = nullptr;
    eng::Point lastTouch;
    eng::Point beginTouch;
    eng::Sprite* header = nullptr;
    eng::Sprite* footer = nullptr;
    eng::Sprite* title = nullptr;
    int finishMode = 0;
    int selectedIcon = 0;
    std::array<eng::Sprite*, kIconCount> icons{};
};
