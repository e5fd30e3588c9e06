#pragma once
// The main menu. For now an empty layer in its own scene, so that the songs' Home has a place
// to go; the menu's real build replaces this.
#include "engine/nodes/layer.hpp"

class SceneMenu : public eng::Layer {
public:
    static eng::Scene* scene();
    static SceneMenu* create();

    SceneMenu() = default;
};
