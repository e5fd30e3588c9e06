#include "scenes/scene_splash.hpp"

#include "core/global_var.hpp"

SceneSplash* SceneSplash::create() { return eng::makeAutoreleased<SceneSplash>(); }

bool SceneSplash::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent("SceneSplash");
    return true;
}

eng::Scene* SceneSplash::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (SceneSplash* layer = create()) scene->addChild(layer);
    return scene;
}
