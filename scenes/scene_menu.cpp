#include "scenes/scene_menu.hpp"

SceneMenu* SceneMenu::create() { return eng::makeAutoreleased<SceneMenu>(); }

eng::Scene* SceneMenu::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (SceneMenu* layer = create()) scene->addChild(layer);
    return scene;
}
